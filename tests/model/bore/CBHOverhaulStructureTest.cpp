/*
 * Tests CBHOverhaulStructure, which holds a bore job's upper groups, lower groups, elements and
 * measurement planes. It covers construction, the link to the owning job, default planes per
 * element type, and the element count check against the business settings. It also covers adding,
 * group membership, lookups by id and index, the item sequence along the axis, and the position
 * and distance checks. Further tests cover copying, assignment, clearing, modified and error
 * propagation, and reading and writing archive frames. SThreeElements is the fixed job of three
 * elements and three groups that most of these tests start from.
 */
#include "CBHOverhaulStructure.h"
#include "ArchiveBuffers.h"
#include "CBHBusinessSettingsModel.h"
#include "CBHMeasuringUnit.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "CQVError.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "StructureTestSupport.h"
#include "Undefined.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

using BoreStructureTest = BoreStructureTestBase;

// The expected type and inner distance of one default plane.
struct SPlaneShape
{
    int type;
    double innerDistance;
};

// The ASSERT on the size returns only from this helper, so the caller goes on after a size
// mismatch. Types must match exactly, and inner distances to within 1e-12.
void ExpectShapes(const QList<CBHMeasurementPlane*>& planes, const std::vector<SPlaneShape>& shapes)
{
    ASSERT_EQ(planes.size(), qsizetype(shapes.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(planes[qsizetype(i)]->GetType(), shapes[i].type);
        EXPECT_NEAR(planes[qsizetype(i)]->GetInnerDistance().GetValue(), shapes[i].innerDistance,
                    1e-12);
    }
}

// Answers no maximum element count, as a settings model may.
class NoElementLimitModel : public CBoreTestModel
{
public:
    NoElementLimitModel() : CBoreTestModel(CQVUnit::UnitMetric) {}
    // The two maximum-count keys go straight to the CBBusinessSettingsModel base, past
    // CBoreTestModel's answer. The tests then expect every AddElement to be refused and
    // ValidateElementCount to fail.
    bool QueryInt(int key, int& value) override
    {
        if (key == BoreMaxElements || key == BoreMaxElementsLarge)
            return CBBusinessSettingsModel::QueryInt(key, value);
        return CBoreTestModel::QueryInt(key, value);
    }
};

// The element limit that applies without the large limit switched on.
class SmallElementLimitModel : public CBoreTestModel
{
public:
    SmallElementLimitModel() : CBoreTestModel(CQVUnit::UnitMetric) {}
    // Only BoreLargeElementLimit is answered, with false and success; every other key is
    // forwarded. With this model ElementCountCheck expects a limit of 60 instead of 120.
    bool QueryBool(int key, bool& value) override
    {
        if (key != BoreLargeElementLimit)
            return CBoreTestModel::QueryBool(key, value);
        value = false;
        return true;
    }
};

// The model is reset first, so SetModel always starts from no model. The ASSERT returns only from
// Install.
void Install(CBBusinessSettingsModel* model)
{
    CBBusinessSettings::GetInstance()->ResetModel();
    ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(model));
}

// Writes the whole structure and fails the running test if Serialize fails.
QByteArray Bytes(CBHOverhaulStructure& structure)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(structure.Serialize(ar)); });
}
} // namespace

// A new structure has no owner and empty lists, so index 0 gives null everywhere, and its name
// generator points back at it. The written frame must be 92 bytes and equal EmptyStructureFrame.
// Hex makes a difference readable.
TEST_F(BoreStructureTest, ANewStructure)
{
    CBHOverhaulStructure structure;
    EXPECT_EQ(structure.GetClassId(), 800033);
    EXPECT_EQ(structure.GetNameGenerator().GetStructure(), &structure);
    EXPECT_EQ(structure.GetNameGenerator().GetNamingSchema(), 3);
    EXPECT_EQ(structure.GetOverhaul(), nullptr);
    EXPECT_EQ(structure.GetUpperGroup(0), nullptr);
    EXPECT_EQ(structure.GetLowerGroup(0), nullptr);
    EXPECT_EQ(structure.GetElement(0), nullptr);
    EXPECT_EQ(structure.GetPlane(0), nullptr);
    EXPECT_EQ(structure.GetItemCount(), 0) << "no sequence without a job";
    const QByteArray written =
        Written([&](CBArchive& ar) { EXPECT_TRUE(structure.Serialize(ar)); });
    EXPECT_EQ(written.size(), 92);
    EXPECT_EQ(Hex(written), Hex(EmptyStructureFrame()));
}

// The job is a plain QObject in an inner scope. Setting the same job a second time still signals,
// so two calls give two signals. Once the scope ends, the structure reports no owner and no items.
TEST_F(BoreStructureTest, TheJobIsItsOwner)
{
    CBHOverhaulStructure structure;
    QSignalSpy modified(&structure, &CBObject::signalModified);
    {
        QObject job;
        structure.SetOverhaul(&job);
        EXPECT_EQ(structure.GetOverhaul(), &job);
        EXPECT_EQ(structure.GetItemCount(), 1) << "the place of the job's group";
        structure.SetOverhaul(&job);
        EXPECT_EQ(modified.count(), 2) << "signals in any case";
    }
    EXPECT_EQ(structure.GetOverhaul(), nullptr) << "the link goes with the job";
    EXPECT_EQ(structure.GetItemCount(), 0);
}

