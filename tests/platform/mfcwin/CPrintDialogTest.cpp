/*
 * Checks that CPrintDialog hands out a printer device context only after DoModal returns IDOK. A
 * static responder set with SetResponder answers DoModal in place of a user. The responder can
 * also send the pages to an image through SetPageDevice. TearDown clears the responder so it
 * cannot reach the next test.
 */
#include "CPrintDialog.h"
#include "CWnd.h"

#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

namespace
{
class CPrintDialogTest : public testing::Test
{
protected:
    void TearDown() override { CPrintDialog::SetResponder(nullptr); }
};

TEST_F(CPrintDialogTest, OnlyAnAcceptedDialogHandsOutAPrinterContext)
{
    CWnd view;
    ASSERT_TRUE(view.Create(RECT{0, 0, 10, 10}));
    // Cancel is tried before OK with the same view and loop body, so the only difference between
    // the two runs is the answer.
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        CWnd* parent = nullptr;
        CPrintDialog::SetResponder([&](CPrintDialog& dialog) {
            // The responder records the dialog's parent to show that the view passed to the
            // constructor reaches the dialog.
            parent = dialog.GetParent();
            return answer;
        });
        CPrintDialog dialog(FALSE, 0, &view);
        EXPECT_EQ(dialog.GetPrinterDC(), nullptr) << "not before the dialog ran";
        EXPECT_EQ(dialog.DoModal(), answer);
        EXPECT_EQ(parent, &view);
        std::unique_ptr<CPrinterDC> dc = dialog.GetPrinterDC();
        EXPECT_EQ(dc != nullptr, answer == IDOK);
        if (dc) {
            // HORZRES of the returned context equals the width of the dialog's QPrinter, so the
            // context draws on that printer.
            EXPECT_EQ(dc->GetDeviceCaps(HORZRES), dialog.GetPrinter().width());
        }
    }
}

TEST_F(CPrintDialogTest, TheResponderMaySendThePagesToAnImage)
{
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    CPrintDialog::SetResponder([&](CPrintDialog& dialog) {
        dialog.SetPageDevice(&page);
        return IDOK;
    });
    CPrintDialog dialog(FALSE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::unique_ptr<CPrinterDC> dc = dialog.GetPrinterDC();
    ASSERT_NE(dc, nullptr);
    // The 40 by 30 image set by the responder replaces the printer, so the context reports the
    // image's size.
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 40);
    EXPECT_EQ(dc->GetDeviceCaps(VERTRES), 30);
}
} // namespace
