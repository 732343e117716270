/*
 * Runs the about dialog modally and checks its title, its version text and a 480 by 200 picture
 * among its labels. The checks are queued on the application so they run inside the dialog's own
 * loop, and they end by clicking OK.
 */
#include "CAboutDlg.h"

#include "ViewerPictures.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace
{
TEST(CAboutDlgTest, TheAboutBoxShowsTheVersionAndEndsWithOk)
{
    RegisterViewerPictures();
    CAboutDlg dialog;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            EXPECT_EQ(dialog.GetWindowText(), "About Vistrel");
            EXPECT_EQ(dialog.GetDlgItemText(CAboutDlg::IDC_VERSION),
                      "QUORVANE remote Vistrel Version 1.0.0\nBuild 0138");
            const QList<QLabel*> labels = dialog.GetQWidget()->findChildren<QLabel*>();
            const bool picture = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
                return label->pixmap().size() == QSize(480, 200);
            });
            EXPECT_TRUE(picture) << "the about picture";
            // Clicking OK is what lets DoModal return; without it the test would hang.
            static_cast<QAbstractButton*>(dialog.GetDlgItem(IDOK))->click();
        },
        Qt::QueuedConnection);
    EXPECT_EQ(dialog.DoModal(), IDOK);
}
} // namespace