TEST_F(BoreStructureTest, DefaultPlanesOfEachElementType)
{
    struct Case
    {
        const char* name;
        int type;
        int unitSystem;
        std::vector<SPlaneShape> planes;
        // Side 0 of the line preset names the first plane for every type but 5.
        bool side1; // the line preset's side 1 on the last plane
    } cases[] = {
        {"type 2", 2, CQVUnit::UnitMetric, {{1, 0.0}}, false},
        {"type 0", 0, CQVUnit::UnitMetric, {{1, 0.0}}, false},
        {"type 6", 6, CQVUnit::UnitInchMils, {{1, 0.0}}, false},
        {"type 5: one auxiliary plane", 5, CQVUnit::UnitMetric, {{0, 0.0}}, false},
        {"type 3", 3, CQVUnit::UnitMetric, {{1, 0.0}, {0, 10.0}, {1, 20.0}}, true},
        {"type 4 metric",
         4,
         CQVUnit::UnitMetric,
         {{1, 0.0}, {0, 10.0}, {0, 20.0}, {1, 30.0}},
         true},
        {"type 4 in inch",
         4,
         CQVUnit::UnitInchThou,
         {{1, 0.0}, {0, 12.7}, {0, 25.4}, {1, 38.1}},
         true},
        {"type 8 in inch", 8, CQVUnit::UnitInchMils, {{1, 0.0}, {1, 12.7}}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row sets its unit system before the structure is made. The inch rows expect steps
        // of 12.7 mm where metric rows have 10 mm.
        UseUnitSystem(c.unitSystem);
        CBHOverhaulStructure structure;
        // The element lives outside the structure. Its planes are made in the structure's plane
        // list and linked to it both by pointer and by id.
        CBHElement element(200.0);
        element.SetType(c.type);
        ASSERT_TRUE(structure.CreateDefaultPlanes(&element));
        QList<CBHMeasurementPlane*> planes;
        // The planes are read from the whole plane list, which holds only this element's planes.
        for (int i = 0; i < structure.GetPlaneCount(); ++i)
            planes.append(structure.GetPlane(i));
        ExpectShapes(planes, c.planes);
        for (const CBHMeasurementPlane* plane : planes)
        {
            EXPECT_EQ(plane->GetElement(), &element);
            EXPECT_EQ(plane->GetElementId(), element.GetId());
        }
        const CBHLinePreset& preset = element.GetLinePreset();
        EXPECT_EQ(preset.GetPlaneId(0), c.type == 5 ? -1 : planes.first()->GetId());
        EXPECT_EQ(preset.GetPlaneId(1), c.side1 ? planes.last()->GetId() : -1);
    }
    // Type 9 and a null element are refused, and no plane is left behind.
    CBHOverhaulStructure structure;
    CBHElement other;
    other.SetType(9);
    EXPECT_FALSE(structure.CreateDefaultPlanes(&other));
    EXPECT_FALSE(structure.CreateDefaultPlanes(nullptr));
    EXPECT_EQ(structure.GetPlaneCount(), 0);
}

TEST_F(BoreStructureTest, ElementCountCheck)
{
    struct Case
    {
        const char* name;
        std::function<CBBusinessSettingsModel*()> model;
        const double* value;
        bool valid;
        QString message;
    };
    const auto bore = [] { return new CBoreTestModel(CQVUnit::UnitMetric); };
    const double undefined = U;
    const double half = 0.5;
    const double one = 1.0;
    const double maximum = 120.0;
    const double beyond = 121.0;
    const double sixty = 60.0;
    const double sixtyOne = 61.0;
    // 0.5 is below one, which gives text 11014. 121 is past the large limit of 120, which gives
    // text 11015 with 120. 61 is past the small limit of 60, which gives text 11016 with 60.
    // Without a maximum the check fails with an empty but not null message.
    const Case cases[] = {
        {"no value", bore, nullptr, false,
         CBTranslator::GetMessageText(MessageId::ValidatorNoValue)},
        {"undefined", bore, &undefined, false, QString()},
        {"below one", bore, &half, false, GetTranslatedString(11014)},
        {"the large limit", bore, &maximum, true, QString()},
        {"beyond the large limit", bore, &beyond, false, GetTranslatedString(11015).arg(120)},
        {"the small limit", [] { return new SmallElementLimitModel; }, &sixty, true, QString()},
        {"beyond the small limit", [] { return new SmallElementLimitModel; }, &sixtyOne, false,
         GetTranslatedString(11016).arg(60)},
        {"no limit", [] { return new NoElementLimitModel; }, &one, false, QStringLiteral("")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Install(c.model());
        // The message starts as "before" so that each row proves the call always writes it, with a
        // null QString on success and for an undefined value.
        QString message = QStringLiteral("before");
        EXPECT_EQ(CBHOverhaulStructure::ValidateElementCount(c.value, nullptr, message), c.valid);
        EXPECT_EQ(message, c.message);
        // QString's equality treats a null and an empty string as equal, so isNull is compared on
        // its own.
        EXPECT_EQ(message.isNull(), c.message.isNull());
    }
}

TEST_F(BoreStructureTest, EveryTextItRaisesIsShipped)
{
    struct Case
    {
        int textId;
        // The number of markers each text must hold.
        int markers; // %1, %2 the raiser fills
    } cases[] = {
        {10729, 0}, {10751, 0}, {10752, 0}, {10753, 2}, {10754, 0}, {10895, 0},
        {10896, 2}, {11014, 0}, {11015, 1}, {11016, 1}, {11241, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.textId);
        const QString& text = GetTranslatedString(c.textId);
        EXPECT_FALSE(text.isEmpty());
        // A text with one marker must not hold %2.
        EXPECT_EQ(text.contains(QLatin1String("%1")), c.markers >= 1);
        EXPECT_EQ(text.contains(QLatin1String("%2")), c.markers >= 2);
    }
}

TEST_F(BoreStructureTest, AddElementRefusesWithABoreError)
{
    CBHOverhaulStructure structure;
    // Type 0 is refused with a Domain error whose where-text is 10729 and whose text is 11241.
    // These errors keep message id 0, so GetLastError also reports 0.
    EXPECT_EQ(structure.AddElement(CBHElement::Type0, 100.0, QString()), nullptr)
        << "type 0 is not offered without business setting 16";
    const CQVError& refused = theTranslator.GetEntry(0);
    EXPECT_EQ(refused.GetErrorCode(), ErrorCode::Domain);
    EXPECT_EQ(refused.GetMessageId(), 0);
    EXPECT_EQ(refused.GetWhere(), GetTranslatedString(10729));
    EXPECT_EQ(refused.GetText(), GetTranslatedString(11241));
    EXPECT_EQ(structure.GetLastError(false), 0) << "bore errors keep message id 0";

    // 120 elements 10 mm apart reach the large limit. The 121st is refused with text 11015
    // carrying 120, and the counts stay at 120.
    for (int i = 0; i < 120; ++i)
        ASSERT_NE(structure.AddElement(CBHElement::Type2, 10.0 * i, QString()), nullptr);
    EXPECT_EQ(structure.AddElement(CBHElement::Type2, 2000.0, QString()), nullptr);
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), GetTranslatedString(11015).arg(120));
    EXPECT_EQ(structure.GetElementCount(), 120);
    EXPECT_EQ(structure.GetPlaneCount(), 120);

    // With no maximum from the settings even the first element is refused.
    Install(new NoElementLimitModel);
    CBHOverhaulStructure unlimited;
    EXPECT_EQ(unlimited.AddElement(CBHElement::Type2, 100.0, QString()), nullptr)
        << "no maximum from the settings";
    EXPECT_EQ(unlimited.GetElementCount(), 0);
}

TEST_F(BoreStructureTest, AddElementSetsNameTypeAndPosition)
{
    CBHOverhaulStructure structure;
    QSignalSpy modified(&structure, &CBObject::signalModified);
    // An element given a name keeps it and is not auto-named. One without a name gets an auto name
    // from its type prefix.
    CBHElement* named = AddElementAt(structure, CBHElement::Type6, 300.0, QStringLiteral("Seal"));
    CBHElement* automatic = AddElementAt(structure, CBHElement::Type2, 100.0);
    EXPECT_GE(modified.count(), 2);
    EXPECT_EQ(named->GetName(), QStringLiteral("Seal"));
    EXPECT_FALSE(named->IsAutoName());
    EXPECT_EQ(named->GetType(), CBHElement::Type6);
    EXPECT_TRUE(automatic->IsAutoName());
    EXPECT_EQ(automatic->GetName(), QStringLiteral("C1")) << "named by the type prefix";
    // The element at 100 sorts before the one at 300, although it was added later.
    EXPECT_EQ(structure.GetElement(0), automatic) << "in axis order";
    EXPECT_EQ(named->GetStructure(), &structure);
    EXPECT_EQ(automatic->GetPlanes(), QList<CBHMeasurementPlane*>({structure.GetPlane(0)}));
}

