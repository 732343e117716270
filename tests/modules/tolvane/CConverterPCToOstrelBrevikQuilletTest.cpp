/*
 * Drives the host-to-instrument conversion on small host trains built by SHollinHostTrain and
 * checks what lands in the instrument job. It covers errors for missing input, mapped
 * enumerations, averaging counts, measurement kinds by mode, group prefixes, presets, converting
 * into a non-empty job, every simple field in one table, and extend vectors on each sensor
 * measurement kind. The fixture installs a fresh Hollin business-settings model in the shared
 * CBBusinessSettings singleton for each test and resets it afterwards, so no test sees another's
 * model. Tests that loop convert into a fresh job per case so earlier results cannot remain, and
 * one test converts back to the host to check a round trip.
 */
#include "CAxoHollinBusinessSettingsModel.h"
#include "CAxoHollinAbsoluteMeasurement.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinMoveMeasurement.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoHollinTurbineMeasurement.h"
#include "CAxoHollinTwoPointMeasurement.h"
#include "CAxoSensorInfo.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CAxoTrain.h"
#include "CBBusinessSettings.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXySensor.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulProperties.h"
#include "CBHResultType.h"
#include "CBHMeasuringUnit.h"
#include "CBHSpliceTable.h"
#include "CBMeasuredPoint.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "HollinHostTrain.h"
#include "Undefined.h"

#include <QDateTime>
#include <QPointer>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
using Engine = CConverterPCToOstrelBrevikQuillet;

using SHostTrain = SHollinHostTrain;

// A host point with the same value in both planes and both orientations, at the given angle.
CAxoMeasPoint Point(float value, float angle)
{
    CAxoMeasPoint point;
    for (int plane = 0; plane < 2; ++plane)
        for (int orientation = 0; orientation < 2; ++orientation)
            point.SetValue(plane, orientation, value);
    point.SetAngle(angle);
    return point;
}

class CConverterPCToOstrelBrevikQuilletTest : public ::testing::Test
{
protected:
    CConverterPCToOstrelBrevikQuilletTest()
    {
        CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
        // Clears any model left in the singleton before the new one is set.
        settings->ResetModel();
        settings->SetModel(new CAxoHollinBusinessSettingsModel);
    }
    ~CConverterPCToOstrelBrevikQuilletTest() override
    {
        // Resets again so the next test starts from an empty singleton.
        CBBusinessSettings::GetInstance()->ResetModel();
    }

    bool Convert(SHostTrain& host)
    {
        // Every conversion in this file passes nullptr and 0 as the two trailing arguments.
        return engine.Convert(host.train.get(), &job, nullptr, 0);
    }

    CBHMeasurementPlane* FirstPlane() { return job.GetStructure().GetPlane(0); }

    // One engine serves all conversions of a test, including loops; the error test builds its own
    // engine per case so the error list starts empty.
    Engine engine;
    CBHOverhaul job;
};
} // namespace

