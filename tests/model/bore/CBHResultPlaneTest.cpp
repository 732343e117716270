/*
 * Checks CBHResultPlane on its own and inside a structure. The tests cover its defaults, how its
 * position comes from its element's position plus its inner distance, and how its support points
 * are added, counted, taken, removed and defaulted. They also cover reading and writing against
 * hand-built byte frames, moving the id counter and failing on broken frames. Further checks cover
 * copies, change signals, name and index lists, the values and texts derived from a centre result
 * in each unit system, and the diameter and inner-distance validators. The fixture sets a metric
 * settings scope for every test, and several tests switch the unit system through it.
 */
#include "CBHResultPlane.h"
#include "ArchiveBuffers.h"
#include "BoreTestModel.h"
#include "BoreTextsTest.h"
#include "CBHElement.h"
#include "CBHResultXy.h"
#include "CBHSupportPoint.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "CQVError.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PlaneFixtures.h"
#include "ResultXyFixtures.h"
#include "StructureTestSupport.h"
#include "Undefined.h"
#include "UnitSystemSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
// U marks an undefined value; undefined expectations are compared exactly.
constexpr double U = UNDEFINED_DOUBLE;

class CBHResultPlaneTest : public BoreTextsTest
{
protected:
    // The settings scope is made after the base set-up and released before the base tear-down, in
    // reverse order.
    void SetUp() override
    {
        BoreTextsTest::SetUp();
        settings = std::make_unique<BoreSettingsScope>(CQVUnit::UnitMetric);
    }
    void TearDown() override
    {
        settings.reset();
        BoreTextsTest::TearDown();
    }

    // Held by pointer so a test can drop it early and install its own settings model.
    std::unique_ptr<BoreSettingsScope> settings;
};

// A bore model that allows six support points to a plane.
class SixPointsModel : public CBoreTestModel
{
public:
    // Answers only the support-point limit with 6 and passes every other key to the base model.
    SixPointsModel() : CBoreTestModel(CQVUnit::UnitMetric) {}
    bool QueryInt(int key, int& value) override
    {
        if (key != BoreMaxSupportPoints)
            return CBoreTestModel::QueryInt(key, value);
        value = 6;
        return true;
    }
};

// Writes the whole plane into a fresh archive. A failing Serialize is a non-fatal failure, and the
// bytes are still returned.
QByteArray Bytes(CBHResultPlane& plane)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(plane.Serialize(ar)); });
}

// Walks all support-point children, so it also sees points that were taken out of the list but are
// still owned by the plane.
QList<double> Angles(const CBHResultPlane& plane)
{
    QList<double> angles;
    for (const CBHSupportPoint* point : plane.findChildren<CBHSupportPoint*>())
        angles.append(point->GetAngleValue());
    return angles;
}

// The support points in list order, as the plane writes them.
QList<double> ListedAngles(CBHResultPlane& plane)
{
    // Only the list is written and read into a fresh plane, so Angles on that plane sees just the
    // listed points, in their stored order.
    const QByteArray bytes = Written([&](CBArchive& ar) { plane.SerializeSupportPoints(ar); });
    Reader reader(bytes);
    CBHResultPlane read;
    read.SerializeSupportPoints(reader.ar);
    return Angles(read);
}

void ExpectNewestError(int code, const QString& where, const QString& text)
{
    // Entry 0 is taken as the newest error, so the check must follow the call that raised it with
    // no other error in between.
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetErrorCode(), code);
    EXPECT_EQ(entry.GetMessageId(), MessageId::Bore);
    EXPECT_EQ(entry.GetClassName(), QStringLiteral("CBHResultPlane"));
    EXPECT_EQ(entry.GetWhere(), where);
    EXPECT_EQ(entry.GetText(), text);
}
} // namespace

TEST_F(CBHResultPlaneTest, ANewPlane)
{
    const CBHResultPlane before;
    CBHResultPlane plane;
    // A new plane's id is one more than the previous plane's, the correction method and type both
    // start at 1, and the plane is not included. Its frame holds only its id beyond the defaults.
    EXPECT_EQ(plane.GetClassId(), 800019);
    EXPECT_STREQ(plane.metaObject()->superClass()->className(), "CBObject");
    EXPECT_EQ(plane.GetId(), before.GetId() + 1);
    EXPECT_EQ(plane.GetCorrectionMethod(), 1);
    EXPECT_EQ(plane.GetType(), 1);
    EXPECT_FALSE(plane.IsIncluded());
    EXPECT_FALSE(plane.GetInnerDistance().IsDefined());
    EXPECT_EQ(plane.GetInnerDistance().GetValueType(), CBBaseValue::TypeLength);
    EXPECT_EQ(plane.GetDiameter().GetValue(), 100.0);
    EXPECT_EQ(plane.GetDiameter().GetValueType(), CBBaseValue::TypeLength);
    EXPECT_EQ(plane.GetElementId(), -1);
    EXPECT_EQ(plane.GetLowerGroupId(), -1);
    EXPECT_EQ(plane.GetUpperGroupId(), -1);
    EXPECT_EQ(plane.GetPosition(), U);
    EXPECT_TRUE(plane.GetDisplayName().isNull());
    EXPECT_FALSE(plane.IsModified());
    EXPECT_EQ(Hex(Bytes(plane)), Hex(ResultPlaneFrame({.id = plane.GetId()})));

    // Without an element, the position is the inner distance itself.
    CBHResultPlane placed(250.0);
    EXPECT_EQ(placed.GetInnerDistance().GetValue(), 250.0);
    EXPECT_EQ(placed.GetPosition(), 250.0) << "without element the inner distance";
}

