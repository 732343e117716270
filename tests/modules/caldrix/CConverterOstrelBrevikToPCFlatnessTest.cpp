/*
 * Tests CConverterOstrelBrevikToPCFlatness, which turns an instrument flatness job (a
 * CBOOmbrelWork with a rectangular, circular or single-line grid) into a flat train element on a
 * host CAxoTrain. The fixture's ToHost runs Convert and returns the new element's position plane.
 * The tests cover the full host dump of a rectangular job, ring order and radians for circular
 * grids, point offsets, raw measurement values with their trace, sensor number parsing and the
 * reference type table. They also check reuse of a flat element already on the train and the
 * results of each step when objects are missing. The steps answer 0 on success and 1 on failure.
 */
#include "CAxoDump.h"
#include "CAxoFlatTrainElement.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CConverterOstrelBrevikToPCFlatness.h"
#include "EngineTrace.h"
#include "FlatnessTestModel.h"
#include "InstrumentFlatnessJobs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Engine = CConverterOstrelBrevikToPCFlatness;
using InstrumentFlatness::UNDEFINED;
using Lines = std::vector<std::wstring>;

// The host's undefined float, as against the instrument's UNDEFINED double.
constexpr float HOST_UNDEFINED = CAxoSettings::UNDEFINED;

class CConverterOstrelBrevikToPCFlatnessTest : public testing::Test
{
protected:
    // The job's plane on a new train; null when the job does not convert.
    CAxoFlatPositionPlane* ToHost(CBOOmbrelWork& work)
    {
        Engine engine;
        if (engine.Convert(&train, work) != 0 || train.GetCount() != 1)
            return nullptr;
        element = KindCast<CAxoFlatTrainElement>(train.GetTrainElement(0));
        return element ? element->GetPositionPlane() : nullptr;
    }

    // Holds the flatness settings for the whole test.
    FlatnessSettingsScope settings;
    CAxoTrain train;
    // Null until ToHost finds a flat element on the train.
    CAxoFlatTrainElement* element = nullptr;
};

// A sensor or move measurement with every field set: two tubes, a base
// offset, the fourth reading undefined.
void AddSensor(CBOPoint& point, bool move, const QString& text)
{
    std::unique_ptr<CBOSensorMeasurement> m;
    if (move)
        m = std::make_unique<CBOMoveMeasurement>();
    else
        m = std::make_unique<CBOSensorMeasurement>();
    m->SetReading(0.01, -0.02, 90, 21.5, 7, 0.03, UNDEFINED);
    m->GetExtend().AddOffsetTube(LengthOf(50));
    m->GetExtend().AddOffsetTube(LengthOf(25.5));
    m->GetExtend().SetBaseOffset(LengthOf(-1.25));
    m->SetText(text);
    // Not used to average, so the host measurement arrives not valid and traces as disabled.
    m->SetUsedToAverage(false);
    // The 500 milliseconds do not survive: the host time compares equal to whole seconds.
    m->SetTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 500), Qt::UTC));
    point.AddMeasurement(*m, false, false);
}

// A manual measurement at x and y, timed at the epoch so its host time is 0.
void AddManual(CBOPoint& point, double x, double y)
{
    CBOManualMeasurement m;
    m.SetValues(LengthOf(x), LengthOf(y));
    // The host shows both value rows as x and y, for example 5, 7, 5, 7.
    m.SetTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    point.AddMeasurement(m, false, false);
}
} // namespace

