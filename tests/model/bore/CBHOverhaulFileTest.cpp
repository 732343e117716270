/*
 * Checks how a bore job is written to and read from a file: the byte layout of a fresh job's
 * header and first frames, which time and user the header takes, how header write and read
 * failures are reported, how a load replaces the job's laser setups, and what a template keeps.
 * Most tests save a job through the fixture, then either read raw bytes with the two endian
 * helpers below or load the file into a second job. Measure builds the small measured job that
 * several tests share.
 */
#include "CBHOverhaul.h"
#include "CBHSpliceTable.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "HeaderFixtures.h"
#include "HexBytes.h"
#include "MessageIds.h"
#include "OverhaulFixtures.h"

#include <QBuffer>
#include <QPointer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace
{
using BoreOverhaulFileTest = BoreJobTest;

// Reads the big-endian 32-bit word at byte offset at; frame sizes and class ids are stored this
// way.
quint32 Be32At(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Reads a little-endian 32-bit word; the header's time field at offset 6 is read this way, unlike
// the frames behind it.
quint32 Le32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// A device that takes no byte.
class RefusingDevice : public QIODevice
{
public:
    // Opened write-only, so a write reaches writeData instead of failing on a closed device, and
    // writeData then refuses it with -1.
    RefusingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// A job of one bore measured by two fixed setups.
void Measure(CBHOverhaul& job, const QDateTime& first, const QDateTime& second)
{
    // Adds the element at position 100.0, two setups of type 1 and one manual measurement for each
    // on that element's plane, stamped first and second; the header time test passes the later
    // instant as second.
    CBHElement* bore = job.GetStructure().AddElement(2, 100.0, QString());
    ASSERT_NE(bore, nullptr) << NewestErrorEntry();
    CBHLaserSetup* a = job.AddLaserSetup(1);
    CBHLaserSetup* b = job.AddLaserSetup(1);
    ASSERT_NE(AddManual(*PlaneOf(job, bore), a, 0.1, 0.2, first), nullptr);
    ASSERT_NE(AddManual(*PlaneOf(job, bore), b, 0.3, 0.4, second), nullptr);
}
} // namespace

TEST_F(BoreOverhaulFileTest, AFreshJobWritesAnEmptyHeaderAndItsFramesBehindIt)
{
    // Without a user in the settings the header keeps its null user.
    settings.Model().SetUserName(QString());
    CBHOverhaul job;
    const QByteArray bytes = Saved(job);
    const QByteArray header =
        JobHeader(0, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
    // A fresh job's header is 26 bytes, so the job frame starts at offset 26.
    ASSERT_EQ(header.size(), 26);
    EXPECT_EQ(Hex(bytes.left(26)), Hex(header));
    // The size word counts the whole rest of the file, its own four bytes included: for a file of
    // n bytes it holds n - 26.
    EXPECT_EQ(Be32At(bytes, 26), quint32(bytes.size() - 26)) << "the job frame's size";
    // The job's class id follows its size word at offset 30, and the measurement work's class id
    // lies at 42 inside that frame.
    EXPECT_EQ(Be32At(bytes, 30), quint32(ClassId::CBHOverhaul));
    EXPECT_EQ(Be32At(bytes, 42), quint32(ClassId::CBMeasurementWork));
}

TEST_F(BoreOverhaulFileTest, TheHeaderTakesTheLastMeasurementTimeAndTheSettingsUser)
{
    // Two hours east of UTC: the time field is the instant less 7200 s.
    TimeZoneGuard east("UTC-2");
    // Each case sets a settings user and a header user before saving; a null or an empty settings
    // user leaves the header's own user in place.
    struct Case
    {
        const char* name;
        QString settingsUser;
        QString headerUser;
        const char* expectedUser;
    } cases[] = {
        {"the settings user wins", QStringLiteral("Ada"), QStringLiteral("Old"), "Ada"},
        {"an empty settings user keeps the header's", QString(), QStringLiteral("Old"), "Old"},
        {"an empty one too", QLatin1String(""), QStringLiteral("Old"), "Old"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.Model().SetUserName(c.settingsUser);
        CBHOverhaul job;
        // With two measurement instants, the header takes the later one, At(9, 12).
        Measure(job, At(6, 10), At(9, 12));
        job.GetFileHeader().SetUser(c.headerUser);
        const QByteArray bytes = Saved(job);
        // The header stores local time as seconds, so with the zone two hours east it holds the
        // instant's epoch seconds less 7200.
        const quint32 expectedTime = quint32(At(9, 12).toSecsSinceEpoch() - 7200);
        EXPECT_EQ(Le32At(bytes, 6), expectedTime);
        // The user is written as a count byte at offset 11 followed by its bytes from offset 12,
        // so "Ada" puts 3 there and its three letters at 12 to 14.
        const QByteArray user(c.expectedUser);
        EXPECT_EQ(quint8(bytes[11]), user.size()) << "after the null name";
        EXPECT_EQ(bytes.mid(12, user.size()), user);

        // Loading turns the stored local seconds back into the same instant and restores the
        // chosen user.
        CBHOverhaul read;
        ASSERT_TRUE(read.Load(Path("saved.hln"))) << NewestErrorEntry();
        EXPECT_EQ(read.GetFileHeader().GetHeader().time, At(9, 12));
        EXPECT_EQ(read.GetFileHeader().GetHeader().user, QString::fromLatin1(c.expectedUser));
    }
}

TEST_F(BoreOverhaulFileTest, AHeaderThatCannotBeWrittenFailsTheSave)
{
    CBHOverhaul job;
    RefusingDevice device;
    // CheckHeader writes the header to the device; the refused write makes it return false, set
    // ArchiveWriteFailed as the last error and log a FileIo entry naming CheckHeader.
    EXPECT_FALSE(job.CheckHeader(&device, false));
    EXPECT_EQ(job.GetLastError(false), MessageId::ArchiveWriteFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CheckHeader"));

    // A QBuffer that was never opened fails the same check.
    QBuffer closed;
    EXPECT_FALSE(job.CheckHeader(&closed, false)) << "a device not open for writing";
}

TEST_F(BoreOverhaulFileTest, AHeaderThatDoesNotReadFailsTheLoad)
{
    CBHOverhaul job;
    QByteArray bytes = Saved(job);
    // Changing the first header byte makes the header unreadable, so Load fails with
    // ArchiveReadFailed, logged under CheckHeader.
    bytes[0] = 0x71;
    WriteFile(Path("bad.hln"), bytes);
    CBHOverhaul read;
    EXPECT_FALSE(read.Load(Path("bad.hln")));
    EXPECT_EQ(read.GetLastError(false), MessageId::ArchiveReadFailed);
    EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), QStringLiteral("CheckHeader"));
}

TEST_F(BoreOverhaulFileTest, AReadReplacesTheSetupsAndDeletesThoseItDrops)
{
    CBHOverhaul stored;
    Measure(stored, At(6), At(7));
    // The first stored setup's id, used to show that the load brings in the stored setups rather
    // than keeping the job's own.
    const int firstId = stored.GetLaserSetup(0)->GetId();
    ASSERT_TRUE(stored.Save(Path("two.hln")));

    CBHOverhaul job;
    // Guarded pointers show which setups the load deletes: old stays in the list, taken is removed
    // from it before the load.
    QPointer<CBHLaserSetup> old = job.AddLaserSetup(2);
    QPointer<CBHLaserSetup> taken = job.AddLaserSetup(1);
    ASSERT_TRUE(job.RemoveLaserSetupAt(1));
    ASSERT_TRUE(job.Load(Path("two.hln"))) << NewestErrorEntry();
    EXPECT_TRUE(old.isNull()) << "a listed setup is deleted by the read";
    EXPECT_FALSE(taken.isNull()) << "one taken out before stays the caller's";
    // After the load the job holds exactly the two stored setups in stored order and counts as
    // unmodified.
    ASSERT_EQ(job.GetLaserSetupCount(), 2);
    EXPECT_EQ(job.GetLaserSetup(0)->GetId(), firstId);
    EXPECT_EQ(job.GetLaserSetup(0)->GetName(), stored.GetLaserSetup(0)->GetName());
    EXPECT_FALSE(job.IsModified());

    // Loaded once more, the job holds the same and nothing twice.
    QPointer<CBHLaserSetup> loaded = job.GetLaserSetup(1);
    // A second load of the same file deletes the setups of the first and adds no duplicate setup,
    // measurement or plane.
    ASSERT_TRUE(job.Load(Path("two.hln"))) << NewestErrorEntry();
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(job.GetLaserSetupCount(), 2);
    EXPECT_EQ(job.GetStructure().GetPlane(0)->GetMeasurementCount(), 2);
    EXPECT_EQ(job.GetStructure().GetPlane(1), nullptr);
}

TEST_F(BoreOverhaulFileTest, AFileWithoutSetupsLeavesTheListEmpty)
{
    CBHOverhaul stored;
    ASSERT_TRUE(stored.Save(Path("empty.hln")));
    CBHOverhaul job;
    // The file holds no setups, so the setup added here is dropped and the list ends empty.
    job.AddLaserSetup(1);
    ASSERT_TRUE(job.Load(Path("empty.hln"))) << NewestErrorEntry();
    EXPECT_EQ(job.GetLaserSetupCount(), 0);
}

TEST_F(BoreOverhaulFileTest, SaveAsTemplateWritesOneSetupAndNoMeasurements)
{
    CBHOverhaul job;
    Measure(job, At(6), At(7));
    // The last setup is the one a template keeps; its laser position of -50.0 is checked after the
    // reload.
    CBHLaserSetup* last = job.GetLaserSetup(1);
    last->CreateLaser();
    last->GetLaser()->GetPosition().SetValue(-50.0);
    job.GetResultType().SetReferenceLine(1);
    job.GetSplice().GetSpliceTable().AddItem();
    // Marking the job unmodified lets the test show that SaveAsTemplate leaves the modified flag
    // alone.
    job.ClearModified(true);

    ASSERT_TRUE(job.SaveAsTemplate(Path("template.hlt"))) << NewestErrorEntry();
    // The job itself is as it was.
    EXPECT_FALSE(job.IsModified());
    EXPECT_EQ(job.GetLaserSetupCount(), 2);
    EXPECT_EQ(job.GetStructure().GetPlane(0)->GetMeasurementCount(), 2);
    EXPECT_EQ(job.GetSplice().GetSpliceTable().GetItemCount(), 1);
    EXPECT_EQ(job.GetResultType().GetReferenceLine(), 1);

    const QByteArray bytes = ReadFile(Path("template.hlt"));
    // A template's header time field holds 0, which loads as a null time.
    EXPECT_EQ(Le32At(bytes, 6), 0u) << "a template has no time";
    CBHOverhaul read;
    ASSERT_TRUE(read.Load(Path("template.hlt"))) << NewestErrorEntry();
    EXPECT_TRUE(read.GetFileHeader().GetHeader().time.isNull());
    // Only the last setup is kept: same id and type, translated name 10075, not measured, with its
    // laser and position, while the reference line goes back to 0 and there are no measurements or
    // splice items.
    ASSERT_EQ(read.GetLaserSetupCount(), 1);
    CBHLaserSetup* setup = read.GetLaserSetup(0);
    EXPECT_EQ(setup->GetId(), last->GetId());
    EXPECT_EQ(setup->GetName(), GetTranslatedString(10075));
    EXPECT_EQ(setup->GetType(), 1);
    EXPECT_FALSE(setup->IsMeasured());
    ASSERT_NE(setup->GetLaser(), nullptr);
    EXPECT_EQ(setup->GetLaser()->GetPosition().GetValue(), -50.0);
    EXPECT_EQ(read.GetResultType().GetReferenceLine(), 0);
    EXPECT_EQ(read.GetStructure().GetPlane(0)->GetMeasurementCount(), 0);
    EXPECT_EQ(read.GetSplice().GetSpliceTable().GetItemCount(), 0);
}

TEST_F(BoreOverhaulFileTest, ATemplateOfAJobWithoutSetupsGetsANewOne)
{
    CBHOverhaul job;
    ASSERT_TRUE(job.SaveAsTemplate(Path("template.hlt"))) << NewestErrorEntry();
    // The job itself stays without setups; only the written template gets one.
    EXPECT_EQ(job.GetLaserSetupCount(), 0);
    CBHOverhaul read;
    ASSERT_TRUE(read.Load(Path("template.hlt"))) << NewestErrorEntry();
    ASSERT_EQ(read.GetLaserSetupCount(), 1);
    EXPECT_EQ(read.GetLaserSetup(0)->GetType(), 1);
    // The new setup is named by text 10894 with "%1" replaced by 1.
    EXPECT_EQ(read.GetLaserSetup(0)->GetName(),
              QString(GetTranslatedString(10894)).replace(QLatin1String("%1"), QLatin1String("1")));
}

TEST_F(BoreOverhaulFileTest, ATemplateThatCannotBeSavedFailsWithTheReason)
{
    CBHOverhaul job;
    // The folder "missing" does not exist, so the file cannot be opened and the last error is
    // ObjectSaveOpenFailed.
    EXPECT_FALSE(job.SaveAsTemplate(dir.filePath(QStringLiteral("missing/template.hlt"))));
    EXPECT_EQ(job.GetLastError(false), MessageId::ObjectSaveOpenFailed);
}
