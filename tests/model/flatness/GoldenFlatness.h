#pragma once

#include "ClassIds.h"
#include "FlatnessFixtures.h"
#include "HeaderFixtures.h"
#include "HexBytes.h"
#include "MeasurementFixtures.h"
#include "MeasurementWorkFixtures.h"
#include "ParameterFixtures.h"
#include "ToleranceFixtures.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <vector>

// The golden flatness file: a small but complete rectangular job written
// out by hand, one helper per frame and one line per field. It is the file
// as the model arranges it, so that it loads and saves back byte for byte.
// Its times are read under TZ=EST5 (no daylight saving).
//
// A grid "Surface plate" of 3 columns (A, B, C at 0, 100, 200 mm) by 2 rows
// (1, 2 at 0, 100 mm): A:1 holds a sensor measurement with two tubes and a
// base offset; B:1 a marked manual and an unmarked move measurement; C:1 is
// fixed; A:2 is not used; the point of B 2 is named "Corner" by hand; C:2
// has an offset of 0.5 mm. The tolerance table holds "Default" and a manual
// "Fine", which is selected. The parameters differ from the defaults and
// hold a named value.
namespace GoldenFlatness
{
// The measurements' ids; the parameters store the next one.
inline constexpr qint32 SENSOR_ID = 7;
inline constexpr qint32 MANUAL_ID = 8;
inline constexpr qint32 MOVE_ID = 9;
inline constexpr qint32 NEXT_ID = 10;

// 2026-03-14 15:09:26.535 UTC and one and two minutes later: the move
// measurement is the newest.
inline constexpr quint32 SENSOR_MSECS = FIXED_MSECS;
inline constexpr quint32 MANUAL_MSECS = FIXED_MSECS + 60000;
inline constexpr quint32 MOVE_MSECS = FIXED_MSECS + 120000;

inline QDateTime MoveTime()
{
    return QDateTime(QDate(2026, 3, 14), QTime(15, 11, 26, 535), Qt::UTC);
}

// The move measurement's second, 2026-03-14 15:11:26 UTC (1773501086 s),
// less the offset of EST5 (-5 h).
inline constexpr quint32 HEADER_TIME = 1773501086 + 5 * 3600;

inline QByteArray Header(quint32 time = HEADER_TIME)
{
    return JobHeader(time, {"Plate 7", // name
                            "Ada",     // user: the settings user
                            "Works",   // company
                            "Plant 3", // plant
                            "Bay 2",   // area
                            "Line 1",  // train
                            "Gr\xC3\xBC\xC3\x9F"
                            "e",      // comment: seven bytes
                            "",       // url
                            "",       // ninth string
                            "U2",     // user.2
                            "",       // user.3
                            "",       // user.4
                            "Hall 5", // user.5
                            "",       // user.6
                            "",       // user.7
                            "U8"});   // user.8
}

// The modification date that the file holds before a save stamps its own.
inline constexpr SJulian MODIFIED{2461113, 43200000}; // 2026-03-13 12:00 UTC

inline QByteArray Work(const SJulian& modified = MODIFIED)
{
    SWorkFields f;
    f.id = u"ID9";
    f.modifier = u"Bo";
    f.creator = u"Ann";
    f.creatingDevice = u"OB-0001";
    f.modifyingDevice = u"OB-0042";
    f.created = {2461113, 36000000}; // 2026-03-13 10:00 UTC
    f.modified = modified;
    return WorkFrame(f);
}

inline QByteArray Temperature(double celsius)
{
    return ValueFrame(u"", 4, DoubleBits(celsius));
}

// Reading (1.0, 2.0) with tubes of 100 and 200 mm on a base offset of
// 0.5 mm: the result is (1.0, -298.5).
inline QByteArray Sensor()
{
    SSensorPart s;
    s.measurement = {SENSOR_ID, FIXED_JULIAN_DAY, SENSOR_MSECS, nullptr, true};
    s.reading = MeasuredPointFrame(
        {DoubleBits(1.0), DoubleBits(2.0), Bits::Zero, Bits::Zero, DoubleBits(30.0)}, true);
    s.temperature = Temperature(21.5);
    s.count = 32;
    s.text = u"S-12";
    s.extend = ExtendFrame({LengthFrame(100), LengthFrame(200)}, LengthFrame(0.5));
    return SensorFrame(s);
}

inline QByteArray Manual()
{
    return ManualFrame({MANUAL_ID, FIXED_JULIAN_DAY, MANUAL_MSECS, u"by hand", true},
                       LengthFrame(5), LengthFrame(7));
}

inline QByteArray Move()
{
    SSensorPart s;
    s.measurement = {MOVE_ID, FIXED_JULIAN_DAY, MOVE_MSECS, nullptr, false};
    s.reading = MeasuredPointFrame(
        {DoubleBits(0.25), DoubleBits(0.5), Bits::Zero, Bits::Zero, Bits::Zero}, true);
    s.extend = ExtendFrame({});
    return MoveFrame(
        s,
        MeasuredPointFrame(
            {DoubleBits(0.75), DoubleBits(1.5), Bits::Zero, Bits::Zero, DoubleBits(90.0)}, true),
        ResultFrame(DoubleBits(1.5), DoubleBits(2.5)));
}

// A measurement as a point stores it: its type code, then its frame.
struct SStoredMeasurement
{
    qint32 type;
    QByteArray frame;
};

struct SPoint
{
    const char16_t* name;
    bool byHand = false;
    bool used = true;
    bool fixed = false;
    QByteArray offset = ZeroLengthFrame();
    std::vector<SStoredMeasurement> measurements;
    double x = 0;
    double y = 0;
};

// The frame every kind of point starts with. With measurements omitted the
// count is 0 and none follows.
inline QByteArray PointPart(const SPoint& p, bool omitted = false)
{
    HexBytes point;
    point.qstr(p.name).u8(p.byHand).u8(p.used).u8(p.fixed).raw(p.offset);
    point.be32(omitted ? 0 : quint32(p.measurements.size()));
    for (const SStoredMeasurement& m : p.measurements)
    {
        if (!omitted)
            point.be32(quint32(m.type)).raw(m.frame);
    }
    return Frame(ClassId::CBOPoint, point);
}

// A rectangular point: the point's frame, then Y, then X.
inline QByteArray PointFrame(const SPoint& p, bool omitted = false)
{
    return Frame(ClassId::CBORectangularPoint, HexBytes()
                                                   .raw(PointPart(p, omitted))
                                                   .raw(LengthFrame(p.y))
                                                   .raw(LengthFrame(p.x)));
}

// Row by row, each row in column order.
inline std::vector<SPoint> Points()
{
    SPoint a1{u"A:1", false, true, false, ZeroLengthFrame(), {{0, Sensor()}}, 0, 0};
    SPoint b1{u"B:1", false, true, false, ZeroLengthFrame(), {{1, Manual()}, {2, Move()}}, 100, 0};
    SPoint c1{u"C:1", false, true, true, ZeroLengthFrame(), {}, 200, 0};
    SPoint a2{u"A:2", false, false, false, ZeroLengthFrame(), {}, 0, 100};
    SPoint b2{u"Corner", true, true, false, ZeroLengthFrame(), {}, 100, 100};
    SPoint c2{u"C:2", false, true, false, LengthFrame(0.5), {}, 200, 100};
    return {a1, b1, c1, a2, b2, c2};
}

// The manual tolerance: 0.02 mm on the flatness axis.
inline QByteArray FineTolerance()
{
    const QByteArray unset = LimitFrame(Bits::Undefined);
    return ToleranceFrame(u"Fine", LimitFrame(DoubleBits(0.02), u""), unset, false, unset, unset);
}

inline QByteArray GridBase()
{
    return Frame(ClassId::CBOGrid,
                 HexBytes()
                     .qstr(u"Surface plate")
                     .raw(ToleranceTableFrame(2, UnsetToleranceFrame(u"Default") + FineTolerance()))
                     .be32(1) // selected: "Fine"
                     .raw(Frame(ClassId::CBOReferencePlane, {}))
                     .raw(Frame(ClassId::CBOReferencePoint, {}))
                     .raw(Frame(ClassId::CBOOrientation, {})));
}

// A rectangular grid frame of the golden grid's base, extents and offsets
// around the given counts and point frames.
inline QByteArray GridFrame(quint32 rows, quint32 columns, const QByteArray& points)
{
    HexBytes grid;
    grid.raw(GridBase());
    grid.raw(LengthFrame(200)); // length: columns 0 to 200
    grid.raw(LengthFrame(100)); // width: rows 0 to 100
    grid.be32(rows).be32(columns);
    grid.raw(points);
    grid.be32(0).be32(0);        // column and row name offsets
    grid.raw(LengthFrame(5));    // column dimension offset
    grid.raw(ZeroLengthFrame()); // row dimension offset
    return Frame(ClassId::CBORectangularGrid, grid);
}

inline QByteArray Grid(bool omitted = false)
{
    QByteArray points;
    for (const SPoint& point : Points())
        points += PointFrame(point, omitted);
    return GridFrame(2, 3, points);
}

inline QByteArray Parameters(bool omitted = false)
{
    SMeasurementFields m;
    m.option1 = true;
    m.method = 1;
    m.pattern = 3;
    m.option2 = 64;
    m.perPoint = 3;
    if (!omitted)
    {
        m.extend = ExtendFrame({LengthFrame(50)}, ZeroLengthFrame());
        m.extendFlag = true;
        m.extendValue = LengthFrame(25.4);
        m.option4 = true;
    }
    return OmbrelParametersFrame(NEXT_ID, ResultsFrame({2, 2, 2, 1, 3, 1, 0}),
                                 MeasurementParametersFrame(m),
                                 GeneralFrame(DoubleBits(2.0), {{u"Gap", DoubleBits(1.5)}}));
}

// The work frame around the stored grids (count, then type code and frame
// each) and the parameters.
inline QByteArray WorkArchive(const QByteArray& grids, const SJulian& modified = MODIFIED,
                              bool omitted = false)
{
    return Frame(ClassId::CBOOmbrelWork,
                 HexBytes().raw(Work(modified)).raw(grids).raw(Parameters(omitted)));
}

inline QByteArray Archive(const SJulian& modified = MODIFIED, bool omitted = false)
{
    return WorkArchive(HexBytes().be32(1).be32(1).raw(Grid(omitted)), modified, omitted);
}

inline QByteArray File(const SJulian& modified = MODIFIED)
{
    return Header() + Archive(modified);
}

// The file that a save with measurements omitted writes: no header time,
// no measurements, no tubes.
inline QByteArray OmittedFile(const SJulian& modified)
{
    return Header(0) + Archive(modified, true);
}
} // namespace GoldenFlatness
