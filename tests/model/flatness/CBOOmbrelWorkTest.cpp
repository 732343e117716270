/*
 * Tests a flatness job that owns one grid and one parameters object. Saving is refused without a
 * grid and leaves files on disk untouched. Loading accepts a file with or without a header and
 * refuses malformed grid data with an archive error and an error-ring entry. Creating a grid
 * replaces the old one and resets the parameters, and assignment copies grid and parameters but
 * not the file header. FlatnessJobTest supplies the file helpers, the error-ring mark and the
 * refusal checks, and GoldenFlatness builds the byte frames that Load receives.
 */
#include "CBOOmbrelWork.h"
#include "CBOPoint.h"
#include "CBORectangularGrid.h"
#include "FlatnessJobTest.h"
#include "FlatnessTextIds.h"
#include "GoldenFlatness.h"
#include "JobFileChecks.h"
#include "MessageIds.h"
#include "NextIdGuard.h"

#include <QBuffer>

#include <limits>
#include <memory>

namespace
{
class OmbrelWorkTest : public FlatnessJobTest
{
protected:
    // Loads bytes as a file; answers Load's answer.
    bool LoadBytes(CBOOmbrelWork& work, const QByteArray& bytes)
    {
        // Every call overwrites the same file name, so an earlier loaded file does not survive a
        // later call.
        WriteFile(Path("job.omb"), bytes);
        return work.Load(Path("job.omb"));
    }

    NextIdGuard nextId;
};

// A grid frame with both dimension counts set to 1, holding the one given point frame.
QByteArray OnePoint(const GoldenFlatness::SPoint& point)
{
    return GoldenFlatness::GridFrame(1, 1, GoldenFlatness::PointFrame(point));
}

// A grid list with a big-endian 32-bit count of one, then the grid type as 32 bits, then the grid
// bytes. Type 1 is the one CreateGrid turns into a rectangular grid.
QByteArray OneGrid(qint32 type, const QByteArray& grid)
{
    return HexBytes().be32(1).be32(quint32(type)).raw(grid);
}
} // namespace

TEST_F(OmbrelWorkTest, AWorkWithoutAGridIsNotSaved)
{
    CBOOmbrelWork work;
    // An existing file shows that a refused save neither truncates nor replaces it. The second
    // save shows that a refused save creates no file.
    WriteFile(Path("present.omb"), QByteArrayLiteral("kept"));
    MarkErrorRing();
    EXPECT_FALSE(work.Save(Path("present.omb")));
    ExpectRefusal("CBOOmbrelWork::Save", FlatnessTextId::NoGrid);
    EXPECT_EQ(ReadFile(Path("present.omb")), QByteArrayLiteral("kept"));
    EXPECT_FALSE(work.Save(Path("absent.omb")));
    EXPECT_FALSE(QFile::exists(Path("absent.omb")));
}

TEST_F(OmbrelWorkTest, AHeaderThatDoesNotWriteFailsWithARecord)
{
    CBOOmbrelWork work;
    work.CreateGrid(1);
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // A buffer opened read-only makes the header write fail, and the failure is reported as
    // ArchiveWriteFailed.
    EXPECT_FALSE(work.CheckHeader(&readOnly, false));
    EXPECT_EQ(work.GetLastError(false), MessageId::ArchiveWriteFailed) << NewestErrorEntry();
}

