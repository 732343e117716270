/*
 * Checks CBHElement: its defaults and global id counter, its view as a CBHOverhaulItem, and the
 * per-type lookup tables. It also covers the allowed-type list that depends on the business
 * settings, reading and writing its element frame, which setters raise signalModified, copying,
 * and the geometry it reports with and without an owning structure. Most tests use the
 * BoreTextsTest fixture so that no settings model is installed; the last one uses
 * BoreStructureTestBase to build a structure. Fill and FilledFields describe the same element,
 * once through setters and once as expected frame fields.
 */
#include "CBHElement.h"
#include "ArchiveBuffers.h"
#include "BoreTestModel.h"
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
constexpr double U = UNDEFINED_DOUBLE;

using CBHElementTest = BoreTextsTest;
using BoreElementInStructureTest = BoreStructureTestBase;

QByteArray Bytes(CBHElement& element)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(element.Serialize(ar)); });
}

// A bore "B1" of type 3 at 450 mm, angle 30, with preset and circular shape.
void Fill(CBHElement& element)
{
    element.SetName(QStringLiteral("B1"));
    element.SetType(3);
    element.GetAngle().SetValue(30.0);
    element.GetPosition().SetValue(450.0);
    element.SetPresetEnabled(true);
    // Side 1 of the preset gets plane id 12. FilledFields expects side 0 unset and 12 in the first
    // slot of side 1.
    element.GetLinePreset().SetPlaneId(1, 12);
    element.SetCircularShape(true);
}

SElementFields FilledFields(qint32 id)
{
    SElementFields fields{id};
    fields.name = u"B1";
    // SetName in Fill turns auto naming off, so the stored flag is false.
    fields.autoName = false;
    fields.type = 3;
    fields.angle = SetValueFrame(UNIT_DEGREE, 30.0);
    fields.position = SetValueFrame(UNIT_MM, 450.0);
    fields.presetEnabled = true;
    fields.linePreset = LinePresetFrame(UnsetSide(), {12, UnsetMmValue(), UnsetMmValue()});
    fields.circularShape = true;
    return fields;
}

// A bore settings model that offers the element types 0, 1 and 7.
class CExtraTypesModel : public CBoreTestModel
{
public:
    CExtraTypesModel() : CBoreTestModel(1) {}
    // Answers true only for BoreExtraElementTypes and passes every other key to CBoreTestModel, so
    // only the extra element types change.
    bool QueryBool(int key, bool& value) override
    {
        if (key != BoreExtraElementTypes)
            return CBoreTestModel::QueryBool(key, value);
        value = true;
        return true;
    }
};
} // namespace

