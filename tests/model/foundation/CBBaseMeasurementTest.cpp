/*
 * Checks the measurement base class through TestMeasurement, which reports its own class id and a
 * quality the test can set. The tests cover the static id counter, the defaults of a new
 * measurement, setters that signal only on a real change, history links and selection, tracking of
 * the coupling object, quality texts, and the archive frame. Written bytes are compared as hex
 * against frames built by hand with HexBytes, Frame, BaseFrame and LinkFrame. Hand-built frames,
 * including short and corrupt ones, are read back through Reader, and failures must leave read
 * errors logged with the translator. TimeZoneGuard fixes the local zone, which shows that the time
 * is stored as the UTC day number and milliseconds.
 */
#include "ArchiveBuffers.h"
#include "CBBaseMeasurement.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "HistoryFixtures.h"
#include "MessageIds.h"
#include "PinnedClock.h"
#include "TestObjects.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace
{
// This id differs from 302000, the base frame id that the archive tests expect every kind to
// write.
constexpr int KIND_CLASS_ID = 399100;
// This is the Julian day number of the date NoonOfJulyFirst uses, as it is stored in the frame.
constexpr quint32 JULY_FIRST_2020 = 2459032;
// The milliseconds from midnight to noon: 12 * 3600000 = 43200000.
constexpr quint32 NOON = 12 * 3600000;

// The smallest kind: its own class id, and a quality the test chooses.
class TestMeasurement : public CBBaseMeasurement
{
public:
    using CBBaseMeasurement::CBBaseMeasurement;

    int GetClassId() override { return KIND_CLASS_ID; }
    bool Check() override { return true; }
    // Returns whatever class the test chose, so the base quality mapping can be checked class by
    // class.
    int GetQualityClass(int) override { return qualityClass; }
    double GetQuality(int criterion) override
    {
        // A quality set by the test overrides the base value; otherwise the base derives it from
        // qualityClass.
        return quality ? *quality : CBBaseMeasurement::GetQuality(criterion);
    }

    int qualityClass = 0;
    std::optional<double> quality;
};

// A fixed UTC instant, so that time checks depend neither on the clock nor on the zone.
QDateTime NoonOfJulyFirst()
{
    return QDateTime(QDate(2020, 7, 1), QTime(12, 0), Qt::UTC);
}

// A history link frame with the given ids.
QByteArray LinkFrame(std::initializer_list<qint32> ids)
{
    // The frame holds the count and then each id, each as a 4-byte big-endian word. Frame wraps it
    // in a 12-byte head, so the empty link frame is 16 bytes long.
    HexBytes fields;
    fields.be32(quint32(ids.size()));
    for (const qint32 id : ids)
        fields.be32(quint32(id));
    return Frame(ClassId::CBHistoryLink, fields);
}

// A measurement base frame; the operator name is null for nullptr.
QByteArray BaseFrame(qint32 id, quint32 julianDay, quint32 msecs, qint32 mode,
                     qint32 referenceType, const char16_t* operatorName, quint8 selected,
                     const QByteArray& link)
{
    // The field order is the one the class writes: id, day, milliseconds, mode, reference type,
    // operator name, selected byte, then the nested link frame.
    HexBytes fields;
    fields.be32(quint32(id)).be32(julianDay).be32(msecs).be32(quint32(mode));
    fields.be32(quint32(referenceType));
    // An empty name is written as a zero length. A null name is written as the length 0xFFFFFFFF.
    if (operatorName)
        fields.qstr(operatorName);
    else
        fields.be32(0xFFFFFFFF);
    fields.u8(selected).raw(link);
    return Frame(ClassId::CBBaseMeasurement, fields);
}

QByteArray MeasurementBytes(CBBaseMeasurement& measurement)
{
    // Serializes into a fresh archive and fails the test if Serialize returns false.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(measurement.Serialize(ar)); });
}

TEST(CBBaseMeasurement, IdsComeFromTheCounterInConstructionOrder)
{
    // The counter is static and shared across tests, so each test reads its current value rather
    // than assuming one.
    const int next = CBBaseMeasurement::GetNextMeasurementId();
    TestMeasurement first;
    TestMeasurement second;
    EXPECT_EQ(first.GetMeasurementId(), next);
    EXPECT_EQ(second.GetMeasurementId(), next + 1);
    EXPECT_EQ(CBBaseMeasurement::GetNextMeasurementId(), next + 2);

    // The copy constructor takes the source's id and leaves the counter alone. Constructing from
    // nullptr gives id -1, and assignment copies the id.
    TestMeasurement copy(&first);
    EXPECT_EQ(copy.GetMeasurementId(), next);
    TestMeasurement fromNothing(nullptr, nullptr, nullptr);
    EXPECT_EQ(fromNothing.GetMeasurementId(), -1);
    second = first;
    EXPECT_EQ(second.GetMeasurementId(), next);
    EXPECT_EQ(CBBaseMeasurement::GetNextMeasurementId(), next + 2) << "copies take no new id";

    // After SetNextMeasurementId, the next construction takes that value and moves the counter one
    // further.
    CBBaseMeasurement::SetNextMeasurementId(next + 100);
    TestMeasurement later;
    EXPECT_EQ(later.GetMeasurementId(), next + 100);
    EXPECT_EQ(CBBaseMeasurement::GetNextMeasurementId(), next + 101);
}

TEST(CBBaseMeasurement, LoadingReplacesTheIdAndLeavesTheCounter)
{
    TestMeasurement measurement;
    const int next = CBBaseMeasurement::GetNextMeasurementId();
    const int stored = next + 4711;
    Reader r(BaseFrame(stored, JULY_FIRST_2020, NOON, 0, 0, u"", 0, LinkFrame({})));
    // Loading replaces the id with the stored value (next + 4711) but leaves the counter
    // unchanged.
    EXPECT_TRUE(measurement.Serialize(r.ar));
    EXPECT_EQ(measurement.GetMeasurementId(), stored);
    EXPECT_EQ(CBBaseMeasurement::GetNextMeasurementId(), next);
}

TEST(CBBaseMeasurement, ANewMeasurement)
{
    // PinnedClock fixes "now", so the time of a new measurement can be compared exactly.
    const PinnedClock clock;
    TestMeasurement measurement;
    // The qualified call reaches the base's id, because the override returns KIND_CLASS_ID.
    EXPECT_EQ(measurement.CBBaseMeasurement::GetClassId(), 302000);
    EXPECT_EQ(measurement.GetMeasurementType(), 0);
    EXPECT_EQ(measurement.GetMeasurementMode(), 0);
    EXPECT_EQ(measurement.GetReferenceType(), 0);
    EXPECT_EQ(measurement.GetTime(), clock.Now());
    EXPECT_TRUE(measurement.GetOperatorName().isEmpty());
    // The name is empty but not null, and the two are written differently: a zero length against
    // 0xFFFFFFFF.
    EXPECT_FALSE(measurement.GetOperatorName().isNull());
    EXPECT_FALSE(measurement.IsSelected());
    EXPECT_FALSE(measurement.HasHistoryLinks());
    EXPECT_EQ(measurement.GetCoupling(), nullptr);
    EXPECT_EQ(measurement.GetState(), 0);
    EXPECT_FALSE(measurement.IsSensorMeasurement());
    EXPECT_FALSE(measurement.IsEllipseMeasurement());
    EXPECT_EQ(measurement.GetStateFlags(1), 0);
    EXPECT_FALSE(measurement.IsModified());
}

TEST(CBBaseMeasurement, TheBaseHasNoResults)
{
    TestMeasurement measurement;
    // The arrays start at 7 so the test can prove that GetResults zeroes them even though it
    // returns false.
    double orientation0[2] = {7.0, 7.0};
    double orientation1[2] = {7.0, 7.0};
    EXPECT_FALSE(measurement.GetResults(orientation0, orientation1));
    EXPECT_EQ(orientation0[0], 0.0);
    EXPECT_EQ(orientation0[1], 0.0);
    EXPECT_EQ(orientation1[0], 0.0);
    EXPECT_EQ(orientation1[1], 0.0);
    for (const int orientation : {0, 1})
    {
        double value = 7.0;
        // The base reports angularity and offset as successful with the value 0, for both
        // orientations.
        EXPECT_TRUE(measurement.GetAngularity(value, orientation));
        EXPECT_EQ(value, 0.0);
        value = 7.0;
        EXPECT_TRUE(measurement.GetOffset(value, orientation));
        EXPECT_EQ(value, 0.0);
    }
}

TEST(CBBaseMeasurement, SettersSignalOnlyARealChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CBBaseMeasurement&)> set;
        std::function<bool(CBBaseMeasurement&)> took;
    };
    const QDateTime then = NoonOfJulyFirst();
    const Case cases[] = {
        {"mode", [](CBBaseMeasurement& m) { m.SetMeasurementMode(5); },
         [](CBBaseMeasurement& m) { return m.GetMeasurementMode() == 5; }},
        {"reference type", [](CBBaseMeasurement& m) { m.SetReferenceType(4); },
         [](CBBaseMeasurement& m) { return m.GetReferenceType() == 4; }},
        {"selected", [](CBBaseMeasurement& m) { m.SetSelected(true); },
         [](CBBaseMeasurement& m) { return m.IsSelected(); }},
        {"time", [&](CBBaseMeasurement& m) { EXPECT_TRUE(m.SetTime(then)); },
         [&](CBBaseMeasurement& m) { return m.GetTime() == then; }},
        {"history link", [](CBBaseMeasurement& m) { m.AddHistoryLink(3); },
         [](CBBaseMeasurement& m) { return m.HasHistoryLink(3); }},
    };
    // For each setter, the first call changes the value, emits once and marks the measurement
    // modified. Repeating the same value emits nothing more.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestMeasurement measurement;
        QSignalSpy modified(&measurement, &CBObject::signalModified);
        c.set(measurement);
        EXPECT_TRUE(c.took(measurement));
        EXPECT_EQ(modified.count(), 1);
        EXPECT_TRUE(measurement.IsModified());
        c.set(measurement);
        EXPECT_EQ(modified.count(), 1) << "the same value again";
    }
}

