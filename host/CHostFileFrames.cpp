/*
 * Locates and measures object frames by reading only their big-endian heads (size, class id,
 * version) after an optional file header. It tests whether the root frame ends exactly at the
 * file's end.
 */
#include "CHostFileFrames.h"

#include "CBQuorvaneAxoFile.h"

#include <QDataStream>
#include <QFile>

namespace
{
// The end of the frame that starts where the file stands; -1 when no frame
// head can be read there.
qint64 FrameEnd(QFile& file)
{
    const qint64 start = file.pos();
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::BigEndian);
    const CHostFileFrames::SHead head = CHostFileFrames::ReadHead(stream);
    // A frame's size counts its own 12-byte head, so a smaller size is no frame. A head at offset
    // 40 with size 100 ends at 140.
    if (stream.status() != QDataStream::Ok || head.size < CHostFileFrames::HEAD_BYTES)
        return -1;
    return start + head.size;
}
} // namespace

CHostFileFrames::SHead CHostFileFrames::ReadHead(QDataStream& stream)
{
    SHead head;
    stream >> head.size >> head.classId >> head.version;
    return head;
}

CHostFileFrames::SHead CHostFileFrames::FirstFrame(QFile& file, QDataStream& stream)
{
    CBQuorvaneAxoFile header;
    if (!file.open(QIODevice::ReadOnly) || !header.ReadHeader(&file, true))
        return {};
    stream.setDevice(&file);
    stream.setByteOrder(QDataStream::BigEndian);
    const SHead head = ReadHead(stream);
    return stream.status() == QDataStream::Ok ? head : SHead{};
}

bool CHostFileFrames::EndsWithItsRootFrame(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // Each attempt seeks back to 0, first reading the header with user strings and then without
    // them. The final check below treats the file as having no header.
    for (const bool withUserStrings : {true, false})
    {
        CBQuorvaneAxoFile header;
        if (file.seek(0) && header.ReadHeader(&file, withUserStrings) && FrameEnd(file) == size)
            return true;
    }
    return file.seek(0) && FrameEnd(file) == size;
}
