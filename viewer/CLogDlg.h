#pragma once

#include "CDialog.h"
#include "ILogSink.h"

#include <QObject>
#include <QString>

#include <mutex>
#include <vector>

class CFrameWnd;

// The log window: a modeless tool window with the lines the viewer logs.
// Lines written while it is hidden wait, each ending in "\r\n", until it
// shows (any way); a line with show true brings it up; an empty line hides
// it. The main window's Log window item (32792) follows its visibility; its
// close box hides it and tells the main window.
//
// Write may come from any thread: the line is queued under a short lock and
// applied on the user-interface thread in the order written; a writer never
// waits for that thread, so the thread that waits for a writer to end (close,
// reconnect) cannot hang on it.
class CLogDlg : public CDialog, public ILogSink
{
public:
    CLogDlg();
    ~CLogDlg() override;

    // Creates the window owned by the main frame and shows it.
    BOOL Create(CFrameWnd* frame);

    void Write(const QString& text, bool show) override;

    // The control's text, every line ending in "\r\n".
    QString GetLogText() const;
    // Lines held back while hidden.
    QString GetPendingText() const { return m_pending; }

    // The frame's Log window command shows it, or hides it and gives the
    // focus to the view.
    void Toggle();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnSize(UINT type, int width, int height) override;
    void OnShowWindow(BOOL show) override;
    BOOL OnHelpInfo() override;

private:
    struct Line
    {
        QString text;
        bool show;
    };

    void ApplyQueued();
    void Apply(const Line& line);
    void HideAndGiveFocusBack();
    void AppendToControl(const QString& text);
    void CheckMenuItem(bool checked);

    CFrameWnd* m_frame = nullptr;
    QString m_pending;

    std::mutex m_queueLock;
    std::vector<Line> m_queue;
    bool m_applyPosted = false;
    // Lives on the user-interface thread; writers post to it. Last, so that
    // it goes first and takes the posted applies along.
    QObject m_uiThread;
};
