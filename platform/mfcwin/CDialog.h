#pragma once

#include "CWnd.h"

#include <map>

class QDialog;

// A dialog over a Qt dialog, modal (DoModal) or modeless (Create). Its
// controls are made by OnInitDialog and found by their ids. Enter is OK,
// Escape and the close box are Cancel; OK and Cancel end the dialog.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog without showing it (OnInitDialog may show it).
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Runs the dialog until EndDialog; its result, or -1 when it could not
    // be created. The window is gone when it returns.
    int DoModal();
    // Ends the modal loop with that result; a modeless dialog is hidden.
    void EndDialog(int result);
    bool IsModal() const { return m_modal; }
    UINT GetTemplateId() const { return m_templateId; }

    // The control of that id, null when there is none.
    QWidget* GetDlgItem(int id) const;
    // A control's text; a multi-line edit's lines end in "\r\n" as on Windows.
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;

protected:
    // After the window exists: make the controls; FALSE fails the dialog.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void OnClose() override;
    QWidget* CreateWidget(QWidget* parent) override;

    // The dialog takes the control (a child of its window) under that id.
    void AddControl(int id, QWidget* control);
    QDialog* GetDialog() const;

private:
    class Widget;

    UINT m_templateId;
    CWnd* m_parent;
    bool m_modal = false;
    std::map<int, QPointer<QWidget>> m_controls;
};
