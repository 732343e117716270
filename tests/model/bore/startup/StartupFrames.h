#pragma once

#include "CBArchive.h"

#include <QByteArray>
#include <QDataStream>

// A frame of classId that holds one int32 field and ends there, as a file
// cut after an object's id gives it.
inline QByteArray FrameWithOneField(qint32 classId, qint32 field)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(CBArchive::FRAME_HEAD_BYTES + 4) << classId << qint32(1) << field;
    return bytes;
}