TEST(CBBaseMeasurement, SetTimeAnswersTrueAndTheOperatorNameIsNoChange)
{
    TestMeasurement measurement;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    const QDateTime same = measurement.GetTime();
    // SetTime reports true even when nothing changes. The same instant given in UTC compares equal
    // and is no change.
    EXPECT_TRUE(measurement.SetTime(same));
    // The same instant in another zone is the same time.
    EXPECT_TRUE(measurement.SetTime(same.toUTC()));
    // Setting the operator name emits no signalModified.
    measurement.SetOperatorName(QStringLiteral("Ann"));
    EXPECT_EQ(measurement.GetOperatorName(), QStringLiteral("Ann"));
    EXPECT_EQ(modified.count(), 0);

    measurement.SetTime(NoonOfJulyFirst());
    const PinnedClock clock;
    measurement.SetTimeToNow();
    EXPECT_EQ(measurement.GetTime(), clock.Now());
    // Two signals: one from the SetTime to noon, one from SetTimeToNow.
    EXPECT_EQ(modified.count(), 2);
}

TEST(CBBaseMeasurement, ResetReturnsToModeZeroOnly)
{
    TestMeasurement measurement;
    measurement.SetMeasurementMode(3);
    measurement.SetSelected(true);
    measurement.AddHistoryLink(2);
    measurement.SetTime(NoonOfJulyFirst());
    const int id = measurement.GetMeasurementId();
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    // Reset sets only the mode back to 0. The id, time, links and selection stay, and it emits
    // only if the mode actually changed.
    measurement.Reset();
    EXPECT_EQ(measurement.GetMeasurementMode(), 0);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(measurement.GetMeasurementId(), id);
    EXPECT_EQ(measurement.GetTime(), NoonOfJulyFirst());
    EXPECT_TRUE(measurement.HasHistoryLink(2));
    EXPECT_TRUE(measurement.IsSelected());
    measurement.Reset();
    EXPECT_EQ(modified.count(), 1) << "mode 0 already";
}