// Behind another item the position keeps what it was typed as: the end of
// that item, a plus sign and the distance from it.
TEST_F(BoreStructureTest, APositionBehindAnItemKeepsItsText)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        bool inJob;
        int firstType;
        double first;
        double second;
        // second is in mm, and shown is the same place in the row's unit.
        double shown;
        const char16_t* text;
    } cases[] = {
        {"after a one-plane element", CQVUnit::UnitMetric, true, 2, 100.0, 450.0, 450.0,
         u"100+350"},
        {"after the run of a four-plane element", CQVUnit::UnitMetric, true, 4, 100.0, 450.0, 450.0,
         u"130+320"},
        {"in inch", CQVUnit::UnitInchMils, true, 2, 25.4, 76.2, 3.0, u"1+2"},
        {"a fraction", CQVUnit::UnitMetric, true, 2, 100.25, 101.0, 101.0, u"100.25+0.75"},
        {"without a job to walk", CQVUnit::UnitMetric, false, 2, 100.0, 450.0, 450.0, u""},
    };
    // Rows: the four-plane element at 100 ends at 130, so 450 is written as 130+320. 25.4 and 76.2
    // mm are 1 and 3 inch, so the inch row expects shown 3 and text 1+2. Without a job there is no
    // item sequence to walk.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseUnitSystem(c.unitSystem);
        QObject job;
        CBHOverhaulStructure structure;
        if (c.inJob)
            structure.SetOverhaul(&job);
        CBHElement* first = AddElementAt(structure, c.firstType, c.first);
        EXPECT_EQ(Hex(Written([&](CBArchive& ar) { ar << first->GetPosition(); })),
                  Hex(SetValueFrame(UNIT_MM, c.first)))
            << "the job's own group has no position to start from";
        CBHElement* second = AddElementAt(structure, CBHElement::Type2, c.second);
        CBValue& position = second->GetPosition();
        // IsSame compares the shown value in the current unit and the text, while GetValue stays
        // in mm.
        EXPECT_TRUE(position.IsSame(c.shown, QString::fromUtf16(c.text)))
            << position.GetText().toStdString();
        EXPECT_NEAR(position.GetValue(), c.second, 1e-9);
    }
}

TEST_F(BoreStructureTest, FrameHoldsTheListsAndReadingAttachesThePlanes)
{
    CBHOverhaulStructure structure;
    CBHElement* element = AddElementAt(structure, CBHElement::Type2, 100.0);
    CBHGroup* group = structure.AddGroup(CBHGroup::TypeUpper, element, element, QString());
    ASSERT_NE(group, nullptr);
    const int planeId = structure.GetPlane(0)->GetId();
    // The expected group frame holds type 1 and position 100, and both line preset sides name the
    // one plane.
    SGroupFields groupFields{group->GetId()};
    groupFields.type = 1;
    groupFields.position = 100.0;
    groupFields.linePreset = LinePresetFrame({planeId, UnsetMmValue(), UnsetMmValue()},
                                             {planeId, UnsetMmValue(), UnsetMmValue()});
    SElementFields elementFields{element->GetId()};
    elementFields.position = MmFrame(100.0);
    // The element's line names its plane on side 0 only; side 1 stays unset.
    elementFields.linePreset =
        LinePresetFrame({planeId, UnsetMmValue(), UnsetMmValue()}, UnsetSide());
    SPlaneFields planeFields;
    planeFields.innerDistance = MmFrame(0.0);
    planeFields.id = planeId;
    planeFields.elementId = element->GetId();
    planeFields.upperGroupId = group->GetId();
    // The structure frame holds four lists in this order: upper groups, lower groups, elements,
    // planes.
    const QByteArray expected =
        StructureFrame(ListFrame(ClassId::CBHGroupList, 1, GroupFrame(groupFields)),
                       ListFrame(ClassId::CBHGroupList, 0),
                       ListFrame(ClassId::CBHElementList, 1, ElementFrame(elementFields)),
                       ListFrame(ClassId::CBHPlaneList, 1,
                                 MeasurementPlaneFrame(ResultPlaneFrame(planeFields), {})));
    EXPECT_EQ(Hex(Bytes(structure)), Hex(expected));

    CBHOverhaulStructure read;
    // read starts with an unrelated type-4 element, to show that reading replaces what the
    // structure held.
    AddElementAt(read, CBHElement::Type4, 500.0);
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    ASSERT_EQ(read.GetElementCount(), 1) << "reading replaces what the structure held";
    ASSERT_EQ(read.GetPlaneCount(), 1);
    ASSERT_EQ(read.GetUpperGroupCount(), 1);
    EXPECT_EQ(read.GetPlane(0)->GetElement(), read.GetElement(0));
    EXPECT_EQ(read.GetElement(0)->GetStructure(), &read);
    EXPECT_EQ(read.GetUpperGroup(0)->GetStructure(), &read);
    // The old element's id finds the group that was read, so ids survive the round trip. Writing
    // read again must give the same bytes.
    EXPECT_EQ(read.GetUpperGroupOfElement(element->GetId()), read.GetUpperGroup(0));
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}

namespace
{
// A job of three elements: a bore at 100, a four-plane bore at 200 (planes
// at 200, 210, 220, 230) and a bore at 400; upper group A over the first
// two with lower group L over the second, upper group B over the third.
struct SThreeElements : SStructureInJob
{
    // Planes by index: first 0, second 1 to 4, third 5.
    SThreeElements()
    {
        first = AddElementAt(structure, CBHElement::Type2, 100.0);
        second = AddElementAt(structure, CBHElement::Type4, 200.0);
        third = AddElementAt(structure, CBHElement::Type2, 400.0);
        a = structure.AddGroup(CBHGroup::TypeUpper, first, second, QString());
        lower = structure.AddGroup(CBHGroup::TypeLower, second, second, QString());
        // B is given a null last element.
        b = structure.AddGroup(CBHGroup::TypeUpper, third, nullptr, QString());
        EXPECT_NE(a, nullptr);
        EXPECT_NE(lower, nullptr);
        EXPECT_NE(b, nullptr);
    }
    CBHMeasurementPlane* PlaneOf(const CBHElement* element, int n) const
    {
        return structure.GetPlaneOfElement(element->GetId(), n);
    }

    CBHElement* first = nullptr;
    CBHElement* second = nullptr;
    CBHElement* third = nullptr;
    CBHGroup* a = nullptr;
    CBHGroup* lower = nullptr;
    CBHGroup* b = nullptr;
};
} // namespace