TEST_F(CBHElementTest, ANewElementIsAnAutoNamedType2WithoutPlace)
{
    CBHElement element;
    // The temporary is built after element, so ids rise by one per construction.
    EXPECT_EQ(CBHElement().GetId(), element.GetId() + 1) << "each element takes the next id";
    EXPECT_EQ(element.GetClassId(), 800030);
    EXPECT_EQ(element.GetType(), 2);
    EXPECT_TRUE(element.GetName().isNull());
    EXPECT_TRUE(element.IsAutoName());
    EXPECT_EQ(element.GetAngle().GetValue(), 0.0);
    EXPECT_EQ(element.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_EQ(element.GetPosition().GetValue(), U);
    EXPECT_EQ(element.GetPosition().GetValueType(), CBBaseValue::TypeLength);
    EXPECT_FALSE(element.IsPresetEnabled());
    EXPECT_FALSE(element.IsCircularShape());
    EXPECT_TRUE(element.IsPositionLinking());
    // A new element writes the same frame as the default fields carrying its own id.
    EXPECT_EQ(Hex(Bytes(element)), Hex(ElementFrame({element.GetId()})));

    const CBHElement placed(350.0);
    EXPECT_EQ(placed.GetPosition(), 350.0);
}

TEST_F(CBHElementTest, TheItemPartAnswersAsAnElement)
{
    CBHElement element(120.0);
    element.SetType(8);
    // qobject_cast to each base gives the same address as static_cast, so the element's
    // meta-object knows both bases.
    CBHOverhaulItem* item = qobject_cast<CBHOverhaulItem*>(&element);
    ASSERT_EQ(item, static_cast<CBHOverhaulItem*>(&element));
    EXPECT_EQ(qobject_cast<CBHStructureManaged*>(&element),
              static_cast<CBHStructureManaged*>(&element));
    EXPECT_EQ(item->GetItemKind(), 1);
    EXPECT_EQ(item->GetClassId(), 800030);
    EXPECT_EQ(item->GetPosition(), 120.0);
    EXPECT_EQ(item->GetSortRank(), 2);
    // Text 10004 is the name that the type table below lists for type 8.
    EXPECT_EQ(item->GetTypeName(), GetTranslatedString(10004));
    element.SetName(QStringLiteral("B7"));
    element.SetAutoName(true);
    // With auto naming on but no structure, the stored name is returned.
    EXPECT_EQ(item->GetName(), QStringLiteral("B7")) << "no structure names it";
}

TEST_F(CBHElementTest, TypeTables)
{
    struct Case
    {
        int type;
        int nameTextId;
        int typeClass;
        int category;
        int secondCategory;
        int presetSides;
        bool multiPlane;
    } cases[] = {
        {0, 10000, 1, 0, 1, 1, false},    {1, 10001, 1, 0, 1, 1, false},
        {2, 10003, 1, 0, 1, 1, false},    {3, 11095, 3, 1, 2, 2, true},
        {4, 11096, 4, 2, 2, 2, true},     {5, 10007, 1, 1, 0, 1, false},
        {6, 10006, 1, 0, 1, 1, false},    {7, 10008, 1, 0, 1, 1, false},
        {8, 10004, 2, 0, 2, 2, true},     {9, 10009, 0, -1, -1, 1, false},
        {12, 10009, 0, -1, -1, 1, false}, {-1, 10009, 0, -1, -1, 1, false},
    };
    // Types 9, 12 and -1 share the fallback row: text 10009, class 0, categories -1 and one preset
    // side. Only 3, 4 and 8 are multi-plane, and they have two preset sides.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // A missing text would leave both sides of the next check empty, and it would pass without
        // meaning.
        EXPECT_FALSE(GetTranslatedString(c.nameTextId).isEmpty());
        EXPECT_EQ(CBHElement::GetTypeName(c.type), GetTranslatedString(c.nameTextId));
        EXPECT_EQ(CBHElement::GetTypeClass(c.type), c.typeClass);
        EXPECT_EQ(CBHElement::GetTypeCategory(c.type, false), c.category);
        EXPECT_EQ(CBHElement::GetTypeCategory(c.type, true), c.secondCategory);
        EXPECT_EQ(CBHElement::GetPresetSideCount(c.type), c.presetSides);
        EXPECT_EQ(CBHElement::IsMultiPlaneType(c.type), c.multiPlane);
    }
}

TEST_F(CBHElementTest, StructuralTypeChanges)
{
    struct Case
    {
        int oldType;
        int newType;
        bool structural;
    } cases[] = {
        {0, 1, false}, {7, 2, false}, {2, 7, false}, {3, 3, false}, {6, 7, true}, {2, 5, true},
        {3, 4, true},  {4, 8, true},  {2, 6, true},  {-1, 2, true}, {9, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.oldType << " -> " << c.newType);
        // Changes among types 0, 1, 2 and 7, and keeping the same type, are not structural. Every
        // other listed change is structural, including changes from types outside the table.
        EXPECT_EQ(CBHElement::IsStructuralTypeChange(c.oldType, c.newType), c.structural);
    }
}

TEST_F(CBHElementTest, AllowedTypesFollowBusinessSetting16)
{
    // With no model the base list is 2, 6, 5, 8, 3, 4, and the current type is appended only if
    // missing: 9 and 0 are added, 3 is not repeated.
    CBBusinessSettings::GetInstance()->ResetModel();
    EXPECT_EQ(CBHElement::GetAllowedTypes(9), QList<int>({2, 6, 5, 8, 3, 4, 9}));
    EXPECT_EQ(CBHElement::GetAllowedTypes(0), QList<int>({2, 6, 5, 8, 3, 4, 0}));
    EXPECT_EQ(CBHElement::GetAllowedTypes(3), QList<int>({2, 6, 5, 8, 3, 4}));
    // TearDown resets the model after the test. With extra types on, 0, 1 and 7 follow 5, and the
    // current type 0 is already present, so nothing is appended.
    ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(new CExtraTypesModel));
    EXPECT_EQ(CBHElement::GetAllowedTypes(0), QList<int>({2, 6, 5, 0, 1, 7, 8, 3, 4}));
}

