/*
 * Runs the bore-job-to-host conversion end to end. A full job is converted and its dumped listings
 * are compared with stored text. Small hand-built jobs probe edge cases: no source or target,
 * measurements whose setup is not in the job, dangling plane ids, wide Bluetooth addresses, and
 * converting twice into one train. Because setup, plane and group ids come from the model at
 * creation, WithIds writes the job's real ids into the train listing before comparing.
 * SStrayMeasurementJob builds the one-bearing job that most edge cases start from.
 */
#include "CAxoDump.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoMeasurementJob.h"
#include "CAxoMeasuringUnit.h"
#include "CAxoTrain.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasuringUnit.h"
#include "CBHOverhaulStructure.h"
#include "CBHSplice.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "ConversionTestSupport.h"
#include "FullBoreJob.h"
#include "FullBoreJobListing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace
{
using Engine = CConverterOstrelBrevikToPCQuillet;
using BoreToHostTest = HollinConversionTest;

// The converted train holds its element at index 0. The static_cast does not check the kind, so
// callers rely on that element being the Hollin train element.
const CAxoHollinTrainElement& ElementOf(const CAxoTrain& train)
{
    return static_cast<const CAxoHollinTrainElement&>(*train.GetTrainElement(0));
}

// The listing with the ids that the job's setups ({S1}, {S2}), planes in
// their order along the axis ({P1} ...) and groups ({G1} ...) were given:
// the model counts them for the whole process.
std::wstring WithIds(std::wstring listing, CBHOverhaul& job)
{
    // Replaces every occurrence. The search resumes where the inserted id begins; the id holds
    // digits only, so it cannot match a placeholder again.
    const auto replace = [&listing](const std::wstring& placeholder, int id)
    {
        for (std::size_t at = listing.find(placeholder); at != std::wstring::npos;
             at = listing.find(placeholder, at))
            listing.replace(at, placeholder.size(), std::to_wstring(id));
    };
    for (int i = 0; i < job.GetLaserSetupCount(); ++i)
        replace(L"{S" + std::to_wstring(i + 1) + L"}", job.GetLaserSetup(i)->GetId());
    const CBHOverhaulStructure& structure = job.GetStructure();
    // From the last, so that {P1} does not take the start of {P10}.
    for (int i = structure.GetPlaneCount() - 1; i >= 0; --i)
        replace(L"{P" + std::to_wstring(i + 1) + L"}", structure.GetPlane(i)->GetId());
    // Upper groups are numbered first and lower groups continue after them. With two upper groups,
    // for example, the first lower group is {G3}.
    const int upper = structure.GetUpperGroupCount();
    for (int i = 0; i < upper; ++i)
        replace(L"{G" + std::to_wstring(i + 1) + L"}", structure.GetUpperGroup(i)->GetId());
    for (int i = 0; i < structure.GetLowerGroupCount(); ++i)
        replace(L"{G" + std::to_wstring(upper + i + 1) + L"}", structure.GetLowerGroup(i)->GetId());
    return listing;
}

// A job of one bearing whose plane holds a manual measurement of a setup
// from another job, whose id matches none of this job's.
struct SStrayMeasurementJob
{
    // Adds the given number of setups to job, one bearing element, and a manual measurement on the
    // bearing's first plane. That measurement's setup belongs to other, so no setup id of job
    // matches it.
    SStrayMeasurementJob(int setups)
    {
        for (int i = 0; i < setups; ++i)
            job.AddLaserSetup(1);
        CBHElement* bearing = job.GetStructure().AddElement(0, 100.0, QString());
        plane = job.GetStructure().GetPlaneOfElement(bearing->GetId(), 0);
        CBHMeasurementXyManual manual;
        manual.SetLaserSetup(other.AddLaserSetup(1));
        plane->AddMeasurement(manual, false);
    }

    CBHOverhaul job;
    // Kept as a member so tests can still read the id of its setup after construction, as
    // DanglingPlaneIdsAreLeftOut does.
    CBHOverhaul other;
    CBHMeasurementPlane* plane = nullptr;
};
} // namespace

TEST_F(BoreToHostTest, TheFullJobListsAsItsMapsSay)
{
    std::unique_ptr<CBHOverhaul> job = FullBoreJob();
    CAxoTrain train;
    CAxoMeasurementJob measurementJob;
    Engine engine;
    // A measurement job is passed here so its listing can be checked; the other tests pass nullptr
    // and the conversion still succeeds.
    ASSERT_TRUE(engine.Convert(job.get(), &train, &measurementJob));
    EXPECT_TRUE(engine.GetErrorList().IsEmpty());
    EXPECT_EQ(CAxoDump::Of(measurementJob), FullBoreJobListing::job);
    // The measurement-job listing holds no ids and is compared as stored; the train listing first
    // gets the job's ids filled in.
    EXPECT_EQ(CAxoDump::Of(train), WithIds(FullBoreJobListing::train, *job));
}

TEST_F(BoreToHostTest, MissingSourceOrTargetIsErrorOne)
{
    CBHOverhaul job;
    CAxoTrain train;
    const struct
    {
        const char* name;
        CBHOverhaul* source;
        CAxoTrain* target;
    } cases[] = {{"no source", nullptr, &train}, {"no target", &job, nullptr}};
    for (const auto& c : cases)
    {
        // A fresh engine per case, so the error list holds only this case's single error.
        Engine engine;
        EXPECT_FALSE(engine.Convert(c.source, c.target, nullptr)) << c.name;
        ASSERT_EQ(engine.GetErrorList().GetCount(), 1) << c.name;
        EXPECT_EQ(engine.GetErrorList().GetAt(0)->ExGetResultCode(), 1) << c.name;
        EXPECT_TRUE(engine.HasErrors()) << c.name;
    }
}

