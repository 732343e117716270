#include "CBHOverhaulStructure.h"
#include "ArchiveBuffers.h"
#include "CBHBusinessSettingsModel.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "CQVError.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "StructureTestSupport.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

using BoreStructureTest = BoreStructureTestBase;

struct SPlaneShape
{
    int type;
    double innerDistance;
};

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
    bool QueryBool(int key, bool& value) override
    {
        if (key != BoreLargeElementLimit)
            return CBoreTestModel::QueryBool(key, value);
        value = false;
        return true;
    }
};

void Install(CBBusinessSettingsModel* model)
{
    CBBusinessSettings::GetInstance()->ResetModel();
    ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(model));
}

QByteArray Bytes(CBHOverhaulStructure& structure)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(structure.Serialize(ar)); });
}
} // namespace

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
        UseUnitSystem(c.unitSystem);
        CBHOverhaulStructure structure;
        CBHElement element(200.0);
        element.SetType(c.type);
        ASSERT_TRUE(structure.CreateDefaultPlanes(&element));
        QList<CBHMeasurementPlane*> planes;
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
        QString message = QStringLiteral("before");
        EXPECT_EQ(CBHOverhaulStructure::ValidateElementCount(c.value, nullptr, message), c.valid);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.isNull(), c.message.isNull());
    }
    EXPECT_FALSE(GetTranslatedString(11015).isEmpty());
    EXPECT_TRUE(GetTranslatedString(11015).contains(QLatin1String("%1")));
    EXPECT_TRUE(GetTranslatedString(11016).contains(QLatin1String("%1")));
}

TEST_F(BoreStructureTest, AddElementRefusesWithABoreError)
{
    CBHOverhaulStructure structure;
    EXPECT_EQ(structure.AddElement(CBHElement::Type0, 100.0, QString()), nullptr)
        << "type 0 is not offered without business setting 16";
    const CQVError& refused = theTranslator.GetEntry(0);
    EXPECT_EQ(refused.GetErrorCode(), ErrorCode::Domain);
    EXPECT_EQ(refused.GetMessageId(), 0);
    EXPECT_EQ(refused.GetWhere(), GetTranslatedString(10729));
    EXPECT_EQ(refused.GetText(), GetTranslatedString(11241));
    EXPECT_EQ(structure.GetLastError(false), 0) << "bore errors keep message id 0";

    for (int i = 0; i < 120; ++i)
        ASSERT_NE(structure.AddElement(CBHElement::Type2, 10.0 * i, QString()), nullptr);
    EXPECT_EQ(structure.AddElement(CBHElement::Type2, 2000.0, QString()), nullptr);
    EXPECT_EQ(theTranslator.GetEntry(0).GetText(), GetTranslatedString(11015).arg(120));
    EXPECT_EQ(structure.GetElementCount(), 120);
    EXPECT_EQ(structure.GetPlaneCount(), 120);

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
    CBHElement* named = AddElementAt(structure, CBHElement::Type6, 300.0, QStringLiteral("Seal"));
    CBHElement* automatic = AddElementAt(structure, CBHElement::Type2, 100.0);
    EXPECT_GE(modified.count(), 2);
    EXPECT_EQ(named->GetName(), QStringLiteral("Seal"));
    EXPECT_FALSE(named->IsAutoName());
    EXPECT_EQ(named->GetType(), CBHElement::Type6);
    EXPECT_TRUE(automatic->IsAutoName());
    EXPECT_EQ(automatic->GetName(), QStringLiteral("C1")) << "named by the type prefix";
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
    SGroupFields groupFields{group->GetId()};
    groupFields.type = 1;
    groupFields.position = 100.0;
    groupFields.linePreset = LinePresetFrame({planeId, UnsetMmValue(), UnsetMmValue()},
                                             {planeId, UnsetMmValue(), UnsetMmValue()});
    SElementFields elementFields{element->GetId()};
    elementFields.position = MmFrame(100.0);
    elementFields.linePreset =
        LinePresetFrame({planeId, UnsetMmValue(), UnsetMmValue()}, UnsetSide());
    SPlaneFields planeFields;
    planeFields.innerDistance = MmFrame(0.0);
    planeFields.id = planeId;
    planeFields.elementId = element->GetId();
    planeFields.upperGroupId = group->GetId();
    const QByteArray expected =
        StructureFrame(ListFrame(ClassId::CBHGroupList, 1, GroupFrame(groupFields)),
                       ListFrame(ClassId::CBHGroupList, 0),
                       ListFrame(ClassId::CBHElementList, 1, ElementFrame(elementFields)),
                       ListFrame(ClassId::CBHPlaneList, 1,
                                 MeasurementPlaneFrame(ResultPlaneFrame(planeFields), {})));
    EXPECT_EQ(Hex(Bytes(structure)), Hex(expected));

    CBHOverhaulStructure read;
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
    EXPECT_EQ(read.GetUpperGroupOfElement(element->GetId()), read.GetUpperGroup(0));
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}
