/*
 * Checks the exact text CAxoDump writes for Hollin train objects: a whole small train, a
 * sensor-based ellipse measurement, the tail of each other measurement kind, single times and a
 * measurement job. Each test builds or fetches objects, renders them with CAxoDump::Of or a bare
 * CAxoDump, and compares the wide string exactly. Any change of field order, indentation, number
 * format or label therefore breaks a test. The listings nest two spaces per level and print values
 * as number, quoted text, type, size and string flag. Undefined values print as "undefined", and
 * objects held elsewhere print only as "id N" or "none".
 */
#include "CAxoDump.h"
#include "CAxoHollinAbsoluteMeasurement.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinMoveMeasurement.h"
#include "CAxoHollinTurbineMeasurement.h"
#include "CAxoHollinTwoPointMeasurement.h"
#include "CAxoMeasurementJob.h"
#include "HollinTrain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace
{
// Sets only the [0] pair and the angle; the listings show [1][0] and [1][1] as undefined and
// enabled as true by default.
CAxoMeasPoint Point(float x, float y, float rad)
{
    CAxoMeasPoint point;
    point.SetValue(0, 0, x);
    point.SetValue(0, 1, y);
    point.SetAngle(rad);
    return point;
}

// The size check runs first so that the unsigned text.size() - end.size() cannot wrap when end is
// longer than text.
bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

// Every item of the train element, its fields in order; items it points at
// without owning them by their ids.
TEST(CAxoHollinDumpTest, TheSmallTrain)
{
    // The order is fixed: the train's fields, the element's own fields, device compatibility, the
    // laser setups with their units and trend points, the bores with planes, bearing points and
    // measurements, the groups, the preset line and the splice table. Owned items are nested in
    // full. Pointers to items owned elsewhere, such as a measurement's laserSetup, a bore's
    // referencePlane, a group's plane[i] or a splice item's setups, print as "id N". An unset
    // automatic name prints as "" auto, and an unset time prints as null.
    EXPECT_EQ(CAxoDump::Of(*SmallHollinTrain()), LR"(CAxoTrain
  orientation: 0
  shimMode: 0
  resultType: 1
  CAxoHollinTrainElement
    name: "Turbine line 2"
    serialNumber: "T-0042"
    namingSchema: 5
    referenceType: 6
    viewType: 2
    coordinateSystem: 1
    axisNameMode: 4
    userAxisLabel[0]: "Up"
    userAxisLabel[1]: "Side"
    devCompatibility: CAxoHollinDeviceCompatibility
      visibleDistances: 1
      viewType: 0
      optionA: true
      optionB: false
      scaling: 0
      firstScale: 1
      secondScale: 1
      optionI: 3
      optionJ: 10
      optionD: 1
      optionC: 1
      firstAveraging: 5
      secondAveraging: 6
      optionE: 1
      optionF: 3
      optionG: false
      optionH: false
      lowResolution: false
      version: 2
    CAxoHollinLaserSetup
      id: 11
      name: "Main laser"
      type: 2
      selected: true
      time: 2024-03-05T07:08:09Z
      controlSensorEnabled: false
      direction: 2
      driftErrorLimit: 0.05 "0.05" type 1 size 2 string 0
      laser: CAxoMeasuringUnit
        position: 0 "0" type 1 size 1 string 0
        serialNumber: "L-100"
        address: 0
        port: 0
        bluetoothAddress: 0
        bluetoothDeviceName: ""
        laserInfo: CAxoLaserInfo
          type: 3
      sensor: CAxoMeasuringUnit
        position: 1200.5 "1200.5" type 1 size 1 string 0
        serialNumber: "S-200"
        address: 3
        port: 1
        bluetoothAddress: 102703936195
        bluetoothDeviceName: "Sensor S-200"
        sensorInfo: CAxoSensorInfo
          type: 2
          averaging: 5
      CAxoHollinTrendPoint
        value[0][0]: 0.01
        value[0][1]: -0.02
        value[1][0]: undefined
        value[1][1]: undefined
        angle: 0.5
        enabled: true
        time: 1900-01-01T00:00:00Z
        collectedInTrendScreen: true
    CAxoHollinLaserSetup
      id: 12
      name: "" auto
      type: 1
      selected: false
      time: null
      controlSensorEnabled: true
      direction: 1
      driftErrorLimit: undefined "" type 1 size 2 string 0
      controlSensor: CAxoMeasuringUnit
        position: 2400 "2400" type 1 size 1 string 0
        serialNumber: "C-300"
        address: 0
        port: 0
        bluetoothAddress: 0
        bluetoothDeviceName: ""
    CAxoHollinBore
      id: -1
      name: "" auto
      type: 1
      position: 100 "100" type 1 size 1 string 0
      angle: 90 "90" type 2 size 1 string 0
      presetEnabled: true
      referencePlane[0]: id 101
      preset[0][0]: 0.1
      preset[0][1]: -0.2
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 1
      diameter: 250 "250" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: 101
        name: ""
        type: 1
        position: 100 "100" type 1 size 1 string 0
        diameter: 250 "250" type 1 size 1 string 0
        correctionMethod: 1
        included: true
        CAxoBearingPoint
          value: 135 "135" type 7 size 1 string 0
          shimCount: 2
        CAxoHollinManualMeasurement
          measurementMode: 7
          time: 2024-03-05T07:08:09Z
          selected: true
          laserSetup: id 11
          value[0]: 0.02 "0.02" type 1 size 2 string 0
          value[1]: -0.01 "-0.01" type 1 size 2 string 0
      CAxoHollinPlane
        id: 102
        name: ""
        type: 2
        position: 180 "180" type 1 size 1 string 0
        diameter: 250 "250" type 1 size 1 string 0
        correctionMethod: 2
        included: false
    CAxoHollinBore
      id: -1
      name: "Outlet"
      type: 4
      position: 900 "900" type 1 size 1 string 0
      angle: undefined "" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: none
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 0
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: 300 "300" type 1 size 1 string 0
      CAxoHollinPlane
        id: 201
        name: ""
        type: 1
        position: 950 "950" type 1 size 1 string 0
        diameter: 300 "300" type 1 size 1 string 0
        correctionMethod: 2
        included: false
        CAxoHollinAbsoluteMeasurement
          measurementMode: 11
          time: null
          selected: false
          laserSetup: id 12
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: undefined "" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: undefined
            value[0][1]: undefined
            value[1][0]: undefined
            value[1][1]: undefined
            angle: undefined
            enabled: true
          averaging: 4
          serialNumber: ""
          point: CAxoMeasPoint
            value[0][0]: 0.3
            value[0][1]: 0.4
            value[1][0]: undefined
            value[1][1]: undefined
            angle: 0
            enabled: true
    CAxoHollinGroup
      id: 7
      name: "" auto
      type: 2
      position: 100 "100" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id 201
      preset[0][0]: undefined
      preset[0][1]: 0.25
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      prefix: "N"
      plane[0]: id 101
      plane[1]: id 201
    presetLine: CAxoHollinGroup
      id: -1
      name: "" auto
      type: 1
      position: undefined "" type 1 size 1 string 0
      angle: undefined "" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id 101
      preset[0][0]: 0
      preset[0][1]: undefined
      referencePlane[1]: id 201
      preset[1][0]: undefined
      preset[1][1]: 0.5
      prefix: "" auto
      plane[0]: id 101
      plane[1]: id 201
    spliceTable: CAxoHollinSpliceTable
      type: 0
      CAxoHollinSpliceTableItem
        referenceSetup: id 11
        laserSetup: id 12
        method: 2
        slope[0]: 0.001
        offset[0]: 0.2
        slope[1]: -0.002
        offset[1]: undefined
        plane[0]: id 201
        plane[1]: id 102
)");
}

// A sensor measurement lists the measurement's fields, the sensor's, its
// trend points and then its own.
TEST(CAxoHollinDumpTest, AnEllipseMeasurement)
{
    CAxoHollinEllipseMeasurement measurement;
    measurement.SetMeasurementMode(12);
    // Time 0 is a real time and lists as 1970-01-01T00:00:00Z, not as null.
    measurement.SetTime(0);
    // The listing shows temperature with type 3 size 2 and the basement angle with type 2 size 1;
    // the true argument marks each value as set.
    measurement.SetTemperature(21.5f, true);
    measurement.SetTrainBasementAngle(-1.25f, true);
    measurement.SetExtend(true);
    measurement.SetExtendVector(Point(0.5f, 0.0f, 0.0f));
    measurement.SetAveraging(6);
    measurement.SetSerialNumber(L"S-200");
    // The trend point comes from CreateInstance as a free object and is handed to the measurement,
    // which lists it after its sensor fields.
    CAxoHollinTrendPoint* start = CAxoHollinTrendPoint::CreateInstance();
    // 1709622489 lists as 2024-03-05T07:08:09Z.
    start->SetTime(1709622489);
    measurement.AddTrendPoint(start);
    measurement.SetCurveApproximation(2);
    // Adds one point with both value pairs, angle pi and enabled false; the expected listing still
    // shows sd undefined and a, b and k as complex zeros "0 0i".
    measurement.GetEllipse().Add(0.1f, 0.2f, 0.3f, 0.4f, 3.1415927f, false);
    // First come the base measurement fields (mode, time, selected, laserSetup), then the sensor
    // fields from temperature to serialNumber, then the trend points, and last the ellipse kind's
    // own curveApproximation and ellipse.
    EXPECT_EQ(CAxoDump::Of(measurement), LR"(CAxoHollinEllipseMeasurement
  measurementMode: 12
  time: 1970-01-01T00:00:00Z
  selected: false
  laserSetup: none
  temperature: 21.5 "21.5" type 3 size 2 string 0
  trainBasementAngle: -1.25 "-1.25" type 2 size 1 string 0
  extend: true
  extendVector: CAxoMeasPoint
    value[0][0]: 0.5
    value[0][1]: 0
    value[1][0]: undefined
    value[1][1]: undefined
    angle: 0
    enabled: true
  averaging: 6
  serialNumber: "S-200"
  CAxoHollinTrendPoint
    value[0][0]: undefined
    value[0][1]: undefined
    value[1][0]: undefined
    value[1][1]: undefined
    angle: undefined
    enabled: true
    time: 2024-03-05T07:08:09Z
    collectedInTrendScreen: false
  curveApproximation: 2
  ellipse: CAxoEllipse
    sd: undefined
    a: 0 0i
    b: 0 0i
    k: 0 0i
    CAxoMeasPoint
      value[0][0]: 0.1
      value[0][1]: 0.2
      value[1][0]: 0.3
      value[1][1]: 0.4
      angle: 3.1415927
      enabled: false
)");
}

// The fields of each kind of its own, after those of its base.
TEST(CAxoHollinDumpTest, EachMeasurementKindEndsWithItsOwnFields)
{
    // Each row pairs a factory for one measurement kind with the exact tail its listing must end
    // with; only the tail is compared, so base fields need not be repeated.
    struct SRow
    {
        const char* name;
        std::function<CAxoHollinMeasurement*()> create;
        const wchar_t* end;
    };
    const SRow rows[] = {
        {"dial indicator",
         []
         {
             // Only reading 2 is set; the tail shows all five readings 0 to 4, the other four
             // undefined, right after laserSetup.
             auto* dial = CAxoHollinDialIndicatorMeasurement::CreateInstance();
             dial->SetRadialReading(2, 0.125f);
             return dial;
         },
         LR"(  laserSetup: none
  radialReading[0]: undefined "" type 1 size 2 string 0
  radialReading[1]: undefined "" type 1 size 2 string 0
  radialReading[2]: 0.125 "0.125" type 1 size 2 string 0
  radialReading[3]: undefined "" type 1 size 2 string 0
  radialReading[4]: undefined "" type 1 size 2 string 0
)"},
        {"move",
         []
         {
             auto* move = CAxoHollinMoveMeasurement::CreateInstance();
             move->SetMoveMode(true);
             // The sensor distance lists as size 1, while the move values list as size 2.
             move->SetSensorDistance(350.0f, true);
             move->SetMoveValue(1, -0.5f);
             move->SetReadingPoint(0, Point(-3.0f, 0.0f, 0.0f));
             // Reading point 0 gets x = -3 and point 1 gets x = 1, y = 2, so a swapped index shows
             // in the tail.
             move->SetReadingPoint(1, Point(1.0f, 2.0f, 0.0f));
             return move;
         },
         LR"(  serialNumber: ""
  moveMode: true
  sensorDistance: 350 "350" type 1 size 1 string 0
  moveValue[0]: undefined "" type 1 size 2 string 0
  moveValue[1]: -0.5 "-0.5" type 1 size 2 string 0
  readingPoint[0]: CAxoMeasPoint
    value[0][0]: -3
    value[0][1]: 0
    value[1][0]: undefined
    value[1][1]: undefined
    angle: 0
    enabled: true
  readingPoint[1]: CAxoMeasPoint
    value[0][0]: 1
    value[0][1]: 2
    value[1][0]: undefined
    value[1][1]: undefined
    angle: 0
    enabled: true
)"},
        {"two points",
         []
         {
             // Only point 1 is set. The tail starts with a newline so that it matches the end of
             // the preceding line, which shows point[1] listed last.
             auto* two = CAxoHollinTwoPointMeasurement::CreateInstance();
             two->SetPoint(1, Point(-1.0f, 0.5f, 1.5707964f));
             return two;
         },
         LR"(
  point[1]: CAxoMeasPoint
    value[0][0]: -1
    value[0][1]: 0.5
    value[1][0]: undefined
    value[1][1]: undefined
    angle: 1.5707964
    enabled: true
)"},
        {"turbine",
         []
         {
             auto* turbine = CAxoHollinTurbineMeasurement::CreateInstance();
             // The turbine kind lists its point[3] last, with the angle 4.712389 printed as given.
             turbine->SetPoint(3, Point(0.25f, 0.0f, 4.712389f));
             return turbine;
         },
         LR"(
  point[3]: CAxoMeasPoint
    value[0][0]: 0.25
    value[0][1]: 0
    value[1][0]: undefined
    value[1][1]: undefined
    angle: 4.712389
    enabled: true
)"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The factory returns a free instance that nothing owns, so the loop must release it
        // itself.
        CAxoHollinMeasurement* measurement = row.create();
        const std::wstring listing = CAxoDump::Of(*measurement);
        // On failure, the whole listing is printed so the mismatch can be seen.
        EXPECT_TRUE(EndsWith(listing, row.end)) << testing::PrintToString(listing);
        // Released after the checks, since no parent took the measurement.
        measurement->ReleaseInstance();
    }
}

// A time lists as its UTC date and time, from the year 1 to 9999; 1900
// stays 1900, and the null time reads null.
TEST(CAxoHollinDumpTest, TimesListAsUtcDates)
{
    struct SRow
    {
        std::int64_t time;
        const wchar_t* text;
    };
    // The rows cover the null time, the epoch and one second before it, 1900, 2024, 2100, the
    // first second of year 1 and the second before it, the last second of 9999 and the second
    // after it, and the largest int64. Outside years 1 to 9999 the raw number is printed instead
    // of a date.
    const SRow rows[] = {
        {CAxoSettings::NULL_TIME, L"null"},
        {0, L"1970-01-01T00:00:00Z"},
        {-1, L"1969-12-31T23:59:59Z"},
        {-2208988800, L"1900-01-01T00:00:00Z"},
        {1709622489, L"2024-03-05T07:08:09Z"},
        {4102444800, L"2100-01-01T00:00:00Z"},
        {-62135596800, L"0001-01-01T00:00:00Z"},
        {-62135596801, L"-62135596801"},
        {253402300799, L"9999-12-31T23:59:59Z"},
        {253402300800, L"253402300800"},
        {std::numeric_limits<std::int64_t>::max(), L"9223372036854775807"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.time);
        CAxoDump dump;
        // A bare dump writes one "label: text" line ending in a newline; GetText returns the whole
        // buffer.
        dump.Time(L"time", row.time);
        EXPECT_EQ(dump.GetText(), L"time: " + std::wstring(row.text) + L"\n");
    }
}

// A job lists its text fields quoted and its two dates; fields never set list as empty text or
// null.
TEST(CAxoHollinDumpTest, AJob)
{
    CAxoMeasurementJob job;
    job.SetID(L"J-7");
    job.SetCreatorName(L"A. Field");
    // The setter SetModifingDeviceID fills the field listed as modifyingDeviceId, while
    // creatingDeviceId stays empty.
    job.SetModifingDeviceID(L"TV-1234");
    // -2208988800 lists as 1900-01-01T00:00:00Z, and the unset modified date lists as null.
    job.SetCreationDate(-2208988800);
    EXPECT_EQ(CAxoDump::Of(job), LR"(CAxoMeasurementJob
  id: "J-7"
  creatorName: "A. Field"
  modifierName: ""
  creatingDeviceId: ""
  modifyingDeviceId: "TV-1234"
  creationDate: 1900-01-01T00:00:00Z
  modifiedDate: null
)");
}
