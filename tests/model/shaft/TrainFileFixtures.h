#pragma once

#include "ClassIds.h"
#include "DialGaugeFixtures.h"
#include "HeaderFixtures.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "KindFixtures.h"
#include "MachineFixtures.h"
#include "MeasurementWorkFixtures.h"
#include "SensorFixtures.h"
#include "SensorMeasurementFixtures.h"
#include "ShaftFixtures.h"
#include "ToleranceFixtures.h"
#include "TrainPropertiesFixtures.h"

#include <QByteArray>

// The golden shaft-alignment file: a small but complete train written out by
// hand, one helper per field form or frame and one line per field. Its times
// are read under TZ=EST5 (no daylight saving).
namespace GoldenTrain
{
using namespace SensorMeasurementBytes;

inline constexpr qint32 SETUP_ID = 20;
inline constexpr qint32 MEASUREMENT_ID = 21;
// Noon of July 1st 2020 UTC (1593604800 s) less the offset of EST5 (-5 h):
// the header keeps the local wall clock's seconds.
inline constexpr quint32 HEADER_TIME = 1593604800 + 5 * 3600;

inline QByteArray Header()
{
    return JobHeader(HEADER_TIME, {"Pump train",                   // name
                                   "Ann",                          // user: the settings user
                                   "Works",                        // company
                                   "Plant 2",                      // plant
                                   "Hall B",                       // area
                                   "Line 1",                       // train
                                   "Gr\xC3\xBC\xC3\x9F" "e",       // comment: five characters, seven bytes
                                   "",                             // url
                                   "",                             // ninth string
                                   "U2",                           // user.2
                                   "",                             // user.3
                                   "",                             // user.4
                                   "Bay 4",                        // user.5
                                   "",                             // user.6
                                   "",                             // user.7
                                   "U8"});                         // user.8
}

inline SWorkFields Work(const SJulian& modified)
{
    SWorkFields f;
    f.id = u"ID42";
    f.modifier = u"Bo";
    f.creator = u"Ann";
    f.creatingDevice = u"DEV-1";
    f.modifyingDevice = u"DEV-2";
    f.created = {JULY_FIRST_2020, NOON};
    f.modified = modified;
    f.reserved = 0;
    f.lengthUnit = 13;
    f.temperatureUnit = 4;
    return f;
}

inline QByteArray HistoryLabels()
{
    return LabelFrame(4, 1, 2,                                                  // next id, current, count
                      HexBytes()
                          .raw(ItemFrame(-2, u"As found", JULY_FIRST_2020, NOON)) // the fixed label
                          .raw(ItemFrame(3, u"Aligned", JULY_FIRST_2020, NOON + 1000)));
}

inline QByteArray ElementTypes()
{
    return HexBytes()
        .be32(3)  // count
        .be32(0)  // machine
        .be32(1)  // coupling
        .be32(0); // machine
}

inline QByteArray Machine(const char16_t* name, qint32 pictureVariant, const char16_t* distanceText,
                          double distance)
{
    return MachineFrame(TrainElementFrame(name, pictureVariant, true), // element
                        DefaultMachineFields(),                        // machine fields
                        {0, 0},                                        // two feet
                        HexBytes()
                            .raw(FootAt(nullptr, UNDEFINED_DOUBLE))    // the first foot
                            .raw(FootAt(distanceText, distance)),      // the second foot
                        0, {});                                        // no soft-foot state
}

inline QByteArray Target()
{
    return TargetFrame(0,                                                          // side
                       ValueList({ValueFrame(u"", NO_UNIT, 0.0005),                // angles, side 0
                                  ValueFrame(u"", NO_UNIT, 0.0)}),
                       ValueList({ValueFrame(u"", NO_UNIT, 0.0),                   // offsets, side 0
                                  ValueFrame(u"", NO_UNIT, -0.3)}),
                       ZeroPair(),                                                 // angles, side 1
                       ZeroPair(),                                                 // offsets, side 1
                       false, false);                                              // sizes by user
}

inline QByteArray SensorSetup()
{
    return SensorBaseFrame(BaseFrame(SETUP_ID, 0, 2), {});
}

inline QByteArray OstrelMeasurement()
{
    return Frame(ClassId::CBOstrelMeasurement,
                 DefaultEllipseMeasurementFrame(SensorBaseFrame(BaseFrame(MEASUREMENT_ID, 0, 2), {})));
}

inline QByteArray Coupling()
{
    HexBytes fields;
    fields.raw(TrainElementFrame(u"Coupling A", 0, true));        // element
    fields.raw(CouplingFrame(0, 3,                                // short flexible, gap and offset
                             ValueFrame(u"200", MM_UNIT, 200.0),  // diameter
                             ValueFrame(u"300", MM_UNIT, 300.0),  // length
                             ZeroPair(), ZeroPair()));            // angles, offsets
    fields.raw(ValueFrame(u"1500", NO_UNIT, 1500.0));             // rpm
    fields.be32(3);                                               // flags: tolerances and targets on
    fields.u8(0);                                                 // reserved
    fields.be32(0);                                               // current measurement
    fields.u8(0);                                                 // keep the table tolerance
    fields.be32(0);                                               // tolerance type: table
    fields.be32(1);                                               // current measurement mode
    fields.raw(Target());                                         // target
    fields.raw(SampleFrame(2, 2));                                // the coupling's tolerance table
    fields.raw(Frame(ClassId::CBToleranceMaxValue, ToleranceFrame(true)));
    fields.raw(Frame(ClassId::CBToleranceSlidingFriction,
                     HexBytes().raw(ToleranceFrame(false)).be32(1).raw(Double(2.5))));
    fields.raw(SensorSetup());                                    // sensor setup
    fields.be32(1);                                               // measurement count
    fields.be32(4);                                               // kind: Ostrel
    fields.raw(OstrelMeasurement());                              // the measurement
    fields.raw(ValueFrame(nullptr, MM_UNIT, UNDEFINED_DOUBLE));   // sensor-to-spacer distance
    return Frame(ClassId::CBCoupling, fields);
}

inline QByteArray Train(const SJulian& modified)
{
    HexBytes fields;
    fields.raw(WorkFrame(Work(modified)));                       // job base
    fields.be32(1);                                              // orientation
    fields.be32(0);                                              // shim mode
    fields.raw(ValueFrame(u"", 6, 0.0));                         // angle to basement
    fields.raw(Double(1500.0));                                  // default rpm
    fields.raw(PropertiesFrame({}, DefaultSetupFrame()));        // properties
    fields.raw(HistoryLabels());                                 // history labels
    fields.raw(ElementTypes());                                  // element types
    fields.raw(Machine(u"Motor", 0, nullptr, UNDEFINED_DOUBLE)); // elements
    fields.raw(Coupling());
    fields.raw(Machine(u"Pump", 1, u"650", 650.0));
    fields.raw(UnitFrame(1, DefaultSensorFrame()));              // measuring unit: the sensor
    return Frame(ClassId::CBTrain, fields);
}

inline QByteArray File(const SJulian& modified)
{
    return Header() + Train(modified);
}

inline const SJulian MODIFIED{JULY_FIRST_2020, NOON + 1500};
}
