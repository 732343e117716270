#include "CAxoDump.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "HollinTrain.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
CAxoHollinGroup* Group(int type)
{
    CAxoHollinGroup* group = CAxoHollinGroup::CreateInstance();
    group->SetType(type);
    return group;
}

// An adding operation of a parent, with a factory of what it takes.
struct SAdoption
{
    const char* name;
    std::function<CAxoObject*()> create;
    std::function<int(CAxoObject*)> add;
};

template <class T>
std::function<CAxoObject*()> New()
{
    return [] { return T::CreateInstance(); };
}

template <class T>
T* As(CAxoObject* object)
{
    return static_cast<T*>(object);
}
} // namespace

// A name's text and its automatic flag are set apart; a group's prefix is
// automatic until it is set, even to nothing.
TEST(CAxoHollinTrainElementTest, NamesAndPrefixes)
{
    CAxoHollinBore bore;
    EXPECT_EQ(bore.GetName(), CAxoNameValue(L"", false));
    bore.SetName(L"Inlet");
    bore.SetAutoName(true);
    EXPECT_EQ(bore.GetName(), CAxoNameValue(L"Inlet", true));
    bore.GetName().SetName(L"Outlet");
    EXPECT_EQ(bore.GetName(), CAxoNameValue(L"Outlet", true));

    CAxoHollinGroup group;
    EXPECT_EQ(group.GetPrefix(), CAxoNameValue(L"", true));
    group.SetPrefix(L"");
    EXPECT_EQ(group.GetPrefix(), CAxoNameValue(L"", false));
    group.SetPrefix(L"N");
    EXPECT_EQ(group.GetPrefix(), CAxoNameValue(L"N", false));
}

// The preset line is there from the start, named automatically, of type 1,
// and not one of the groups.
TEST(CAxoHollinTrainElementTest, ThePresetLine)
{
    CAxoHollinTrainElement element;
    const CAxoHollinGroup* line = element.GetPresetLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), CAxoHollinGroup::GroupTypeAll);
    EXPECT_EQ(line->GetName(), CAxoNameValue(L"", true));
    EXPECT_FALSE(line->IsPresetSet());
    EXPECT_EQ(element.GetGroupCount(), 0);
    element.AddGroup(Group(CAxoHollinGroup::GroupTypeAll));
    element.RemoveAllGroups();
    EXPECT_EQ(element.GetPresetLine(), line);
    EXPECT_EQ(element.GetGroupTypeCount(CAxoHollinGroup::GroupTypeAll), 0);
}

// Every parent of the model takes only free objects, and each once; what it
// refuses stays with the caller.
TEST(CAxoHollinTrainElementTest, ParentsTakeOnlyFreeObjects)
{
    CAxoHollinTrainElement element;
    CAxoHollinBore bore;
    CAxoHollinPlane plane;
    CAxoHollinLaserSetup setup;
    CAxoMeasuringUnit unit;
    CAxoHollinEllipseMeasurement measurement;
    const SAdoption rows[] = {
        {"laser setup", New<CAxoHollinLaserSetup>(),
         [&](CAxoObject* o) { return element.AddLaserSetup(As<CAxoHollinLaserSetup>(o)); }},
        {"bore", New<CAxoHollinBore>(),
         [&](CAxoObject* o) { return element.AddBore(As<CAxoHollinBore>(o)); }},
        {"group", New<CAxoHollinGroup>(),
         [&](CAxoObject* o) { return element.AddGroup(As<CAxoHollinGroup>(o)); }},
        {"splice item", New<CAxoHollinSpliceTableItem>(),
         [&](CAxoObject* o)
         { return element.GetSpliceTable().Add(As<CAxoHollinSpliceTableItem>(o)); }},
        {"plane", New<CAxoHollinPlane>(),
         [&](CAxoObject* o) { return bore.AddPlane(As<CAxoHollinPlane>(o)); }},
        {"bearing point", New<CAxoBearingPoint>(),
         [&](CAxoObject* o) { return plane.AddBearingPoint(As<CAxoBearingPoint>(o)); }},
        {"measurement", New<CAxoHollinManualMeasurement>(),
         [&](CAxoObject* o) { return plane.AddMeasurement(As<CAxoHollinMeasurement>(o)); }},
        {"setup trend point", New<CAxoHollinTrendPoint>(),
         [&](CAxoObject* o) { return setup.AddTrendPoint(As<CAxoHollinTrendPoint>(o)); }},
        {"measurement trend point", New<CAxoHollinTrendPoint>(),
         [&](CAxoObject* o) { return measurement.AddTrendPoint(As<CAxoHollinTrendPoint>(o)); }},
        {"laser", New<CAxoMeasuringUnit>(),
         [&](CAxoObject* o) { return setup.SetLaser(As<CAxoMeasuringUnit>(o)); }},
        {"sensor", New<CAxoMeasuringUnit>(),
         [&](CAxoObject* o) { return setup.SetSensor(As<CAxoMeasuringUnit>(o)); }},
        {"control sensor", New<CAxoMeasuringUnit>(),
         [&](CAxoObject* o) { return setup.SetControlSensor(As<CAxoMeasuringUnit>(o)); }},
        {"laser info", New<CAxoLaserInfo>(),
         [&](CAxoObject* o) { return unit.SetLaserInfo(As<CAxoLaserInfo>(o)); }},
        {"sensor info", New<CAxoSensorInfo>(),
         [&](CAxoObject* o) { return unit.SetSensorInfo(As<CAxoSensorInfo>(o)); }},
    };
    for (const SAdoption& row : rows)
    {
        SCOPED_TRACE(row.name);
        CAxoObject* object = row.create();
        EXPECT_EQ(row.add(object), CAxoError::ErrorOK);
        EXPECT_TRUE(object->IsOwned());
        EXPECT_EQ(row.add(object), CAxoError::ErrorInvalidObject) << "taken once only";
    }
}