// A rectangular job of two columns and one row, every crossing field off
// its default: the whole host train.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, ARectangularJobCrossesWhole)
{
    CBOOmbrelWork work;
    auto* grid = qobject_cast<CBORectangularGrid*>(work.CreateGrid(GridType::Rectangular));
    ASSERT_TRUE(grid && grid->AddNewRow(LengthOf(0), 2));
    grid->SetName(QStringLiteral("Bed"));
    // The row and column name offsets cross unchanged, including the negative -3.
    grid->SetRowNameOffset(-3);
    grid->SetColumnNameOffset(70000);
    // The column dimension offset 10 is added to each column coordinate (10 and 110 in the dump);
    // the undefined row offset leaves the row dimension at 0.
    grid->GetColumnDimensionOffset().SetValue(10);
    grid->GetRowDimensionOffset().SetValue(UNDEFINED);
    grid->RenameAll();
    // These job parameters show up in deviceCompatibility, as 3 measurements per point and pattern
    // 2.
    InstrumentFlatness::SetParameters(work, 3, 2);
    InstrumentFlatness::SetTolerances(*grid, 0.05);
    CBOPoint& first = *grid->GetPoint(0, 0);
    AddSensor(first, true, QStringLiteral("ABCD0042XY"));
    AddManual(first, 5, 7);
    // The fixed first point arrives with fixed true.
    ASSERT_TRUE(first.SetFixed(true));
    CBOPoint& second = *grid->GetPoint(1, 0);
    second.SetOffset(LengthOf(0.5));
    // An unused point arrives not visible, and its 0.5 offset becomes the target offset.
    second.SetUsed(false);

    ASSERT_NE(ToHost(work), nullptr);
    // The whole host train as CAxoDump prints it. The reference type 6 follows from zero mode 3
    // with reference mode 2 in the table tested below.
    EXPECT_EQ(CAxoDump::Of(train), LR"(CAxoTrain
  orientation: 0
  shimMode: 0
  resultType: 0
  CAxoFlatTrainElement
    positionPlane: CAxoFlatPositionPlane
      referenceType: 6
      type: 1
      description: "Bed"
      rowCount: 1
      columnCount: 2
      firstExtent: 100 "100" type 1 size 0 string 0
      secondExtent: 0 "0" type 1 size 0 string 0
      rowOffset: -3
      columnOffset: 70000
      tolerance[0]: 0.05 "0.05" type 1 size 2 string 0
      maximumResult[0]: undefined "" type 1 size 2 string 0
      tolerance[1]: 0.05 "0.05" type 1 size 2 string 0
      maximumResult[1]: undefined "" type 1 size 2 string 0
      rowDimension[0]: 0 "0" type 1 size 1 string 0
      columnDimension[0]: 10 "10" type 1 size 1 string 0
      columnDimension[1]: 110 "110" type 1 size 1 string 0
      point[0][0]: CAxoFlatPoint
        fixed: true
        visible: true
        description: "CYNI:-2"
        targetOffset: 0 "0" type 1 size 2 string 0
        CAxoFlatMeasurement
          valid: false
          manual: false
          moved: true
          tube[0]: 50 "50" type 1 size 2 string 0
          tube[1]: 25.5 "25.5" type 1 size 2 string 0
          manualOffset: -1.25 "-1.25" type 1 size 2 string 0
          value[0][0]: 0.01
          value[0][1]: -0.02
          value[1][0]: 0.03
          value[1][1]: undefined
          sensorPhi: 1.5707964
          temperature: 21.5
          count: 7
          sensorNumber: 42
          time: 2024-03-05T07:08:09Z
        CAxoFlatMeasurement
          valid: true
          manual: true
          moved: false
          manualOffset: 0 "0" type 1 size 2 string 0
          value[0][0]: 5
          value[0][1]: 7
          value[1][0]: 5
          value[1][1]: 7
          sensorPhi: 0
          temperature: 0
          count: 0
          sensorNumber: 0
          time: 1970-01-01T00:00:00Z
      point[0][1]: CAxoFlatPoint
        fixed: false
        visible: false
        description: "CYNJ:-2"
        targetOffset: 0.5 "0.5" type 1 size 2 string 0
    deviceCompatibility: CAxoFlatDeviceCompatibility
      measurementOption1: true
      measurementMethod: 0
      measurementPattern: 2
      measurementsPerPoint: 3
      measurementOption2: 77
      measurementOption3: true
      extendValue: 250.5
      extendFlag: true
      tubeLength[0]: 100
      tubeLength[1]: undefined
      tubeLength[2]: 33.25
      zeroMode: 3
      referenceMode: 2
      resultsOption1: 3
      axisSelection: 1
      resultsOption2: 1
)");
}

