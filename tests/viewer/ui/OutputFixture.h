#pragma once

#include "AfxMessageBox.h"
#include "RendererFixture.h"
#include "SHBrowseForFolder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>
#include <vector>

// A renderer whose message boxes, folder dialog and print dialog are
// answered by the test, on a display of 32 bits per pixel.
class OutputFixture : public RendererFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QByteArray ReadFile(const QString& path);
    // The .bmp file's header, one field a line: "file size 94".
    static QString HeaderListing(const QByteArray& file);
    // The texts of the message boxes shown.
    std::vector<std::wstring> Messages() const;

    std::vector<AFX_MESSAGE_BOX> m_messages;
    int m_messageAnswer = IDYES;

    std::vector<BROWSEINFO> m_folderRequests;
    std::wstring m_folderChoice;

    // The print dialog answers this; with IDOK the pages go to m_printPage
    // when it is set, else to the PDF file m_printFile.
    int m_printAnswer = IDCANCEL;
    QImage* m_printPage = nullptr;
    QString m_printFile;
    QString m_printDocName;
    int m_printDialogs = 0;
};
