/*
 * Runs the Configuration dialog. The constructor copies prefix, number and folder from
 * CViewerSettings, and OnInitDialog creates the controls and picks the background radio button
 * from the stored setting. The browse buttons fill the folder and file labels, and OnOK validates
 * the background choice before writing everything back and saving. Controls are found again
 * through GetDlgItem, so each id is registered with AddControl before anything looks it up.
 */
#include "CConfigDlg.h"

#include "AfxMessageBox.h"
#include "CDeviceRenderer.h"
#include "CFileDialog.h"
#include "CNumberEdit.h"
#include "CSpinButtonCtrl.h"
#include "CViewerSettings.h"
#include "VistrelStrings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString caption = QStringLiteral("Configuration");

}

CConfigDlg::CConfigDlg(CWnd* parent) : CDialog(IDD, parent)
{
    const CViewerSettings* settings = CViewerSettings::GetInstance();
    m_prefix = settings->GetScreenshotPrefix();
    m_number = settings->GetScreenshotNumber();
    m_folder = settings->GetScreenshotFolder();
}

void CConfigDlg::AddButton(int id, const QString& text)
{
    auto* button = new QPushButton(text, GetQWidget());
    // With autoDefault off, a focused browse button doesn't become the default, so Enter still
    // presses OK, which is set as default below.
    button->setAutoDefault(false);
    AddControl(id, button);
}

