#pragma once

#include "CDialog.h"

#include <QString>

// Options, Configuration: the screenshots' folder, file-name prefix and start
// number, the background shown without a device and the custom LCD bitmap.
// The dialog starts from the settings and gives everything back to them on
// OK, which also stores the two bitmap choices in the profile; Cancel
// changes nothing.
class CConfigDlg : public CDialog
{
public:
    enum : UINT { IDD = 194 };
    // The controls.
    enum : int
    {
        IDC_PREFIX = 1003,
        IDC_NUMBER = 1017,
        IDC_NUMBER_SPIN = 1018,      // up-down of IDC_NUMBER
        IDC_BROWSE_FOLDER = 1019,
        IDC_FOLDER = 1020,
        IDC_BROWSE_BACKGROUND = 1021, // enabled only with IDC_CUSTOM
        IDC_DEFAULT = 1022,           // the built-in background
        IDC_CUSTOM = 1023,            // a background from IDC_BACKGROUND_FILE
        IDC_BACKGROUND_FILE = 1024,
        IDC_NONE = 1025,              // no background
        IDC_BROWSE_LCD = 1027,
        IDC_LCD_FILE = 1028,
    };

    // Takes prefix, number and folder from the settings.
    explicit CConfigDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    // Refuses a background choice without a file and stays open.
    void OnOK() override;

private:
    void AddButton(int id, const QString& text);
    void OnBrowseFolder();
    void OnBrowseBitmap(int fileId);
    void OnBackgroundChoice(int radioId);
    bool IsChecked(int radioId) const;

    QString m_prefix;
    int m_number;
    QString m_folder;
};