// Without a train, a job, or a bore / centerline element first, nothing is
// converted: error 1.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, MissingTrainJobOrElementIsError1)
{
    struct SCase
    {
        const char* name;
        bool train;
        bool job;
        // Each case takes away one input. A shaft element first leaves train and job present, but
        // the element the converter needs is not at the front.
        bool shaftFirst;
    };
    const SCase cases[] = {
        {"no train", false, true, false},
        {"no job", true, false, false},
        {"shaft element first", true, true, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SHostTrain host;
        if (c.shaftFirst)
            host.train->AddTrainElement(CAxoShaftTrainElement::CreateInstance(), 0);
        Engine fresh;
        EXPECT_FALSE(fresh.Convert(c.train ? host.train.get() : nullptr, c.job ? &job : nullptr,
                                   nullptr, 0));
        ASSERT_EQ(fresh.GetErrorList().GetCount(), 1);
        EXPECT_EQ(fresh.GetErrorList().GetAt(0)->ExGetResultCode(), 1);
        EXPECT_TRUE(fresh.HasErrors());
    }
}

TEST_F(CConverterPCToOstrelBrevikQuilletTest, SetupTypesSwapAndARotatingLaserIsFixation1)
{
    SHostTrain host;
    // A second setup of host type 1 with a laser. The host train already carries one setup, so the
    // job ends with two.
    auto* rotating = CAxoHollinLaserSetup::CreateInstance();
    rotating->SetType(1);
    rotating->SetLaser(CAxoMeasuringUnit::CreateInstance());
    host.element->AddLaserSetup(rotating);
    ASSERT_TRUE(Convert(host));
    ASSERT_EQ(job.GetLaserSetupCount(), 2);
    EXPECT_EQ(job.GetLaserSetup(0)->GetType(), 1);
    // Host type 1 becomes instrument type 2, as in the map table, and the laser of that setup
    // arrives with fixation 1.
    EXPECT_EQ(job.GetLaserSetup(1)->GetType(), 2);
    ASSERT_NE(job.GetLaserSetup(1)->GetLaser(), nullptr);
    EXPECT_EQ(job.GetLaserSetup(1)->GetLaser()->GetLaserFixation(), 1);
}

// Averaging indexes 0 to 27 give 2 to the power index + 3 samples; any
// other keeps the instrument's default.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, AveragingIndexBecomesSamples)
{
    const CBHOverhaul defaults;
    // Defaults come from an untouched job, so out-of-range indexes are checked against them
    // without hard-coding values.
    const int firstDefault = defaults.GetProperties().GetFirstAveraging();
    const int secondDefault = defaults.GetProperties().GetSecondAveraging();
    const struct
    {
        int index;
        int first;
        int second;
    } cases[] = {{4, 128, 128},
                 {6, 512, 512},
                 {0, 8, 8},
                 {27, 1 << 30, 1 << 30},
                 {28, firstDefault, secondDefault},
                 {-1, firstDefault, secondDefault}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        SHostTrain host;
        // Both averaging fields are set on the element's device-compatibility record; index 6, for
        // example, gives 2^9 = 512 samples.
        host.element->GetDevCompatibility().SetFirstAveraging(c.index);
        host.element->GetDevCompatibility().SetSecondAveraging(c.index);
        // A fresh job per case, so an out-of-range index is compared with the default and not with
        // the previous case's result.
        CBHOverhaul fresh;
        ASSERT_TRUE(engine.Convert(host.train.get(), &fresh, nullptr, 0));
        EXPECT_EQ(fresh.GetProperties().GetFirstAveraging(), c.first);
        EXPECT_EQ(fresh.GetProperties().GetSecondAveraging(), c.second);
    }
}

TEST_F(CConverterPCToOstrelBrevikQuilletTest, BoreOfType4IsElementType8)
{
    SHostTrain host;
    // Host bore type 4 becomes element type 8, matching MapElementType's table.
    host.bore->SetType(4);
    ASSERT_TRUE(Convert(host));
    ASSERT_EQ(job.GetStructure().GetElementCount(), 1);
    EXPECT_EQ(job.GetStructure().GetElement(0)->GetType(), 8);
}

TEST_F(CConverterPCToOstrelBrevikQuilletTest, TurbinePointsStandAtTheClockPositions)
{
    SHostTrain host;
    auto* turbine = host.AddMeasurement<CAxoHollinTurbineMeasurement>(14);
    // Position p gets value 0.01 × (p + 1) at angle 0.3 + p; position 2, for example, holds 0.03
    // at angle 2.3. All four points are defined, so all four count as valid.
    for (int position = 0; position < 4; ++position)
        turbine->SetPoint(position, Point(0.01f * (position + 1), 0.3f + position));
    ASSERT_TRUE(Convert(host));
    ASSERT_EQ(FirstPlane()->GetMeasurementCount(), 1);
    auto* converted = qobject_cast<CBHMeasurementXyOrthodoxTurbine*>(FirstPlane()->GetMeasurement(0));
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->GetValidPointCount(), 4);
}