// Deleting setups or bores leaves nothing pointing at them: measurements
// and splice items lose their setups, groups, the preset line and splice
// items their planes, presets their sides.
TEST(CAxoHollinTrainElementTest, PointersToDeletedItemsReadNull)
{
    const auto train = SmallHollinTrain();
    CAxoHollinTrainElement& element = HollinElement(*train);
    const CAxoHollinSpliceTableItem& item = *element.GetSpliceTable().GetAt(0);
    const CAxoHollinMeasurement& manual = *element.FindPlane(101)->GetMeasurement(0);
    ASSERT_NE(manual.GetLaserSetup(), nullptr);

    element.RemoveAllLaserSetups();
    EXPECT_EQ(manual.GetLaserSetup(), nullptr);
    EXPECT_EQ(item.GetReferenceSetup(), nullptr);
    EXPECT_EQ(item.GetLaserSetup(), nullptr);

    element.RemoveAllBores();
    const CAxoHollinGroup& group = *element.GetGroup(0);
    EXPECT_EQ(group.GetPlaneCount(), 0);
    EXPECT_EQ(group.GetFirstBore(), nullptr);
    EXPECT_FALSE(group.IsPresetSet());
    EXPECT_EQ(element.GetPresetLine()->GetPlaneCount(), 0);
    EXPECT_FALSE(element.GetPresetLine()->IsPresetSet());
    EXPECT_EQ(item.GetPlaneCount(), 0);
    EXPECT_EQ(item.GetPlane(0), nullptr);
    const std::wstring listing = CAxoDump::Of(*train);
    EXPECT_EQ(listing.find(L": id "), std::wstring::npos) << "nothing lists a deleted item";
}

// A copy of the train element is a train element of copies: it lists the
// same, its pointers point at its own setups and planes, and it outlives the
// original.
TEST(CAxoHollinTrainElementTest, ACopyPointsAtItsOwnItems)
{
    auto train = SmallHollinTrain();
    const std::wstring listing = CAxoDump::Of(*train);
    std::unique_ptr<CAxoTrain> copy(static_cast<CAxoTrain*>(train->Clone()));
    CAxoHollinTrainElement& element = HollinElement(*copy);
    EXPECT_EQ(CAxoDump::Of(*copy), listing);

    CAxoHollinPlane* p101 = element.FindPlane(101);
    CAxoHollinPlane* p201 = element.FindPlane(201);
    const CAxoHollinGroup& group = *element.GetGroup(0);
    EXPECT_EQ(p101->GetBore(), element.GetBore(0));
    EXPECT_EQ(p101->GetMeasurement(0)->GetLaserSetup(), element.FindLaserSetup(11));
    EXPECT_EQ(group.GetPlane(0), p101);
    EXPECT_EQ(group.GetReferencePlane(0), p201);
    EXPECT_EQ(element.GetPresetLine()->GetReferencePlane(1), p201);
    EXPECT_EQ(element.GetBore(0)->GetReferencePlane(0), p101);
    const CAxoHollinSpliceTableItem& item = *element.GetSpliceTable().GetAt(0);
    EXPECT_EQ(item.GetLaserSetup(), element.FindLaserSetup(12));
    EXPECT_EQ(item.GetPlane(1), element.FindPlane(102));

    train.reset();
    EXPECT_EQ(CAxoDump::Of(*copy), listing);
}

// Copies of single items belong to no parent: a plane's copy has no bore, a
// bore's copy owns copies of its planes; what they point at stays.
TEST(CAxoHollinTrainElementTest, ACopiedItemKeepsWhatItPointsAt)
{
    const auto train = SmallHollinTrain();
    CAxoHollinTrainElement& element = HollinElement(*train);
    const CAxoHollinBore& bore = *element.GetBore(0);
    const CAxoHollinPlane& plane = *bore.GetPlane(0);

    const CAxoHollinPlane planeCopy(plane);
    EXPECT_EQ(planeCopy.GetBore(), nullptr);
    EXPECT_EQ(planeCopy.GetMeasurement(0)->GetLaserSetup(), element.FindLaserSetup(11));

    const CAxoHollinBore boreCopy(bore);
    ASSERT_EQ(boreCopy.GetPlaneCount(), 2);
    EXPECT_NE(boreCopy.GetPlane(0), &plane);
    EXPECT_EQ(boreCopy.GetPlane(0)->GetBore(), &boreCopy);
    EXPECT_EQ(boreCopy.GetReferencePlane(0), &plane);

    const CAxoHollinGroup groupCopy(*element.GetGroup(0));
    EXPECT_EQ(groupCopy.GetPlane(1), element.FindPlane(201));
}

