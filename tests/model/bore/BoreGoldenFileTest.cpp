/*
 * Checks that a reference job file loads into every part of the bore job model, that saving the
 * loaded job gives back the reference bytes, that cut or flipped copies fail with an archive
 * error, and that a large built job survives a save, load and save unchanged. Each test writes the
 * reference bytes from GoldenOverhaul to a file in the fixture's directory before loading, so Load
 * reads a real file. The fixture's time zone guard sets the local zone for every test in the
 * suite, including the corruption suite derived from it, and the header time check depends on it.
 */
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHOverhaul.h"
#include "CBHSpliceAuto.h"
#include "CBHSpliceManual.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "GoldenOverhaul.h"
#include "LargeOverhaul.h"
#include "OverhaulFixtures.h"
#include "ZoneAccessCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The golden file's times are read under EST5, its user is Ada.
class BoreGoldenFileTest : public BoreJobTest
{
protected:
    // Held as a member, so the zone is in force for the fixture's whole lifetime and covers each
    // test body.
    TimeZoneGuard est{"EST5"};
};
} // namespace

TEST_F(BoreGoldenFileTest, TheGoldenFileLoadsIntoTheWholeJob)
{
    using namespace GoldenOverhaul;
    // The reference bytes go to disk first, so Load goes through the same file path a real job
    // would.
    WriteFile(Path("golden.hln"), File(MODIFIED));
    CBHOverhaul job;
    // ASSERT ends the test on a failed load, because every later check dereferences parts of the
    // loaded job; the streamed error entry tells why it failed.
    ASSERT_TRUE(job.Load(Path("golden.hln"))) << NewestErrorEntry();
    // Loading must leave no change flag behind from the setters it runs.
    EXPECT_FALSE(job.IsModified());

    const CBQuorvaneAxoFile::SHeader& header = job.GetFileHeader().GetHeader();
    EXPECT_EQ(header.name, QStringLiteral("Stern tube"));
    EXPECT_EQ(header.user, QStringLiteral("Ada"));
    EXPECT_EQ(header.comment, QStringLiteral("Gr\u00FC\u00DFe"));
    // Compared in UTC, while the fixture's zone decides how the file's local time is read.
    EXPECT_EQ(header.time.toUTC(), UtcTime(MAY_7_2024));
    EXPECT_EQ(job.GetFileHeader().GetUserStrings().user5, QStringLiteral("Bay 4"));
    EXPECT_EQ(job.GetFileHeader().GetUserStrings().user8, QStringLiteral("U8"));

    EXPECT_EQ(job.GetId(), QStringLiteral("ID42"));
    EXPECT_EQ(job.GetCreatingDeviceId(), QStringLiteral("TV-0001"));
    EXPECT_EQ(job.GetCreationDate(), UtcTime(MAY_6_2024));
    // The modification date keeps its milliseconds: it lies 1500 ms after the creation date, so
    // any loss of sub-second precision on load fails here.
    EXPECT_EQ(job.GetModificationDate(), UtcTime(MAY_6_2024).addMSecs(1500));

    ASSERT_EQ(job.GetLaserSetupCount(), 3);
    CBHLaserSetup* fixed = job.FindLaserSetup(SETUP_FIXED);
    CBHLaserSetup* rotating = job.FindLaserSetup(SETUP_ROTATING);
    ASSERT_TRUE(fixed && rotating);
    // The fixed setup is first in the job's list, so the load keeps the file's setup order.
    EXPECT_EQ(job.GetLaserSetup(0), fixed);
    EXPECT_EQ(fixed->GetName(), QStringLiteral("Setup 1"));
    EXPECT_EQ(fixed->GetTrendPointCount(), 2);
    EXPECT_EQ(fixed->GetControlSensor()->GetPosition().GetValue(), 2000.0);
    EXPECT_TRUE(rotating->IsType2());
    EXPECT_EQ(rotating->GetLaser()->GetPosition().GetValue(), -200.0);
    // The spare setup comes back unselected, which leaves the fixed setup as the last selected
    // fixed laser for the reference check below.
    EXPECT_FALSE(job.FindLaserSetup(SETUP_SPARE)->IsSelected());
    EXPECT_EQ(job.GetReferenceLaserSetup(), fixed) << "the last selected fixed laser";

    EXPECT_EQ(job.GetProperties().GetName(), QStringLiteral("Stern tube"));
    EXPECT_EQ(job.GetResultType().GetType(), 0);

    CBHSplice& splice = job.GetSplice();
    EXPECT_EQ(splice.GetManual().GetState(), 2);
    EXPECT_TRUE(splice.GetManual().IsFirstPlaneSet());
    // Only the first plane of the manual splice is set, so the pair check is false.
    EXPECT_FALSE(splice.GetManual().IsFirstPlaneSet() && splice.GetManual().IsSecondPlaneSet());
    EXPECT_EQ(splice.GetManual().GetFirstPlane().GetId(), PLANE_OF_BORE);
    EXPECT_EQ(splice.GetManual().GetFirstPlane().GetMeasurementCount(), 2);
    EXPECT_EQ(splice.GetManual().GetItem().GetSecondPlaneId(), LAST_OF_FOUR);
    ASSERT_EQ(splice.GetSpliceTable().GetItemCount(), 2);
    EXPECT_EQ(splice.GetSpliceTable().GetItems().at(0)->GetMethod(), 1);
    EXPECT_EQ(splice.GetSpliceTable().GetItems().at(1)->GetMethod(), 0);
    EXPECT_EQ(job.GetReferenceChainEnd(SETUP_SPARE), SETUP_FIXED);
    EXPECT_EQ(splice.GetAuto().GetState(), 3);
    EXPECT_EQ(splice.GetAuto().GetListSize(2), 3);
    EXPECT_EQ(splice.GetAuto().GetListValue(1, 2), FIRST_OF_FOUR);

    const CBHOverhaulStructure& structure = job.GetStructure();
    ASSERT_NE(structure.GetUpperGroup(0), nullptr);
    EXPECT_EQ(structure.GetUpperGroup(0)->GetName(), QStringLiteral("Stern"));
    ASSERT_NE(structure.GetLowerGroup(0), nullptr);
    EXPECT_EQ(structure.GetLowerGroup(0)->GetParentId(), UPPER_GROUP);
    EXPECT_EQ(structure.GetLowerGroup(0)->GetAngleValue(), 30.0);
    ASSERT_NE(structure.GetElement(2), nullptr);
    EXPECT_EQ(structure.GetElement(0)->GetId(), BORE);
    EXPECT_EQ(structure.GetElement(1)->GetType(), 4);
    EXPECT_EQ(structure.GetElement(1)->GetPosition().GetText(), QStringLiteral("100+200"));
    EXPECT_EQ(structure.GetElement(2)->GetType(), 5);
    // Six planes exist, indices 0 to 5; index 6 answers null, which bounds the loop below.
    EXPECT_EQ(structure.GetPlane(6), nullptr);
    for (int p = 0; p < 6; ++p)
    {
        SCOPED_TRACE(p);
        const CBHMeasurementPlane* plane = structure.GetPlane(p);
        ASSERT_NE(plane, nullptr);
        // Each plane's element pointer must be resolved from its stored element id after the load.
        EXPECT_EQ(plane->GetElement(), structure.FindElement(plane->GetElementId()));
    }
    const CBHMeasurementPlane* first = structure.FindPlane(PLANE_OF_BORE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPosition(), 100.0);
    EXPECT_EQ(first->GetSupportPointCount(), 5);
    EXPECT_EQ(structure.FindPlane(FIRST_OF_FOUR)->GetSupportPointCount(), 0)
        << "45 degrees does not count on a bore that is not circular";
    EXPECT_EQ(structure.FindPlane(LAST_OF_FOUR)->GetPosition(), 330.0);

    // Every kind, each linked to its setup.
    const int kinds[] = {0, 1, 3, 4, 2, 5};
    // k runs across all three planes, two measurements each, so kinds is walked in order: the
    // bore's plane gets kinds 0 and 1, FIRST_OF_FOUR 3 and 4, LAST_OF_FOUR 2 and 5.
    int k = 0;
    for (const int planeId : {PLANE_OF_BORE, FIRST_OF_FOUR, LAST_OF_FOUR})
    {
        const CBHMeasurementPlane* plane = structure.FindPlane(planeId);
        ASSERT_EQ(plane->GetMeasurementCount(), 2);
        for (int m = 0; m < 2; ++m, ++k)
        {
            SCOPED_TRACE(k);
            CBHMeasurementXy* measurement = plane->GetMeasurementAt(m);
            EXPECT_EQ(measurement->GetKind(), kinds[k]);
            EXPECT_EQ(measurement->GetPlane(), plane);
            ASSERT_NE(measurement->GetLaserSetup(), nullptr);
            // Each measurement's setup pointer is relinked from its stored setup id.
            EXPECT_EQ(measurement->GetLaserSetup()->GetId(), measurement->GetLaserSetupId());
        }
    }
    EXPECT_EQ(splice.GetManual().GetFirstPlane().GetElement(), structure.FindElement(BORE))
        << "the splice's plane copy found its element";
    EXPECT_EQ(job.GetLastMeasurementDateTime(), UtcTime(MAY_7_2024));
    EXPECT_EQ(job.GetLinePreset().GetPlaneId(1), LAST_OF_FOUR);
}