TEST_F(BoreStructureTest, GroupsGatherThePlanesOfTheirElements)
{
    SThreeElements job;
    CBHOverhaulStructure& s = job.structure;
    const int aId = job.a->GetId();
    const int lowerId = job.lower->GetId();
    EXPECT_EQ(job.a->GetType(), CBHGroup::TypeUpper);
    EXPECT_EQ(job.lower->GetType(), CBHGroup::TypeLower);
    EXPECT_EQ(job.lower->GetParentId(), aId);
    EXPECT_EQ(job.a->GetPosition(), 100.0);
    EXPECT_EQ(job.lower->GetPosition(), 200.0);
    EXPECT_EQ(job.b->GetPosition(), 400.0);
    // The upper group gathers the planes of both its elements, 1 + 4 = 5, in axis order.
    EXPECT_EQ(PlaneIdsOf(s.GetPlanesOfUpperGroup(aId)),
              PlaneIdsOf({job.PlaneOf(job.first, 0), job.PlaneOf(job.second, 0),
                          job.PlaneOf(job.second, 1), job.PlaneOf(job.second, 2),
                          job.PlaneOf(job.second, 3)}));
    EXPECT_EQ(PlaneIdsOf(s.GetPlanesOfLowerGroup(lowerId)), PlaneIdsOf(job.second->GetPlanes()));
    EXPECT_EQ(s.GetPlanesOfGroup(lowerId), s.GetPlanesOfLowerGroup(lowerId));
    EXPECT_EQ(s.GetElementsOfGroup(aId), QList<CBHElement*>({job.first, job.second}));
    // The line presets name the first and last measured plane.
    EXPECT_EQ(job.a->GetLinePreset().GetPlaneId(0), job.PlaneOf(job.first, 0)->GetId());
    EXPECT_EQ(job.a->GetLinePreset().GetPlaneId(1), job.PlaneOf(job.second, 3)->GetId());
    EXPECT_EQ(job.lower->GetLinePreset().GetPlaneId(0), job.PlaneOf(job.second, 0)->GetId());
    EXPECT_EQ(job.lower->GetLinePreset().GetPlaneId(1), job.PlaneOf(job.second, 3)->GetId());
    EXPECT_EQ(job.a->GetStructure(), &s);
    EXPECT_EQ(job.a->GetName(), QStringLiteral("A"));
    EXPECT_EQ(job.b->GetName(), QStringLiteral("B"));
    // Upper groups get letters. The lower group is named text 10043 followed by a counter.
    EXPECT_EQ(job.lower->GetName(), GetTranslatedString(10043) + QStringLiteral("1"));

    // Refused: the job type, an unknown type 7, and a null first element.
    EXPECT_EQ(s.AddGroup(CBHGroup::TypeJob, job.first, job.first, QString()), nullptr);
    EXPECT_EQ(s.AddGroup(7, job.first, job.first, QString()), nullptr);
    EXPECT_EQ(s.AddGroup(CBHGroup::TypeLower, nullptr, job.first, QString()), nullptr);
    EXPECT_EQ(s.AddLowerGroup(lowerId, job.second, job.second, U, QString()), nullptr)
        << "a parent that is no upper group";
    // A lower group over first with a null last element is accepted and keeps the given name.
    CBHGroup* named = s.AddGroup(CBHGroup::TypeLower, job.first, nullptr, QStringLiteral("Front"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetName(), QStringLiteral("Front"));
    EXPECT_FALSE(named->IsAutoName());
}

// Each row builds a fresh job, because two of the rows change it before they ask.
TEST_F(BoreStructureTest, WhatElementsAGroupMayTake)
{
    struct Case
    {
        const char* name;
        std::function<bool(SThreeElements&)> assign;
    } cases[] = {
        {"planes of another upper group",
         [](SThreeElements& j) { return j.structure.CanAssignElements(j.b, j.second, j.third); }},
        {"another upper group between",
         [](SThreeElements& j)
         {
             j.structure.AssignElements(j.a, nullptr, nullptr);
             return j.structure.CanAssignElements(j.b, j.first, j.third);
         }},
        {"a lower group outside the new range",
         [](SThreeElements& j) { return j.structure.CanAssignElements(j.a, j.first, j.first); }},
        {"the last element before the first",
         [](SThreeElements& j) { return j.structure.CanAssignElements(j.a, j.second, j.first); }},
        {"an element of another structure",
         [](SThreeElements& j)
         {
             CBHElement stranger(150.0);
             return j.structure.CanAssignElements(j.a, j.first, &stranger);
         }},
        {"a group of another structure",
         [](SThreeElements& j)
         {
             CBHGroup stranger(CBHGroup::TypeUpper);
             return j.structure.CanAssignElements(&stranger, j.third, j.third);
         }},
        {"the job's group",
         [](SThreeElements& j)
         {
             CBHGroup jobGroup(CBHGroup::TypeJob);
             return j.structure.CanAssignElements(&jobGroup, j.first, j.first);
         }},
        {"a lower group over two upper groups", [](SThreeElements& j)
         { return j.structure.CanAssignElements(j.lower, j.second, j.third); }},
        {"a lower group without a parent",
         [](SThreeElements& j)
         {
             // Parent id −1 leaves the lower group without an upper group.
             j.lower->SetParentId(-1);
             return j.structure.CanAssignElements(j.lower, j.second, j.second);
         }},
        {"a missing element",
         [](SThreeElements& j) { return j.structure.CanAssignElements(j.a, nullptr, j.first); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SThreeElements job;
        EXPECT_FALSE(c.assign(job));
    }
    // Accepted: a over first and second, and the lower group over the same range inside a.
    SThreeElements job;
    EXPECT_TRUE(job.structure.CanAssignElements(job.a, job.first, job.second));
    EXPECT_TRUE(job.structure.CanAssignElements(job.lower, job.first, job.second));
}

TEST_F(BoreStructureTest, AssigningElementsReplacesTheMembers)
{
    SThreeElements job;
    CBHOverhaulStructure& s = job.structure;
    const int aId = job.a->GetId();
    // A null first element makes the group take the last one alone. The lower group moves to first
    // at 100, and second leaves it.
    ASSERT_TRUE(s.AssignElements(job.lower, nullptr, job.first)) << "the first takes the last";
    EXPECT_EQ(job.PlaneOf(job.first, 0)->GetLowerGroupId(), job.lower->GetId());
    EXPECT_EQ(job.PlaneOf(job.second, 0)->GetLowerGroupId(), -1);
    EXPECT_EQ(job.lower->GetPosition(), 100.0);

    // The failed assignment still lets a's old members go, so a holds no planes afterwards.
    EXPECT_FALSE(s.AssignElements(job.a, job.first, job.third))
        << "the third element is in group B";
    EXPECT_TRUE(s.GetPlanesOfUpperGroup(aId).isEmpty()) << "the old members are let go";

    ASSERT_TRUE(s.AssignElements(job.a, nullptr, nullptr));
    EXPECT_TRUE(s.GetPlanesOfUpperGroup(aId).isEmpty());
    EXPECT_EQ(job.a->GetPosition(), 100.0) << "the place of its first lower group";
    EXPECT_FALSE(s.AssignElements(job.a, job.second, job.second))
        << "its lower group would lie outside";
    // a takes its 5 planes again and stays the first upper group.
    ASSERT_TRUE(s.AssignElements(job.a, job.first, job.second));
    EXPECT_EQ(s.GetPlanesOfUpperGroup(aId).size(), 5);
    EXPECT_EQ(s.GetUpperGroup(0), job.a);
    EXPECT_FALSE(s.AssignElements(nullptr, job.first, job.first));
}

TEST_F(BoreStructureTest, FindingThingsByIdAndIndex)
{
    SThreeElements job;
    const CBHOverhaulStructure& s = job.structure;
    const CBHMeasurementPlane* p20 = job.PlaneOf(job.second, 2);
    const int lowerId = job.lower->GetId();
    const int aId = job.a->GetId();

    EXPECT_EQ(s.FindPlane(p20->GetId()), p20);
    // p20 is plane 2 of second. first has one plane, so its index in the whole list is 1 + 2 = 3.
    EXPECT_EQ(s.GetPlaneIndex(p20->GetId()), 3);
    EXPECT_EQ(s.FindPlane(-1), nullptr);
    EXPECT_EQ(s.GetPlaneIndex(-1), -1);
    EXPECT_EQ(s.GetPlaneIndex(p20->GetId() + 1000), -1);
    EXPECT_EQ(s.FindElement(job.third->GetId()), job.third);
    EXPECT_EQ(s.GetElementIndex(job.third->GetId()), 2);
    EXPECT_EQ(s.FindElement(-1), nullptr);
    EXPECT_EQ(s.GetElementIndex(-1), -1);
    EXPECT_EQ(s.FindUpperGroup(aId), job.a);
    // Upper and lower groups are searched apart, so a lower group's id finds no upper group.
    EXPECT_EQ(s.FindUpperGroup(lowerId), nullptr);
    EXPECT_EQ(s.FindLowerGroup(lowerId), job.lower);
    EXPECT_EQ(s.FindLowerGroup(-1), nullptr);
    EXPECT_EQ(s.FindGroup(lowerId), job.lower);
    EXPECT_EQ(s.FindGroup(aId), job.a);
    EXPECT_EQ(s.FindGroup(-1), nullptr);
    EXPECT_EQ(s.IndexOfUpperGroup(job.b), 1);
    EXPECT_EQ(s.IndexOfUpperGroup(job.lower), -1);
    EXPECT_EQ(s.IndexOfLowerGroup(job.lower), 0);
    EXPECT_EQ(s.IndexOfLowerGroup(job.a), -1);
    EXPECT_EQ(s.IndexOfLowerGroup(nullptr), -1);
    EXPECT_EQ(s.GetParentGroup(lowerId), job.a);
    EXPECT_EQ(s.GetParentGroup(aId), nullptr);
    EXPECT_EQ(s.GetFirstChildGroup(aId), job.lower);
    EXPECT_EQ(s.GetFirstChildGroup(job.b->GetId()), nullptr);
    EXPECT_EQ(s.GetFirstChildGroup(lowerId), nullptr) << "no such upper group";
    EXPECT_EQ(s.GetUpperGroupOfElement(job.second->GetId()), job.a);
    EXPECT_EQ(s.GetLowerGroupOfElement(job.second->GetId()), job.lower);
    EXPECT_EQ(s.GetLowerGroupOfElement(job.first->GetId()), nullptr);
    EXPECT_EQ(s.GetGroupOfElement(job.third->GetId()), job.b);
    EXPECT_EQ(s.GetGroupOfElement(-1), nullptr);
    EXPECT_EQ(s.GetPlaneOfElement(job.second->GetId(), 2), p20);
    EXPECT_EQ(s.GetPlaneOfElement(job.second->GetId(), 4), nullptr);
    EXPECT_EQ(s.GetPlaneOfElement(job.second->GetId(), -1), nullptr);
    EXPECT_EQ(s.GetPlaneIndexInElement(p20->GetId(), job.second->GetId()), 2);
    // first has one plane, so a plane not among its planes gives 1 − 1 = 0.
    EXPECT_EQ(s.GetPlaneIndexInElement(p20->GetId(), job.first->GetId()), 0)
        << "not among them: the count - 1";
    EXPECT_EQ(s.GetPlaneIndexInElement(-1, job.first->GetId()), -1);
    EXPECT_EQ(s.GetFirstPlaneOfGroup(aId), job.PlaneOf(job.first, 0));
    EXPECT_EQ(s.GetLastPlaneOfGroup(aId), job.PlaneOf(job.second, 3));
    EXPECT_EQ(s.GetFirstPlaneOfGroup(lowerId), job.PlaneOf(job.second, 0));
    EXPECT_EQ(s.GetLastPlaneOfGroup(-5), nullptr);
    EXPECT_EQ(s.GetLowerGroupsOfUpperGroup(aId), QList<CBHGroup*>({job.lower}));
    EXPECT_TRUE(s.GetPlanesOfElement(-1).isEmpty());
    EXPECT_TRUE(s.GetPlanesOfGroup(-1).isEmpty());
    EXPECT_TRUE(s.GetElementsOfGroup(-1).isEmpty());
    EXPECT_TRUE(s.GetLowerGroupsOfUpperGroup(-1).isEmpty());

    QList<int> ids{99};
    // ids is cleared first, so the 99 goes. The range 1 to 7 gives the elements at indexes 1 and
    // 2, the only ones there.
    s.GetElementIdsInRange(ids, 1, 7);
    EXPECT_EQ(ids, QList<int>({job.second->GetId(), job.third->GetId()}));
    // A first index above the last gives an empty list.
    s.GetElementIdsInRange(ids, 2, 1);
    EXPECT_TRUE(ids.isEmpty());

    CBHMeasurementPlane* plane = nullptr;
    CBHElement* element = nullptr;
    CBHGroup* lower = nullptr;
    CBHGroup* upper = nullptr;
    // Plane index 3 gives p20 with its element and both groups. Plane 0 is in no lower group, so
    // lower comes back null.
    ASSERT_TRUE(s.GetPlaneContext(3, plane, element, lower, upper));
    EXPECT_EQ(plane, p20);
    EXPECT_EQ(element, job.second);
    EXPECT_EQ(lower, job.lower);
    EXPECT_EQ(upper, job.a);
    ASSERT_TRUE(s.GetPlaneContext(0, plane, element, lower, upper));
    EXPECT_EQ(lower, nullptr);
    // An index past the six planes gives false and resets the outputs to null.
    EXPECT_FALSE(s.GetPlaneContext(6, plane, element, lower, upper));
    EXPECT_EQ(plane, nullptr);
    EXPECT_EQ(element, nullptr);
    EXPECT_EQ(upper, nullptr);
}

TEST_F(BoreStructureTest, ItemsAlongTheAxis)
{
    SThreeElements job;
    const CBHOverhaulStructure& s = job.structure;
    // The job's group, then A, first, L, second, B, third; the job's own
    // group is not reached through a stand-in job.
    ASSERT_EQ(s.GetItemCount(), 7);
    // Index 0 holds null, which is the place of the job's group.
    const std::vector<CBHOverhaulItem*> items{nullptr,    job.a, job.first, job.lower,
                                              job.second, job.b, job.third};
    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.GetItemAt(i), items[std::size_t(i)]);
        if (items[std::size_t(i)])
        {
            EXPECT_EQ(s.IndexOfItem(items[std::size_t(i)]), i);
        }
    }
    EXPECT_EQ(s.GetItemAt(7), nullptr);
    EXPECT_EQ(s.IndexOfItem(nullptr), -1);
    CBHElement stranger;
    EXPECT_EQ(s.IndexOfItem(&stranger), -1);
    // The item after index 2 is the lower group. With the lower group as second argument the call
    // passes over it and gives second. Past the end the result is null.
    EXPECT_EQ(s.GetNextItem(2, nullptr), job.lower);
    EXPECT_EQ(s.GetNextItem(2, job.lower), job.second);
    EXPECT_EQ(s.GetNextItem(6, nullptr), nullptr);
    EXPECT_EQ(s.GetNextItem(9, nullptr), nullptr);
    // Before index 4, passing over the lower group at 3, comes first at 2.
    EXPECT_EQ(s.GetPreviousItem(4, job.lower), job.first);
    EXPECT_EQ(s.GetPreviousItem(1, nullptr), nullptr) << "the job's group is not reached";
    EXPECT_EQ(s.GetPreviousItem(-1, nullptr), nullptr);

    // second's planes run from 200 to 230, which is 30. A one-plane element is 0 long. The lower
    // group over second is 30. a spans 100 to 230, which is 130. Null and a measuring unit are 0.
    EXPECT_EQ(CBHOverhaulStructure::GetItemLength(job.second), 30.0);
    EXPECT_EQ(CBHOverhaulStructure::GetItemLength(job.first), 0.0);
    EXPECT_EQ(CBHOverhaulStructure::GetItemLength(job.lower), 30.0);
    EXPECT_EQ(CBHOverhaulStructure::GetItemLength(job.a), 130.0);
    EXPECT_EQ(CBHOverhaulStructure::GetItemLength(nullptr), 0.0);
    CBHMeasuringUnit unit(1);
    EXPECT_EQ(CBHOverhaulStructure::GetItemLength(&unit), 0.0);
    EXPECT_EQ(CBHOverhaulStructure::GetItemPosition(job.second), 200.0);
    EXPECT_EQ(CBHOverhaulStructure::GetItemPosition(job.b), 400.0);
    // The structure itself and null have no position, so both give U.
    EXPECT_EQ(CBHOverhaulStructure::GetItemPosition(&s), U);
    EXPECT_EQ(CBHOverhaulStructure::GetItemPosition(nullptr), U);
}

TEST_F(BoreStructureTest, GroupLengths)
{
    struct Case
    {
        const char* name;
        int elementType;
        double elementAt;
        // With an empty upper group, the element at elementAt is the item placed near it.
        double groupAt; // an empty upper group there; undefined: a lower group over the element
        double length;
    } cases[] = {
        {"an empty upper group 30 mm before the next item", 2, 130.0, 100.0, 24.0},
        {"an empty upper group 60 mm before the next item", 2, 160.0, 100.0, 50.0},
        {"an empty upper group behind every item", 2, 50.0, 100.0, 50.0},
        {"a lower group over one plane", 2, 100.0, U, 25.0},
        {"a lower group over two planes", 8, 100.0, U, 10.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SStructureInJob job;
        CBHOverhaulStructure& s = job.structure;
        CBHElement* element = AddElementAt(s, c.elementType, c.elementAt);
        CBHGroup* group = nullptr;
        if (c.groupAt != U)
        {
            // Null first and last elements give an empty upper group at groupAt.
            group = s.AddUpperGroup(nullptr, nullptr, c.groupAt, QString());
        }
        else
        {
            ASSERT_NE(s.AddGroup(CBHGroup::TypeUpper, element, element, QString()), nullptr);
            group = s.AddGroup(CBHGroup::TypeLower, element, element, QString());
        }
        ASSERT_NE(group, nullptr);
        EXPECT_DOUBLE_EQ(group->GetLength(), c.length);
        EXPECT_DOUBLE_EQ(s.GetGroupLength(group), c.length);
    }
    // A lower group over one plane with the next item 10 mm behind.
    SStructureInJob job;
    CBHOverhaulStructure& s = job.structure;
    CBHElement* element = AddElementAt(s, CBHElement::Type2, 100.0);
    AddElementAt(s, CBHElement::Type2, 110.0);
    ASSERT_NE(s.AddGroup(CBHGroup::TypeUpper, element, element, QString()), nullptr);
    const CBHGroup* lower = s.AddGroup(CBHGroup::TypeLower, element, element, QString());
    ASSERT_NE(lower, nullptr);
    // With the next element 10 mm behind, the lower group over one plane is 8 long, not the 25 of
    // a lone plane.
    EXPECT_DOUBLE_EQ(s.GetLowerGroupLength(lower), 8.0);
    CBHGroup jobGroup(CBHGroup::TypeJob);
    // The job's group and null have no length and give U.
    EXPECT_EQ(s.GetGroupLength(&jobGroup), U);
    EXPECT_EQ(s.GetGroupLength(nullptr), U);
}

TEST_F(BoreStructureTest, ElementsOfSeveralPlanesMayNotOverlap)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        bool checkFour; // the four-plane element, else the one-plane one
        double display;
        bool free;
        bool withFour; // the message names the four-plane element
    } cases[] = {
        {"into the run of planes", CQVUnit::UnitMetric, false, 120.0, false, true},
        {"at its last plane", CQVUnit::UnitMetric, false, 130.0, false, true},
        {"behind it", CQVUnit::UnitMetric, false, 140.0, true, false},
        {"a run of planes over a bore", CQVUnit::UnitMetric, true, 290.0, false, false},
        {"a run of planes behind a bore", CQVUnit::UnitMetric, true, 301.0, true, false},
        {"in inch", CQVUnit::UnitInchMils, false, 5.0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHOverhaulStructure s;
        CBHElement* four = AddElementAt(s, CBHElement::Type4, 100.0);
        CBHElement* one = AddElementAt(s, CBHElement::Type2, 300.0);
        // The display value is read in the row's unit. 5 inch is 127 mm, which lies inside the run
        // from 100 to 130.
        UseUnitSystem(c.unitSystem);
        QString message;
        EXPECT_EQ(s.CheckElementPosition(c.display, c.checkFour ? four : one, message), c.free);
        // A free place gives text 10754. A blocked one gives text 10896 with the display value to
        // six significant digits and the name of the element in the way.
        const QString expected =
            c.free ? GetTranslatedString(10754)
                   : GetTranslatedString(10896).arg(QString::number(c.display, 'g', 6),
                                                    (c.withFour ? four : one)->GetName());
        EXPECT_EQ(message, expected);
    }
    // The last row left inch set, so metric is restored for the checks below.
    UseUnitSystem(CQVUnit::UnitMetric);
    CBHOverhaulStructure s;
    CBHElement* bore = AddElementAt(s, CBHElement::Type2, 100.0);
    AddElementAt(s, CBHElement::Type6, 100.0);
    QString message;
    // Two one-plane elements may share the place 100.
    EXPECT_TRUE(s.CheckElementPosition(100.0, bore, message)) << "one-plane elements may share";
    const double inRun = 100.0;
    CBHElement* four = AddElementAt(s, CBHElement::Type4, 50.0);
    // The four-plane element moved to 100 would run over the two elements at 100. Its own
    // validator refuses it, while a null element passes.
    EXPECT_FALSE(CBHElement::ValidatePosition(&inRun, four, &message))
        << "the element's validator asks its structure";
    EXPECT_TRUE(CBHElement::ValidatePosition(&inRun, nullptr, &message));
}

TEST_F(BoreStructureTest, PlaneDistancesWithinTheirElement)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        int plane; // of the four-plane element
        double display;
        bool valid;
        int textId;
    } cases[] = {
        {"the reference plane at 0", CQVUnit::UnitMetric, 0, 0.0, true, 10754},
        {"the reference plane elsewhere", CQVUnit::UnitMetric, 0, 5.0, false, 10895},
        {"another plane at 0", CQVUnit::UnitMetric, 1, 0.0, false, 10752},
        {"another plane before", CQVUnit::UnitMetric, 1, -3.0, false, 10752},
        {"short of the next item", CQVUnit::UnitMetric, 3, 99.5, true, 10754},
        {"at the next item", CQVUnit::UnitMetric, 3, 100.0, false, 10753},
        {"in inch, short of it", CQVUnit::UnitInchMils, 3, 3.9, true, 10754},
        {"in inch, beyond it", CQVUnit::UnitInchMils, 3, 4.0, false, 10753},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SStructureInJob job;
        CBHOverhaulStructure& s = job.structure;
        CBHElement* four = AddElementAt(s, CBHElement::Type4, 100.0);
        CBHElement* next = AddElementAt(s, CBHElement::Type2, 200.0);
        UseUnitSystem(c.unitSystem);
        QString message;
        const CBHMeasurementPlane* plane = s.GetPlaneOfElement(four->GetId(), c.plane);
        // Plane 0 must be at 0 (otherwise text 10895), and the other planes must lie behind 0
        // (otherwise text 10752). Plane 3 may not reach the next element at 200: 100 + 99.5
        // passes, 100 + 100 is refused. In inch, 3.9 is 99.06 mm and passes, while 4.0 is 101.6 mm
        // and is refused.
        EXPECT_EQ(s.CheckPlaneDistance(c.display, plane, message), c.valid);
        QString expected = GetTranslatedString(c.textId);
        // Only text 10753 carries markers, filled with the value and the next element's name.
        if (c.textId == 10753)
            expected = expected.arg(QString::number(c.display, 'g', 6), next->GetName());
        EXPECT_EQ(message, expected);
    }
    CBHOverhaulStructure s;
    CBHMeasurementPlane alone;
    QString message;
    // A plane in no element gives text 10751, and a null plane gives false.
    EXPECT_FALSE(s.CheckPlaneDistance(0.0, &alone, message));
    EXPECT_EQ(message, GetTranslatedString(10751));
    EXPECT_FALSE(s.CheckPlaneDistance(0.0, nullptr, message));
}