TEST(CBBaseMeasurement, HistoryLinks)
{
    TestMeasurement measurement;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    measurement.RemoveHistoryLink(4);
    EXPECT_EQ(modified.count(), 0) << "nothing to remove";

    measurement.AddHistoryLink(-2);
    EXPECT_TRUE(measurement.HasHistoryLink(-2));
    // -2 is stored and found by HasHistoryLink, yet HasHistoryLinks does not count it.
    EXPECT_FALSE(measurement.HasHistoryLinks()) << "only the mark of the fixed label";
    measurement.AddHistoryLink(0);
    EXPECT_TRUE(measurement.HasHistoryLinks());
    EXPECT_EQ(modified.count(), 2);
    EXPECT_EQ(measurement.GetHistoryLink().GetIds(), QList<int>({-2, 0})) << "in the order added";

    // UpdateHistoryLink adds the id while selected and removes it otherwise. Removing an id that
    // is absent emits nothing, so the count stays at 2.
    measurement.UpdateHistoryLink(5); // not selected: removes, and 5 is not there
    EXPECT_FALSE(measurement.HasHistoryLink(5));
    EXPECT_EQ(modified.count(), 2);
    measurement.SetSelected(true);
    measurement.UpdateHistoryLink(5);
    EXPECT_TRUE(measurement.HasHistoryLink(5));
    measurement.SetSelected(false);
    measurement.UpdateHistoryLink(5);
    EXPECT_FALSE(measurement.HasHistoryLink(5));
    // Four more signals: select (3), add 5 (4), deselect (5), remove 5 (6).
    EXPECT_EQ(modified.count(), 6);

    // SelectByHistoryLink selects when the id is linked (7) and deselects when it is not, as with
    // 9 (8). Removing 0 gives 9, and leaves only -2, which HasHistoryLinks ignores.
    measurement.SelectByHistoryLink(0);
    EXPECT_TRUE(measurement.IsSelected());
    measurement.SelectByHistoryLink(9);
    EXPECT_FALSE(measurement.IsSelected());
    measurement.RemoveHistoryLink(0);
    EXPECT_FALSE(measurement.HasHistoryLinks());
    EXPECT_EQ(modified.count(), 9);
}