TEST_F(CBHElementTest, FrameHoldsTheNineFieldsInFileOrder)
{
    CBHElement element;
    Fill(element);
    const QByteArray expected = ElementFrame(FilledFields(element.GetId()));
    EXPECT_EQ(Hex(Bytes(element)), Hex(expected));

    CBHElement read;
    QSignalSpy modified(&read, &CBObject::signalModified);
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    // Reading sets every field but signals only once, after the whole frame.
    EXPECT_EQ(modified.count(), 1) << "one signal after the whole frame";
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
    EXPECT_EQ(read.GetPosition().GetValue(), 450.0);
    EXPECT_TRUE(read.IsCircularShape());
}

TEST_F(CBHElementTest, ReadingKeepsAnyTypeAndRaisesTheCounter)
{
    struct Case
    {
        const char* name;
        qint32 storedType;
        int idAboveCounter; // the stored id less the last id handed out
    } cases[] = {
        {"type 12 is kept", 12, 1},
        {"id 40 above the counter", 2, 40},
        {"the counter's own id", 5, 0},
        {"a lower id leaves the counter", 4, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHElement read;
        const int counter = read.GetId();
        // The stored id is the current counter plus the case's offset, which may be zero or
        // negative.
        SElementFields fields{counter + c.idAboveCounter};
        fields.type = c.storedType;
        Reader r(ElementFrame(fields));
        ASSERT_TRUE(read.Serialize(r.ar));
        EXPECT_EQ(read.GetType(), c.storedType);
        EXPECT_EQ(read.GetId(), fields.id);
        // The counter moves to the larger of itself and the stored id. An offset of 40 makes the
        // next id counter + 41, while -3 leaves it at counter + 1.
        EXPECT_EQ(CBHElement().GetId(), std::max(counter, fields.id) + 1);
    }
    CBHElement twelve;
    twelve.SetType(12);
    // A type kept from outside the table is named with the fallback text 10009.
    EXPECT_EQ(twelve.GetTypeName(), GetTranslatedString(10009));
}

TEST_F(CBHElementTest, ABrokenFrameFailsTheReadWithoutASignal)
{
    // No id can follow the largest qint32, so a frame with this id cannot be read.
    SElementFields largestId{std::numeric_limits<qint32>::max()};
    SElementFields foreignPreset{1};
    // The preset slot holds a CBHGroup frame instead of a line preset.
    foreignPreset.linePreset = Frame(ClassId::CBHGroup, HexBytes().be32(1));
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"an id that leaves no next id", ElementFrame(largestId)},
        {"a line preset of another class", ElementFrame(foreignPreset)},
        {"a group frame", GroupFrame({1})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHElement read;
        const int id = read.GetId();
        QSignalSpy modified(&read, &CBObject::signalModified);
        Reader r(c.bytes);
        EXPECT_FALSE(read.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
        // A failed read leaves the id as it was and raises no signal.
        EXPECT_EQ(read.GetId(), id);
        EXPECT_EQ(modified.count(), 0);
    }
}

TEST_F(CBHElementTest, PositionLinkingMakesAMoveAChangeOfTheElement)
{
    CBHElement element;
    QSignalSpy modified(&element, &CBObject::signalModified);
    element.GetPosition().SetValue(100.0);
    // With linking on, a move of the position counts as a change of the element and signals it
    // once.
    EXPECT_EQ(modified.count(), 1);

    element.SetPositionLinking(false);
    element.GetPosition().SetValue(200.0);
    EXPECT_EQ(modified.count(), 1) << "silent while linking is off";
    EXPECT_EQ(element.GetPosition().GetValue(), 200.0);

    auto* going = new CBHElement(50.0);
    int signalsWhileGoing = 0;
    // The lambda counts by reference, and the delete runs while the counter is still alive.
    QObject::connect(going, &CBObject::signalModified, [&] { ++signalsWhileGoing; });
    delete going;
    EXPECT_EQ(signalsWhileGoing, 0) << "its teardown is no change";
}

TEST_F(CBHElementTest, SettersSignalAsEachSays)
{
    struct Case
    {
        const char* name;
        void (*change)(CBHElement&);
        int signalCount;
    } cases[] = {
        {"the same name", [](CBHElement& e) { e.SetName(QString()); }, 1},
        {"the same type", [](CBHElement& e) { e.SetType(2); }, 1},
        {"auto-name unchanged", [](CBHElement& e) { e.SetAutoName(true); }, 0},
        {"preset flag unchanged", [](CBHElement& e) { e.SetPresetEnabled(false); }, 0},
        {"a circular shape", [](CBHElement& e) { e.SetCircularShape(true); }, 1},
        {"an angle typed in", [](CBHElement& e) { e.SetAngle(15.0, QStringLiteral("15")); }, 1},
        {"a preset", [](CBHElement& e) { e.GetLinePreset().SetPlaneId(0, 1); }, 1},
    };
    // SetName and SetType signal even when the value is unchanged, while SetAutoName and
    // SetPresetEnabled stay silent when it is.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHElement element;
        QSignalSpy modified(&element, &CBObject::signalModified);
        c.change(element);
        EXPECT_EQ(modified.count(), c.signalCount);
    }
    CBHElement element;
    element.SetAngle(15.0, QStringLiteral("15"));
    EXPECT_EQ(element.GetAngle().GetText(), QStringLiteral("15"));
    element.SetName(QString());
    // Setting even a null name turns auto naming off.
    EXPECT_FALSE(element.IsAutoName());
}

