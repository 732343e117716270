// Arbitrary bytes read as an archive, twice: as the frames of a small nested
// object tree, and as one frame holding every field form. A read may fail,
// but never crash, hang or allocate without bound.
#include "TestObjects.h"

#include <QBuffer>
#include <QDateTime>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace
{
void Silent(QtMsgType, const QMessageLogContext&, const QString&)
{
}

void ReadEveryFieldForm(CBArchive& ar)
{
    bool b;
    short s;
    int i;
    unsigned int u;
    long l;
    unsigned long ul;
    qint64 big;
    double d;
    QString text;
    QDateTime when;
    ar.ReadObject(TestNode::CLASS_ID);
    ar >> b >> s >> i >> u >> l >> ul >> big >> d >> text >> when;
    ar.EndOfObject(TestNode::CLASS_ID);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qInstallMessageHandler(Silent);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                               static_cast<qsizetype>(size));
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CBArchive archive(&buffer, CBArchive::Reading);
        TestNode root;
        root.Serialize(archive);
    }
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CBArchive archive(&buffer, CBArchive::Reading);
        ReadEveryFieldForm(archive);
    }
    return 0;
}