TEST(CBBaseMeasurement, AssignmentCopiesAllButTheOperatorNameAndAlwaysSignals)
{
    QObject coupling;
    TestMeasurement source;
    source.SetMeasurementMode(2);
    source.SetReferenceType(1);
    source.SetSelected(true);
    source.SetTime(NoonOfJulyFirst());
    source.AddHistoryLink(7);
    source.SetOperatorName(QStringLiteral("Ann"));
    source.SetCoupling(&coupling);

    TestMeasurement target;
    target.SetOperatorName(QStringLiteral("Bob"));
    QSignalSpy modified(&target, &CBObject::signalModified);
    // Assignment copies the id, mode, reference type, selection, time, links and coupling, but
    // keeps the target's own operator name.
    target = source;
    EXPECT_EQ(target.GetMeasurementId(), source.GetMeasurementId());
    EXPECT_EQ(target.GetMeasurementMode(), 2);
    EXPECT_EQ(target.GetReferenceType(), 1);
    EXPECT_TRUE(target.IsSelected());
    EXPECT_EQ(target.GetTime(), NoonOfJulyFirst());
    EXPECT_TRUE(target.HasHistoryLink(7));
    EXPECT_EQ(target.GetCoupling(), &coupling);
    EXPECT_EQ(target.GetOperatorName(), QStringLiteral("Bob"));
    // The change of coupling from null emits once, and the assignment itself emits once more.
    EXPECT_EQ(modified.count(), 2) << "the coupling and the assignment";

    target = source;
    EXPECT_EQ(modified.count(), 3) << "an assignment that changes nothing still signals";
}

TEST(CBBaseMeasurement, TheCopyConstructorSignalsOnlyForACoupling)
{
    TestMeasurement source;
    source.SetMeasurementMode(4);
    source.SetSelected(true);
    source.SetOperatorName(QStringLiteral("Ann"));
    {
        TestNode parent;
        // The copy constructor copies the mode and selection, sets the QObject parent, and leaves
        // the operator name empty.
        TestMeasurement copy(&source, &parent, "copy");
        EXPECT_EQ(copy.GetMeasurementMode(), 4);
        EXPECT_TRUE(copy.IsSelected());
        EXPECT_TRUE(copy.GetOperatorName().isEmpty()) << "the operator name is not copied";
        EXPECT_EQ(copy.parent(), &parent);
        EXPECT_FALSE(copy.IsModified());
        // Without a coupling, neither the copy nor its parent is marked modified.
        EXPECT_FALSE(parent.IsModified());
    }
    QObject coupling;
    source.SetCoupling(&coupling);
    TestNode parent;
    TestMeasurement copy(&source, &parent, "copy");
    EXPECT_EQ(copy.GetCoupling(), &coupling);
    // With a coupling, the copy is modified and so is its parent, so the flag reaches the parent
    // node.
    EXPECT_TRUE(copy.IsModified());
    EXPECT_TRUE(parent.IsModified());
}