// The element's lookups: indexes among all items and among those of a type,
// counts, ids; items from elsewhere are not found.
TEST(CAxoHollinTrainElementTest, Lookups)
{
    const auto train = SmallHollinTrain();
    CAxoHollinTrainElement& element = HollinElement(*train);
    CAxoHollinGroup* lower = Group(CAxoHollinGroup::GroupTypeLower);
    CAxoHollinGroup* upper = Group(CAxoHollinGroup::GroupTypeUpper);
    element.AddGroup(lower);
    element.AddGroup(upper);
    const CAxoHollinGroup foreign;
    const CAxoHollinBore outsider;

    EXPECT_EQ(element.GetGroupTypeIndex(element.GetGroup(0)), 0);
    EXPECT_EQ(element.GetGroupTypeIndex(lower), 0);
    EXPECT_EQ(element.GetGroupTypeIndex(upper), 1);
    EXPECT_EQ(element.GetGroupTypeIndex(element.GetPresetLine()), -1) << "not among the groups";
    EXPECT_EQ(element.GetGroupTypeIndex(&foreign), -1);
    EXPECT_EQ(element.GetGroupTypeCount(CAxoHollinGroup::GroupTypeUpper), 2);
    EXPECT_EQ(element.GetGroupTypeCount(CAxoHollinGroup::GroupTypeLower), 1);
    EXPECT_EQ(element.GetGroupTypeCount(CAxoHollinGroup::GroupTypeAll), 0);

    EXPECT_EQ(element.GetBoreIndex(element.GetBore(1)), 1);
    EXPECT_EQ(element.GetBoreIndex(&outsider), -1);
    EXPECT_EQ(element.GetLaserSetupIndex(element.FindLaserSetup(12)), 1);
    EXPECT_EQ(element.GetLaserSetupIndex(nullptr), -1);
    EXPECT_EQ(element.FindLaserSetup(13), nullptr);
    EXPECT_EQ(element.FindPlane(-1), nullptr);

    ASSERT_EQ(element.GetPlaneCount(), 3);
    const int ids[] = {101, 102, 201};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(element.GetPlane(i)->GetID(), ids[i]);
    EXPECT_EQ(element.GetPlane(3), nullptr);
    EXPECT_EQ(element.GetPlane(-1), nullptr);
}

// Planes by index and by index among those of their type, and what lies in
// a group: a plane of it, an element with a plane of it.
TEST(CAxoHollinTrainElementTest, PlanesOfBoresAndGroups)
{
    const auto train = SmallHollinTrain();
    CAxoHollinTrainElement& element = HollinElement(*train);
    CAxoHollinBore& inlet = *element.GetBore(0);
    CAxoHollinPlane* p103 = CAxoHollinPlane::CreateInstance();
    inlet.AddPlane(p103); // type 1, like 101
    CAxoHollinPlane* p101 = element.FindPlane(101);
    CAxoHollinPlane* p102 = element.FindPlane(102);
    CAxoHollinPlane* p201 = element.FindPlane(201);
    const CAxoHollinGroup& group = *element.GetGroup(0); // 101 and 201

    struct SRow
    {
        const CAxoHollinPlane* plane;
        int index;
        int typeIndex;
        bool inGroup;
    };
    const SRow rows[] = {
        {p101, 0, 0, true},   {p102, 1, 0, false},      {p103, 2, 1, false},
        {p201, -1, -1, true}, {nullptr, -1, -1, false},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.plane ? row.plane->GetID() : 0);
        EXPECT_EQ(inlet.GetPlaneIndex(row.plane), row.index);
        EXPECT_EQ(inlet.GetPlaneTypeIndex(row.plane), row.typeIndex);
        EXPECT_EQ(group.IsInGroup(row.plane), row.inGroup);
    }
    EXPECT_TRUE(group.IsInGroup(&inlet));
    EXPECT_TRUE(group.IsInGroup(element.GetBore(1)));
    EXPECT_FALSE(group.IsInGroup(nullptr));
    const CAxoHollinBore empty;
    EXPECT_FALSE(group.IsInGroup(&empty)) << "no planes";
    EXPECT_EQ(group.GetPlaneTypeIndex(p201), 1);
    EXPECT_EQ(group.GetFirstBore(), &inlet);
    EXPECT_EQ(group.GetLastBore(), element.GetBore(1));
    EXPECT_EQ(group.GetPlaneCount(), 2);
}