// The grid keeps its rings largest first, the plane its rows innermost
// first; ray angles arrive in radians, and the plane's angle extent is the
// raw number the instrument's conversion gives.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, RingsArriveInnermostFirstAndRaysInRadians)
{
    CBOOmbrelWork work;
    auto* grid = qobject_cast<CBOCircularGrid*>(work.CreateGrid(GridType::Circular));
    // Rings are added 300, 200, 100 with three rays; the grid keeps index 0 for the 300 ring, as
    // the assert below confirms.
    ASSERT_TRUE(grid && grid->AddNewRing(LengthOf(300), 3));
    ASSERT_TRUE(grid->AddNewRing(LengthOf(200), 0));
    ASSERT_TRUE(grid->AddNewRing(LengthOf(100), 0));
    for (unsigned ray = 0; ray < 3; ++ray)
        ASSERT_GE(grid->SetRayCoordinate(int(ray), AngleOf(90.0 * ray)), 0);
    grid->RenameAll();
    ASSERT_EQ(grid->GetRingCoordinate(0).GetValue(), 300);

    const CAxoFlatPositionPlane* plane = ToHost(work);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetType(), 2);
    // The second extent is the largest ring, 300.
    EXPECT_EQ(plane->GetFirstExtent().GetValue(true), 3141.0f);
    EXPECT_EQ(plane->GetSecondExtent().GetValue(true), 300.0f);
    const struct
    {
        int index;
        float rowDimension;
        float columnDimension;
    } lines[] = {{0, 100, 0}, {1, 200, 1.5707964f}, {2, 300, 3.1415927f}};
    for (const auto& line : lines)
    {
        SCOPED_TRACE(line.index);
        EXPECT_EQ(plane->GetRowDimension(line.index).GetValue(true), line.rowDimension);
        EXPECT_EQ(plane->GetColumnDimension(line.index).GetValue(true), line.columnDimension);
        // The outermost ring's points land in the last plane row.
        for (int ray = 0; ray < 3; ++ray)
        {
            // Point names cross as descriptions, with grid ring i landing in plane row 2 - i.
            EXPECT_EQ(QString::fromStdWString(plane->GetPoint(2 - line.index, ray)->GetDescription()),
                      grid->GetPoint(line.index, ray)->GetName());
        }
    }
}

// A point's offset crosses when it is not 0: an undefined one as undefined.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, OffsetsCrossUnlessZero)
{
    const struct
    {
        double offset;
        float target;
    } cases[] = {{0, 0}, {0.035, 0.035f}, {UNDEFINED, HOST_UNDEFINED}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        // Each case builds its own one-point job, so offsets cannot leak between cases.
        CBOPoint* device = nullptr;
        CBOOmbrelWork work;
        auto* line = qobject_cast<CBOSingleLineGrid*>(work.CreateGrid(GridType::SingleLine));
        ASSERT_TRUE(line && line->AddPoint(LengthOf(0)));
        device = line->GetPoint(0, 0);
        device->SetOffset(LengthOf(c.offset));
        CAxoFlatPoint host;
        EXPECT_EQ(Engine().ConvertPoint(&host, device), 0);
        EXPECT_EQ(host.GetTargetOffset(false).GetValue(true), c.target);
    }
}

