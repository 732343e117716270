/*
 * Runs a CWinApp on top of a QApplication. AfxWinMain creates the Qt application.
 * AfxRunApplication installs an application-wide event filter, calls InitInstance, runs the Qt
 * loop only if that succeeded, and then calls ExitInstance. The filter turns key presses and
 * mouse-button presses into MSG values for PreTranslateMessage, and a TRUE answer keeps Qt from
 * delivering the event.
 */
#include "AfxWinMain.h"

#include "AFX_MODULE_STATE.h"
#include "CWinApp.h"
#include "WinKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Key presses and mouse-button presses, as the messages the application's
// PreTranslateMessage knows.
class MessageFilter : public QObject
{
public:
    explicit MessageFilter(CWinApp& application) : m_application(application) {}

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        // Widgets only: the window system's own deliveries are not input.
        if (!target->isWidgetType())
            return false;
        MSG message{target, 0, 0, 0};
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const WIN_KEY win = TranslateKeyEvent(*key);
            // A press with Alt held becomes a system key press.
            message.message = key->modifiers() & Qt::AltModifier ? WM_SYSKEYDOWN : WM_KEYDOWN;
            message.wParam = win.virtualKey;
            // A repeat count of 1 goes in the low word and the key's flags in the high word: flags
            // 0x0100 give 0x01000001.
            message.lParam = static_cast<LPARAM>(win.flags) << 16 | 1;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool client = event->type() == QEvent::MouseButtonPress;
            switch (mouse->button()) {
            case Qt::LeftButton:
                message.message = client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
                break;
            case Qt::RightButton:
                message.message = client ? WM_RBUTTONDOWN : WM_NCRBUTTONDOWN;
                break;
            case Qt::MiddleButton:
                message.message = client ? WM_MBUTTONDOWN : WM_NCMBUTTONDOWN;
                break;
            default:
                return false;
            }
            const QPoint at = mouse->position().toPoint();
            // Packed as Windows packs them, x in the low 16 bits and y in the high, each cut to 16
            // bits: (10, 20) gives 0x0014000A.
            message.lParam = (at.y() & 0xFFFF) << 16 | (at.x() & 0xFFFF);
            break;
        }
        default:
            return false;
        }
        // TRUE from the application swallows the event; FALSE lets Qt deliver it.
        return m_application.PreTranslateMessage(&message) != FALSE;
    }

private:
    CWinApp& m_application;
};

}

int AfxRunApplication(CWinApp& application)
{
    MessageFilter filter(application);
    QCoreApplication::instance()->installEventFilter(&filter);
    // The loop ends with the main window, not with the last visible one.
    QApplication::setQuitOnLastWindowClosed(false);
    // When InitInstance fails the loop is skipped, but ExitInstance still runs and gives the exit
    // code.
    if (application.InitInstance())
        QApplication::exec();
    const int result = application.ExitInstance();
    // The filter lives on this stack frame, so it is removed before the function returns.
    QCoreApplication::instance()->removeEventFilter(&filter);
    return result;
}

int AfxWinMain(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    CWinApp* application = AfxGetApp();
    // Without an application object nothing runs and the exit code is 1.
    return application ? AfxRunApplication(*application) : 1;
}