// The dial-indicator warning says what happens: the instrument keeps the
// readings at 0, 90, 180 and 270 degrees as its manual measurement of dial
// readings, which returns to the host as the same dial-indicator
// measurement; a reading at 360 degrees, which the instrument reads as the
// one at 0, is not kept.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, ADialIndicatorIsKeptAsItsFourReadings)
{
    SHostTrain host;
    auto* dial = host.AddMeasurement<CAxoHollinDialIndicatorMeasurement>(6);
    // The loop indexes this array by READINGS, so it must hold at least that many values.
    const float readings[] = {0.0f, 0.12f, -0.05f, 0.07f, 0.01f};
    for (int index = 0; index < CAxoHollinDialIndicatorMeasurement::READINGS; ++index)
        dial->SetRadialReading(index, readings[index]);
    ASSERT_TRUE(Convert(host));
    ASSERT_EQ(FirstPlane()->GetMeasurementCount(), 1);
    auto* manual = qobject_cast<CBHMeasurementXyManual*>(FirstPlane()->GetMeasurement(0));
    ASSERT_NE(manual, nullptr);
    // The instrument stores the dial readings as a manual measurement of input mode 0.
    EXPECT_EQ(manual->GetInputMode(), 0);

    CAxoTrain back;
    CConverterOstrelBrevikToPCQuillet toHost;
    // Converts the instrument job back into a new host train with the opposite converter.
    ASSERT_TRUE(toHost.Convert(&job, &back, nullptr));
    auto* element = KindCast<CAxoHollinTrainElement>(back.GetTrainElement(0));
    ASSERT_TRUE(element && element->GetPlaneCount() > 0 &&
                element->GetPlane(0)->GetMeasurementCount() == 1);
    const auto* returned = KindCast<CAxoHollinDialIndicatorMeasurement>(
        element->GetPlane(0)->GetMeasurement(0));
    ASSERT_NE(returned, nullptr);
    for (int position = 0; position < 4; ++position)
    {
        SCOPED_TRACE(position);
        // The instrument reading is compared within 1e-6, while the returned host reading must
        // equal the original float exactly.
        EXPECT_NEAR(manual->GetRadialReading(position).GetValue(), readings[position], 1e-6);
        EXPECT_EQ(returned->GetRadialReading(position).GetValue(true), readings[position]);
    }
    // The fifth reading, index 4, comes back undefined.
    EXPECT_FALSE(returned->GetRadialReading(4).IsDefined());
}

// Mode 3 has no instrument measurement; an oval never given a mode (0)
// arrives as an oval of mode 0.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, MeasurementByMode)
{
    const struct
    {
        int mode;
        int count;
        int ovalMode;
    } cases[] = {{3, 0, -1}, {0, 1, 0}, {4, 1, 1}, {12, 1, 2}, {1, 1, 3}, {2, 1, 4}};
    // Host mode 3 yields no measurement, so its expected oval mode of -1 is never read. Modes 4,
    // 12, 1 and 2 map to 1, 2, 3 and 4, and mode 0 reaches the oval as 0.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        SHostTrain host;
        host.AddMeasurement<CAxoHollinEllipseMeasurement>(c.mode);
        CBHOverhaul fresh;
        ASSERT_TRUE(engine.Convert(host.train.get(), &fresh, nullptr, 0));
        CBHMeasurementPlane* plane = fresh.GetStructure().GetPlane(0);
        ASSERT_EQ(plane->GetMeasurementCount(), c.count);
        // With nothing converted there is no oval to inspect.
        if (c.count == 0)
            continue;
        auto* oval = qobject_cast<CBHMeasurementXyOval*>(plane->GetMeasurement(0));
        ASSERT_NE(oval, nullptr);
        EXPECT_EQ(oval->GetMeasurementMode(), c.ovalMode);
    }
}