TEST_F(CBHElementTest, CopiesAssignmentAndSettings)
{
    CBHElement source;
    Fill(source);
    source.SetPositionLinking(false);

    const CBHElement copy(&source);
    CBHElement assigned;
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_GE(modified.count(), 1);
    for (CBHElement* element : {const_cast<CBHElement*>(&copy), &assigned})
    {
        EXPECT_EQ(element->GetId(), source.GetId());
        // Both copy construction and assignment leave position linking at its default of on, while
        // AssignSettings below copies it as off.
        EXPECT_TRUE(element->IsPositionLinking()) << "linking is not copied";
        EXPECT_EQ(Hex(Bytes(*element)), Hex(ElementFrame(FilledFields(source.GetId()))));
    }

    CBHElement settings;
    const int id = settings.GetId();
    // AssignSettings takes angle, shape and linking but keeps this element's own id, type 2 and
    // undefined position.
    EXPECT_TRUE(settings.AssignSettings(source));
    EXPECT_EQ(settings.GetAngle().GetValue(), 30.0);
    EXPECT_TRUE(settings.IsCircularShape());
    EXPECT_FALSE(settings.IsPositionLinking());
    EXPECT_EQ(settings.GetId(), id);
    EXPECT_EQ(settings.GetType(), 2);
    EXPECT_EQ(settings.GetPosition().GetValue(), U);
}

TEST_F(CBHElementTest, WithoutAStructureOnlyOnePlaceElementsHaveAGeometry)
{
    struct Case
    {
        int type;
        double length;
        double firstPlanePosition;
    } cases[] = {
        {2, 0.0, 450.0}, {5, 0.0, 450.0}, {12, 0.0, 450.0}, {3, U, U}, {4, U, U}, {8, U, U},
    };
    // Without a structure, types 2, 5 and 12 report length 0 and their own position as the first
    // plane, while the multi-plane types 3, 4 and 8 give U. No type has planes, span or extent.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CBHElement element(450.0);
        element.SetType(c.type);
        EXPECT_EQ(element.GetLength(), c.length);
        EXPECT_EQ(element.GetFirstPlanePosition(), c.firstPlanePosition);
        EXPECT_TRUE(element.GetPlanes().isEmpty());
        EXPECT_EQ(element.GetPlaneSpan(), U);
        EXPECT_EQ(element.GetExtent(), U);
    }
}

TEST_F(CBHElementTest, DeepOperationsReachTheLinePreset)
{
    CBHElement element;
    // The flags are cleared first, so the check shows that the preset change alone marks the
    // element.
    element.ClearModified(true);
    element.GetLinePreset().SetPreset(1, 1, 0.2);
    EXPECT_TRUE(element.IsModified());
    element.ClearModified(true);
    EXPECT_FALSE(element.GetLinePreset().IsModified());
    // With true, the modified state goes down to the line preset.
    element.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(element.GetLinePreset().IsModified());

    element.GetLinePreset().SetError(42);
    EXPECT_EQ(element.GetLastError(false), 42);
    // ClearError(false) leaves the preset's error in place; only ClearError(true) reaches it.
    element.ClearError(false);
    EXPECT_EQ(element.GetLastError(false), 42);
    element.ClearError(true);
    EXPECT_EQ(element.GetLastError(false), 0);
}

