#pragma once

#include "CFrameWnd.h"
#include "WindowsGeometry.h"

#include <vector>

inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;

// The host library's frame with dockable control bars.
class CMVFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMVFrameWnd)

public:
    // The sides (CBRS_ALIGN_...) on which bars may dock.
    virtual void EnableDocking(DWORD sides);
    DWORD GetDockingSides() const;
    // Docks the bar (a registered one, not owned) at the frame's side given
    // by `dockBarId` (0: the first side docking allows), in the rectangle
    // (null: where the frame puts it).
    virtual void DockControlBar(CWnd* bar, UINT dockBarId, const RECT* rect);
    // The docked bars, in the order they were docked.
    const std::vector<CWnd*>& GetDockedBars() const;

private:
    DWORD m_dockingSides = 0;
    std::vector<CWnd*> m_docked;
};