// Copies are structures of their own: new plane ids, which the line presets
// follow, and every plane on an element of the copy.
TEST_F(BoreStructureTest, CopiesHaveTheirOwnPlanes)
{
    SThreeElements job;
    CBHOverhaulStructure& source = job.structure;
    source.GetNameGenerator().SetNamingSchema(CBHNameGenerator::SchemaGroupAscending);
    // The copy has no owner. It takes the naming schema, but its name generator points at the
    // copy.
    CBHOverhaulStructure copy(&source);
    EXPECT_EQ(copy.GetOverhaul(), nullptr);
    EXPECT_EQ(copy.GetNameGenerator().GetNamingSchema(), CBHNameGenerator::SchemaGroupAscending);
    EXPECT_EQ(copy.GetNameGenerator().GetStructure(), &copy);
    ASSERT_EQ(copy.GetPlaneCount(), 6);
    ASSERT_EQ(copy.GetElementCount(), 3);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // Plane ids are new while element ids are kept, and each copied plane hangs on the copy's
        // element.
        EXPECT_NE(copy.GetPlane(i)->GetId(), source.GetPlane(i)->GetId());
        EXPECT_EQ(copy.GetPlane(i)->GetElement(),
                  copy.FindElement(source.GetPlane(i)->GetElementId()));
    }
    EXPECT_EQ(copy.GetElement(1)->GetId(), job.second->GetId());
    EXPECT_EQ(copy.GetElement(1)->GetStructure(), &copy);
    EXPECT_EQ(copy.GetUpperGroup(0)->GetStructure(), &copy);
    // The line presets follow the new plane ids. Indexes 0 and 4 are first's plane and second's
    // last; the lower group and second start at index 1.
    EXPECT_EQ(copy.GetUpperGroup(0)->GetLinePreset().GetPlaneId(0), copy.GetPlane(0)->GetId());
    EXPECT_EQ(copy.GetUpperGroup(0)->GetLinePreset().GetPlaneId(1), copy.GetPlane(4)->GetId());
    EXPECT_EQ(copy.GetLowerGroup(0)->GetLinePreset().GetPlaneId(0), copy.GetPlane(1)->GetId());
    EXPECT_EQ(copy.GetElement(1)->GetLinePreset().GetPlaneId(0), copy.GetPlane(1)->GetId());
    EXPECT_EQ(copy.GetElement(1)->GetLinePreset().GetPlaneId(1), copy.GetPlane(4)->GetId());
    EXPECT_EQ(copy.GetElement(0)->GetName(), job.first->GetName());

    // The cast picks the pointer constructor. A null source gives an empty structure bound to its
    // own name generator.
    const CBHOverhaulStructure none(static_cast<const CBHOverhaulStructure*>(nullptr));
    EXPECT_EQ(none.GetElementCount(), 0);
    EXPECT_EQ(none.GetNameGenerator().GetStructure(), &none);
}