TEST(CBBaseMeasurement, ACouplingIsForgottenWhenItIsDestroyed)
{
    TestMeasurement measurement;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    auto coupling = std::make_unique<QObject>();
    measurement.SetCoupling(coupling.get());
    EXPECT_EQ(measurement.GetCoupling(), coupling.get());
    EXPECT_EQ(modified.count(), 1);
    measurement.SetCoupling(coupling.get());
    EXPECT_EQ(modified.count(), 1) << "the same coupling";
    // Destroying the coupling sets it back to nullptr without a signal.
    coupling.reset();
    EXPECT_EQ(measurement.GetCoupling(), nullptr);
    EXPECT_EQ(modified.count(), 1) << "forgetting is no change";
}

TEST(CBBaseMeasurement, DestroyingTheOldCouplingLeavesTheNewOne)
{
    TestMeasurement measurement;
    auto first = std::make_unique<QObject>();
    QObject second;
    measurement.SetCoupling(first.get());
    measurement.SetCoupling(&second);
    // Only the current coupling is watched: destroying an earlier one, or one set and then cleared
    // with nullptr, leaves the current coupling in place.
    first.reset();
    EXPECT_EQ(measurement.GetCoupling(), &second);

    auto third = std::make_unique<QObject>();
    measurement.SetCoupling(third.get());
    measurement.SetCoupling(nullptr);
    EXPECT_EQ(measurement.GetCoupling(), nullptr);
    measurement.SetCoupling(&second);
    third.reset();
    EXPECT_EQ(measurement.GetCoupling(), &second);
}

TEST(CBBaseMeasurement, MovingToAnotherCouplingCutsTheOldCouplingsConnections)
{
    TestMeasurement measurement;
    QObject first;
    QObject second;
    int heardByFirst = 0;
    measurement.SetCoupling(&first);
    // The lambda is connected with first as its context, so cutting first's connections when the
    // coupling moves to second stops it from hearing the later change.
    QObject::connect(&measurement, &CBObject::signalModified, &first, [&] { ++heardByFirst; });
    measurement.SetSelected(true);
    EXPECT_EQ(heardByFirst, 1);
    measurement.SetCoupling(&second);
    measurement.SetSelected(false);
    EXPECT_EQ(heardByFirst, 1);
}

TEST(CBBaseMeasurement, QualityOfTheBase)
{
    struct Case
    {
        int qualityClass;
        double quality;
        const char* text;
    };
    // Base qualities by class: 0 gives 0.0, 1 gives 0.5, 2 gives 0.75, and 3 gives 0.0. The text
    // has two decimals.
    const Case cases[] = {{0, 0.0, "0.00"}, {1, 0.5, "0.50"}, {2, 0.75, "0.75"}, {3, 0.0, "0.00"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.qualityClass);
        TestMeasurement measurement;
        measurement.qualityClass = c.qualityClass;
        EXPECT_EQ(measurement.GetQuality(15), c.quality);
        EXPECT_EQ(measurement.GetQualityText(15), QLatin1String(c.text));
    }
    TestMeasurement measurement;
    EXPECT_EQ(measurement.CBBaseMeasurement::GetQualityClass(1), 0);
    measurement.quality = UNDEFINED_DOUBLE;
    // An undefined quality reads "---", and 0.126 rounds to "0.13".
    EXPECT_EQ(measurement.GetQualityText(1), QStringLiteral("---"));
    measurement.quality = 0.126;
    EXPECT_EQ(measurement.GetQualityText(1), QStringLiteral("0.13"));
}

TEST(CBBaseMeasurement, FrameBytesOfANewMeasurement)
{
    TimeZoneGuard zone("EST5");
    TestMeasurement measurement;
    // The time is set in local EST5 form, yet the expected bytes hold the UTC day and noon, so the
    // zone does not change what is written.
    measurement.SetTime(NoonOfJulyFirst().toLocalTime());
    const int id = measurement.GetMeasurementId();
    // 53 bytes: head, id, time, mode, reference type, empty operator name,
    // selected flag, empty link frame.
    const QByteArray expected = HexBytes()
                                    .be32(53).be32(302000).be32(1)
                                    .be32(quint32(id))
                                    .be32(JULY_FIRST_2020).be32(NOON)
                                    .be32(0)
                                    .be32(0)
                                    .be32(0)
                                    .u8(0)
                                    .be32(16).be32(346000).be32(1).be32(0);
    // 53 = 12 head + 4 id + 8 time + 4 mode + 4 reference type + 4 name length + 1 selected + 16
    // link frame.
    EXPECT_EQ(Hex(MeasurementBytes(measurement)), Hex(expected));
}