TEST_F(CConverterPCToOstrelBrevikQuilletTest, AnAutomaticGroupPrefixLeavesTheInstrumentsPrefix)
{
    for (bool automatic : {true, false})
    {
        SCOPED_TRACE(automatic);
        SHostTrain host;
        auto* group = CAxoHollinGroup::CreateInstance();
        // Group type 2 maps to instrument type 1; the converted group is then looked for among the
        // upper groups.
        group->SetType(2);
        group->AddPlane(host.plane);
        // A group without a prefix counts as automatic, so the instrument's own prefix must stay;
        // an explicit prefix "Q" must cross unchanged.
        if (!automatic)
            group->SetPrefix(L"Q");
        host.element->AddGroup(group);
        CBHOverhaul fresh;
        ASSERT_TRUE(engine.Convert(host.train.get(), &fresh, nullptr, 0));
        ASSERT_EQ(fresh.GetStructure().GetUpperGroupCount(), 1);
        CBHGroup* converted = fresh.GetStructure().GetUpperGroup(0);
        if (automatic)
            EXPECT_NE(converted->GetPrefix(), QStringLiteral("Q"));
        else
            EXPECT_EQ(converted->GetPrefix(), QStringLiteral("Q"));
    }
}

// A preset whose plane the instrument does not have fails the conversion; a
// side without plane keeps what the instrument set.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, PresetWithoutInstrumentPlaneFails)
{
    SHostTrain host;
    auto* stray = CAxoHollinPlane::CreateInstance();
    stray->SetType(1);
    host.bore->AddPlane(stray);
    // A preset on a plane of type 1 added straight to the bore, for which the instrument has no
    // plane, so the whole conversion returns false.
    host.bore->SetPreset(stray, 0, 0.1f);
    EXPECT_FALSE(Convert(host));

    SHostTrain plain;
    CBHOverhaul fresh;
    // A plain host train: preset slot 0 names the first plane, but no preset value is set for side
    // 0.
    ASSERT_TRUE(engine.Convert(plain.train.get(), &fresh, nullptr, 0));
    const CBHLinePreset& preset = fresh.GetStructure().GetElement(0)->GetLinePreset();
    EXPECT_EQ(preset.GetPlaneId(0), fresh.GetStructure().GetPlane(0)->GetId());
    EXPECT_FALSE(preset.GetPreset(0, 0).IsDefined());
}

// Converting into a job that holds setups and splice items replaces them as
// a new job would: the old setups are deleted, the old items gone.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, ConvertingIntoAFullJobDeletesItsSetupsAndSplice)
{
    // QPointer becomes null once the QObject it watches is deleted, which shows the old setup was
    // destroyed and not just detached.
    QPointer<CBHLaserSetup> old = job.AddLaserSetup(1);
    job.AddLaserSetup(1);
    job.GetSplice().GetSpliceTable().AddItem();
    SHostTrain host;
    ASSERT_TRUE(Convert(host));
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(job.GetLaserSetupCount(), 1);
    EXPECT_EQ(job.GetSplice().GetSpliceTable().GetItemCount(), 0);
    // findChildren counts every CBHLaserSetup still parented to the job, so a setup taken off the
    // list but left as a child would show up here.
    EXPECT_EQ(job.findChildren<CBHLaserSetup*>().size(), 1);
}