TEST_F(BoreStructureTest, AnAssignedStructureKeepsNothingOfItsSource)
{
    CBHOverhaulStructure target;
    auto job = std::make_unique<SThreeElements>();
    // Assignment keeps the source's owner and ids, but rebinds every plane, group, element and the
    // name generator to the target.
    target = job->structure;
    EXPECT_EQ(target.GetOverhaul(), &job->job) << "the source's owner";
    ASSERT_EQ(target.GetPlaneCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        const CBHMeasurementPlane* plane = target.GetPlane(i);
        EXPECT_EQ(plane->GetId(), job->structure.GetPlane(i)->GetId()) << "ids are kept";
        EXPECT_EQ(plane->GetElement(), target.FindElement(plane->GetElementId()))
            << "not the source's element";
    }
    EXPECT_EQ(target.GetUpperGroup(0)->GetStructure(), &target);
    EXPECT_EQ(target.GetLowerGroup(0)->GetStructure(), &target);
    EXPECT_EQ(target.GetElement(2)->GetStructure(), &target);
    EXPECT_EQ(target.GetNameGenerator().GetStructure(), &target);
    // Destroying the source's job clears the target's owner too. The target's planes, elements and
    // groups remain its own.
    job.reset();
    EXPECT_EQ(target.GetOverhaul(), nullptr);
    EXPECT_EQ(target.GetPlane(5)->GetPosition(), 400.0) << "still on its element";
    EXPECT_EQ(target.GetUpperGroup(1)->GetName(), QStringLiteral("B"));

    const QByteArray before = Bytes(target);
    // Assigning the structure to itself must leave the written bytes unchanged.
    target = target;
    EXPECT_EQ(Hex(Bytes(target)), Hex(before));
}

