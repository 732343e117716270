#pragma once

#include "BoreFixtures.h"
#include "ClassIds.h"
#include "EllipseFixtures.h"
#include "HeaderFixtures.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "LaserSetupFixtures.h"
#include "MeasurementWorkFixtures.h"
#include "PlaneFixtures.h"
#include "PointFixtures.h"
#include "PropertiesFixtures.h"
#include "ResultXyFixtures.h"
#include "SpliceFixtures.h"
#include "StructureFixtures.h"
#include "XyFixtures.h"

#include <QByteArray>
#include <QList>

// The golden bore / centerline file: a small but complete job written out by
// hand, one helper per frame and one line per field. Its times are read
// under TZ=EST5 (no daylight saving).
//
// Three setups: 201 a fixed laser with laser, sensor and control sensor,
// reference and trend points; 202 a rotating laser; 203 a fixed laser without
// units. An upper group 51 over three elements and a lower group 52 over the
// middle one: 61 a bore (type 2) at 100 mm with plane 71, 62 a four-plane
// bore (type 4) at 300 mm with planes 72 to 75, 63 a marker (type 5) at
// 700 mm with plane 76. Plane 71 holds the default support points, plane 72
// one at 45 degrees. Measurements of every kind: manual and oval in plane 71,
// absolute and two-point in plane 72, move and turbine in plane 75. The
// manual splice stands in state 2 with a copy of plane 71; the table holds a
// two-plane splice of 203 and a best fit of 202, both into 201; the automatic
// splice keeps a plane list per setup.
namespace GoldenOverhaul
{
using namespace Bits;

inline constexpr qint32 SETUP_FIXED = 201;
inline constexpr qint32 SETUP_ROTATING = 202;
inline constexpr qint32 SETUP_SPARE = 203;
inline constexpr qint32 JOB_GROUP = 50;
inline constexpr qint32 UPPER_GROUP = 51;
inline constexpr qint32 LOWER_GROUP = 52;
inline constexpr qint32 BORE = 61;
inline constexpr qint32 FOUR_PLANE_BORE = 62;
inline constexpr qint32 MARKER = 63;
inline constexpr qint32 PLANE_OF_BORE = 71;
// The four planes of the four-plane bore are 72 to 75.
inline constexpr qint32 FIRST_OF_FOUR = 72;
inline constexpr qint32 LAST_OF_FOUR = 75;
inline constexpr qint32 PLANE_OF_MARKER = 76;
// The manual splice's second plane copy, never chosen.
inline constexpr qint32 UNSET_COPY = 79;

// The newest measurement, the turbine's, taken 2024-05-07 08:00 UTC
// (1715068800 s), less the offset of EST5 (-5 h).
inline constexpr quint32 HEADER_TIME = 1715068800 + 5 * 3600;

inline QByteArray Header()
{
    return JobHeader(HEADER_TIME, {"Stern tube", // name
                                   "Ada",        // user: the settings user
                                   "Yard",       // company
                                   "Dock 2",     // plant
                                   "Hall C",     // area
                                   "Shaft line", // train
                                   "Gr\xC3\xBC\xC3\x9F"
                                   "e",     // comment: seven bytes
                                   "",      // url
                                   "",      // ninth string
                                   "U2",    // user.2
                                   "",      // user.3
                                   "",      // user.4
                                   "Bay 4", // user.5
                                   "",      // user.6
                                   "",      // user.7
                                   "U8"});  // user.8
}

inline SWorkFields Work(const SJulian& modified)
{
    SWorkFields f;
    f.id = u"ID42";
    f.modifier = u"Bo";
    f.creator = u"Ann";
    f.creatingDevice = u"TV-0001";
    f.modifyingDevice = u"TV-0042";
    f.created = {2460437, 36672000}; // 2024-05-06 10:11:12 UTC
    f.modified = modified;
    f.reserved = 0;
    f.lengthUnit = 13;
    f.temperatureUnit = 4;
    return f;
}

// The fixed laser: three units, a reference and two trend points.
inline QByteArray FixedSetup()
{
    const QByteArray first = TrendPointFrames({0.1, 0.2, 0.0, 0.0, 0.0}, true, MAY_6_2024, true);
    const QByteArray second =
        TrendPointFrames({0.15, 0.25, 0.0, 0.0, 90.0}, true, MAY_7_2024, false);
    return Frame(ClassId::CBHLaserSetup,
                 SetupHead(SETUP_FIXED, true, u"Setup 1", 1, MAY_6_2024, true) // id .. measured
                     .u8(1)                                                    // a reference
                     .raw(first)                                               // the reference
                     .be32(2)                                                  // trend points
                     .raw(first)
                     .raw(second)
                     .u8(1) // a laser
                     .raw(LaserUnit(0.0))
                     .u8(1) // a sensor
                     .raw(SensorUnit(4, 1, 100.0))
                     .u8(1) // a control sensor
                     .raw(SensorUnit(6, 2, 2000.0))
                     .u8(1)   // control sensor on
                     .be32(0) // direction
                     .raw(DriftLimit(0.05)));
}

// The rotating laser: its laser unit only, on fixation 1.
inline QByteArray RotatingSetup()
{
    const QByteArray laser = BoreUnitFrame(UnitFrame(2, LaserFrame(0, nullptr)), 1,
                                           ValueFrame(u"", UNIT_MM, BitsOf(-200.0)));
    return Frame(ClassId::CBHLaserSetup,
                 SetupHead(SETUP_ROTATING, true, u"Rotor", 2, MAY_7_2024, true)
                     .u8(0)   // no reference
                     .be32(0) // no trend points
                     .u8(1)   // a laser
                     .raw(laser)
                     .u8(0)   // no sensor
                     .u8(0)   // no control sensor
                     .u8(0)   // control sensor off
                     .be32(1) // direction
                     .raw(DriftLimit(0.1)));
}

// A fixed laser without units, not selected.
inline QByteArray SpareSetup()
{
    return Frame(ClassId::CBHLaserSetup,
                 SetupHead(SETUP_SPARE, false, u"Spare", 1, MAY_7_2024, false)
                     .u8(0)
                     .be32(0)
                     .u8(0)
                     .u8(0)
                     .u8(0)
                     .u8(0)
                     .be32(0)
                     .raw(DriftLimit(0.05)));
}

inline QByteArray Properties()
{
    SPropertiesFields f;
    f.order = 1;
    f.coordinateSystem = 1;
    f.firstUserLabel = QStringLiteral("Port");
    f.secondUserLabel = QStringLiteral("Starboard");
    f.serialNumber = QStringLiteral("SN-7");
    f.name = QStringLiteral("Stern tube");
    f.firstAveraging = 256;
    return PropertiesFrame(f);
}

// The sensor frame of a measurement with setup, date and selection, holding
// an undefined result and nothing measured beside its readings.
inline QByteArray Sensor(qint32 setup, SStamp taken)
{
    return UnmeasuredSensorFrame(
        MeasurementXyFrame(setup, taken, true,
                           ResultXyFrame(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE)),
        taken);
}

// Kind 0: values typed in (mode 1), X 0.2 and Y -0.1, the readings unset.
inline QByteArray Manual()
{
    HexBytes fields;
    fields.raw(MeasurementXyFrame(SETUP_FIXED, MAY_6_2024, true, ResultXyFrame(0.2, -0.1, 0.0)));
    fields.be32(1); // input mode
    for (int reading = 0; reading < 4; ++reading)
        fields.raw(UnsetMmValue());                                            // 0, 90, 180, 270
    fields.raw(SetValueFrame(UNIT_MM, 0.2)).raw(SetValueFrame(UNIT_MM, -0.1)); // X, Y
    return Frame(ClassId::CBHMeasurementXyManual, fields);
}

// Kind 1: mode 1 without readings.
inline QByteArray Oval()
{
    return OvalFrame(Sensor(SETUP_FIXED, MAY_6_2024), 1, DefaultBoreEllipseFrame());
}

// Kind 2: carried over vertically, sensor distance 100 mm.
inline QByteArray Move()
{
    return Frame(ClassId::CBHMeasurementXyMove,
                 HexBytes()
                     .raw(Sensor(SETUP_FIXED, MAY_6_2024))
                     .raw(MoveFields(
                         1, 1, // mode, direction
                         MeasuredPointFrame({Zero, Zero, Zero, Zero, Ninety}, true),
                         MeasuredPointFrame({PointTwo, PointOne, Half, PointThree, Ninety}, true),
                         ResultXyFrame(1.0, 1.0, UNDEFINED_DOUBLE), // move values
                         0x4059000000000000ull,                     // 100.0
                         true)));                                   // auto update
}

// Kind 3: one reading at 90 degrees.
inline QByteArray Absolute()
{
    return Frame(
        ClassId::CBHMeasurementXyAbsolute,
        HexBytes()
            .raw(Sensor(SETUP_FIXED, MAY_6_2024))
            .raw(MeasuredPointFrame({PointOne, PointTwo, PointThree, PointTwoFive, Ninety}, true)));
}

// Kind 4: readings at 90 and 270 degrees.
inline QByteArray TwoPoints()
{
    return Frame(
        ClassId::CBHMeasurementXyTwoPoints,
        HexBytes()
            .raw(Sensor(SETUP_SPARE, MAY_7_2024))
            .raw(MeasuredPointFrame({PointOne, PointTwo, PointThree, PointTwoFive, Ninety}, true))
            .raw(MeasuredPointFrame({Half, One, OnePointFive, Two, TwoSeventy}, true)));
}

// Kind 5: the readings at 90, 180, 270 and then 0 degrees.
inline QByteArray Turbine()
{
    constexpr quint64 oneEighty = 0x4066800000000000ull;
    return Frame(ClassId::CBHMeasurementXyOrthodoxTurbine,
                 HexBytes()
                     .raw(Sensor(SETUP_ROTATING, MAY_7_2024))
                     .raw(MeasuredPointFrame({Zero, PointOne, Zero, Zero, Ninety}, true))
                     .raw(MeasuredPointFrame({Zero, Zero, Zero, Zero, oneEighty}, true))
                     .raw(MeasuredPointFrame({Zero, PointThree, Zero, Zero, TwoSeventy}, true))
                     .raw(MeasuredPointFrame({Zero, PointTwo, Zero, Zero, Zero}, true)));
}

// A plane of the structure: inner distance, type, its element and groups.
inline QByteArray Plane(qint32 id, double inner, qint32 type, qint32 element, qint32 lowerGroup,
                        const QByteArray& supportPoints, bool pending, qint32 correctionMethod,
                        const QList<SEntry>& measurements)
{
    SPlaneFields f;
    f.innerDistance = SetValueFrame(UNIT_MM, inner);
    f.correctionMethod = correctionMethod;
    f.type = type;
    f.included = type == 1;
    f.id = id;
    f.elementId = element;
    f.lowerGroupId = lowerGroup;
    f.upperGroupId = UPPER_GROUP;
    f.supportPoints = supportPoints;
    f.supportPointsPending = pending;
    return MeasurementPlaneFrame(ResultPlaneFrame(f), measurements);
}

// The bore's plane: correction method 0 gave it the five default points.
inline QByteArray PlaneOfBore()
{
    return Plane(PLANE_OF_BORE, 0.0, 1, BORE, -1, SupportPointList({90, 135, 180, 225, 270}), false,
                 0, {{0, Manual()}, {1, Oval()}});
}

inline QByteArray PlanesOfFourPlaneBore()
{
    return Plane(FIRST_OF_FOUR, 0.0, 1, FOUR_PLANE_BORE, LOWER_GROUP, SupportPointList({45}), true,
                 1, {{3, Absolute()}, {4, TwoPoints()}}) +
           Plane(73, 10.0, 0, FOUR_PLANE_BORE, LOWER_GROUP, SupportPointList({}), true, 1, {}) +
           Plane(74, 20.0, 0, FOUR_PLANE_BORE, LOWER_GROUP, SupportPointList({}), true, 1, {}) +
           Plane(LAST_OF_FOUR, 30.0, 1, FOUR_PLANE_BORE, LOWER_GROUP, SupportPointList({}), true, 2,
                 {{2, Move()}, {5, Turbine()}});
}

inline QByteArray PlaneOfMarker()
{
    return Plane(PLANE_OF_MARKER, 0.0, 0, MARKER, -1, SupportPointList({}), true, 1, {});
}

inline QByteArray Element(qint32 id, qint32 type, const char16_t* positionText, double position,
                          qint32 side0, qint32 side1)
{
    SElementFields f;
    f.id = id;
    f.type = type;
    f.position = ValueFrame(positionText, UNIT_MM, BitsOf(position));
    f.linePreset = LinePresetFrame({side0, UnsetMmValue(), UnsetMmValue()},
                                   {side1, UnsetMmValue(), UnsetMmValue()});
    return ElementFrame(f);
}

inline QByteArray Elements()
{
    return ListFrame(
        ClassId::CBHElementList, 3,
        Element(BORE, 2, u"100", 100.0, PLANE_OF_BORE, -1) +
            Element(FOUR_PLANE_BORE, 4, u"100+200", 300.0, FIRST_OF_FOUR, LAST_OF_FOUR) +
            Element(MARKER, 5, u"", 700.0, -1, -1));
}

inline QByteArray UpperGroup()
{
    SGroupFields g{UPPER_GROUP};
    g.type = 1;
    g.name = u"Stern";
    g.autoName = false;
    g.linePreset =
        LinePresetFrame({PLANE_OF_BORE, SetValueFrame(UNIT_MM, 0.1), SetValueFrame(UNIT_MM, -0.1)},
                        {LAST_OF_FOUR, UnsetMmValue(), UnsetMmValue()});
    g.presetEnabled = true;
    g.position = 100.0;
    return GroupFrame(g);
}

inline QByteArray LowerGroup()
{
    SGroupFields g{LOWER_GROUP};
    g.parentId = UPPER_GROUP;
    g.prefix = u"T";
    g.angle = SetValueFrame(UNIT_DEGREE, 30.0);
    g.linePreset = LinePresetFrame({FIRST_OF_FOUR, UnsetMmValue(), UnsetMmValue()},
                                   {LAST_OF_FOUR, UnsetMmValue(), UnsetMmValue()});
    g.position = 300.0;
    return GroupFrame(g);
}

inline QByteArray Structure()
{
    return Frame(ClassId::CBHOverhaulStructure,
                 HexBytes()
                     .raw(ListFrame(ClassId::CBHGroupList, 1, UpperGroup()))
                     .raw(ListFrame(ClassId::CBHGroupList, 1, LowerGroup()))
                     .raw(Elements())
                     .raw(ListFrame(ClassId::CBHPlaneList, 6,
                                    PlaneOfBore() + PlanesOfFourPlaneBore() + PlaneOfMarker()))
                     .raw(Frame(ClassId::CBHNameGenerator, HexBytes().be32(3)))); // schema
}

// The manual splice: state 2, the first plane chosen (a copy of plane 71),
// the working item naming both setups and both planes.
inline QByteArray ManualSplice()
{
    const QByteArray item =
        SpliceItemFrame({SETUP_SPARE, SETUP_FIXED, PLANE_OF_BORE, LAST_OF_FOUR}, 1,
                        UndefinedTransformationFrame(), UndefinedTransformationFrame(), {});
    SPlaneFields unset;
    unset.id = UNSET_COPY;
    return Frame(ClassId::CBHSpliceManual,
                 HexBytes()
                     .raw(SpliceManagerFrame(item))
                     .be32(2) // state
                     .u8(1)   // first plane set
                     .u8(0)   // second plane set
                     .raw(PlaneOfBore())
                     .raw(MeasurementPlaneFrame(ResultPlaneFrame(unset), {})));
}

// A two-plane splice of the spare setup and a best fit of the rotating one,
// both into the fixed laser.
inline QByteArray SpliceTable()
{
    return SpliceTableFrame(
        2, {SpliceItemFrame({SETUP_SPARE, SETUP_FIXED, PLANE_OF_BORE, LAST_OF_FOUR}, 1,
                            TransformationFrame(0.001, -0.1), TransformationFrame(-0.002, 0.3), {}),
            SpliceItemFrame({SETUP_ROTATING, SETUP_FIXED, -1, -1}, 0,
                            TransformationFrame(0.0, 0.05), TransformationFrame(0.0, -0.05),
                            {PLANE_OF_BORE, FIRST_OF_FOUR, LAST_OF_FOUR})});
}

// The automatic splice in state 3 without plane copies, one plane list per
// setup.
inline QByteArray AutoSplice()
{
    const QByteArray item =
        SpliceItemFrame({}, 0, UndefinedTransformationFrame(), UndefinedTransformationFrame(), {});
    return Frame(ClassId::CBHSpliceAuto,
                 HexBytes()
                     .raw(SpliceManagerFrame(item))
                     .be32(3) // state
                     .be32(0) // plane copies
                     .be32(3) // plane lists
                     .be32(2)
                     .be32(PLANE_OF_BORE)
                     .be32(LAST_OF_FOUR)
                     .be32(0)
                     .be32(3)
                     .be32(PLANE_OF_BORE)
                     .be32(FIRST_OF_FOUR)
                     .be32(LAST_OF_FOUR));
}

inline QByteArray Splice()
{
    return Frame(ClassId::CBHSplice, ManualSplice() + SpliceTable() + AutoSplice());
}

// The group of the whole job, named by the job, its line through planes 71
// and 75.
inline QByteArray JobGroup()
{
    SGroupFields g{JOB_GROUP};
    g.type = 0;
    g.name = u"Overhaul";
    g.autoName = false;
    g.linePreset = LinePresetFrame({PLANE_OF_BORE, UnsetMmValue(), UnsetMmValue()},
                                   {LAST_OF_FOUR, UnsetMmValue(), UnsetMmValue()});
    return GroupFrame(g);
}

// Measured values, optimizing 1, line preset 1, view type 0, fixed laser.
inline QByteArray ResultType()
{
    return Frame(ClassId::CBHResultType, HexBytes().be32(0).be32(1).be32(1).be32(0).be32(0));
}

inline QByteArray Job(const SJulian& modified)
{
    HexBytes fields;
    fields.raw(WorkFrame(Work(modified))); // job base
    fields.be32(3);                        // setups
    fields.raw(FixedSetup()).raw(RotatingSetup()).raw(SpareSetup());
    fields.raw(Properties());
    fields.raw(Splice());
    fields.raw(Structure());
    fields.raw(JobGroup());
    fields.raw(ResultType());
    return Frame(ClassId::CBHOverhaul, fields);
}

inline QByteArray File(const SJulian& modified)
{
    return Header() + Job(modified);
}

// 1.5 s after the creation.
inline const SJulian MODIFIED{2460437, 36672000 + 1500};
} // namespace GoldenOverhaul
