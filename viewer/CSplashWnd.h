#pragma once

#include "CBitmap.h"
#include "CWnd.h"

// The splash window of the start: the splash picture in a frameless window
// centred on the screen, for 750 ms or until the first key or mouse-button
// press anywhere in the program, which it swallows. One at a time. A splash
// that goes is deleted once the event loop comes round again, since it may
// be inside one of its own events then; DestroySplash deletes it at once.
class CSplashWnd : public CWnd
{
public:
    static constexpr UINT displayMs = 750;
    static constexpr UINT_PTR timerId = 1;

    // From the command line: off for embedding and automation starts.
    static void EnableSplash(bool enable = true);
    // Shows the splash over `owner` when enabled and none shows.
    static void ShowSplash(CWnd* owner);
    // The application's input first: true (swallowed) for a key or
    // mouse-button press while the splash shows, which then goes.
    static bool PreTranslateAppMessage(const MSG* message);
    // The splash that shows, or null.
    static CSplashWnd* GetCurrent();
    // Deletes the splash, shown or gone, now: at exit, outside its events.
    static void DestroySplash();

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;

private:
    CSplashWnd() = default;
    ~CSplashWnd() override;
    BOOL CreateSplash(CWnd* owner);
    void HideSplash();

    CBitmap m_picture;
};