TEST_F(BoreStructureTest, ClearEmptiesEveryList)
{
    SThreeElements job;
    CBHOverhaulStructure& s = job.structure;
    QPointer<CBHElement> element = job.first;
    QSignalSpy modified(&s, &CBObject::signalModified);
    s.Clear();
    EXPECT_GE(modified.count(), 1);
    // Clear deletes the elements, so the QPointer turns null.
    EXPECT_TRUE(element.isNull());
    EXPECT_EQ(s.GetUpperGroupCount(), 0);
    EXPECT_EQ(s.GetLowerGroupCount(), 0);
    EXPECT_EQ(s.GetElementCount(), 0);
    EXPECT_EQ(s.GetPlaneCount(), 0);
    // One item is left: the place of the job's group.
    EXPECT_EQ(s.GetItemCount(), 1);

    // Sorting works as before.
    CBHElement* a = AddElementAt(s, CBHElement::Type2, 100.0);
    CBHElement* b = AddElementAt(s, CBHElement::Type2, 200.0);
    // Moving a to 300 resorts the elements, and the planes follow them.
    a->GetPosition().SetValue(300.0);
    EXPECT_EQ(s.GetElement(0), b);
    EXPECT_EQ(s.GetPlane(0)->GetElement(), b) << "the planes follow their elements";
}