// With TZ unset every local-time conversion looks at the zone file; setups,
// trend points and measurements keep their times in UTC, so only the
// header's time does.
TEST_F(BoreGoldenFileTest, TheGoldenFileLoadsWithoutAZoneLookupPerObject)
{
    // The file is written before the zone is unset, and the guard lives to the end of the test, so
    // the counted load runs with TZ unset.
    WriteFile(Path("golden.hln"), GoldenOverhaul::File(GoldenOverhaul::MODIFIED));
    const TimeZoneGuard unset(nullptr);
    const auto counts = ZoneAccessCounter::CountLoad<CBHOverhaul>(Path("golden.hln"));
    ASSERT_TRUE(counts.loaded) << NewestErrorEntry();
    // The whole load may make no more zone accesses than the header's read alone, so any
    // per-object local-time conversion would push load above header.
    EXPECT_LE(counts.load, counts.header);
}

TEST_F(BoreGoldenFileTest, TheLoadedGoldenFileSavesByteForByte)
{
    using namespace GoldenOverhaul;
    WriteFile(Path("golden.hln"), File(MODIFIED));
    CBHOverhaul job;
    ASSERT_TRUE(job.Load(Path("golden.hln"))) << NewestErrorEntry();

    // Saved serialises the job in memory; the expected bytes are the reference file rebuilt with
    // the stamp JulianOf gives for the fixture clock's current time, and every other byte must
    // match.
    const QByteArray written = Saved(job);
    // Compared as hex text, so a mismatch shows the differing bytes in the failure message.
    EXPECT_EQ(Hex(written), Hex(File(JulianOf(clock.Now()))));
    // Saving must not mark the job as modified.
    EXPECT_FALSE(job.IsModified());
}

