#pragma once

#include <QtGlobal>

class QDataStream;
class QFile;
class QString;

// The object frames of a measurement file as its archive lays them out: the
// header (with its user strings, or without them), then the root object's
// frame, which holds every other. Only the frame heads are read.
class CHostFileFrames
{
public:
    // A frame's head: its size, head included, its class id and its version.
    struct SHead
    {
        qint32 size = 0;
        qint32 classId = 0;
        qint32 version = 0;
    };
    static constexpr qint32 HEAD_BYTES = 12;

    // The next frame head on the big-endian stream.
    static SHead ReadHead(QDataStream& stream);
    // The first frame after the header with its user strings, read on from
    // the stream, which is set on the file; class id 0 when there is none.
    static SHead FirstFrame(QFile& file, QDataStream& stream);
    // The file ends where its root frame ends: after the header with or
    // without user strings, or at the start of a file without a header.
    // False for bytes after it, and for a file that cannot be read.
    static bool EndsWithItsRootFrame(const QString& path);
};