// The position is the element's position plus the inner distance, for example 100 + 50 = 150, and
// it is undefined when either part is undefined.
TEST_F(CBHResultPlaneTest, ThePositionGoesThroughTheElement)
{
    const struct
    {
        const char* name;
        double element, inner, position;
    } cases[] = {
        {"both defined", 100.0, 50.0, 150.0},
        {"an element without position", U, 50.0, U},
        {"no inner distance", 100.0, U, U},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHElement element(c.element);
        CBHResultPlane plane(c.inner);
        plane.SetElement(&element);
        EXPECT_EQ(plane.GetPosition(), c.position);
    }

    // SetPosition sets the inner distance to the position less the element's position: 180 - 100 =
    // 80, and 40 - 100 = -60. With no position, or an element without one, the inner distance
    // becomes undefined.
    const struct
    {
        const char* name;
        double element, position, inner;
    } moves[] = {
        {"to a position", 100.0, 180.0, 80.0},
        {"before the element", 100.0, 40.0, -60.0},
        {"to no position", 100.0, U, U},
        {"on an element without position", U, 180.0, U},
    };
    for (const auto& c : moves)
    {
        SCOPED_TRACE(c.name);
        CBHElement element(c.element);
        CBHResultPlane plane(30.0);
        plane.SetElement(&element);
        plane.SetPosition(c.position);
        EXPECT_EQ(plane.GetInnerDistance().GetValue(), c.inner);
    }
    // Without an element, SetPosition leaves the inner distance untouched.
    CBHResultPlane alone(30.0);
    alone.SetPosition(180.0);
    EXPECT_EQ(alone.GetInnerDistance().GetValue(), 30.0) << "without element nothing moves";
}

TEST_F(CBHResultPlaneTest, TheElementLink)
{
    auto element = std::make_unique<CBHElement>(100.0);
    CBHResultPlane plane(20.0);
    // Linking an element is one modification. A free element belongs to no structure and no
    // overhaul, so the plane finds neither.
    QSignalSpy changes(&plane, &CBObject::signalModified);
    plane.SetElement(element.get());
    EXPECT_EQ(plane.GetElement(), element.get());
    EXPECT_EQ(plane.GetElementId(), element->GetId());
    EXPECT_EQ(plane.GetStructure(), nullptr);
    EXPECT_EQ(plane.GetOverhaul(), nullptr);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(Hex(Bytes(plane)), Hex(ResultPlaneFrame({.innerDistance = MmFrame(20.0),
                                                       .id = plane.GetId(),
                                                       .elementId = element->GetId()})))
        << "the element is stored by its id";

    CBHResultPlane assigned;
    // Assign keeps the element link; a copy built from a pointer is not attached.
    assigned.Assign(plane);
    EXPECT_EQ(assigned.GetElement(), element.get());
    EXPECT_EQ(CBHResultPlane(&plane).GetElement(), nullptr) << "a copy is not attached";

    const int id = element->GetId();
    // Once the element is deleted, the link reads null but the stored id stays, and the position
    // falls back to the inner distance.
    element.reset();
    EXPECT_EQ(plane.GetElement(), nullptr);
    EXPECT_EQ(plane.GetElementId(), id);
    EXPECT_EQ(plane.GetPosition(), 20.0);

    // Unlinking clears the stored id to -1.
    plane.SetElement(nullptr);
    EXPECT_EQ(plane.GetElementId(), -1);
}

