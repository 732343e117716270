/*
 * Tests a single bore group: its defaults and shared id counter, how its item interface answers by
 * type, the frame it writes and reads, which setters emit signalModified, copying, deep modified
 * and error state reaching its line preset, angle validation, and mapping preset planes between
 * structures. Fill and FilledFields describe one group twice, once through setters and once as
 * frame fields, so written bytes can be compared with an expected frame. Ids come from one counter
 * that every construction and every read can advance, so tests derive expected ids from the
 * counter rather than from fixed numbers.
 */
#include "CBHGroup.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "CITranslator.h"
#include "StructureFixtures.h"
#include "StructureTestSupport.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace
{
// U is the undefined value a new group answers for both its position and its length.
constexpr double U = UNDEFINED_DOUBLE;

using CBHGroupTest = BoreTextsTest;
using BoreGroupInStructureTest = BoreStructureTestBase;

// Writes the group into a fresh buffer; a failed Serialize is a non-fatal expectation, so the
// bytes still reach the comparison.
QByteArray Bytes(CBHGroup& group)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(group.Serialize(ar)); });
}

// An upper group "North" at 250 mm, angle 90, prefix "N", with a preset.
void Fill(CBHGroup& group)
{
    group.SetName(QStringLiteral("North"));
    group.SetPrefix(QStringLiteral("N"));
    group.SetAngleValue(90.0);
    group.SetPresetEnabled(true);
    group.GetLinePreset().SetPlaneId(0, 7);
    group.GetLinePreset().SetPreset(0, 0, 0.5);
    group.SetPosition(250.0);
}

SGroupFields FilledFields(qint32 id)
{
    SGroupFields fields{id};
    fields.name = u"North";
    fields.autoName = false;
    fields.prefix = u"N";
    fields.angle = SetValueFrame(UNIT_DEGREE, 90.0);
    // Type 1 matches the CBHGroup(1) that Fill is applied to.
    fields.type = 1;
    fields.presetEnabled = true;
    // This mirrors Fill's plane id 7 and preset 0.5 at index 0; the second value and the side stay
    // unset.
    fields.linePreset =
        LinePresetFrame({7, SetValueFrame(UNIT_MM, 0.5), UnsetMmValue()}, UnsetSide());
    fields.position = 250.0;
    return fields;
}

// The id the next new group gets.
int NextGroupId()
{
    // Constructing a temporary group takes an id from the shared counter, so the group built right
    // after this call receives the returned id.
    return CBHGroup().GetId() + 1;
}
} // namespace

