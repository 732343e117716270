/*
 * Extends the renderer fixture so message boxes, the folder dialog and the print dialog return
 * answers the test has set, while recording each request. It also fixes the screen depth at 32.
 * TearDown removes the responders and the depth before the base teardown runs, the reverse of
 * SetUp. Helpers read a written file, list its .bmp header, and return the shown message texts.
 */
#include "OutputFixture.h"

#include "AfxScreenDepth.h"
#include "CPrintDialog.h"

#include <QFile>
#include <QPrinter>
#include <QStringList>

#include <iterator>

void OutputFixture::SetUp()
{
    RendererFixture::SetUp();
    AfxSetScreenDepth(32);
    AfxSetMessageBoxResponder([this](const AFX_MESSAGE_BOX& box) {
        m_messages.push_back(box);
        return m_messageAnswer;
    });
    AfxSetFolderDialogResponder([this](const BROWSEINFO& info) {
        m_folderRequests.push_back(info);
        return m_folderChoice;
    });
    // With a page image set, printing draws into it. Otherwise the printer writes a PDF to
    // m_printFile. Either way the dialog returns m_printAnswer, and each call is counted.
    CPrintDialog::SetResponder([this](CPrintDialog& dialog) {
        ++m_printDialogs;
        if (m_printPage) {
            dialog.SetPageDevice(m_printPage);
        } else {
            dialog.GetPrinter().setOutputFormat(QPrinter::PdfFormat);
            dialog.GetPrinter().setOutputFileName(m_printFile);
        }
        return m_printAnswer;
    });
}

void OutputFixture::TearDown()
{
    CPrintDialog::SetResponder(nullptr);
    AfxSetFolderDialogResponder(nullptr);
    AfxSetMessageBoxResponder(nullptr);
    AfxSetScreenDepth(0);
    RendererFixture::TearDown();
}

QByteArray OutputFixture::ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString OutputFixture::HeaderListing(const QByteArray& file)
{
    struct Field
    {
        const char* name;
        int offset;
        int size;
    };
    // The file header, then the BITMAPINFOHEADER from byte 14.
    static const Field fields[] = {
        {"file size", 2, 4},       {"reserved", 6, 2},        {"reserved", 8, 2},
        {"pixel offset", 10, 4},   {"header size", 14, 4},    {"width", 18, 4},
        {"height", 22, 4},         {"planes", 26, 2},         {"bits per pixel", 28, 2},
        {"compression", 30, 4},    {"image size", 34, 4},     {"x pixels per metre", 38, 4},
        {"y pixels per metre", 42, 4}, {"colours used", 46, 4}, {"colours important", 50, 4},
    };
    // Needs 54 bytes: the 14-byte file header plus the 40-byte info header.
    if (file.size() < 54)
        return QStringLiteral("short file of %1 bytes").arg(file.size());
    QStringList lines{"file type " + QString::fromLatin1(file.left(2))};
    for (const Field& field : fields) {
        qint64 value = 0;
        // Little-endian: bytes are read from the highest offset down, each shifted in below the
        // last.
        for (int i = field.size - 1; i >= 0; --i)
            value = value << 8 | static_cast<quint8>(file[field.offset + i]);
        // Four-byte fields are sign-extended, so the bytes FE FF FF FF list as -2 rather than
        // 4294967294.
        if (field.size == 4)
            value = static_cast<qint32>(value); // width and height are signed
        lines << QStringLiteral("%1 %2").arg(field.name).arg(value);
    }
    return lines.join('\n');
}

std::vector<std::wstring> OutputFixture::Messages() const
{
    std::vector<std::wstring> texts;
    // Only the texts, in the order the boxes were shown.
    for (const AFX_MESSAGE_BOX& box : m_messages)
        texts.push_back(box.text);
    return texts;
}