TEST_F(OmbrelWorkTest, StoredGridsOtherThanOneRectangularOneFailTheLoad)
{
    using namespace GoldenFlatness;
    struct SCase
    {
        const char* name;
        QByteArray grids;
        bool record; // a refusal record, else the archive's read error
    };
    // Every case breaks one rule of the grid section. 0xFFFFFFFF is -1 when read as a signed
    // 32-bit count, 100000 grids are announced with the bytes of one, and 65536 by 65536 points or
    // 0x7FFFFFFF measurements are announced with none stored. 1000000 rows come with zero columns,
    // and the last cases give a NaN coordinate or an unknown type.
    const SCase cases[] = {
        {"no grid", HexBytes().be32(0), true},
        {"two grids", HexBytes().be32(2).be32(1).raw(Grid()).be32(1).raw(Grid()), true},
        {"a negative count", HexBytes().be32(0xFFFFFFFF), false},
        {"more grids than the file holds", HexBytes().be32(100000).be32(1).raw(Grid()), false},
        {"an unknown grid type", OneGrid(4, Grid()), false},
        {"an unknown measurement type",
         OneGrid(1, OnePoint({u"A:1", false, true, false, ZeroLengthFrame(), {{3, Manual()}}})),
         false},
        {"more points than the file holds", OneGrid(1, GridFrame(65536, 65536, {})), false},
        {"more measurements than the file holds",
         OneGrid(1, GridFrame(1, 1,
                              Frame(ClassId::CBORectangularPoint,
                                    Frame(ClassId::CBOPoint, HexBytes()
                                                                 .qstr(u"A:1")
                                                                 .bytes({0, 1, 0})
                                                                 .raw(ZeroLengthFrame())
                                                                 .be32(0x7FFFFFFF))))),
         false},
        {"rows without columns", OneGrid(1, GridFrame(1000000, 0, {})), false},
        {"rows times columns beyond 64 bits",
         OneGrid(1, GridFrame(4294901773u, 3230612819u, {})), false},
        {"a coordinate that is no number",
         OneGrid(1, OnePoint({u"A:1",
                              false,
                              true,
                              false,
                              ZeroLengthFrame(),
                              {},
                              std::numeric_limits<double>::quiet_NaN(),
                              0})),
         false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBOOmbrelWork work;
        MarkErrorRing();
        // The cases differ only in the grid section; the header and work archive around it are the
        // same each time.
        EXPECT_FALSE(LoadBytes(work, Header() + WorkArchive(c.grids)));
        // Every refused load has an error to show, and a record that shows it.
        const int error = work.GetLastError(false);
        // Both kinds of failure must leave an archive-class error on the work, and that error must
        // have text.
        EXPECT_TRUE(IsArchiveError(error)) << NewestErrorEntry();
        EXPECT_FALSE(theTranslator.GetErrorText(error, false).isEmpty()) << NewestErrorEntry();
        const CQVError& newest = theTranslator.GetEntry(0);
        // The newest ring entry comes from the work's Serialize, whether it is the refusal itself
        // or the work's closing entry after the archive's own.
        EXPECT_EQ(newest.GetWhere(), QStringLiteral("CBOOmbrelWork::Serialize"));
        if (c.record)
        {
            EXPECT_EQ(error, MessageId::ArchiveReadFailed);
            EXPECT_EQ(newest.GetMessageId(), MessageId::ArchiveReadFailed);
            EXPECT_EQ(newest.GetText(), GetTranslatedString(FlatnessTextId::NoGrid));
            EXPECT_EQ(theTranslator.GetErrorText(error, false), newest.GetText());
            // A refused grid count leaves the work with no grid.
            EXPECT_EQ(work.GetGrid(), nullptr);
        }
        else
        {
            // The work's closing record follows the archive's. It is raised
            // with an empty text, which the ring gives the text of message 0.
            EXPECT_EQ(newest.GetErrorCode(), 0);
            EXPECT_EQ(newest.GetMessageId(), 0);
            EXPECT_EQ(newest.GetText(), CBTranslator::GetMessageText(0));
            EXPECT_FALSE(newest.GetText().isEmpty());
        }
    }
}

TEST_F(OmbrelWorkTest, AFileWithoutHeaderLoads)
{
    CBOOmbrelWork work;
    // A bare archive with no file header loads. The header name then stays null rather than empty.
    ASSERT_TRUE(LoadBytes(work, GoldenFlatness::Archive())) << NewestErrorEntry();
    ASSERT_NE(work.GetGrid(), nullptr);
    EXPECT_EQ(work.GetGrid()->GetPointCount(), 6);
    EXPECT_TRUE(work.GetFileHeader().GetHeader().name.isNull());
}

TEST_F(OmbrelWorkTest, FixedFlagsReadAsStoredAndAreCounted)
{
    using namespace GoldenFlatness;
    // Each point frame is stored fixed, and the x values 0, 100, 200 and 300 keep the four points
    // apart.
    QByteArray points;
    for (int i = 0; i < 4; ++i)
        points += PointFrame({u"P", false, true, true, ZeroLengthFrame(), {}, 100.0 * i, 0});
    CBOOmbrelWork work;
    ASSERT_TRUE(LoadBytes(work, Header() + WorkArchive(OneGrid(1, GridFrame(1, 4, points)))))
        << NewestErrorEntry();
    CBOGrid* grid = work.GetGrid();
    // Loading takes the fixed flags as stored, so the count can pass the limit of 3. Further
    // fixing is then refused.
    EXPECT_EQ(grid->GetFixedCount(), 4) << "beyond the limit of 3";
    EXPECT_FALSE(grid->CanAddFixedPoint());
    // Unfixing is still allowed above the limit and brings the count down to 3.
    EXPECT_TRUE(grid->GetPoint(0, 0)->SetFixed(false));
    EXPECT_EQ(grid->GetFixedCount(), 3);
}

TEST_F(OmbrelWorkTest, CreateGridReplacesTheGridAndResetsTheParameters)
{
    CBOOmbrelWork work;
    // The new grid is a child of the work, is linked back to it, and grid type 1 is written into
    // the measurement parameters.
    CBOGrid* first = work.CreateGrid(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("RectangularGrid"));
    EXPECT_EQ(first->parent(), &work);
    EXPECT_EQ(first->GetWork(), &work);
    CBOMeasurementParameters& measurement = work.GetParameters().GetMeasurementParameters();
    EXPECT_EQ(measurement.GetGridType(), 1);
    measurement.SetMeasurementMethod(1);
    measurement.SetMeasurementPattern(3);
    measurement.SetOption2(7);

    // An unknown type returns null and leaves the first grid in place.
    EXPECT_EQ(work.CreateGrid(4), nullptr);
    EXPECT_EQ(work.GetGrid(), first) << "an unknown type changes nothing";
    // A valid second call replaces the grid, so there is still one grid, and it resets the
    // parameters. Option2 returns to 128, while method 1 is kept because it belongs to the type.
    CBOGrid* second = work.CreateGrid(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(work.GetGridCount(), 1);
    EXPECT_EQ(work.GetGrid(), second);
    EXPECT_EQ(measurement.GetOption2(), 128) << "reset";
    EXPECT_EQ(measurement.GetMeasurementMethod(), 1) << "a method of the type stays";

    EXPECT_TRUE(work.RemoveGrid(second));
    // A grid that is already removed is not found again.
    EXPECT_FALSE(work.RemoveGrid(second));
    EXPECT_EQ(work.GetGrid(), nullptr);
    // With no grid left, there is no valid latest measurement time.
    EXPECT_FALSE(work.GetLatestMeasurementTime().isValid());
}

TEST_F(OmbrelWorkTest, AGridForgetsAWorkThatGoes)
{
    // The grid's link to its work follows the work's lifetime: destroying the work sets the link
    // to null.
    CBORectangularGrid grid;
    auto other = std::make_unique<CBOOmbrelWork>();
    grid.SetWork(other.get());
    EXPECT_EQ(grid.GetWork(), other.get());
    other.reset();
    EXPECT_EQ(grid.GetWork(), nullptr);
    grid.SetWork(nullptr);
    EXPECT_EQ(grid.GetWork(), nullptr);
}

TEST_F(OmbrelWorkTest, TheTypeTextIsTheFlatnessJobsName)
{
    CBOOmbrelWork work;
    EXPECT_EQ(work.GetTypeText(), GetTranslatedString(FlatnessTextId::WorkType));
    // The argument does not change the text: 3 gives the same text as the default call.
    EXPECT_EQ(work.GetTypeText(3), work.GetTypeText());
    EXPECT_FALSE(work.GetTypeText().isEmpty());
}

TEST_F(OmbrelWorkTest, AssignmentCopiesParametersAndGridsButNotTheHeader)
{
    CBOOmbrelWork source;
    // A column and a row inserted into the new grid give the 2 points counted below.
    auto* grid = static_cast<CBORectangularGrid*>(source.CreateGrid(1));
    grid->InsertNewColumn(0);
    grid->InsertNewRow(0);
    source.GetParameters().GetMeasurementParameters().SetOption2(9);
    source.GetFileHeader().SetName(QStringLiteral("Plate"));
    CBOOmbrelWork work;
    // The grid is duplicated and relinked to the target, and the parameter values and grid type
    // are carried over. The header name set on the source stays null on the target.
    work = source;
    ASSERT_NE(work.GetGrid(), nullptr);
    EXPECT_NE(work.GetGrid(), source.GetGrid());
    EXPECT_EQ(work.GetGrid()->GetWork(), &work);
    EXPECT_EQ(work.GetGrid()->GetPointCount(), 2);
    EXPECT_EQ(work.GetParameters().GetMeasurementParameters().GetOption2(), 9);
    EXPECT_EQ(work.GetParameters().GetMeasurementParameters().GetGridType(), 1);
    EXPECT_TRUE(work.GetFileHeader().GetHeader().name.isNull());
}
