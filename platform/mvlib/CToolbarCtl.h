#pragma once

#include "CWnd.h"
#include "WindowsGeometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The host library's dockable toolbar control, without a screen: it records
// each call as a line for whoever listens (SetRecorder) and can be told that
// one kind of call fails (SetFailing), so that a caller's failure paths can
// be played.
class CToolbarCtl : public CWnd
{
    DECLARE_DYNAMIC(CToolbarCtl)

public:
    enum class EStep
    {
        Create,
        Load,
        SetWindowText,
        AddButton,
        AddSeparator,
    };
    // A button; command 0 is a separator. Tooltip is a text id, -1 for none.
    struct Button
    {
        UINT command;
        int image;
        int tooltip;
    };

    CToolbarCtl();
    ~CToolbarCtl() override;

    // The control as a child of the parent with that id.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);
    // The button images: `count` pictures of `size` in the bitmap of that
    // id, and a second bitmap; FALSE before Create or when either bitmap is
    // missing from the current resources (AfxGetResourceHandle).
    BOOL Load(UINT bitmap, int count, SIZE size, UINT secondBitmap);
    void SetWindowText(const wchar_t* text);
    std::wstring GetWindowText() const;
    BOOL AddButton(UINT command, int image, int tooltip);
    BOOL AddSeparator();

    bool IsCreated() const;
    UINT GetDlgCtrlID() const;
    const std::vector<Button>& GetButtons() const;

    // Every control's calls go to the recorder as lines ("Create 59399",
    // "AddButton 33962 0 9228"); none by default.
    static void SetRecorder(std::function<void(const std::wstring&)> recorder);
    // Calls of that kind fail from now on (SetWindowText keeps the old
    // text); none by default.
    static void SetFailing(std::optional<EStep> step);

private:
    // Records the line; false when calls of that kind fail.
    static bool Step(EStep step, const std::wstring& line);

    bool m_created = false;
    UINT m_id = 0;
    std::wstring m_text;
    std::vector<Button> m_buttons;
};
