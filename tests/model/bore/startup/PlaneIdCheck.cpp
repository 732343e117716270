// Plane ids come from a counter that starts once per process: the first
// plane gets 1, and a plane read from a file with an id at or above the
// counter moves the counter one past it, so the next plane gets one more.
#include "CBHResultPlane.h"
#include "ClassIds.h"
#include "StartupCheck.h"

#include <QByteArray>
#include <QDataStream>

namespace
{
// A plane frame that ends after its id: both values undefined, correction
// method 1, type 1, not included.
QByteArray PlaneFrameWithId(qint32 id)
{
    constexpr qint32 valueFrameBytes = 26;
    constexpr qint32 frameBytes = 12 + 2 * valueFrameBytes + 4 + 4 + 1 + 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << frameBytes << qint32(ClassId::CBHResultPlane) << qint32(1);
    for (int value = 0; value < 2; ++value)
        out << valueFrameBytes << qint32(ClassId::CBValue) << qint32(1) << quint32(0xFFFFFFFF)
            << qint16(13) << -999.666;
    out << qint32(1) << qint32(1) << qint8(0) << id;
    return bytes;
}

bool ReadId(CBHResultPlane& plane, qint32 id)
{
    return ReadsFrame(plane, PlaneFrameWithId(id)) && plane.GetId() == id;
}

QString CheckFirstPlaneIds()
{
    const CBHResultPlane first;
    if (first.GetId() != 1)
        return QStringLiteral("the first plane got id %1, not 1").arg(first.GetId());
    const CBHResultPlane second;
    CBHResultPlane third;
    if (third.GetId() != 3)
        return QStringLiteral("the third plane got id %1, not 3").arg(third.GetId());
    if (!ReadId(third, 7))
        return QStringLiteral("the third plane did not read id 7");
    const CBHResultPlane next;
    if (next.GetId() != 9)
        return QStringLiteral("the plane after reading 7 got id %1, not 9").arg(next.GetId());
    return QString();
}

const bool registered =
    AddStartupCheck("plane ids start at 1 and pass the ids read", &CheckFirstPlaneIds);
} // namespace
