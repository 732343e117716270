#pragma once

#include "CQVUnit.h"
#include "GoldenFlatness.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The golden circular flatness file and the golden straightness file, built
// by hand as the golden flatness file is: its header, job base, grid base
// and measurements, around a grid of the other kinds. Each is the file as
// the model arranges it, so that it loads and saves back byte for byte.

namespace GoldenCircular
{
using GoldenFlatness::SPoint;

// Rings from the outermost inwards, rays ascending.
inline const std::vector<double> DIAMETERS = {300, 200, 100};
inline const std::vector<double> ANGLES = {0, 90, 180, 270};
inline constexpr qint32 RING_NAME_OFFSET = 2; // rings C, D, E
inline constexpr qint32 RAY_NAME_OFFSET = 10; // rays 11 to 14

inline QByteArray AngleFrame(double degrees)
{
    return ValueFrame(u"", CQVUnit::UnitDegree, DoubleBits(degrees));
}

// A circular point: the point's frame, then the angle, then the diameter.
inline QByteArray CircularPointFrame(const SPoint& p, double angle, double diameter)
{
    return Frame(ClassId::CBOCircularPoint, HexBytes()
                                                .raw(GoldenFlatness::PointPart(p))
                                                .raw(AngleFrame(angle))
                                                .raw(LengthFrame(diameter)));
}

inline QString PointName(int ring, int ray)
{
    return QChar(u'A' + RING_NAME_OFFSET + ring) + QLatin1Char(':') +
           QString::number(RAY_NAME_OFFSET + ray + 1);
}

// Ray by ray, each from the outermost ring inwards. C:11 holds the sensor
// measurement, D:12 the manual and the move one, E:13 is fixed.
inline QByteArray Points()
{
    QByteArray points;
    for (int ray = 0; ray < int(ANGLES.size()); ++ray)
    {
        for (int ring = 0; ring < int(DIAMETERS.size()); ++ring)
        {
            const QString name = PointName(ring, ray);
            SPoint p{reinterpret_cast<const char16_t*>(name.utf16())};
            if (ring == 0 && ray == 0)
                p.measurements = {{0, GoldenFlatness::Sensor()}};
            if (ring == 1 && ray == 1)
                p.measurements = {{1, GoldenFlatness::Manual()}, {2, GoldenFlatness::Move()}};
            p.fixed = ring == 2 && ray == 2;
            points += CircularPointFrame(p, ANGLES[ray], DIAMETERS[ring]);
        }
    }
    return points;
}

// A circular grid frame of the golden grid's base, diameters and offsets
// around the given counts and point frames.
inline QByteArray GridFrame(quint32 rays, quint32 rings, const QByteArray& points)
{
    HexBytes grid;
    grid.raw(GoldenFlatness::GridBase());
    grid.raw(LengthFrame(300)); // outer diameter
    grid.raw(LengthFrame(100)); // inner diameter
    grid.be32(rays).be32(rings);
    grid.raw(points);
    grid.be32(RING_NAME_OFFSET).be32(RAY_NAME_OFFSET);
    return Frame(ClassId::CBOCircularGrid, grid);
}

inline QByteArray Grid()
{
    return GridFrame(quint32(ANGLES.size()), quint32(DIAMETERS.size()), Points());
}

// Method 10 with pattern 8: a pair the circular grid allows.
inline QByteArray Parameters()
{
    SMeasurementFields m;
    m.method = 10;
    m.pattern = 8;
    m.perPoint = 2;
    m.extend = ExtendFrame({LengthFrame(50)}, ZeroLengthFrame());
    return OmbrelParametersFrame(GoldenFlatness::NEXT_ID, ResultsFrame(),
                                 MeasurementParametersFrame(m), GeneralFrame());
}

inline QByteArray Archive(const SJulian& modified = GoldenFlatness::MODIFIED,
                          const QByteArray& grid = Grid())
{
    return Frame(ClassId::CBOOmbrelWork, HexBytes()
                                             .raw(GoldenFlatness::Work(modified))
                                             .be32(1) // one grid
                                             .be32(2) // circular
                                             .raw(grid)
                                             .raw(Parameters()));
}

inline QByteArray File(const SJulian& modified = GoldenFlatness::MODIFIED)
{
    return GoldenFlatness::Header() + Archive(modified);
}
} // namespace GoldenCircular

namespace GoldenStraightness
{
using GoldenFlatness::SPoint;

// Positions along X; with descending names from the offset 5 they are
// named 9, 8, 7 and 6.
inline const std::vector<double> POSITIONS = {0, 100, 250, 400};
inline constexpr qint32 NAME_OFFSET = 5;
inline constexpr double DIMENSION_OFFSET = 12.5;

// Position 0 holds the sensor measurement and is fixed, position 1 the
// manual and the move one, position 3 is fixed.
inline std::vector<SPoint> Points()
{
    SPoint p0{u"9", false, true, true, ZeroLengthFrame(), {{0, GoldenFlatness::Sensor()}}, 0, 0};
    SPoint p1{u"8",
              false,
              true,
              false,
              ZeroLengthFrame(),
              {{1, GoldenFlatness::Manual()}, {2, GoldenFlatness::Move()}},
              100,
              0};
    SPoint p2{u"7", false, true, false, ZeroLengthFrame(), {}, 250, 0};
    SPoint p3{u"6", false, true, true, ZeroLengthFrame(), {}, 400, 0};
    return {p0, p1, p2, p3};
}

// A single-line grid frame of the golden line's base, length and offsets
// around the given count and point frames.
inline QByteArray GridFrame(quint32 count, const QByteArray& points)
{
    HexBytes grid;
    grid.raw(GoldenFlatness::GridBase());
    grid.raw(LengthFrame(400)); // length: 0 to 400
    grid.be32(count);
    grid.raw(points);
    grid.be32(NAME_OFFSET);
    grid.raw(LengthFrame(DIMENSION_OFFSET));
    grid.be32(1); // descending names
    return Frame(ClassId::CBOSingleLineGrid, grid);
}

inline QByteArray Grid()
{
    QByteArray points;
    for (const SPoint& point : Points())
        points += GoldenFlatness::PointFrame(point);
    return GridFrame(quint32(POSITIONS.size()), points);
}

// Method 1 with pattern 14, results on axis selection 0.
inline QByteArray Parameters()
{
    SMeasurementFields m;
    m.method = 1;
    m.pattern = 14;
    m.perPoint = 2;
    return OmbrelParametersFrame(GoldenFlatness::NEXT_ID, ResultsFrame({1, 1, 1, 2, 1, 2, 0}),
                                 MeasurementParametersFrame(m), GeneralFrame());
}

inline QByteArray Archive(const SJulian& modified = GoldenFlatness::MODIFIED,
                          const QByteArray& grid = Grid())
{
    return Frame(ClassId::CBOOmbrelWork, HexBytes()
                                             .raw(GoldenFlatness::Work(modified))
                                             .be32(1) // one grid
                                             .be32(3) // single line
                                             .raw(grid)
                                             .raw(Parameters()));
}

inline QByteArray File(const SJulian& modified = GoldenFlatness::MODIFIED)
{
    return GoldenFlatness::Header() + Archive(modified);
}
} // namespace GoldenStraightness