// Cuts and byte flips of the golden file: each fails the load with the
// archive's error, and nothing crashes or hangs.
class BoreGoldenFileCorruptionTest : public BoreGoldenFileTest,
                                     public ::testing::WithParamInterface<Corruption>
{
};

TEST_P(BoreGoldenFileCorruptionTest, FailsTheLoadWithTheArchivesError)
{
    WriteFile(Path("corrupt.hln"),
              GetParam().Applied(GoldenOverhaul::File(GoldenOverhaul::MODIFIED)));
    CBHOverhaul job;
    // Each corruption must make Load return false, and the job's last error must be one of the
    // archive's errors, not another kind.
    EXPECT_FALSE(job.Load(Path("corrupt.hln")));
    EXPECT_TRUE(IsArchiveError(job.GetLastError(false))) << NewestErrorEntry();
}

// The whole file and its header length are handed to Corruptions to build the cuts and flips; each
// case's name becomes the suffix of the generated test's name.
INSTANTIATE_TEST_SUITE_P(
    GoldenFile, BoreGoldenFileCorruptionTest,
    ::testing::ValuesIn(Corruptions(GoldenOverhaul::File(GoldenOverhaul::MODIFIED),
                                    GoldenOverhaul::Header().size())),
    [](const auto& info) { return info.param.name; });

TEST_F(BoreGoldenFileTest, TheLargestJobSavesLoadsAndSavesAgainToTheSameBytes)
{
    CBHOverhaul job;
    // The large job is built in memory, not read from a file, so its first save is the baseline.
    ASSERT_TRUE(LargeOverhaul::Build(job)) << NewestErrorEntry();
    const QByteArray first = Saved(job);
    WriteFile(Path("large.hln"), first);

    CBHOverhaul loaded;
    ASSERT_TRUE(loaded.Load(Path("large.hln"))) << NewestErrorEntry();
    const QByteArray second = Saved(loaded);
    // A load followed by a save must lose nothing: the second bytes equal the first exactly.
    EXPECT_TRUE(second == first) << "the second save differs from the first";

    using namespace LargeOverhaul;
    const CBHOverhaulStructure& structure = loaded.GetStructure();
    // Element and plane counts are both checked at their exact boundary: the last index exists,
    // one past it is null.
    ASSERT_NE(structure.GetElement(ELEMENTS - 1), nullptr);
    EXPECT_EQ(structure.GetElement(ELEMENTS), nullptr);
    const int planes = ELEMENTS * PLANES_PER_ELEMENT;
    ASSERT_NE(structure.GetPlane(planes - 1), nullptr);
    EXPECT_EQ(structure.GetPlane(planes), nullptr);
    // Planes 0, 17 and the last are sampled and compared with the in-memory source job.
    for (const int p : {0, 17, planes - 1})
    {
        SCOPED_TRACE(p);
        const CBHMeasurementPlane* plane = structure.GetPlane(p);
        const CBHMeasurementPlane* source = job.GetStructure().GetPlane(p);
        EXPECT_EQ(plane->GetId(), source->GetId());
        EXPECT_EQ(plane->GetSupportPointCount(), source->GetSupportPointCount());
        ASSERT_EQ(plane->GetMeasurementCount(), MEASUREMENTS);
        for (const int m : {0, 7, MEASUREMENTS - 1})
        {
            CBHMeasurementXy* measurement = plane->GetMeasurementAt(m);
            // Kinds cycle with the sum of plane and measurement index, e.g. plane 17, measurement
            // 7 gives kind 24 % KINDS.
            EXPECT_EQ(measurement->GetKind(), (m + p) % KINDS);
            EXPECT_EQ(measurement->GetDateTime(), MeasuredAt(p, m));
            // Measurements alternate between the first two setups by measurement index, so
            // relinking by id must keep that pattern.
            EXPECT_EQ(measurement->GetLaserSetup(), loaded.GetLaserSetup(m % 2));
        }
    }
    EXPECT_EQ(loaded.GetLaserSetup(0)->GetTrendPointCount(), 2);
    EXPECT_EQ(loaded.GetFileHeader().GetUserStrings().user5, QStringLiteral("Bay 4"));
}