TEST_F(BoreToHostTest, AMeasurementOfAnUnknownSetupTakesTheOnlySetup)
{
    const struct
    {
        int setups;
        int converted;
    } cases[] = {{1, 1}, {2, 0}, {0, 0}};
    // The stray measurement takes the job's setup only when exactly one exists. With two setups
    // there is no single choice and with none there is nothing to take, so the measurement is
    // dropped while the conversion still succeeds.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.setups << " setups");
        SStrayMeasurementJob stray(c.setups);
        CAxoTrain train;
        Engine engine;
        ASSERT_TRUE(engine.Convert(&stray.job, &train, nullptr));
        const CAxoHollinPlane* plane = ElementOf(train).GetPlane(0);
        ASSERT_EQ(plane->GetMeasurementCount(), c.converted);
        if (c.converted)
        {
            EXPECT_EQ(plane->GetMeasurement(0)->GetLaserSetup(), ElementOf(train).GetLaserSetup(0));
        }
    }
}

TEST_F(BoreToHostTest, AManualMeasurementOfAnotherInputModeIsLeftOut)
{
    SStrayMeasurementJob stray(1);
    // Sets input mode 2 on the measurement the plane holds; a manual measurement in that mode is
    // not converted at all.
    static_cast<CBHMeasurementXyManual*>(stray.plane->GetMeasurement(0))->SetInputMode(2);
    CAxoTrain train;
    Engine engine;
    ASSERT_TRUE(engine.Convert(&stray.job, &train, nullptr));
    EXPECT_EQ(ElementOf(train).GetPlane(0)->GetMeasurementCount(), 0);
}

// Splice items and line presets name planes that the job does not hold:
// the items convert without them.
TEST_F(BoreToHostTest, DanglingPlaneIdsAreLeftOut)
{
    SStrayMeasurementJob stray(2);
    const int planeId = stray.plane->GetId();
    // This job has one plane, so an id 1000 above it matches no plane.
    const int missing = planeId + 1000;
    CBHSpliceTableItem* item = stray.job.GetSplice().GetSpliceTable().AddItem();
    // The item names a setup of other, which no setup of the job matches.
    item->SetLaserSetupId(stray.other.GetLaserSetup(0)->GetId());
    item->AddPlaneId(missing);
    item->AddPlaneId(planeId);
    // Preset slot 0 names the missing plane and slot 1 the existing one.
    stray.job.GetLinePreset().SetPlaneId(0, missing);
    stray.job.GetLinePreset().SetPreset(0, 0, 0.5);
    stray.job.GetLinePreset().SetPlaneId(1, planeId);
    stray.job.GetLinePreset().SetPreset(1, 1, 0.25);

    CAxoTrain train;
    Engine engine;
    ASSERT_TRUE(engine.Convert(&stray.job, &train, nullptr));
    const CAxoHollinTrainElement& te = ElementOf(train);
    ASSERT_EQ(te.GetSpliceTable().GetCount(), 1);
    const CAxoHollinSpliceTableItem* hostItem = te.GetSpliceTable().GetAt(0);
    // The unmatched setup leaves the host item without a setup. Of its two plane ids, only the
    // existing plane converts.
    EXPECT_EQ(hostItem->GetLaserSetup(), nullptr);
    ASSERT_EQ(hostItem->GetPlaneCount(), 1);
    EXPECT_EQ(hostItem->GetPlane(0)->GetID(), planeId);
    const CAxoHollinGroup* line = te.GetPresetLine();
    // The existing plane moves up to reference slot 0 and keeps its side-1 preset of 0.25, and
    // slot 1 is left empty.
    EXPECT_EQ(line->GetReferencePlane(0)->GetID(), planeId);
    EXPECT_EQ(line->GetPreset(line->GetReferencePlane(0), 1), 0.25f);
    EXPECT_EQ(line->GetReferencePlane(1), nullptr);
}

// The address was cut to its low 32 bits.
TEST_F(BoreToHostTest, TheBluetoothAddressCrossesWhole)
{
    CBHOverhaul job;
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    setup->CreateSensor();
    // A value wider than 32 bits, the largest 32-bit unsigned value, and zero must each come back
    // unchanged.
    const qint64 addresses[] = {0x0000A1B2C3D4E5F6, 0x00000000FFFFFFFF, 0};
    for (qint64 address : addresses)
    {
        setup->GetSensor()->SetBluetoothAddress(address);
        // A new train and engine per address, so nothing from the previous run is read.
        CAxoTrain train;
        Engine engine;
        ASSERT_TRUE(engine.Convert(&job, &train, nullptr));
        EXPECT_EQ(ElementOf(train).GetLaserSetup(0)->GetSensor()->GetBluetoothAddress(), address);
    }
}

TEST_F(BoreToHostTest, ConvertingAgainReplacesTheTrain)
{
    std::unique_ptr<CBHOverhaul> job = FullBoreJob();
    CAxoTrain train;
    Engine engine;
    ASSERT_TRUE(engine.Convert(job.get(), &train, nullptr));
    // The second run into the same train replaces the first run's element rather than adding one
    // beside it. The train ends with one element and the same listing, and the ids are read after
    // both runs.
    ASSERT_TRUE(engine.Convert(job.get(), &train, nullptr));
    EXPECT_EQ(train.GetCount(), 1);
    EXPECT_EQ(CAxoDump::Of(train), WithIds(FullBoreJobListing::train, *job));
}