BOOL CConfigDlg::OnInitDialog()
{
    QWidget* window = GetQWidget();
    SetWindowText(caption);
    auto* prefix = new QLineEdit(m_prefix, window);
    AddControl(IDC_PREFIX, prefix);
    AddControl(IDC_FOLDER, new QLabel(m_folder, window));
    auto* number = new CNumberEdit(window);
    AddControl(IDC_NUMBER, number);
    auto* spin = new CSpinButtonCtrl(window);
    AddControl(IDC_NUMBER_SPIN, spin);
    // The spin box drives the number edit within CNumberEdit's range and starts at the stored
    // number.
    spin->SetBuddy(number);
    spin->SetRange32(CNumberEdit::lowest, CNumberEdit::highest);
    spin->SetPos32(m_number);
    for (const auto& [id, text] : {std::pair{IDC_DEFAULT, "Default"}, std::pair{IDC_NONE, "None"},
                                   std::pair{IDC_CUSTOM, "Custom bitmap:"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), window);
        AddControl(id, radio);
        QObject::connect(radio, &QRadioButton::clicked, window,
                         [this, id = id] { OnBackgroundChoice(id); });
    }
    const CViewerSettings* settings = CViewerSettings::GetInstance();
    // The background file label starts empty. It is filled below only when a custom file is
    // stored.
    AddControl(IDC_BACKGROUND_FILE, new QLabel(window));
    AddControl(IDC_LCD_FILE, new QLabel(settings->GetCustomLcdBitmap(), window));
    for (int id : {IDC_BROWSE_FOLDER, IDC_BROWSE_BACKGROUND, IDC_BROWSE_LCD}) {
        AddButton(id, QStringLiteral("..."));
        // Each browse button is three "..." widths wide.
        GetDlgItem(id)->setFixedWidth(GetDlgItem(id)->fontMetrics().horizontalAdvance("...") * 3);
    }
    AddButton(IDOK, QStringLiteral("OK"));
    AddButton(IDCANCEL, QStringLiteral("Cancel"));
    static_cast<QPushButton*>(GetDlgItem(IDOK))->setDefault(true);

    auto connectButton = [&](int id, auto handler) {
        QObject::connect(static_cast<QPushButton*>(GetDlgItem(id)), &QPushButton::clicked, window,
                         handler);
    };
    connectButton(IDC_BROWSE_FOLDER, [this] { OnBrowseFolder(); });
    connectButton(IDC_BROWSE_BACKGROUND, [this] { OnBrowseBitmap(IDC_BACKGROUND_FILE); });
    connectButton(IDC_BROWSE_LCD, [this] { OnBrowseBitmap(IDC_LCD_FILE); });
    connectButton(IDOK, [this] { OnOK(); });
    connectButton(IDCANCEL, [this] { OnCancel(); });

    const QString background = settings->GetCustomBackground();
    // An empty setting means the built-in background and NoBackground means none. Any other value
    // is a file path.
    const int choice = background.isEmpty()                        ? IDC_DEFAULT
                       : background == CViewerSettings::NoBackground ? IDC_NONE
                                                                     : IDC_CUSTOM;
    static_cast<QRadioButton*>(GetDlgItem(choice))->setChecked(true);
    // setChecked emits no clicked signal, so the browse button's state is set here directly.
    OnBackgroundChoice(choice);
    if (choice == IDC_CUSTOM)
        SetDlgItemText(IDC_BACKGROUND_FILE, background);

    auto* grid = new QGridLayout(window);
    // Places a registered control in one grid row, spanning the given number of columns.
    auto place = [&](int id, int row, int column, int columns = 1) {
        grid->addWidget(GetDlgItem(id), row, column, 1, columns);
    };
    grid->addWidget(new QLabel(QStringLiteral("Screenshot file name:"), window), 0, 0);
    place(IDC_PREFIX, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Destination folder:"), window), 1, 0);
    place(IDC_FOLDER, 1, 1);
    place(IDC_BROWSE_FOLDER, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Start number:"), window), 2, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(number);
    numberRow->addWidget(spin);
    grid->addLayout(numberRow, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Background:"), window), 3, 0);
    place(IDC_DEFAULT, 3, 1);
    place(IDC_NONE, 4, 1);
    place(IDC_CUSTOM, 5, 1);
    place(IDC_BACKGROUND_FILE, 6, 1);
    place(IDC_BROWSE_BACKGROUND, 6, 2);
    grid->addWidget(new QLabel(QStringLiteral("Custom LCD bitmap:"), window), 7, 0);
    place(IDC_LCD_FILE, 7, 1);
    place(IDC_BROWSE_LCD, 7, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(GetDlgItem(IDOK));
    buttons->addWidget(GetDlgItem(IDCANCEL));
    grid->addLayout(buttons, 8, 0, 1, 3);
    return TRUE;
}

void CConfigDlg::OnBrowseFolder()
{
    // The dialog opens on the folder set so far; the process's current
    // directory stays where it is.
    const QString folder = CDeviceRenderer::BrowseScreenshotFolder(m_folder);
    // An empty answer means the folder dialog was cancelled, so the folder stays as it was.
    if (folder.isEmpty())
        return;
    m_folder = folder;
    SetDlgItemText(IDC_FOLDER, m_folder);
}

void CConfigDlg::OnBrowseBitmap(int fileId)
{
    // Asks for an existing bitmap file. The chosen path goes only into the label, which OnOK reads
    // back.
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       LoadVistrelString(VistrelString::BitmapFilter).toStdWString().c_str(),
                       this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(fileId, QString::fromStdWString(dialog.GetPathName()));
}

void CConfigDlg::OnBackgroundChoice(int radioId)
{
    // Only the custom choice needs a file, so only it enables browsing. The file label keeps its
    // text either way.
    GetDlgItem(IDC_BROWSE_BACKGROUND)->setEnabled(radioId == IDC_CUSTOM);
}

bool CConfigDlg::IsChecked(int radioId) const
{
    return static_cast<const QRadioButton*>(GetDlgItem(radioId))->isChecked();
}

void CConfigDlg::OnOK()
{
    const bool custom = IsChecked(IDC_CUSTOM);
    const QString file = GetDlgItemText(IDC_BACKGROUND_FILE);
    // Refuses when no radio button is checked, or when Custom has no file. The dialog then stays
    // open with nothing saved.
    if ((!custom && !IsChecked(IDC_DEFAULT) && !IsChecked(IDC_NONE)) || (custom && file.isEmpty())) {
        MessageBox(GetSafeHwnd(),
                   LoadVistrelString(VistrelString::SelectBackground).toStdWString(),
                   caption.toStdWString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_prefix = GetDlgItemText(IDC_PREFIX);
    // The number is parsed from the edit's text, not taken from the spin box.
    m_number = CNumberEdit::ReadNumber(GetDlgItemText(IDC_NUMBER));
    CViewerSettings* settings = CViewerSettings::GetInstance();
    // Stores a file path, NoBackground or an empty string, matching how OnInitDialog reads the
    // setting back.
    settings->SetCustomBackground(custom                    ? file
                                  : IsChecked(IDC_NONE) ? CViewerSettings::NoBackground
                                                        : QString());
    settings->SetCustomLcdBitmap(GetDlgItemText(IDC_LCD_FILE));
    settings->SetScreenshotPrefix(m_prefix);
    settings->SetScreenshotNumber(m_number);
    settings->SetScreenshotFolder(m_folder);
    // The settings are saved before CDialog::OnOK closes the dialog.
    settings->Save();
    CDialog::OnOK();
}
