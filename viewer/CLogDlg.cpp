/*
 * Runs the log window. Write queues each line under a mutex and has it applied on the
 * user-interface thread, directly when the caller is already there and otherwise through one
 * queued call to the helper object. Apply holds lines back while the window is hidden, shows the
 * window for lines marked show and hides it on an empty line. OnShowWindow flushes the held lines
 * into the read-only, unwrapped text control. Toggle, the close box and the hide path keep the
 * frame's Log window check mark in step and move the focus back.
 */
#include "CLogDlg.h"

#include "AfxHtmlHelp.h"
#include "CFrameWnd.h"
#include "CFullScreenDlg.h"
#include "CVistrelApp.h"
#include "VistrelCommands.h"
#include "VistrelStrings.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QThread>

namespace {

constexpr int editId = 1003;
constexpr int editMargin = 5;
// The control ends this far before the window's right and bottom edges.
constexpr int rightGap = 10;
constexpr int bottomGap = 25;
// The window sits this far right and down from the template's place.
constexpr int shiftX = 100;
constexpr int shiftY = 150;
// Starts at 420 by 260 at the origin; OnInitDialog moves it to (100, 150) and keeps that size.
constexpr RECT templatePlace{0, 0, 420, 260};
const QString lineEnd = QStringLiteral("\r\n");

}

CLogDlg::CLogDlg() : CDialog(VistrelResource::LogDialog) {}

CLogDlg::~CLogDlg()
{
    DestroyWindow();
}

BOOL CLogDlg::Create(CFrameWnd* frame)
{
    m_frame = frame;
    return CDialog::Create(VistrelResource::LogDialog, frame);
}

BOOL CLogDlg::OnInitDialog()
{
    QDialog* dialog = GetDialog();
    dialog->setWindowTitle(QStringLiteral("Log messages"));
    dialog->setWindowFlag(Qt::Tool);
    dialog->setSizeGripEnabled(true);
    auto* edit = new QPlainTextEdit(dialog);
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddControl(editId, edit);
    MoveWindow(templatePlace.left + shiftX, templatePlace.top + shiftY,
               templatePlace.right - templatePlace.left, templatePlace.bottom - templatePlace.top);
    // Called by hand so the control gets its geometry at once from the dialog's current size.
    OnSize(SIZE_RESTORED, dialog->width(), dialog->height());
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CLogDlg::OnSize(UINT, int width, int height)
{
    // The control keeps a 5 margin at the top-left; in a 420 by 260 window it is 405 by 230 at (5,
    // 5).
    if (QWidget* edit = GetDlgItem(editId))
        edit->setGeometry(editMargin, editMargin, width - rightGap - editMargin,
                          height - bottomGap - editMargin);
}

void CLogDlg::Write(const QString& text, bool show)
{
    bool post = false;
    {
        const std::lock_guard lock(m_queueLock);
        m_queue.push_back(Line{text, show});
        // Only the first write after an apply posts; later writers find the flag set and only add
        // to the queue, so many lines cost one posted call.
        post = !std::exchange(m_applyPosted, true);
    }
    // On the user-interface thread the queue is drained at once, which also applies lines queued
    // earlier by other threads, so the order is kept.
    if (QThread::currentThread() == m_uiThread.thread())
        ApplyQueued();
    else if (post)
        QMetaObject::invokeMethod(&m_uiThread, [this] { ApplyQueued(); }, Qt::QueuedConnection);
}

void CLogDlg::ApplyQueued()
{
    std::vector<Line> lines;
    {
        const std::lock_guard lock(m_queueLock);
        // Swapping takes the whole batch and leaves an empty queue; resetting the flag under the
        // same lock lets the next writer post again. Lines are applied outside the lock, so
        // writers never wait on the control.
        lines.swap(m_queue);
        m_applyPosted = false;
    }
    for (const Line& line : lines)
        Apply(line);
}

void CLogDlg::Apply(const Line& line)
{
    // Before the window exists and after it is gone, lines are dropped.
    if (!GetSafeHwnd())
        return;
    if (line.text.isEmpty()) {
        HideAndGiveFocusBack();
        return;
    }
    // Example: while the window is hidden, lines "a" and "b" with show false gather as
    // "a\r\nb\r\n" in m_pending; a later "c" with show true shows the window, and the held lines
    // are written before "c" whether OnShowWindow or the append below writes them.
    if (line.show)
        ShowWindow(SW_SHOW);
    else if (!IsWindowVisible()) {
        m_pending += line.text + lineEnd;
        return;
    }
    // The check mark is set whenever a line reaches a visible window.
    CheckMenuItem(true);
    AppendToControl(m_pending + line.text + lineEnd);
    m_pending.clear();
}

void CLogDlg::OnShowWindow(BOOL show)
{
    if (!show || m_pending.isEmpty())
        return;
    AppendToControl(m_pending);
    m_pending.clear();
}

void CLogDlg::AppendToControl(const QString& text)
{
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(editId));
    if (!edit)
        return;
    // The caret at the end keeps the newest line in view.
    edit->moveCursor(QTextCursor::End);
    // The control takes "\n" as its line break, so each "\r\n" is turned into one.
    edit->insertPlainText(QString(text).replace(lineEnd, QStringLiteral("\n")));
    edit->moveCursor(QTextCursor::End);
}

QString CLogDlg::GetLogText() const
{
    return GetDlgItemText(editId);
}

void CLogDlg::HideAndGiveFocusBack()
{
    ShowWindow(SW_HIDE);
    CheckMenuItem(false);
    auto* application = CVistrelApp::Current();
    // The focus goes to the full-screen dialog while one exists, otherwise to the main frame.
    if (application && application->GetFullScreenDlg())
        application->GetFullScreenDlg()->SetFocus();
    else if (m_frame)
        m_frame->SetFocus();
}

void CLogDlg::Toggle()
{
    // Unlike the hide for an empty line, which focuses the frame, this gives the focus to the
    // frame's active view.
    if (IsWindowVisible()) {
        CheckMenuItem(false);
        ShowWindow(SW_HIDE);
        if (m_frame && m_frame->GetActiveView())
            m_frame->GetActiveView()->SetFocus();
    } else {
        CheckMenuItem(true);
        ShowWindow(SW_SHOW);
    }
}

void CLogDlg::OnCancel()
{
    // The close box (and Escape) hides the window; the frame unchecks its item.
    CDialog::OnCancel();
    // The posted message reaches CMainFrame::WindowProc, which clears the Log window check mark.
    if (m_frame)
        m_frame->PostMessage(VistrelMessage::LogWindowClosed);
}

BOOL CLogDlg::OnHelpInfo()
{
    AfxHtmlHelp(LoadVistrelString(VistrelString::HelpFile) +
                QStringLiteral("::/main_application_window.htm#log"));
    return TRUE;
}

// Without a frame, before Create, the check mark is left alone.
void CLogDlg::CheckMenuItem(bool checked)
{
    if (m_frame)
        m_frame->CheckMenuItem(VistrelCommand::LogWindow, checked);
}