// Each kind of measurement as the host's raw values, with its trace.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, MeasurementsArriveAsRawValues)
{
    // The sensor measurements' time in whole seconds, the form the host keeps.
    const std::int64_t time = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC).toSecsSinceEpoch();
    CBOOmbrelWork work;
    auto* line = qobject_cast<CBOSingleLineGrid*>(work.CreateGrid(GridType::SingleLine));
    ASSERT_TRUE(line && line->AddPoint(LengthOf(0)));
    CBOPoint& point = *line->GetPoint(0, 0);
    // The point's measurements are manual, sensor and move in this order, matching indexes 0 to 2
    // of the kinds table.
    AddManual(point, 5, 7);
    AddSensor(point, false, QStringLiteral("0042"));
    AddSensor(point, true, QStringLiteral("ABCD0042XY"));
    const struct
    {
        const char* kind;
        bool manual;
        bool moved;
        // The temperature slot holds GetValue(true) from the host measurement, as read below.
        std::vector<float> raw; // readings, angle, temperature, count, sensor number
        std::int64_t time;
        std::vector<float> tubes;
        float manualOffset;
        Lines trace;
    } kinds[] = {
        {"manual", true, false, {5, 7, 5, 7, 0, 0, 0, 0}, 0, {}, 0,
         {L"Info: CConverterOstrelBrevikToPCFlatness: Measurement:",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   enabled",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   manual",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   Value: X=5.00 Y=7.00"}},
        {"sensor", false, false, {0.01f, -0.02f, 0.03f, HOST_UNDEFINED, 1.5707964f, 21.5f, 7, 42},
         time, {50, 25.5f}, -1.25f,
         {L"Info: CConverterOstrelBrevikToPCFlatness: Measurement:",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   disabled",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -  Tube part(1): Value: X=50.00",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -  Tube part(2): Value: X=25.50",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   sensor",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   Value: X=0.01 Y=-0.02"}},
        {"move", false, true, {0.01f, -0.02f, 0.03f, HOST_UNDEFINED, 1.5707964f, 21.5f, 7, 42},
         time, {50, 25.5f}, -1.25f,
         {L"Info: CConverterOstrelBrevikToPCFlatness: Measurement:",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   disabled",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -  Tube part(1): Value: X=50.00",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -  Tube part(2): Value: X=25.50",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   manual",
          L"Info: CConverterOstrelBrevikToPCFlatness:  -   Value: X=0.01 Y=-0.02"}},
    };
    for (int i = 0; i < 3; ++i)
    {
        const auto& k = kinds[i];
        SCOPED_TRACE(k.kind);
        CAxoFlatMeasurement host;
        Lines trace;
        {
            // Captures the engine's trace lines for as long as it lives; they are read inside the
            // block, before it ends.
            const EngineTrace tracing(L"CConverterOstrelBrevikToPCFlatness");
            ASSERT_EQ(Engine().ConvertMeasurement(&host, point.GetMeasurement(i)), 0);
            trace = tracing.Lines();
        }
        EXPECT_EQ(trace, k.trace);
        EXPECT_EQ(host.IsManual(), k.manual);
        EXPECT_EQ(host.IsMoved(), k.moved);
        // Only the manual measurement is valid, because both sensor kinds were set not to average.
        EXPECT_EQ(host.IsValid(), k.manual);
        const std::vector<float> raw = {host.GetValue(0, 0),   host.GetValue(0, 1),
                                        host.GetValue(1, 0),   host.GetValue(1, 1),
                                        host.GetSensorPhi(),   host.GetValue(true),
                                        float(host.GetCount()), float(host.GetSensorNumber())};
        EXPECT_EQ(raw, k.raw);
        EXPECT_EQ(host.GetTime(), k.time);
        std::vector<float> tubes;
        for (int t = 0; t < host.GetTubeCount(); ++t)
            tubes.push_back(host.GetTube(t).GetValue(true));
        EXPECT_EQ(tubes, k.tubes);
        EXPECT_EQ(host.GetManualOffset().GetValue(true), k.manualOffset);
    }
}

// An undefined base offset arrives undefined, so that it can come back so;
// one of 0 leaves the host's own 0.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, AnUndefinedBaseOffsetArrivesUndefined)
{
    // A base offset of 0 and an undefined one, to tell the host's own 0 from a crossed undefined.
    for (const double base : {0.0, UNDEFINED})
    {
        SCOPED_TRACE(base);
        CBOSensorMeasurement device;
        device.GetExtend().SetBaseOffset(LengthOf(base));
        CAxoFlatMeasurement host;
        ASSERT_EQ(Engine().ConvertMeasurement(&host, &device), 0);
        EXPECT_EQ(host.GetManualOffset().IsUndefined(), base == UNDEFINED);
        EXPECT_EQ(host.GetManualOffset().IsZero(), base == 0);
    }
}

// The sensor number is the leading number of a text's characters 4 to 7,
// of the whole text when it is no longer than 4 characters.
TEST(CConverterOstrelBrevikToPCFlatnessSensorNumber, ReadsCharactersFourToSeven)
{
    // Characters are counted from 0. "12345678" reads "5678" as 5678, "ABCD-12X" reads "-12X" as
    // -12, and "ABCD3x5" stops at x, giving 3. "ABCDE" has no digit and gives 0, while "1234", at
    // four characters, is read whole.
    const struct
    {
        const wchar_t* text;
        short number;
    } texts[] = {{L"ABCD0042XY", 42}, {L"0042", 42},    {L"42", 42},     {L"", 0},
                 {L"ABCD", 0},        {L"ABCDE", 0},    {L"1234", 1234}, {L"12345678", 5678},
                 {L"ABCD-12X", -12},  {L"ABCD 7", 7},   {L"ABCD3x5", 3}};
    for (const auto& t : texts)
    {
        SCOPED_TRACE(testing::Message() << std::string(t.text, t.text + std::wcslen(t.text)));
        EXPECT_EQ(Engine::SensorNumber(t.text), t.number);
    }
}

// Zero mode and reference mode to the host's reference type; zero mode 1
// with reference mode 1 is 0, not 1.
TEST(CConverterOstrelBrevikToPCFlatnessReferenceType, FollowsTheTable)
{
    // With reference mode 2, zero modes 1 to 3 give 4 to 6, and the unlisted zero mode 7 gives 4.
    // Reference mode 0 with zero mode 2 gives 2, and 3 with 3 gives 3.
    const struct
    {
        int zeroMode;
        int referenceMode;
        int referenceType;
    } table[] = {{1, 1, 0}, {2, 1, 2}, {3, 1, 3}, {0, 1, 0}, {1, 2, 4},
                 {2, 2, 5}, {3, 2, 6}, {7, 2, 4}, {2, 0, 2}, {3, 3, 3}};
    for (const auto& row : table)
    {
        SCOPED_TRACE(testing::Message() << row.zeroMode << " " << row.referenceMode);
        EXPECT_EQ(Engine::MapReferenceType(row.zeroMode, row.referenceMode), row.referenceType);
    }
}

// A train that holds a flat element keeps it and gets the new plane and
// record on it; no second element is added. Other elements stay before it.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, AFlatElementOfTheTrainTakesThePlane)
{
    ASSERT_EQ(train.AddTrainElement(CAxoShaftTrainElement::CreateInstance(), 1), 0);
    CAxoFlatTrainElement* held = CAxoFlatTrainElement::CreateInstance();
    ASSERT_EQ(train.AddTrainElement(held, 1), 0);
    ASSERT_EQ(held->SetPositionPlane(CAxoFlatPositionPlane::CreateInstance()), 0);
    CBOOmbrelWork work;
    auto* line = qobject_cast<CBOSingleLineGrid*>(work.CreateGrid(GridType::SingleLine));
    // A single line of two points, at 0 and 250.
    ASSERT_TRUE(line && line->AddPoint(LengthOf(0)) && line->AddPoint(LengthOf(250)));

    EXPECT_EQ(Engine().Convert(&train, work), 0);
    ASSERT_EQ(train.GetCount(), 2);
    // The held flat element stays at index 1 and gets the single-line plane (type 0, two columns)
    // and a device compatibility record.
    EXPECT_EQ(train.GetTrainElement(1), held);
    ASSERT_NE(held->GetPositionPlane(), nullptr);
    EXPECT_EQ(held->GetPositionPlane()->GetType(), 0);
    EXPECT_EQ(held->GetPositionPlane()->GetColumnCount(), 2);
    EXPECT_NE(held->GetDeviceCompatibility(), nullptr);
}

// A job without a grid converts nothing: 1, the plane destroyed, the
// train as it was.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, AJobWithoutAGridLeavesTheTrain)
{
    CBOOmbrelWork work;
    // With no grid, Convert answers 1 and adds nothing.
    EXPECT_EQ(Engine().Convert(&train, work), 1);
    EXPECT_EQ(train.GetCount(), 0);
    ASSERT_NE(work.CreateGrid(GridType::SingleLine), nullptr);
    // Even with a grid, a null train answers 1.
    EXPECT_EQ(Engine().Convert(nullptr, work), 1);
}

TEST_F(CConverterOstrelBrevikToPCFlatnessTest, MissingObjectsAnswerAsTheStepsSay)
{
    CBOOmbrelWork work;
    CBOGrid* grid = work.CreateGrid(GridType::Rectangular);
    ASSERT_TRUE(qobject_cast<CBORectangularGrid*>(grid)->AddNewRow(LengthOf(0), 1));
    CAxoFlatPositionPlane plane;
    CAxoFlatPoint point;
    CAxoFlatMeasurement measurement;
    Engine engine;
    // The whole-grid, point and measurement steps answer 1 when either object is null, while the
    // per-type grid steps answer 0 even with null arguments; the local plane keeps zero rows
    // throughout.
    EXPECT_EQ(engine.ConvertGrid(nullptr, grid), 1);
    EXPECT_EQ(engine.ConvertGrid(&plane, nullptr), 1);
    EXPECT_EQ(engine.ConvertRectangularGrid(nullptr, grid), 0);
    EXPECT_EQ(engine.ConvertCircularGrid(&plane, nullptr), 0);
    EXPECT_EQ(engine.ConvertSingleLineGrid(nullptr, nullptr), 0);
    EXPECT_EQ(engine.ConvertPoint(nullptr, grid->GetPoint(0, 0)), 1);
    EXPECT_EQ(engine.ConvertPoint(&point, nullptr), 1);
    EXPECT_EQ(engine.ConvertMeasurement(&measurement, nullptr), 1);
    EXPECT_EQ(engine.ConvertMeasurement(nullptr, nullptr), 1);
    EXPECT_EQ(plane.GetRowCount(), 0);
}

// A measurement that does not convert is released, not left to leak (the
// sanitizer build finds a leak), and the point takes nothing.
TEST_F(CConverterOstrelBrevikToPCFlatnessTest, AMeasurementThatFailsIsReleased)
{
    CAxoFlatPoint point;
    Engine engine;
    // A null measurement answers 1 and adds nothing to the point; a null point also answers 1.
    EXPECT_EQ(engine.AddMeasurement(&point, nullptr), 1);
    EXPECT_EQ(point.GetMeasurementCount(), 0);
    EXPECT_EQ(engine.AddMeasurement(nullptr, nullptr), 1);
}
