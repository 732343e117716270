// Arbitrary bytes as a measurement file: the header with its user strings,
// then the archive of a small object tree behind it, as a file root loads it.
#include "CBQuorvaneAxoFile.h"
#include "TestObjects.h"

#include <QBuffer>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace
{
void Silent(QtMsgType, const QMessageLogContext&, const QString&)
{
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qInstallMessageHandler(Silent);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                               static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CBQuorvaneAxoFile header;
    if (!header.ReadHeader(&buffer, true))
        return 0;
    CBArchive archive(&buffer, CBArchive::Reading);
    TestNode root;
    root.Serialize(archive);
    return 0;
}