// One host train with a field off its default everywhere the conversion
// reads: each row names the field, what the instrument must hold and what it
// holds.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, FieldsReachTheJob)
{
    SHostTrain host;
    host.train->SetResultType(1);
    host.element->SetReferenceType(6);
    // View type 3 arrives as 2, and axis name mode 4 as labels 3.
    host.element->SetViewType(3);
    host.element->SetAxisNameMode(4);
    host.element->SetCoordinateSystem(1);
    host.element->SetUserAxisLabel(0, L"Up");
    host.element->SetUserAxisLabel(1, L"Side");
    host.element->SetNamingSchema(5);
    host.element->GetName().SetName(L"Stern line");
    host.element->GetSerialNumber().SetName(L"SN-7");
    CAxoHollinDeviceCompatibility& record = host.element->GetDevCompatibility();
    // OptionI arrives as the option bits and OptionJ as the cycle flags; low resolution off
    // arrives as high resolution on.
    record.SetOptionI(3);
    record.SetOptionJ(9);
    record.SetLowResolution(false);
    host.setup->SetName(L"Morning");
    // 86400 seconds is one day after the epoch, checked as a UTC date-time.
    host.setup->SetTime(86400);
    // Direction 2 arrives as 1.
    host.setup->SetDirection(2);
    // Set as the float 0.02, which is not the double 0.02. Its row rounds the converted value to
    // six decimals before comparing.
    host.setup->SetDriftErrorLimit(0.02f, true);
    auto* sensor = CAxoMeasuringUnit::CreateInstance();
    auto* info = CAxoSensorInfo::CreateInstance();
    info->SetType(2);
    info->SetAveraging(5);
    sensor->SetSensorInfo(info);
    sensor->SetSerialNumber(L"S-1");
    // An address wider than 32 bits.
    sensor->SetBluetoothAddress(0x123456789ABCLL);
    host.setup->SetSensor(sensor);
    host.bore->SetPosition(250, true);
    host.bore->SetShape(CAxoHollinBore::ShapeCircular);
    host.plane->SetDiameter(80, true);
    // Correction method 3 arrives as 2.
    host.plane->SetCorrectionMethod(3);
    host.plane->SetIncluded(true);
    // Mode 7 arrives as manual input mode 1. 0.25 and -0.5 are exact in float, so they compare
    // exactly as doubles.
    auto* manual = host.AddMeasurement<CAxoHollinManualMeasurement>(7);
    manual->SetValue(0, 0.25f);
    manual->SetValue(1, -0.5f);
    manual->Select(true);

    ASSERT_TRUE(Convert(host));
    const CBHLaserSetup& setup = *job.GetLaserSetup(0);
    CBHElement& element = *job.GetStructure().GetElement(0);
    CBHMeasurementPlane& plane = *job.GetStructure().GetPlane(0);
    ASSERT_EQ(plane.GetMeasurementCount(), 1);
    auto* converted = qobject_cast<CBHMeasurementXyManual*>(plane.GetMeasurement(0));
    ASSERT_NE(converted, nullptr);
    const CBHOverhaulProperties& properties = job.GetProperties();
    const struct
    {
        const char* field;
        // QVariant lets rows of int, bool, double, string and date-time share one table.
        QVariant expected;
        // Rows that read the sensor fall back to -1, an empty string or 0, so a missing sensor
        // fails those rows instead of dereferencing null.
        QVariant actual;
    } rows[] = {
        {"result type", 1, job.GetResultType().GetType()},
        {"reference line", 1, job.GetResultType().GetReferenceLine()},
        {"optimizing", 1, job.GetResultType().GetOptimizing()},
        {"line preset", 1, job.GetResultType().GetLinePreset()},
        {"view type", 2, job.GetResultType().GetViewType()},
        {"labels", 3, properties.GetLabelsVH()},
        {"coordinate system", 1, properties.GetCoordinateSystem()},
        {"first user label", QStringLiteral("Up"), properties.GetFirstAxisLabelByMode(3)},
        {"second user label", QStringLiteral("Side"), properties.GetSecondAxisLabelByMode(3)},
        {"option bits", 3, properties.GetOptionBits()},
        {"cycle flags", 9, properties.GetCycleFlags()},
        {"high resolution", true, properties.IsHighResolution()},
        {"naming schema", 5, job.GetStructure().GetNameGenerator().GetNamingSchema()},
        {"name", QStringLiteral("Stern line"), properties.GetName()},
        {"serial number", QStringLiteral("SN-7"), properties.GetSerialNumber()},
        {"setup name", QStringLiteral("Morning"), setup.GetName()},
        {"setup time", QDateTime::fromSecsSinceEpoch(86400, Qt::UTC), setup.GetDateTime()},
        {"setup direction", 1, setup.GetDirection()},
        {"drift error limit", 0.02, qRound(setup.GetDriftErrorLimit().GetValue() * 1e6) / 1e6},
        {"sensor type", 2, setup.GetSensor() ? setup.GetSensor()->GetSensorType() : -1},
        {"sensor averaging", 5, setup.GetSensor() ? setup.GetSensor()->GetAveraging() : -1},
        {"sensor serial", QStringLiteral("S-1"),
         setup.GetSensor() ? setup.GetSensor()->GetSensorSerialNumber() : QString()},
        {"bluetooth address", 0x123456789ABCLL,
         setup.GetSensor() ? setup.GetSensor()->GetBluetoothAddress() : 0},
        {"no laser", true, setup.GetLaser() == nullptr},
        {"element position", 250.0, element.GetPosition().GetValue()},
        {"circular shape", true, element.IsCircularShape()},
        {"plane diameter", 80.0, plane.GetDiameter().GetValue()},
        {"correction method", 2, plane.GetCorrectionMethod()},
        {"included", true, plane.IsIncluded()},
        {"manual input mode", 1, converted->GetInputMode()},
        {"manual X", 0.25, converted->GetValue(0).GetValue()},
        {"manual Y", -0.5, converted->GetValue(1).GetValue()},
        {"selected", true, converted->IsSelected()},
        {"measurement setup", setup.GetId(), converted->GetLaserSetupId()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.field;
}

namespace
{
// One sensor measurement kind: its trace name, the host mode it is created with, and the function
// that adds it to a host train.
struct SExtendCase
{
    const char* name;
    int mode;
    std::function<CAxoHollinSensorMeasurement*(SHostTrain&, int)> add;
};

// Adapts host.AddMeasurement<T> to the adder's function type, so kinds that need no extra setup
// share one adder.
template <class T>
CAxoHollinSensorMeasurement* AddOf(SHostTrain& host, int mode)
{
    return host.AddMeasurement<T>(mode);
}

// A host vector with only plane 0 orientation 0 defined, or all four.
CAxoMeasPoint ExtendVector(bool whole)
{
    // Readings left unset are expected to arrive in the instrument as UNDEFINED_DOUBLE.
    CAxoMeasPoint vector;
    vector.SetValue(0, 0, 0.125f);
    if (whole)
    {
        vector.SetValue(0, 1, 0.25f);
        vector.SetValue(1, 0, -0.5f);
        vector.SetValue(1, 1, 1.0f);
    }
    return vector;
}

// Whether the class-wide capture is idle: a fresh oval answers its own
// (default) vector, not a capture difference.
bool CaptureIsIdle()
{
    // A fresh oval's vector is all zeros, so any nonzero value means a capture is still active.
    const CBMeasuredPoint vector = CBHMeasurementXyOval().GetExtendVector();
    return vector.GetValue1() == 0.0 && vector.GetValue2() == 0.0 && vector.GetValue3() == 0.0 &&
           vector.GetValue4() == 0.0;
}
} // namespace

// Every sensor kind of the instrument stores an extend vector: the host's
// crosses whole or in part (undefined readings stay undefined), and the
// conversion leaves no extend capture pending behind it.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, ExtendVectorsCrossOnEverySensorKind)
{
    // The oval is created with mode 1 and the other kinds with their CAxoMeasurementMode
    // constants. The absolute kind also gets a point before its vector is set.
    const SExtendCase kinds[] = {
        {"oval", 1, &AddOf<CAxoHollinEllipseMeasurement>},
        {"move", CAxoMeasurementMode::MeasurementModeMove, &AddOf<CAxoHollinMoveMeasurement>},
        {"absolute", CAxoMeasurementMode::MeasurementModeAbsolute,
         [](SHostTrain& host, int mode) {
             auto* absolute = host.AddMeasurement<CAxoHollinAbsoluteMeasurement>(mode);
             absolute->SetPoint(Point(0.1f, 0.2f));
             return absolute;
         }},
        {"two points", CAxoMeasurementMode::MeasurementModeTwoPoints,
         &AddOf<CAxoHollinTwoPointMeasurement>},
        {"turbine", CAxoMeasurementMode::MeasurementModeTurbine,
         &AddOf<CAxoHollinTurbineMeasurement>},
    };
    // Marks the readings that were never set on the host vector.
    constexpr double U = UNDEFINED_DOUBLE;
    for (const SExtendCase& kind : kinds)
    {
        for (const bool whole : {false, true})
        {
            SCOPED_TRACE(std::string(kind.name) + (whole ? ", whole vector" : ", one value"));
            SHostTrain host;
            CAxoHollinSensorMeasurement* measurement = kind.add(host, kind.mode);
            // The extend flag must be on for the vector to cross.
            measurement->SetExtend(true);
            measurement->SetExtendVector(ExtendVector(whole));
            CBHOverhaul fresh;
            ASSERT_TRUE(engine.Convert(host.train.get(), &fresh, nullptr, 0));
            // Checked right after each conversion, so a capture left pending by one kind shows
            // before the next kind runs.
            EXPECT_TRUE(CaptureIsIdle());
            const CBHMeasurementPlane* plane = fresh.GetStructure().GetPlane(0);
            ASSERT_EQ(plane->GetMeasurementCount(), 1);
            const auto* sensor =
                qobject_cast<const CBHMeasurementXySensor*>(plane->GetMeasurement(0));
            ASSERT_NE(sensor, nullptr);
            const CBMeasuredPoint vector = sensor->GetExtendVector();
            // Value 1 crosses in both cases. Values 2 to 4 are 0.25, -0.5 and 1.0 only with the
            // whole vector, otherwise U. The instrument counts the vector as extended only when
            // all four readings are defined.
            EXPECT_EQ(vector.GetValue1(), 0.125);
            EXPECT_EQ(vector.GetValue2(), whole ? 0.25 : U);
            EXPECT_EQ(vector.GetValue3(), whole ? -0.5 : U);
            EXPECT_EQ(vector.GetValue4(), whole ? 1.0 : U);
            EXPECT_EQ(sensor->IsExtended(), whole);
        }
    }
}

// The instrument has no extend flag of its own (a vector that is whole and
// not null is extended): a host vector whose flag is off does not cross, and
// the instrument's vector stays null.
TEST_F(CConverterPCToOstrelBrevikQuilletTest, AVectorWithoutTheExtendFlagDoesNotCross)
{
    SHostTrain host;
    auto* oval = host.AddMeasurement<CAxoHollinEllipseMeasurement>(1);
    // Flag off while the vector itself is whole.
    oval->SetExtend(false);
    oval->SetExtendVector(ExtendVector(true));
    ASSERT_TRUE(Convert(host));
    ASSERT_EQ(FirstPlane()->GetMeasurementCount(), 1);
    const auto* sensor = qobject_cast<const CBHMeasurementXySensor*>(FirstPlane()->GetMeasurement(0));
    ASSERT_NE(sensor, nullptr);
    const CBMeasuredPoint vector = sensor->GetExtendVector();
    // Values 1 and 4 stay 0.0, the instrument's null vector, even though every host reading was
    // set.
    EXPECT_EQ(vector.GetValue1(), 0.0);
    EXPECT_EQ(vector.GetValue4(), 0.0);
    EXPECT_FALSE(sensor->IsExtended());
}