TEST(CBBaseMeasurement, EveryKindWritesTheBaseFrameId)
{
    TestMeasurement measurement;
    ASSERT_EQ(measurement.GetClassId(), KIND_CLASS_ID);
    const QByteArray written = MeasurementBytes(measurement);
    // Skipping the length word, bytes 4 to 7 carry the class id, which is 302000 even though
    // GetClassId answers KIND_CLASS_ID.
    EXPECT_EQ(Hex(written.mid(4, 4)), Hex(HexBytes().be32(302000)));
}

TEST(CBBaseMeasurement, FrameBytesWithValues)
{
    TimeZoneGuard zone("EST5");
    TestMeasurement measurement;
    measurement.SetTime(NoonOfJulyFirst());
    measurement.SetMeasurementMode(3);
    measurement.SetReferenceType(2);
    measurement.SetOperatorName(QStringLiteral("Ann"));
    measurement.SetSelected(true);
    measurement.AddHistoryLink(0);
    measurement.AddHistoryLink(-2);
    const QByteArray expected =
        BaseFrame(measurement.GetMeasurementId(), JULY_FIRST_2020, NOON + 0, 3, 2, u"Ann", 1,
                  LinkFrame({0, -2}));
    // The 6 bytes are the three UTF-16 characters of the name, and the 8 bytes are the two link
    // ids.
    EXPECT_EQ(expected.size(), 53 + 6 + 8);
    EXPECT_EQ(Hex(MeasurementBytes(measurement)), Hex(expected));

    // A null name must come out as the 0xFFFFFFFF length, not as an empty one.
    measurement.SetOperatorName(QString());
    EXPECT_EQ(Hex(MeasurementBytes(measurement)),
              Hex(BaseFrame(measurement.GetMeasurementId(), JULY_FIRST_2020, NOON, 3, 2, nullptr,
                            1, LinkFrame({0, -2}))));
}

TEST(CBBaseMeasurement, ReadsHandBuiltBytesWithoutSignals)
{
    TimeZoneGuard zone("EST5");
    const QByteArray bytes =
        BaseFrame(12, JULY_FIRST_2020, NOON + 1500, 4, 1, u"Ann", 1, LinkFrame({3, 3, -2}));
    Reader r(bytes);
    TestMeasurement measurement;
    QSignalSpy modified(&measurement, &CBObject::signalModified);
    EXPECT_TRUE(measurement.Serialize(r.ar));
    // AtEnd proves the read consumed the whole frame, link frame included.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(measurement.GetMeasurementId(), 12);
    EXPECT_EQ(measurement.GetTime(), NoonOfJulyFirst().addMSecs(1500));
    // The stored value is 1500 ms after noon UTC, which is 07:00:01.500 on the EST5 wall clock.
    EXPECT_EQ(measurement.GetTime().time(), QTime(7, 0, 1, 500)) << "local wall clock";
    EXPECT_EQ(measurement.GetMeasurementMode(), 4);
    EXPECT_EQ(measurement.GetReferenceType(), 1);
    EXPECT_EQ(measurement.GetOperatorName(), QStringLiteral("Ann"));
    EXPECT_TRUE(measurement.IsSelected());
    EXPECT_TRUE(measurement.HasHistoryLink(3));
    EXPECT_TRUE(measurement.HasHistoryLink(-2));
    // Id 3 was stored twice, and writing back gives the same bytes, so the duplicate was kept.
    EXPECT_EQ(Hex(MeasurementBytes(measurement)), Hex(bytes)) << "duplicate ids stay as stored";
}