TEST_F(CBHElementTest, ValidatorsOfAngleAndPosition)
{
    struct Case
    {
        const char* name;
        bool (*validate)(const double*, void*, QString*);
        double value;
        bool accepted;
    } cases[] = {
        {"angle 360", &CBHElement::ValidateAngle, 360.0, true},
        {"angle beyond a turn", &CBHElement::ValidateAngle, 361.0, false},
        {"position far back", &CBHElement::ValidatePosition, -1000000.0, true},
        {"position far ahead", &CBHElement::ValidatePosition, 1000000.0, true},
        {"position beyond the length limit", &CBHElement::ValidatePosition, 1000000.5, false},
    };
    CBHElement element;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QString message;
        // Every rejection writes a message and every acceptance leaves it empty. The bounds are
        // 360 for the angle and 1000000 either way for the position.
        EXPECT_EQ(c.validate(&c.value, &element, &message), c.accepted);
        EXPECT_EQ(message.isEmpty(), c.accepted);
    }
    QString message;
    // A null value is rejected even without an element, and a message is still written.
    EXPECT_FALSE(CBHElement::ValidatePosition(nullptr, nullptr, &message));
    EXPECT_FALSE(message.isEmpty());
    double position = 10.0;
    EXPECT_TRUE(element.GetPosition().Validate(&message, position));
}

// A four-plane bore at 100 (planes at 0, 10, 20, 30 of types 1, 0, 0, 1)
// and a bore at 200; the last plane of the four moves behind the bore.
TEST_F(BoreElementInStructureTest, GeometryOverTheRunOfPlanes)
{
    struct Case
    {
        const char* name;
        int firstType;
        int lastType;
        double lastDistance;
        double span;
        double extent;
        double length;
        double firstPlanePosition;
    } cases[] = {
        {"planes in one run", 1, 1, 30.0, 30.0, 30.0, 30.0, 100.0},
        {"the first run holds a measured plane", 1, 1, 150.0, 150.0, 150.0, 20.0, 100.0},
        {"only the later run does", 0, 1, 150.0, 150.0, 150.0, 0.0, 250.0},
        {"none does: the last run", 0, 0, 150.0, 150.0, 0.0, 0.0, 250.0},
    };
    // Trace of the second case: the last plane sits 150 from the bore at 100, so at 250, behind
    // the bore at 200. Planes 0 to 2 and plane 3 then form two runs. Span and extent cover 150
    // over all planes, while the length of 20 is that of the first run, which holds the type-1
    // plane at 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHOverhaulStructure s;
        CBHElement* four = AddElementAt(s, CBHElement::Type4, 100.0);
        AddElementAt(s, CBHElement::Type2, 200.0);
        const QList<CBHMeasurementPlane*> planes = four->GetPlanes();
        ASSERT_EQ(planes.size(), 4);
        planes[0]->SetType(c.firstType);
        planes[3]->SetType(c.lastType);
        planes[3]->SetInnerDistance(c.lastDistance);
        // Changing plane types and distance keeps the same plane objects.
        EXPECT_EQ(four->GetPlanes(), planes);
        EXPECT_EQ(four->GetPlaneSpan(), c.span);
        EXPECT_EQ(four->GetExtent(), c.extent);
        EXPECT_EQ(four->GetLength(), c.length);
        // When the first run has no type-1 plane, the later run at 250 gives the first plane
        // position and a length of 0. With no type-1 plane at all, the last run is taken and the
        // extent drops to 0.
        EXPECT_EQ(four->GetFirstPlanePosition(), c.firstPlanePosition);
    }
    CBHOverhaulStructure s;
    CBHElement* bore = AddElementAt(s, CBHElement::Type2, 100.0);
    // A one-plane bore has span, extent and length 0, and its plane at its own position.
    EXPECT_EQ(bore->GetPlaneSpan(), 0.0);
    EXPECT_EQ(bore->GetExtent(), 0.0);
    EXPECT_EQ(bore->GetLength(), 0.0);
    EXPECT_EQ(bore->GetFirstPlanePosition(), 100.0);
    CBHElement* marker = AddElementAt(s, CBHElement::Type5, 200.0);
    EXPECT_EQ(marker->GetExtent(), 0.0) << "no measured plane";
}