TEST_F(BoreStructureTest, DeepChangesAndErrorsReachEveryPart)
{
    SThreeElements job;
    CBHOverhaulStructure& s = job.structure;
    // ClearModified(true) and SetModified reach every element, group, plane and the name
    // generator.
    s.ClearModified(true);
    EXPECT_FALSE(job.first->IsModified());
    s.SetModified(CBObject::ModifiedSelf, true);
    for (CBObject* part : std::initializer_list<CBObject*>{job.first, job.lower, job.a,
                                                           s.GetPlane(0), &s.GetNameGenerator()})
        EXPECT_TRUE(part->IsModified());
    s.ClearModified(true);
    EXPECT_FALSE(s.GetPlane(0)->IsModified());
    EXPECT_FALSE(s.GetNameGenerator().IsModified());

    s.GetPlane(0)->SetError(41);
    // A plane's error is not seen by GetLastError(false). The lower group's error comes before the
    // name generator's.
    EXPECT_EQ(s.GetLastError(false), 0) << "the plane list asks its planes only when clearing";
    s.GetNameGenerator().SetError(42);
    job.lower->SetError(43);
    EXPECT_EQ(s.GetLastError(false), 43) << "the lower groups before the name generator";
    // ClearError(false) keeps the parts' errors. ClearError(true) clears them down to the planes.
    s.ClearError(false);
    EXPECT_EQ(s.GetLastError(false), 43);
    s.ClearError(true);
    EXPECT_EQ(s.GetLastError(true), 0);
    EXPECT_EQ(s.GetPlane(0)->GetLastError(false), 0);
    // An error raised on the structure itself is reported before those of its parts.
    s.RaiseError(0, 44, QString(), QString());
    EXPECT_EQ(s.GetLastError(false), 44) << "the own error first";
}

TEST_F(BoreStructureTest, BrokenFramesFailWithTheArchivesError)
{
    // One group frame, with id 5, for the lower-group row.
    const QByteArray group = GroupFrame({5});
    const QByteArray noGroups = ListFrame(ClassId::CBHGroupList, 0);
    const QByteArray noElements = ListFrame(ClassId::CBHElementList, 0);
    const QByteArray noPlanes = ListFrame(ClassId::CBHPlaneList, 0);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        // The index of the failing list, 0 to 3, which the raised error carries as its message id.
        int number; // of the list that fails
        int error;
    } cases[] = {
        {"a negative upper-group count",
         StructureFrame(ListFrame(ClassId::CBHGroupList, -1), noGroups, noElements, noPlanes), 0,
         MessageId::ArchiveReadFailed},
        {"more lower groups than the frame holds",
         StructureFrame(noGroups, ListFrame(ClassId::CBHGroupList, group.size() / 12 + 1, group),
                        noElements, noPlanes),
         1, MessageId::ArchiveReadFailed},
        {"a plane list in place of the elements",
         StructureFrame(noGroups, noGroups, noPlanes, noPlanes), 2, MessageId::ArchiveWrongClassId},
        {"a measurement of an unknown kind",
         StructureFrame(noGroups, noGroups, noElements,
                        ListFrame(ClassId::CBHPlaneList, 1,
                                  MeasurementPlaneFrame(ResultPlaneFrame({}),
                                                        {{9, Frame(ClassId::CBHResultXy, {})}}))),
         3, MessageId::ArchiveReadFailed},
    };
    // The rows fail on list 0 with a negative count, and on list 1 with a count one higher than
    // the group frames given. They fail on list 2 with a plane list where the elements belong, and
    // on list 3 with a measurement of kind 9.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHOverhaulStructure s;
        Reader r(c.bytes);
        EXPECT_FALSE(s.Serialize(r.ar));
        // The archive's own first error stays; the structure raises its Domain error besides it.
        EXPECT_EQ(r.ar.GetError(false), c.error) << "the archive's first error stays";
        const CQVError& raised = theTranslator.GetEntry(0);
        EXPECT_EQ(raised.GetErrorCode(), ErrorCode::Domain);
        EXPECT_EQ(raised.GetMessageId(), c.number);
        EXPECT_EQ(raised.GetWhere(), QStringLiteral("CBHOverhaulStructure::Serialize()"));
    }
}

// Cut anywhere, the frame fails the read: never a partial tree that answers
// true.
TEST_F(BoreStructureTest, ACutFrameNeverReadsAsAWhole)
{
    SThreeElements job;
    const QByteArray whole = Bytes(job.structure);
    // The frame is cut every 4 bytes from 0. Each shorter frame must fail and leave an error in
    // the archive.
    for (qsizetype cut = 0; cut < whole.size(); cut += 4)
    {
        SCOPED_TRACE(cut);
        CBHOverhaulStructure s;
        Reader r(whole.left(cut));
        EXPECT_FALSE(s.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
    }
}

TEST_F(BoreStructureTest, APlaneOfAMissingElementStaysUnattached)
{
    SPlaneFields orphan;
    orphan.id = 77;
    // No element with this id exists in the frame.
    orphan.elementId = 4711;
    orphan.innerDistance = MmFrame(20.0);
    const QByteArray bytes = StructureFrame(
        ListFrame(ClassId::CBHGroupList, 0), ListFrame(ClassId::CBHGroupList, 0),
        ListFrame(ClassId::CBHElementList, 0),
        ListFrame(ClassId::CBHPlaneList, 1, MeasurementPlaneFrame(ResultPlaneFrame(orphan), {})));
    CBHOverhaulStructure s;
    Reader r(bytes);
    // The plane is read, keeps its element id without an element, and is written back byte for
    // byte.
    ASSERT_TRUE(s.Serialize(r.ar));
    ASSERT_EQ(s.GetPlaneCount(), 1);
    EXPECT_EQ(s.GetPlane(0)->GetElement(), nullptr);
    EXPECT_EQ(s.GetPlane(0)->GetElementId(), 4711);
    EXPECT_EQ(Hex(Bytes(s)), Hex(bytes));
}

TEST_F(BoreStructureTest, TheLargestJobReadsBackAsItWasWritten)
{
    CBHOverhaulStructure s;
    QList<CBHElement*> elements;
    // 120 four-plane elements 100 mm apart; each run of 30 mm ends before the next element.
    for (int i = 0; i < 120; ++i)
        elements.append(AddElementAt(s, CBHElement::Type4, 100.0 * i));
    // Three upper groups of 40 elements each, and a lower group over the first ten elements of
    // each.
    for (int g = 0; g < 3; ++g)
    {
        CBHElement* first = elements[40 * g];
        ASSERT_NE(s.AddGroup(CBHGroup::TypeUpper, first, elements[40 * g + 39], QString()),
                  nullptr);
        ASSERT_NE(s.AddGroup(CBHGroup::TypeLower, first, elements[40 * g + 9], QString()), nullptr);
    }
    const QByteArray written = Bytes(s);
    CBHOverhaulStructure read;
    Reader r(written);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    // 120 × 4 = 480 planes, and the frame read back must be written out the same.
    EXPECT_EQ(read.GetPlaneCount(), 480);
    EXPECT_EQ(read.GetLowerGroupCount(), 3);
    EXPECT_EQ(Hex(Bytes(read)), Hex(written));
}
