#pragma once

#include "ClassIds.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "PointFixtures.h"
#include "StructureFixtures.h"

#include <QByteArray>
#include <QList>

// Hand-built frames of support points and planes.

inline QByteArray AngleFrame(const char16_t* text, double degrees)
{
    return ValueFrame(text, UNIT_DEGREE, BitsOf(degrees));
}

// A length value as SetValue leaves it: empty text, mm.
inline QByteArray MmFrame(double mm)
{
    return SetValueFrame(UNIT_MM, mm);
}

inline QByteArray NoShims()
{
    return ShimmedPointFrame(false, MmFrame(0.0), 0, {});
}

// A support point's frame around its shimmed point and its angle.
inline QByteArray SupportPointFrame(const QByteArray& shimmedPoint, const QByteArray& angle)
{
    return Frame(ClassId::CBHSupportPoint, HexBytes().raw(shimmedPoint).raw(angle));
}

// The support points as a plane writes them: count, then the frames of
// points without shims at the angles, with empty texts.
inline QByteArray SupportPointList(const QList<double>& angles)
{
    HexBytes list;
    list.be32(quint32(angles.size()));
    for (const double angle : angles)
        list.raw(SupportPointFrame(NoShims(), AngleFrame(u"", angle)));
    return list;
}

// The fields of a result plane; the defaults are a new plane's.
struct SPlaneFields
{
    QByteArray innerDistance = UnsetMmValue();
    QByteArray diameter = MmFrame(100.0);
    qint32 correctionMethod = 1;
    qint32 type = 1;
    bool included = false;
    qint32 id = 0;
    qint32 elementId = -1;
    qint32 lowerGroupId = -1;
    qint32 upperGroupId = -1;
    QByteArray supportPoints = SupportPointList({});
    bool supportPointsPending = true;
};

inline QByteArray ResultPlaneFrame(const SPlaneFields& f)
{
    return Frame(ClassId::CBHResultPlane, HexBytes()
                                              .raw(f.innerDistance)
                                              .raw(f.diameter)
                                              .be32(quint32(f.correctionMethod))
                                              .be32(quint32(f.type))
                                              .u8(f.included ? 1 : 0)
                                              .be32(quint32(f.id))
                                              .be32(quint32(f.elementId))
                                              .be32(quint32(f.lowerGroupId))
                                              .be32(quint32(f.upperGroupId))
                                              .raw(f.supportPoints)
                                              .u8(f.supportPointsPending ? 1 : 0));
}

// One stored measurement: its kind code and its frame.
struct SEntry
{
    qint32 kind;
    QByteArray frame;
};

inline QByteArray MeasurementPlaneFrame(const QByteArray& resultPlane, const QList<SEntry>& entries)
{
    HexBytes fields;
    fields.raw(resultPlane).be32(quint32(entries.size()));
    for (const SEntry& entry : entries)
        fields.be32(quint32(entry.kind)).raw(entry.frame);
    return Frame(ClassId::CBHMeasurementPlane, fields);
}
