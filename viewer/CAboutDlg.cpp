/*
 * Builds the About dialog's widgets when it opens and lays them out in a grid: the program's icon,
 * a picture, the version text and a default OK button.
 */
#include "CAboutDlg.h"

#include "AfxBitmapResource.h"
#include "ViewerPictures.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD, parent)
{
}

QString CAboutDlg::VersionText()
{
    return QStringLiteral("QUORVANE remote Vistrel Version " VISTREL_VERSION "\nBuild 0138");
}

BOOL CAboutDlg::OnInitDialog()
{
    QWidget* window = GetQWidget();
    SetWindowText(QStringLiteral("About Vistrel"));
    auto* icon = new QLabel(window);
    // The icon label stays empty when the icon can't be loaded.
    if (const HICON image = AfxLoadIcon(ViewerPicture::AppIcon))
        icon->setPixmap(QPixmap::fromImage(*image));
    auto* picture = new QLabel(window);
    picture->setPixmap(QPixmap::fromImage(AfxLoadBitmapResource(ViewerPicture::AboutPicture)));
    // Registered under IDC_VERSION so that GetDlgItem finds it again for the layout below.
    AddControl(IDC_VERSION, new QLabel(VersionText(), window));
    auto* ok = new QPushButton(QStringLiteral("OK"), window);
    ok->setDefault(true);
    AddControl(IDOK, ok);
    // A click runs the dialog's OnOK.
    QObject::connect(ok, &QPushButton::clicked, window, [this] { OnOK(); });

    auto* grid = new QGridLayout(window);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(picture, 0, 1);
    grid->addWidget(GetDlgItem(IDC_VERSION), 1, 1);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);
    return TRUE;
}
