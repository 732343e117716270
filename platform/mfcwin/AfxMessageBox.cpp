/*
 * Turns a Windows-style message box request into a modal QMessageBox, or hands it to a responder
 * when one is set. The low four bits of type choose the buttons and the next four the icon. The Qt
 * button pressed maps back to IDOK, IDCANCEL, IDYES or IDNO. AfxMessageBox captions the box with
 * the application's name and goes through MessageBox.
 */
#include "AfxMessageBox.h"

#include "AFX_MODULE_STATE.h"
#include "CWinApp.h"

#include <QApplication>
#include <QMessageBox>

namespace {

AfxMessageBoxResponder& Responder()
{
    static AfxMessageBoxResponder responder;
    return responder;
}

QMessageBox::StandardButtons Buttons(UINT type)
{
    // Example: MB_YESNO | MB_ICONQUESTION is 0x24; 0x24 & 0x0F is 4, giving Yes and No, and Icon
    // takes 0x24 & 0xF0, which is 0x20, the question icon. Any other button code gives OK alone.
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon Icon(UINT type)
{
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int Answer(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        // Ok, and any button value not listed, answers IDOK.
        return IDOK;
    }
}

int Show(QWidget* owner, const AFX_MESSAGE_BOX& box)
{
    QMessageBox window(Icon(box.type), QString::fromStdWString(box.caption),
                       QString::fromStdWString(box.text), Buttons(box.type),
                       owner ? owner : QApplication::activeWindow());
    return Answer(window.exec());
}

}

int MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)
{
    const AFX_MESSAGE_BOX box{text, caption, type};
    const AfxMessageBoxResponder& responder = Responder();
    // The responder is checked on each call, so once set it answers every box until it is emptied.
    return responder ? responder(box) : Show(static_cast<QWidget*>(owner), box);
}

int AfxMessageBox(const std::wstring& text, UINT type, UINT)
{
    const CWinApp* application = AfxGetApp();
    // Without an application the caption is empty.
    return MessageBox(nullptr, text, application ? application->m_pszAppName : std::wstring(),
                      type);
}

void AfxSetMessageBoxResponder(AfxMessageBoxResponder responder)
{
    Responder() = std::move(responder);
}
