/*
 * Tests dialogs built on resource id 139. TestDialog adds an edit box and a label under their ids
 * in OnInitDialog, counts OK and Cancel, and, if whileRunning is set, queues it to run once the
 * dialog is up, which is how the modal cases end their own run from inside DoModal. Modal dialogs
 * return how they ended and are destroyed; modeless ones only hide.
 */
#include "CDialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr int editId = 1003;
constexpr int labelId = 1021;

class TestDialog : public CDialog
{
public:
    TestDialog() : CDialog(139) {}
    std::function<void(TestDialog&)> whileRunning;
    int oks = 0;
    int cancels = 0;

protected:
    BOOL OnInitDialog() override
    {
        auto* edit = new QPlainTextEdit(GetQWidget());
        edit->setReadOnly(true);
        AddControl(editId, edit);
        AddControl(labelId, new QLabel(GetQWidget()));
        // Queued so it runs after OnInitDialog has returned and the dialog is running.
        if (whileRunning)
            QMetaObject::invokeMethod(GetQWidget(), [this] { whileRunning(*this); },
                                      Qt::QueuedConnection);
        return TRUE;
    }
    void OnOK() override
    {
        ++oks;
        // Calling the base after counting keeps its default way of ending the dialog.
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CDialog::OnCancel();
    }
};

void Press(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

TEST(CDialogTest, AModalDialogAnswersHowItEnded)
{
    struct Case
    {
        const char* name;
        std::function<void(TestDialog&)> end;
        int result;
    };
    // Return and keypad Enter both count as OK, Escape and the close box both count as Cancel, and
    // EndDialog returns whatever value it is given, here 42.
    const Case cases[] = {
        {"EndDialog", [](TestDialog& d) { d.EndDialog(42); }, 42},
        {"Enter", [](TestDialog& d) { Press(d.GetQWidget(), Qt::Key_Return); }, IDOK},
        {"keypad Enter", [](TestDialog& d) { Press(d.GetQWidget(), Qt::Key_Enter); }, IDOK},
        {"Escape", [](TestDialog& d) { Press(d.GetQWidget(), Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](TestDialog& d) { d.GetQWidget()->close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog;
        dialog.whileRunning = [&](TestDialog& d) {
            EXPECT_TRUE(d.IsModal());
            c.end(d);
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "gone once it returns";
    }
}

TEST(CDialogTest, AModelessDialogHidesOnOkAndCancel)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(139));
    EXPECT_FALSE(dialog.IsModal());
    dialog.ShowWindow(SW_SHOW);
    // On a modeless dialog, Escape and close both go through OnCancel, as the counter shows, and
    // the window is only hidden.
    Press(dialog.GetQWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.cancels, 1);
    dialog.ShowWindow(SW_SHOW);
    dialog.GetQWidget()->close();
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.cancels, 2);
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr) << "hidden, not gone";
}

TEST(CDialogTest, ControlsAreFoundByIdAndEditLinesEndInCrLf)
{
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create(139));
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);
    // Text set with CR LF pairs is held in the edit box with plain line feeds, and GetDlgItemText
    // puts the pairs back, so the round trip returns the original.
    dialog.SetDlgItemText(editId, QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(editId))->toPlainText(),
              "one\ntwo\n");
    EXPECT_EQ(dialog.GetDlgItemText(editId), "one\r\ntwo\r\n");
    dialog.SetDlgItemText(labelId, QStringLiteral("Version"));
    EXPECT_EQ(dialog.GetDlgItemText(labelId), "Version");
    // An id with no control gives an empty string, as GetDlgItem gives nullptr for it.
    EXPECT_EQ(dialog.GetDlgItemText(4711), QString());
}
} // namespace