// Which of the four points count depends on the element: a non-circular one counts only 90 and
// 270, a circular one all four in ascending order, and a plane without an element none. Indexes
// outside the counted points give null, and removing at the count fails.
TEST_F(CBHResultPlaneTest, WhichSupportPointsCount)
{
    const struct
    {
        const char* name;
        bool element;
        bool circular;
        QList<double> counted;
    } cases[] = {
        {"the lower half", true, false, {90.0, 270.0}},
        {"an element of circular shape", true, true, {45.0, 90.0, 270.0, 300.0}},
        {"no element", false, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHElement element;
        element.SetCircularShape(c.circular);
        CBHResultPlane plane;
        if (c.element)
            plane.SetElement(&element);
        for (const double angle : {300.0, 90.0, 45.0, 270.0})
            plane.AddSupportPoint(angle, false);
        ASSERT_EQ(plane.GetSupportPointCount(), c.counted.size());
        for (int i = 0; i < c.counted.size(); ++i)
            EXPECT_EQ(plane.GetSupportPoint(i)->GetAngleValue(), c.counted[i]) << i;
        EXPECT_EQ(plane.GetSupportPoint(-1), nullptr);
        EXPECT_EQ(plane.GetSupportPoint(int(c.counted.size())), nullptr);
        EXPECT_FALSE(plane.RemoveSupportPointAt(int(c.counted.size())));
    }

    CBHElement element;
    CBHResultPlane plane;
    plane.SetElement(&element);
    for (const double angle : {45.0, 90.0, 270.0, 300.0})
        plane.AddSupportPoint(angle, false);
    // Index 1 of the counted points 90 and 270 is 270.
    CBHSupportPoint* at270 = plane.GetSupportPoint(1);
    QSignalSpy changes(&plane, &CBObject::signalModified);
    // RemoveAtSupportPointAt uses the counted index but takes the point out of the full list,
    // which still holds the uncounted 45 and 300. It is one modification, and the point stays a
    // child of the plane.
    EXPECT_TRUE(plane.RemoveSupportPointAt(1));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(ListedAngles(plane), QList<double>({45.0, 90.0, 300.0}));
    EXPECT_EQ(at270->parent(), &plane) << "taken out, not deleted";
}

// The default diameter is 100 in the metric system and 1270 in both inch systems, both from the
// static getter and for a new plane.
TEST_F(CBHResultPlaneTest, TheDefaultDiameterByUnitSystem)
{
    const struct
    {
        int unitSystem;
        double diameter;
    } cases[] = {{CQVUnit::UnitMetric, 100.0},
                 {CQVUnit::UnitInchMils, 1270.0},
                 {CQVUnit::UnitInchThou, 1270.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unitSystem);
        settings->Model().SetUnitSystem(c.unitSystem);
        EXPECT_DOUBLE_EQ(CBHResultPlane::GetDefaultDiameter(), c.diameter);
        EXPECT_DOUBLE_EQ(CBHResultPlane().GetDiameter().GetValue(), c.diameter);
    }
}

// The stored list holds two points: the first has a shim and the text "90", the second no shims
// and an empty text. be32 writes the count as a big-endian 32-bit word.
TEST_F(CBHResultPlaneTest, APlaneWithSupportPointsAgainstHandBuiltBytes)
{
    const QByteArray shimmed = ShimmedPointFrame(
        true, MmFrame(0.5), 1, ShimFrame(ValueFrame(u"", 13, Bits::Half), nullptr));
    HexBytes stored;
    stored.be32(2)
        .raw(SupportPointFrame(shimmed, AngleFrame(u"90", 90.0)))
        .raw(SupportPointFrame(NoShims(), AngleFrame(u"", 270.0)));
    const SPlaneFields fields{.innerDistance = MmFrame(120.0),
                              .diameter = MmFrame(300.0),
                              .correctionMethod = 0,
                              .type = 0,
                              .included = true,
                              .id = 5,
                              .elementId = 12,
                              .lowerGroupId = 3,
                              .upperGroupId = 2,
                              .supportPoints = stored,
                              .supportPointsPending = false};

    Reader reader(ResultPlaneFrame(fields));
    CBHResultPlane plane;
    ASSERT_TRUE(plane.Serialize(reader.ar));
    // AtEnd confirms that the read used up every byte of the frame.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(plane.GetInnerDistance().GetValue(), 120.0);
    EXPECT_EQ(plane.GetDiameter().GetValue(), 300.0);
    EXPECT_EQ(plane.GetCorrectionMethod(), 0);
    EXPECT_EQ(plane.GetType(), 0);
    EXPECT_TRUE(plane.IsIncluded());
    EXPECT_EQ(plane.GetId(), 5);
    EXPECT_EQ(plane.GetElementId(), 12);
    EXPECT_EQ(plane.GetLowerGroupId(), 3);
    EXPECT_EQ(plane.GetUpperGroupId(), 2);
    EXPECT_EQ(Angles(plane), QList<double>({90.0, 270.0}));
    // Shims in the stored frame are read past but not kept.
    for (const CBHSupportPoint* point : plane.findChildren<CBHSupportPoint*>())
        EXPECT_EQ(point->GetShimCount(), 0) << "stored shims are dropped";

    // Written back: the points keep their angles, not their shims or texts.
    SPlaneFields written = fields;
    // Written back, each point is a plain angle entry, so the expected frame uses SupportPointList
    // with the same angles.
    written.supportPoints = SupportPointList({90.0, 270.0});
    EXPECT_EQ(Hex(Bytes(plane)), Hex(ResultPlaneFrame(written)));
}

// A read id at or above the last one handed out moves the counter past it, so the next new plane
// gets the read id plus 2; for own + 4 that is own + 6. An id below leaves the counter alone, and
// the next plane gets own + 1.
TEST_F(CBHResultPlaneTest, StoredIdsMoveTheCounter)
{
    // Ids relative to the id of the plane that reads.
    const struct
    {
        const char* name;
        int stored;
        int next; // the id of the next new plane
    } cases[] = {
        {"an id beyond the counter", 4, 6},
        {"the counter itself", 0, 2},
        {"an id below the counter", -5, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHResultPlane plane;
        const int own = plane.GetId();
        Reader reader(ResultPlaneFrame({.id = own + c.stored}));
        ASSERT_TRUE(plane.Serialize(reader.ar));
        EXPECT_EQ(plane.GetId(), own + c.stored);
        EXPECT_EQ(CBHResultPlane().GetId(), own + c.next);
    }
}

// Each frame must fail the read and leave the archive in error: a count of -1, a count of 1000 in
// a short frame, a shim list where a point should be, and the largest int as id, which the counter
// cannot go past.
TEST_F(CBHResultPlaneTest, BrokenFramesFailTheRead)
{
    const struct
    {
        const char* name;
        QByteArray supportPoints;
        qint32 id;
    } cases[] = {
        {"a negative count", HexBytes().be32(quint32(-1)), 1},
        {"more points than the frame holds", HexBytes().be32(1000), 1},
        {"a point that is no point", HexBytes().be32(1).raw(NoShims()), 1},
        {"an id the counter cannot pass", SupportPointList({}), std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader reader(ResultPlaneFrame({.id = c.id, .supportPoints = c.supportPoints}));
        CBHResultPlane plane;
        EXPECT_FALSE(plane.Serialize(reader.ar));
        EXPECT_FALSE(reader.ar.IsOk());
    }
}

TEST_F(CBHResultPlaneTest, ReadingReplacesTheSupportPoints)
{
    CBHResultPlane plane;
    // Method 0 fills a new plane with its five default points before the read.
    plane.SetCorrectionMethod(0);
    ASSERT_EQ(Angles(plane).size(), 5);
    Reader reader(ResultPlaneFrame({.supportPoints = SupportPointList({45.0})}));
    ASSERT_TRUE(plane.Serialize(reader.ar));
    // The read list replaces the old one, and the old points are deleted rather than left as
    // children.
    EXPECT_EQ(ListedAngles(plane), QList<double>({45.0}));
    EXPECT_EQ(plane.findChildren<CBHSupportPoint*>().size(), 1) << "the old points are deleted";
}

TEST_F(CBHResultPlaneTest, MethodZeroGivesANewPlaneItsDefaultSupportPointsOnce)
{
    // The defaults run from 90 to 270 degrees in steps of 45.
    const QList<double> defaults{90.0, 135.0, 180.0, 225.0, 270.0};
    CBHResultPlane plane;
    QSignalSpy changes(&plane, &CBObject::signalModified);
    plane.SetCorrectionMethod(0);
    EXPECT_EQ(ListedAngles(plane), defaults);
    EXPECT_GT(changes.count(), 0);
    // Switching to 1 and back to 0 adds nothing: once the defaults are made, the pending flag is
    // cleared and is written as false.
    plane.SetCorrectionMethod(1);
    plane.SetCorrectionMethod(0);
    EXPECT_EQ(ListedAngles(plane), defaults) << "once only";
    EXPECT_EQ(Hex(Bytes(plane)), Hex(ResultPlaneFrame({.correctionMethod = 0,
                                                       .id = plane.GetId(),
                                                       .supportPoints = SupportPointList(defaults),
                                                       .supportPointsPending = false})));

    changes.clear();
    // Setting the method it already has emits nothing.
    plane.SetCorrectionMethod(0);
    EXPECT_EQ(changes.count(), 0) << "no change, no signal";

    // A read plane whose pending flag is false gets no defaults on method 0, even with an empty
    // list.
    Reader reader(ResultPlaneFrame({.supportPointsPending = false}));
    CBHResultPlane read;
    ASSERT_TRUE(read.Serialize(reader.ar));
    read.SetCorrectionMethod(0);
    EXPECT_TRUE(ListedAngles(read).isEmpty()) << "a stored plane whose points were made";
}

// Every refused point raises a domain error in text 10081 and emits nothing; a point that is added
// emits once. Angles are inserted in ascending order, angles of a full turn or more are reduced
// (450 to 90), and negatives are kept as they are. An angle that lands on one already taken is
// refused with text 10082, and an undefined angle or NaN with the no-value message.
TEST_F(CBHResultPlaneTest, AddingSupportPoints)
{
    const QString where = GetTranslatedString(10081);
    const struct
    {
        const char* name;
        QList<double> before;
        double angle;
        bool added;
        QList<double> after;
        QString error; // the text of the error raised
    } cases[] = {
        {"into an empty plane", {}, 180.0, true, {180.0}, {}},
        {"in angle order", {90.0, 270.0}, 135.0, true, {90.0, 135.0, 270.0}, {}},
        {"beyond a full turn", {}, 450.0, true, {90.0}, {}},
        {"a negative angle before every other", {90.0}, -30.0, true, {-30.0, 90.0}, {}},
        {"at an angle taken", {90.0}, 450.0, false, {90.0}, GetTranslatedString(10082)},
        {"without an angle",
         {90.0},
         U,
         false,
         {90.0},
         CBTranslator::GetMessageText(MessageId::ValidatorNoValue)},
        {"at no number",
         {},
         std::numeric_limits<double>::quiet_NaN(),
         false,
         {},
         CBTranslator::GetMessageText(MessageId::ValidatorNoValue)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHResultPlane plane;
        for (const double angle : c.before)
            ASSERT_TRUE(plane.AddSupportPoint(angle, false));
        QSignalSpy changes(&plane, &CBObject::signalModified);
        const CBHSupportPoint* point = plane.AddSupportPoint(c.angle, false);
        EXPECT_EQ(point != nullptr, c.added);
        EXPECT_EQ(changes.count(), c.added ? 1 : 0);
        EXPECT_EQ(ListedAngles(plane), c.after);
        if (!c.added)
            ExpectNewestError(ErrorCode::Domain, where, c.error);
    }
}

TEST_F(CBHResultPlaneTest, TheSettingsLimitTheSupportPointsAndAnExtraOneMayPass)
{
    // The fixture's scope is dropped first so that the six-point model can take its place.
    settings.reset();
    CBBusinessSettings* businessSettings = CBBusinessSettings::GetInstance();
    ASSERT_TRUE(businessSettings->SetModel(new SixPointsModel));
    CBHResultPlane plane;
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(plane.AddSupportPoint(10.0 * i, false));
    // The seventh ordinary point is refused with text 10726.
    EXPECT_EQ(plane.AddSupportPoint(100.0, false), nullptr);
    ExpectNewestError(ErrorCode::Domain, GetTranslatedString(10081), GetTranslatedString(10726));
    // An extra point may pass the limit by one, so a second extra one is refused and the list ends
    // with seven.
    EXPECT_NE(plane.AddSupportPoint(100.0, true), nullptr) << "one more for an extra point";
    EXPECT_EQ(plane.AddSupportPoint(110.0, true), nullptr);
    EXPECT_EQ(ListedAngles(plane).size(), 7);
    businessSettings->ResetModel();
}

TEST_F(CBHResultPlaneTest, TakingAndRemovingSupportPoints)
{
    CBHResultPlane plane;
    CBHSupportPoint* first = plane.AddSupportPoint(90.0, false);
    plane.AddSupportPoint(180.0, false);
    QSignalSpy changes(&plane, &CBObject::signalModified);

    // Taking a point removes it from the list without a signal and without deleting it; taking it
    // again fails.
    EXPECT_TRUE(plane.TakeSupportPoint(first));
    EXPECT_FALSE(plane.TakeSupportPoint(first)) << "taken already";
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(ListedAngles(plane), QList<double>({180.0}));
    EXPECT_EQ(first->parent(), &plane) << "not deleted";

    // Removing all emits once and deletes the listed points; the taken point, no longer listed,
    // survives as a child.
    plane.RemoveAllSupportPoints();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(ListedAngles(plane).isEmpty());
    EXPECT_EQ(plane.findChildren<CBHSupportPoint*>().size(), 1) << "only the taken point is left";
}

TEST_F(CBHResultPlaneTest, AChangedSupportPointIsAChangeOfThePlaneAfterEveryClear)
{
    CBHResultPlane plane;
    CBHSupportPoint* point = plane.AddSupportPoint(90.0, false);
    for (const double angle : {100.0, 110.0})
    {
        SCOPED_TRACE(angle);
        // Clearing with true also clears the point, so each later angle change must mark the plane
        // modified again.
        plane.ClearModified(true);
        ASSERT_FALSE(plane.IsModified());
        point->SetAngle(angle, QString());
        EXPECT_TRUE(plane.IsModified());
    }
    // A plane's own modification marks its support points too.
    plane.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(point->IsModified());
}

// The source has one shimmed point; only its angle may reach the copies.
TEST_F(CBHResultPlaneTest, CopiesTakeTheAnglesOfTheSupportPoints)
{
    CBHResultPlane source(80.0);
    source.SetCorrectionMethod(0);
    source.SetType(0);
    source.SetIncluded(true);
    source.SetDiameter(250.0);
    source.SetLowerGroupId(4);
    source.SetUpperGroupId(3);
    CBHSupportPoint* shimmed = source.AddSupportPoint(200.0, false);
    ASSERT_TRUE(shimmed->AddShim(0.2));
    const QList<double> angles = ListedAngles(source);

    const struct
    {
        const char* name;
        std::function<std::unique_ptr<CBHResultPlane>()> make;
        bool sameId;
        double innerDistance;
        int type;
    } cases[] = {
        {"the copy constructor", [&] { return std::make_unique<CBHResultPlane>(&source); }, false,
         80.0, 0},
        {"Assign",
         [&]
         {
             auto plane = std::make_unique<CBHResultPlane>();
             plane->Assign(source);
             return plane;
         },
         true, 80.0, 0},
        {"AssignSettings",
         [&]
         {
             auto plane = std::make_unique<CBHResultPlane>();
             EXPECT_TRUE(plane->AssignSettings(source));
             return plane;
         },
         false, U, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CBHResultPlane> plane = c.make();
        EXPECT_EQ(plane->GetId() == source.GetId(), c.sameId);
        EXPECT_EQ(plane->GetCorrectionMethod(), 0);
        EXPECT_TRUE(plane->IsIncluded());
        EXPECT_EQ(plane->GetDiameter().GetValue(), 250.0);
        EXPECT_EQ(plane->GetLowerGroupId(), 4);
        EXPECT_EQ(plane->GetUpperGroupId(), 3);
        EXPECT_EQ(plane->GetInnerDistance().GetValue(), c.innerDistance);
        EXPECT_EQ(plane->GetType(), c.type);
        EXPECT_EQ(ListedAngles(*plane), angles);
        for (const CBHSupportPoint* point : plane->findChildren<CBHSupportPoint*>())
            EXPECT_EQ(point->GetShimCount(), 0) << "angles only";
        // Toggling the method does not add defaults to the copy, because the source had a point
        // from the start and its pending flag comes along.
        plane->SetCorrectionMethod(1);
        plane->SetCorrectionMethod(0);
        EXPECT_EQ(ListedAngles(*plane), angles) << "the pending flag is copied";
    }
    // A freshly copied plane is not modified.
    EXPECT_FALSE(CBHResultPlane(&source).IsModified()) << "a copy is no change";
}

// Against the defaults (not included, diameter 100, no inner distance, no groups, method 1), each
// setter emits only when the value changes. SetType emits even when the type is the same.
TEST_F(CBHResultPlaneTest, SettersSignalOnlyAChange)
{
    const struct
    {
        const char* name;
        std::function<void(CBHResultPlane&)> set;
        int emitted;
    } cases[] = {
        {"included", [](CBHResultPlane& p) { p.SetIncluded(true); }, 1},
        {"included unchanged", [](CBHResultPlane& p) { p.SetIncluded(false); }, 0},
        {"toggled", [](CBHResultPlane& p) { p.ToggleIncluded(); }, 1},
        {"diameter", [](CBHResultPlane& p) { p.SetDiameter(200.0); }, 1},
        {"diameter unchanged", [](CBHResultPlane& p) { p.SetDiameter(100.0); }, 0},
        {"inner distance", [](CBHResultPlane& p) { p.SetInnerDistance(10.0); }, 1},
        {"inner distance unchanged", [](CBHResultPlane& p) { p.SetInnerDistance(U); }, 0},
        {"lower group", [](CBHResultPlane& p) { p.SetLowerGroupId(2); }, 1},
        {"upper group unchanged", [](CBHResultPlane& p) { p.SetUpperGroupId(-1); }, 0},
        {"type, even the same", [](CBHResultPlane& p) { p.SetType(1); }, 1},
        {"method unchanged", [](CBHResultPlane& p) { p.SetCorrectionMethod(1); }, 0},
        {"method 2", [](CBHResultPlane& p) { p.SetCorrectionMethod(2); }, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHResultPlane plane;
        QSignalSpy changes(&plane, &CBObject::signalModified);
        c.set(plane);
        EXPECT_EQ(changes.count(), c.emitted);
    }
}

TEST_F(CBHResultPlaneTest, ADiameterFromALengthValueOnly)
{
    CBHResultPlane plane;
    CBValue length;
    length.SetValueType(CBBaseValue::TypeLength);
    length.SetValue(400.0);
    CBValue angle;
    angle.SetValueType(CBBaseValue::TypeAngle);
    angle.SetValue(300.0);
    // A value that is not a length is ignored, and the diameter stays at its default of 100.
    plane.SetDiameterFromValue(angle);
    EXPECT_EQ(plane.GetDiameter().GetValue(), 100.0);
    plane.SetDiameterFromValue(length);
    EXPECT_EQ(plane.GetDiameter().GetValue(), 400.0);
}

// Each name function maps 0 upward to its text ids and any other value to text 10009, and each
// list holds exactly the valid values in order.
TEST_F(CBHResultPlaneTest, NamesAndLists)
{
    using Name = QString (*)(int);
    const struct
    {
        const char* what;
        Name name;
        QList<int> textIds; // by value from 0
        QList<int> list;
    } cases[] = {
        {"correction method",
         &CBHResultPlane::GetCorrectionMethodName,
         {10076, 10077, 10078},
         CBHResultPlane::GetCorrectionMethodList()},
        {"plane type",
         &CBHResultPlane::GetPlaneTypeName,
         {10080, 10079},
         CBHResultPlane::GetPlaneTypeList()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QList<int> values;
        for (int value = 0; value < c.textIds.size(); ++value)
        {
            values.append(value);
            EXPECT_EQ(c.name(value), GetTranslatedString(c.textIds[value]));
        }
        EXPECT_EQ(c.list, values);
        EXPECT_EQ(c.name(-1), GetTranslatedString(10009));
        EXPECT_EQ(c.name(int(c.textIds.size())), GetTranslatedString(10009));
    }
    CBHResultPlane plane;
    plane.SetType(0);
    EXPECT_EQ(plane.GetTypeName(), GetTranslatedString(10080));

    const struct
    {
        int value;
        int methodIndex, typeIndex;
    } indexes[] = {{-1, -1, -1}, {0, 0, 0}, {1, 1, 1}, {2, 2, -1}, {3, -1, -1}};
    for (const auto& c : indexes)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CBHResultPlane::IndexOfCorrectionMethod(c.value), c.methodIndex);
        EXPECT_EQ(CBHResultPlane::IndexOfPlaneType(c.value), c.typeIndex);
    }
    const struct
    {
        int index;
        int method, type;
    } values[] = {{-1, 0, 1}, {0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 0, 1}};
    for (const auto& c : values)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CBHResultPlane::CorrectionMethodAt(c.index), c.method);
        EXPECT_EQ(CBHResultPlane::PlaneTypeAt(c.index), c.type);
    }
}

TEST_F(CBHResultPlaneTest, EveryTextOfThePlanesIsShipped)
{
    // Each text id these planes use must translate to a non-empty string.
    for (const int textId : {10009, 10076, 10077, 10078, 10079, 10080, 10081, 10082, 10083, 10726})
        EXPECT_FALSE(GetTranslatedString(textId).isEmpty()) << textId;
}

TEST_F(CBHResultPlaneTest, ValuesOfACentreResult)
{
    const CBHResultXy result(0.3, 0.4);
    const CBHResultXy onlyX(0.3, U);
    const struct
    {
        const char* name;
        double value;
        double expected;
    } cases[] = {
        {"at 0 degrees: Y", CBHResultPlane::GetValueAtAngle(0.0, &result), 0.4},
        {"at 90 degrees: X", CBHResultPlane::GetValueAtAngle(90.0, &result), 0.3},
        {"at 180 degrees: -Y", CBHResultPlane::GetValueAtAngle(180.0, &result), -0.4},
        {"at an undefined angle", CBHResultPlane::GetValueAtAngle(U, &result), U},
        {"at an angle of no result", CBHResultPlane::GetValueAtAngle(0.0, nullptr), U},
        {"at an angle of half a result", CBHResultPlane::GetValueAtAngle(0.0, &onlyX), U},
        {"combined 0: -X - Y", CBHResultPlane::GetCombinedValue(0, &result), -0.7},
        {"combined 1: X - Y", CBHResultPlane::GetCombinedValue(1, &result), -0.1},
        {"combined 2", CBHResultPlane::GetCombinedValue(2, &result), U},
        {"combined of half a result", CBHResultPlane::GetCombinedValue(0, &onlyX), U},
        {"negated X", CBHResultPlane::GetNegatedComponent(0, &result), -0.3},
        {"negated Y", CBHResultPlane::GetNegatedComponent(1, &result), -0.4},
        {"negated undefined Y", CBHResultPlane::GetNegatedComponent(1, &onlyX), U},
        {"negated X of half a result", CBHResultPlane::GetNegatedComponent(0, &onlyX), -0.3},
        {"negated axis 2", CBHResultPlane::GetNegatedComponent(2, &result), U},
        {"negated of no result", CBHResultPlane::GetNegatedComponent(0, nullptr), U},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.expected == U)
            EXPECT_EQ(c.value, U);
        else
            EXPECT_NEAR(c.value, c.expected, 1e-12);
    }
}

TEST_F(CBHResultPlaneTest, DisplayValuesAndTextsByUnitSystem)
{
    const CBHResultXy result(0.254, 0.0254);
    const struct
    {
        const char* name;
        int unitSystem;
        double innerDistance;
        double displayDistance;
        QString distanceText;
        double displayNegatedX;
        QString negatedXText;
        QString combinedText;
    } cases[] = {
        {"metric", CQVUnit::UnitMetric, 254.0, 254.0, "254", -0.254, "-0.25", "-0.28"},
        {"inch with mils", CQVUnit::UnitInchMils, 254.0, 10.0, "10.000", -10.0, "-10.0", "-11.0"},
        {"inch with thousandths", CQVUnit::UnitInchThou, 254.0, 10.0, "10.000", -10.0, "-10.0",
         "-11.0"},
        {"undefined", CQVUnit::UnitMetric, U, U, "---", -0.254, "-0.25", "-0.28"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings->Model().SetUnitSystem(c.unitSystem);
        const CBHResultPlane plane(c.innerDistance);
        EXPECT_DOUBLE_EQ(plane.GetDisplayInnerDistance(), c.displayDistance);
        // Without an element, the display position equals the display inner distance.
        EXPECT_DOUBLE_EQ(plane.GetDisplayPosition(), c.displayDistance);
        EXPECT_EQ(plane.GetInnerDistanceText(), c.distanceText);
        EXPECT_EQ(plane.GetPositionText(), c.distanceText);
        EXPECT_DOUBLE_EQ(CBHResultPlane::GetDisplayNegatedComponent(0, &result), c.displayNegatedX);
        EXPECT_EQ(CBHResultPlane::GetNegatedComponentText(0, &result), c.negatedXText);
        EXPECT_EQ(CBHResultPlane::GetCombinedValueText(0, &result), c.combinedText);
    }
    EXPECT_EQ(CBHResultPlane::GetValueAtAngleText(0.0, nullptr), "---");
    // Combined index 3 has no formula and gives U.
    EXPECT_EQ(CBHResultPlane::GetDisplayCombinedValue(3, &result), U);
    settings->Model().SetUnitSystem(CQVUnit::UnitMetric);
    EXPECT_EQ(CBHResultPlane::GetValueAtAngleText(90.0, &result), "0.25");
    EXPECT_DOUBLE_EQ(CBHResultPlane::GetDisplayValueAtAngle(90.0, &result), 0.254);
}

// Limits in display units: 50 to 5000 in metric and 2 to 200 in inch, both ends included. The
// message stays empty exactly when the value is accepted.
TEST_F(CBHResultPlaneTest, TheDiameterValidator)
{
    const struct
    {
        const char* name;
        int unitSystem;
        double value; // display units
        bool accepted;
    } cases[] = {
        {"metric low end", CQVUnit::UnitMetric, 50.0, true},
        {"metric high end", CQVUnit::UnitMetric, 5000.0, true},
        {"metric too small", CQVUnit::UnitMetric, 49.9, false},
        {"metric too large", CQVUnit::UnitMetric, 5000.1, false},
        {"inch low end", CQVUnit::UnitInchMils, 2.0, true},
        {"inch high end", CQVUnit::UnitInchMils, 200.0, true},
        {"inch too small", CQVUnit::UnitInchMils, 1.9, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings->Model().SetUnitSystem(c.unitSystem);
        CBHResultPlane plane;
        QString message;
        EXPECT_EQ(plane.GetDiameter().Validate(&message, c.value), c.accepted);
        EXPECT_EQ(message.isEmpty(), c.accepted);
    }
    QString message;
    // With no value the static validator refuses and gives the no-value message.
    EXPECT_FALSE(CBHResultPlane::ValidateDiameter(nullptr, nullptr, &message));
    EXPECT_EQ(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
}

// The element's position in mm plus the value is what the limit is checked on, and each refusal
// ends with the note. 1000500 passes over an element at -999000 (sum 1500), while 2000 fails over
// one at 999000 (sum 1001000). In inch, 254 mm adds 10 to 39995. A type-1 plane outside a
// structure is refused with the note.
TEST_F(CBHResultPlaneTest, TheInnerDistanceValidator)
{
    const QString note =
        QStringLiteral("\nPlane's distance is a sum of element's distance and plane's inner "
                       "distance.");
    const struct
    {
        const char* name;
        int unitSystem;
        int type;
        double element; // mm; none when undefined
        double value;   // display units
        bool accepted;
        bool noted;
    } cases[] = {
        {"a plane of type 0", CQVUnit::UnitMetric, 0, U, 500.0, true, false},
        {"beyond any length", CQVUnit::UnitMetric, 0, U, 2000000.0, false, true},
        {"beyond with the element's position", CQVUnit::UnitMetric, 0, 999000.0, 2000.0, false,
         true},
        {"back within with the element's position", CQVUnit::UnitMetric, 0, -999000.0, 1000500.0,
         true, false},
        {"in inch with the element's position", CQVUnit::UnitInchMils, 0, 254.0, 39995.0, false,
         true},
        {"a type-1 plane without structure", CQVUnit::UnitMetric, 1, U, 500.0, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings->Model().SetUnitSystem(c.unitSystem);
        CBHElement element(c.element);
        CBHResultPlane plane;
        plane.SetType(c.type);
        plane.SetElement(&element);
        QString message;
        EXPECT_EQ(plane.GetInnerDistance().Validate(&message, c.value), c.accepted);
        EXPECT_EQ(message.endsWith(note), c.noted) << qPrintable(message);
    }
    QString message;
    EXPECT_FALSE(CBHResultPlane::ValidateInnerDistance(nullptr, nullptr, &message));
    EXPECT_EQ(message, CBTranslator::GetMessageText(MessageId::ValidatorNoValue));
}

// In a structure a measured plane's distance is the structure's to check:
// its answer and message stand, without the note.
TEST_F(CBHResultPlaneTest, TheStructureChecksAMeasuredPlanesDistance)
{
    const struct
    {
        const char* name;
        int plane;
        int type;
        double value;
        bool accepted;
        int textId;
    } cases[] = {
        {"the reference plane away from its element", 0, 1, 5.0, false, 10895},
        {"a plane within its element", 3, 1, 40.0, true, 10754},
        {"a plane that reaches the next element", 3, 1, 100.0, false, 10753},
        {"an auxiliary plane anywhere", 1, 0, 100.0, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SStructureInJob job;
        CBHElement* four = AddElementAt(job.structure, CBHElement::Type4, 100.0);
        CBHElement* next = AddElementAt(job.structure, CBHElement::Type2, 200.0);
        // Plane 0 is the reference plane and plane 3 a measured plane of the Type4 element; plane
        // 1 is set to type 0, which is accepted anywhere with no message.
        CBHMeasurementPlane* plane = four->GetPlanes()[c.plane];
        plane->SetType(c.type);
        QString message;
        EXPECT_EQ(plane->GetInnerDistance().Validate(&message, c.value), c.accepted);
        QString expected = c.textId ? GetTranslatedString(c.textId) : QString();
        if (c.textId == 10753)
            expected = expected.arg(QStringLiteral("100"), next->GetName());
        EXPECT_EQ(message, expected);
    }
}
