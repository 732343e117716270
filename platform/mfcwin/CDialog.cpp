/*
 * Puts a CDialog's window on a QDialog subclass that sends Enter, Escape and Qt's reject to the
 * virtual OnOK and OnCancel, so overrides decide how the dialog ends. DoModal and Create both make
 * the window and then call OnInitDialog, which adds controls by id. DoModal then runs QDialog's
 * own loop until EndDialog calls done. Text is read and written according to the kind of Qt widget
 * the control is.
 */
#include "CDialog.h"

#include "CWndWidget.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// Enter and Escape are the dialog's commands, whichever control has the focus.
class CDialog::Widget : public CWndWidget<QDialog>
{
public:
    Widget(CDialog& dialog, QWidget* parent) : CWndWidget<QDialog>(dialog, parent), m_dialog(dialog) {}

    // Sending reject through OnCancel lets an override refuse to close.
    void reject() override { m_dialog.OnCancel(); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_dialog.OnOK();
                // Answering true marks the key as handled, so QDialog's own Enter and Escape
                // handling does not run as well.
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_dialog.OnCancel();
                return true;
            }
        }
        return CWndWidget<QDialog>::event(event);
    }

private:
    CDialog& m_dialog;
};

namespace {

constexpr RECT defaultPlace{0, 0, 320, 240};

}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent)
{
}

CDialog::~CDialog()
{
    DestroyWindow();
}

QWidget* CDialog::CreateWidget(QWidget* parent)
{
    return new Widget(*this, parent);
}

QDialog* CDialog::GetDialog() const
{
    return qobject_cast<QDialog*>(GetQWidget());
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_parent = parent;
    m_modal = false;
    if (!CWnd::Create(defaultPlace, parent))
        return FALSE;
    if (!OnInitDialog()) {
        // A failed OnInitDialog takes the window away again, so FALSE leaves no half-made dialog.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

int CDialog::DoModal()
{
    if (!CWnd::Create(defaultPlace, m_parent))
        return -1;
    // The flag is set after creation and before OnInitDialog, so IsModal is already true while the
    // controls are set up.
    m_modal = true;
    if (!OnInitDialog()) {
        DestroyWindow();
        m_modal = false;
        return -1;
    }
    // exec blocks in a nested event loop and answers the value that EndDialog passed to done.
    const int result = GetDialog()->exec();
    m_modal = false;
    DestroyWindow();
    // The controls were children of the destroyed window; clearing the map lets the next DoModal
    // start with no ids.
    m_controls.clear();
    return result;
}

void CDialog::EndDialog(int result)
{
    QDialog* dialog = GetDialog();
    if (!dialog)
        return;
    if (m_modal)
        dialog->done(result);
    else
        dialog->hide();
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    OnCancel();
}

void CDialog::AddControl(int id, QWidget* control)
{
    m_controls[id] = control;
}

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto control = m_controls.find(id);
    // A control destroyed since it was added reads as null through its QPointer, the same as an
    // unknown id.
    return control == m_controls.end() ? nullptr : control->second.data();
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

QString CDialog::GetDlgItemText(int id) const
{
    const QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return QString();
}
