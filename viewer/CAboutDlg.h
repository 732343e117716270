#pragma once

#include "CDialog.h"

#include <QString>

// Help, About: the program's icon, its picture and its version.
class CAboutDlg : public CDialog
{
public:
    enum : UINT { IDD = 100 };
    enum : int { IDC_VERSION = 1021 };

    explicit CAboutDlg(CWnd* parent = nullptr);

    // "QUORVANE remote Vistrel Version " and the product version, a line
    // break, "Build 0138".
    static QString VersionText();

protected:
    BOOL OnInitDialog() override;
};