TEST(CBBaseMeasurement, FieldsMissingFromAShortFrameReadAsTheArchiveDefaults)
{
    // This frame holds only the id, so every later field is read as the archive's default.
    Reader r(Frame(302000, HexBytes().be32(8)));
    TestMeasurement measurement;
    measurement.SetMeasurementMode(3);
    measurement.SetReferenceType(2);
    // The values set here differ from the defaults, so the read must overwrite them: the null name
    // comes back empty and non-null, and link 1 is gone.
    measurement.SetOperatorName(QString());
    measurement.SetSelected(true);
    measurement.AddHistoryLink(1);
    EXPECT_TRUE(measurement.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(measurement.GetMeasurementId(), 8);
    EXPECT_TRUE(measurement.GetTime().isNull());
    EXPECT_EQ(measurement.GetMeasurementMode(), 0);
    EXPECT_EQ(measurement.GetReferenceType(), 0);
    EXPECT_TRUE(measurement.GetOperatorName().isEmpty());
    EXPECT_FALSE(measurement.GetOperatorName().isNull());
    EXPECT_FALSE(measurement.IsSelected());
    EXPECT_FALSE(measurement.HasHistoryLink(1));
}

TEST(CBBaseMeasurement, ASelectedByteOtherThanOneReadsAsFalse)
{
    Reader r(BaseFrame(1, JULY_FIRST_2020, NOON, 0, 0, u"", 2, LinkFrame({})));
    TestMeasurement measurement;
    EXPECT_TRUE(measurement.Serialize(r.ar));
    // Only a selected byte of 1 reads as true, so 2 reads as false.
    EXPECT_FALSE(measurement.IsSelected());
}

TEST(CBBaseMeasurement, CorruptFramesAreReadErrors)
{
    ASSERT_TRUE(UseShippedEnglish());
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int messageId;
        const char* where;
    };
    const auto withLink = [](const QByteArray& link) {
        return BaseFrame(1, JULY_FIRST_2020, NOON, 0, 0, u"", 1, link);
    };
    // Cases in order: the count 0xFFFFFFFF reads as -1; a count of 3 with two ids present; a count
    // of INT_MAX; a link frame under another class id; the kind's id in place of 302000; a name
    // length of 1000 with no data behind it; and 86400000 = 24 * 3600000 milliseconds, one past
    // the last millisecond of a day.
    const Case cases[] = {
        {"negative link count", withLink(Frame(346000, HexBytes().be32(0xFFFFFFFF))),
         MessageId::ArchiveReadFailed, "CBHistoryLink::Serialize()"},
        {"more links than the frame holds",
         withLink(Frame(346000, HexBytes().be32(3).be32(1).be32(2))),
         MessageId::ArchiveReadFailed, "CBHistoryLink::Serialize()"},
        {"largest link count", withLink(Frame(346000, HexBytes().be32(INT_MAX))),
         MessageId::ArchiveReadFailed, "CBHistoryLink::Serialize()"},
        {"link frame of another class", withLink(Frame(345000, HexBytes().be32(0))),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
        {"frame of a kind's id", Frame(KIND_CLASS_ID, HexBytes().be32(1)),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()"},
        {"operator name longer than the frame",
         Frame(302000, HexBytes().be32(1).be32(0).be32(0).be32(0).be32(0).be32(1000)),
         MessageId::ArchiveReadFailed, "CBArchive::operator>>(QString&)"},
        {"milliseconds beyond the day",
         Frame(302000, HexBytes().be32(1).be32(JULY_FIRST_2020).be32(86400000)),
         MessageId::ArchiveReadFailed, "CBArchive::operator(QDateTime&)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        TestMeasurement measurement;
        EXPECT_FALSE(measurement.Serialize(r.ar));
        // The archive keeps the message id, and the translator entry records FileIo together with
        // the place where the read failed.
        EXPECT_EQ(r.ar.GetError(false), c.messageId);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetMessageId(), c.messageId);
        EXPECT_EQ(entry.GetWhere(), QLatin1String(c.where));
    }
}

TEST(CBBaseMeasurement, NothingHappensOnAnArchiveInError)
{
    TestMeasurement measurement;
    measurement.SetMeasurementMode(2);
    Reader r(BaseFrame(1, JULY_FIRST_2020, NOON, 0, 0, u"", 1, LinkFrame({})));
    r.ar.SetError(MessageId::ArchiveReadFailed);
    // With the archive already in error, Serialize fails at once: the mode stays 2 and the buffer
    // position stays at 0.
    EXPECT_FALSE(measurement.Serialize(r.ar));
    EXPECT_EQ(measurement.GetMeasurementMode(), 2);
    EXPECT_EQ(r.buffer.pos(), 0);

    const QByteArray written = Written(
        [&](CBArchive& ar) {
            ar.SetError(MessageId::ArchiveWriteFailed);
            EXPECT_FALSE(measurement.Serialize(ar));
        },
        false);
    // Writing into an archive already in error produces no bytes.
    EXPECT_TRUE(written.isEmpty());
}
}