// A new group is type 2 with a null name and automatic naming, has undefined position, parent id
// -1 and no structure, and writes a frame holding only its id.
TEST_F(CBHGroupTest, ANewGroupIsAnAutoNamedLowerGroupWithoutPlace)
{
    const int next = NextGroupId();
    CBHGroup group;
    EXPECT_EQ(group.GetId(), next);
    EXPECT_EQ(CBHGroup().GetId(), next + 1) << "each group takes the next id";
    EXPECT_EQ(group.GetClassId(), 800016);
    EXPECT_EQ(group.GetType(), 2);
    EXPECT_TRUE(group.GetName().isNull());
    EXPECT_TRUE(group.IsAutoName());
    EXPECT_TRUE(group.GetPrefix().isEmpty());
    EXPECT_EQ(group.GetAngleValue(), 0.0);
    EXPECT_EQ(group.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_FALSE(group.IsPresetEnabled());
    EXPECT_EQ(group.GetPosition(), U);
    EXPECT_EQ(group.GetParentId(), -1);
    EXPECT_EQ(group.GetLength(), U) << "no structure measures it";
    EXPECT_EQ(group.GetStructure(), nullptr);
    EXPECT_TRUE(group.IsModified()) << "a new group signals its defaults";
    EXPECT_EQ(Hex(Bytes(group)), Hex(GroupFrame({group.GetId()})));
}

// Each row pairs a group type with the text id of its type name and its sort rank; only type 2
// ranks 3. Both qobject_casts must land on the same addresses as the static casts.
TEST_F(CBHGroupTest, TheItemPartAnswersByGroupType)
{
    struct Case
    {
        int type;
        int typeTextId;
        int sortRank;
    } cases[] = {
        {0, 10052, 4},
        {1, 10581, 4},
        {2, 10580, 3},
        {7, 10686, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CBHGroup group(c.type);
        CBHOverhaulItem* item = qobject_cast<CBHOverhaulItem*>(&group);
        ASSERT_EQ(item, static_cast<CBHOverhaulItem*>(&group));
        EXPECT_EQ(qobject_cast<CBHStructureManaged*>(&group),
                  static_cast<CBHStructureManaged*>(&group));
        EXPECT_EQ(group.GetType(), c.type);
        EXPECT_EQ(item->GetItemKind(), 0);
        EXPECT_EQ(item->GetClassId(), 800016);
        // The text must exist, so the next equality cannot pass by comparing two empty strings.
        EXPECT_FALSE(GetTranslatedString(c.typeTextId).isEmpty());
        EXPECT_EQ(item->GetTypeName(), GetTranslatedString(c.typeTextId));
        EXPECT_EQ(item->GetSortRank(), c.sortRank);
    }
}

// Without a structure, automatic naming does not replace the stored name, and the prefix is
// derived from the name's first letter.
TEST_F(CBHGroupTest, WithoutAStructureEveryGroupAnswersItsStoredName)
{
    for (int type : {0, 1, 2})
    {
        SCOPED_TRACE(type);
        CBHGroup group(type);
        group.SetName(QStringLiteral("Overhaul"));
        group.SetAutoName(true);
        EXPECT_EQ(group.GetName(), QStringLiteral("Overhaul"));
        EXPECT_EQ(group.GetPrefix(), QStringLiteral("O")) << "the first letter of the name";
    }
}

// Reading into a type 2 group takes the stored type 1 and id as well, so rewriting reproduces the
// expected bytes exactly.
TEST_F(CBHGroupTest, FrameHoldsTheTenFieldsInFileOrder)
{
    CBHGroup group(1);
    Fill(group);
    const QByteArray expected = GroupFrame(FilledFields(group.GetId()));
    EXPECT_EQ(Hex(Bytes(group)), Hex(expected));

    CBHGroup read(2);
    QSignalSpy modified(&read, &CBObject::signalModified);
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0) << "reading stores without a signal";
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
    EXPECT_EQ(read.GetName(), QStringLiteral("North"));
    EXPECT_EQ(read.GetPrefix(), QStringLiteral("N"));
    EXPECT_EQ(read.GetLinePreset().GetPreset(0, 0).GetValue(), 0.5);
}

// Stored types 0 and 1 are kept and any other becomes type 2. The counter only rises: with counter
// c, a stored id c+40 makes the next new group c+41, while c-5 leaves the next at c+1.
TEST_F(CBHGroupTest, ReadingTakesTheStoredTypeAsAGroupTypeAndRaisesTheCounter)
{
    struct Case
    {
        const char* name;
        qint32 storedType;
        int idAboveCounter; // the stored id less the last id handed out
        int type;
    } cases[] = {
        {"type 0", 0, 1, 0},
        {"type 1", 1, 1, 1},
        {"type 5 is a lower group; id 40 at counter 0", 5, 40, 2},
        {"type -1 is a lower group", -1, 1, 2},
        {"the counter's own id", 2, 0, 2},
        {"a lower id leaves the counter", 2, -5, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHGroup read(1);
        // The group just constructed holds the last id handed out, which is the counter's current
        // value.
        const int counter = read.GetId();
        SGroupFields fields{counter + c.idAboveCounter};
        fields.type = c.storedType;
        Reader r(GroupFrame(fields));
        ASSERT_TRUE(read.Serialize(r.ar));
        EXPECT_EQ(read.GetType(), c.type);
        EXPECT_EQ(read.GetId(), fields.id);
        EXPECT_EQ(CBHGroup().GetId(), std::max(counter, fields.id) + 1);
    }
}

// Each broken frame fails the read, sets the archive's error and leaves the group's id unchanged;
// the largest qint32 id fails because no id can follow it, and dropping the last 20 bytes ends the
// frame inside the line preset.
TEST_F(CBHGroupTest, ABrokenFrameFailsTheRead)
{
    SGroupFields largestId{std::numeric_limits<qint32>::max()};
    SGroupFields foreignPreset{1};
    foreignPreset.linePreset = Frame(ClassId::CBHElement, HexBytes().be32(1));
    const QByteArray whole = GroupFrame({1});
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"an id that leaves no next id", GroupFrame(largestId)},
        {"a line preset of another class", GroupFrame(foreignPreset)},
        {"a frame cut inside the line preset", whole.left(whole.size() - 20)},
        {"an element frame", ElementFrame({1})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHGroup read;
        const int id = read.GetId();
        Reader r(c.bytes);
        EXPECT_FALSE(read.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
        EXPECT_EQ(read.GetId(), id);
    }
}

// Name, auto-name, position and preset flag signal only when the value changes, with an empty name
// differing from the null one; prefix and parent id signal even when unchanged.
TEST_F(CBHGroupTest, SettersSignalAsEachSays)
{
    struct Case
    {
        const char* name;
        void (*change)(CBHGroup&);
        int signalCount;
    } cases[] = {
        {"the same null name", [](CBHGroup& g) { g.SetName(QString()); }, 0},
        {"an empty name is not the null one", [](CBHGroup& g) { g.SetName(QLatin1String("")); }, 1},
        {"auto-name unchanged", [](CBHGroup& g) { g.SetAutoName(true); }, 0},
        {"the same prefix", [](CBHGroup& g) { g.SetPrefix(QLatin1String("")); }, 1},
        {"the same parent id", [](CBHGroup& g) { g.SetParentId(-1); }, 1},
        {"the same position", [](CBHGroup& g) { g.SetPosition(UNDEFINED_DOUBLE); }, 0},
        {"a new position", [](CBHGroup& g) { g.SetPosition(10.0); }, 1},
        {"preset flag unchanged", [](CBHGroup& g) { g.SetPresetEnabled(false); }, 0},
        {"a new angle", [](CBHGroup& g) { g.SetAngleValue(45.0); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHGroup group;
        QSignalSpy modified(&group, &CBObject::signalModified);
        c.change(group);
        EXPECT_EQ(modified.count(), c.signalCount);
    }
    CBHGroup named;
    named.SetName(QStringLiteral("A"));
    EXPECT_FALSE(named.IsAutoName()) << "a name of its own ends automatic naming";
}

// Assignment and copy construction both take the source's id, so two live groups can share one;
// both then write the source's frame with parent id 4. A group copied from a null pointer is type
// 2 like a default one.
TEST_F(CBHGroupTest, AssignmentTakesTheIdAndCopiesDoToo)
{
    CBHGroup source(1);
    Fill(source);
    source.SetParentId(4);

    CBHGroup assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(assigned.GetId(), source.GetId());
    EXPECT_EQ(assigned.GetParentId(), 4);

    const CBHGroup copy(&source);
    EXPECT_EQ(copy.GetId(), source.GetId());
    EXPECT_EQ(copy.GetParentId(), 4);
    for (CBHGroup* group : {&assigned, const_cast<CBHGroup*>(&copy)})
    {
        SGroupFields fields = FilledFields(source.GetId());
        fields.parentId = 4;
        EXPECT_EQ(Hex(Bytes(*group)), Hex(GroupFrame(fields)));
    }
    EXPECT_EQ(CBHGroup(static_cast<const CBHGroup*>(nullptr)).GetType(), 2);
}

// Neither group is in a structure, so the copy fails and plane id 0 keeps its default of -1.
TEST_F(CBHGroupTest, CopyingPresetPlanesNeedsTwoStructures)
{
    CBHGroup source(1);
    source.GetLinePreset().SetPlaneId(0, 7);
    CBHGroup group(1);
    EXPECT_FALSE(group.CopyPresetPlanes(source));
    EXPECT_EQ(group.GetLinePreset().GetPlaneId(0), -1);
}

// ClearModified(false) clears only the group, so the preset stays modified; the preset's error 42
// answers until the group has its own, and ClearError(true) clears both.
TEST_F(CBHGroupTest, DeepOperationsReachTheLinePreset)
{
    CBHGroup group;
    group.ClearModified(true);
    group.GetLinePreset().SetPlaneId(0, 3);
    EXPECT_TRUE(group.IsModified());
    group.ClearModified(false);
    EXPECT_TRUE(group.GetLinePreset().IsModified());
    group.ClearModified(true);
    EXPECT_FALSE(group.GetLinePreset().IsModified());
    group.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(group.GetLinePreset().IsModified());

    group.GetLinePreset().SetError(42);
    EXPECT_EQ(group.GetLastError(false), 42) << "the preset's error when the group has none";
    group.SetError(7);
    EXPECT_EQ(group.GetLastError(false), 7);
    group.ClearError(true);
    EXPECT_EQ(group.GetLastError(false), 0);
}

// Angles from 0 to 360 inclusive are accepted; a rejected value or a null value pointer fills the
// message.
TEST_F(CBHGroupTest, ValidateAngleAllowsAWholeTurn)
{
    struct Case
    {
        double value;
        bool accepted;
    } cases[] = {{0.0, true}, {360.0, true}, {-0.5, false}, {360.5, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        QString message;
        EXPECT_EQ(CBHGroup::ValidateAngle(&c.value, nullptr, &message), c.accepted);
        EXPECT_EQ(message.isEmpty(), c.accepted);
    }
    QString message;
    EXPECT_FALSE(CBHGroup::ValidateAngle(nullptr, nullptr, &message));
    EXPECT_FALSE(message.isEmpty());
}

// The copied structure holds its planes at the same indexes as the source, so the source's plane 1
// maps to the copy's plane 1. Id 4711 matches no source plane, so the copy's 9 stays, and preset
// values are not copied. A group outside any structure fails in either direction.
TEST_F(BoreGroupInStructureTest, PresetPlanesMapToThePlanesAtTheSameIndexes)
{
    CBHOverhaulStructure source;
    CBHElement* element = AddElementAt(source, CBHElement::Type4, 100.0);
    CBHGroup* group = source.AddGroup(CBHGroup::TypeUpper, element, element, QString());
    ASSERT_NE(group, nullptr);
    CBHOverhaulStructure copy(&source);
    CBHGroup* copied = copy.GetUpperGroup(0);
    group->GetLinePreset().SetPlaneId(0, source.GetPlane(1)->GetId());
    group->GetLinePreset().SetPlaneId(1, 4711);
    copied->GetLinePreset().SetPlaneId(1, 9);
    group->GetLinePreset().SetPreset(0, 0, 0.5);
    ASSERT_TRUE(copied->CopyPresetPlanes(*group));
    EXPECT_EQ(copied->GetLinePreset().GetPlaneId(0), copy.GetPlane(1)->GetId());
    EXPECT_EQ(copied->GetLinePreset().GetPlaneId(1), 9) << "a plane of no index stays";
    EXPECT_EQ(copied->GetLinePreset().GetPreset(0, 0).GetValue(), U) << "values stay";
    CBHGroup alone(CBHGroup::TypeUpper);
    EXPECT_FALSE(alone.CopyPresetPlanes(*group));
    EXPECT_FALSE(copied->CopyPresetPlanes(alone));
}
