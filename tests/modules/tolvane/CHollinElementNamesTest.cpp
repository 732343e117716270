/*
 * Checks CHollinElementNames, which names the items of a bore / centerline train element under
 * naming schemas 0 to 6. SNamedTrain builds one element with two laser setups, four bores, three
 * upper lines, a lower group and a preset line. The tests switch the element's schema and query
 * names, so each name comes from the train as it stands at the call. Items the element does not
 * hold, a null train or item, and a kind without a name yield empty text, while a user-given name
 * is kept under every schema. Tests whose expected names hold words construct a HollinHostTexts
 * first.
 */
#include "CAxoHollinTrainElement.h"
#include "CAxoTrain.h"
#include "CHollinElementNames.h"
#include "HollinHostTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
using Names = CHollinElementNames;

// Creates an item and sets its name and auto-name flag. An auto-named item is expected to take its
// name from the schema, and a user-named one to keep its own.
template <class T>
T* Named(const wchar_t* name, bool autoName)
{
    T* item = T::CreateInstance();
    item->SetName(name);
    item->SetAutoName(autoName);
    return item;
}

// Sets the bore type, which picks the type word in schemas 3 and 4. It then adds the given number
// of new planes before handing the bore to the element.
CAxoHollinBore* AddBore(CAxoHollinTrainElement& te, CAxoHollinBore* bore, int type, int planes)
{
    bore->SetType(type);
    for (int i = 0; i < planes; ++i)
        bore->AddPlane(CAxoHollinPlane::CreateInstance());
    te.AddBore(bore);
    return bore;
}

// Makes an auto-named group of the given type that holds each plane of the bore, which is how a
// bore comes to lie in a line; bores[3] is put in no group.
CAxoHollinGroup* AddGroup(CAxoHollinTrainElement& te, int type, const CAxoHollinBore* bore)
{
    CAxoHollinGroup* group = Named<CAxoHollinGroup>(L"", true);
    group->SetType(type);
    for (int i = 0; i < bore->GetPlaneCount(); ++i)
        group->AddPlane(bore->GetPlane(i));
    te.AddGroup(group);
    return group;
}

// A train of every kind of item: two setups, four bores (one user-named, one
// of two planes), three lines of which the last has its own prefix, a lower
// group, and the preset line.
struct SNamedTrain
{
    // The members are initialized before this body runs, so te already exists here; the element
    // goes into the train last.
    SNamedTrain()
    {
        te->GetName().SetName(L"Main line");
        setups[0] = Named<CAxoHollinLaserSetup>(L"", true);
        setups[1] = Named<CAxoHollinLaserSetup>(L"Ref laser", false);
        for (CAxoHollinLaserSetup* setup : setups)
            te->AddLaserSetup(setup);
        bores[0] = AddBore(*te, Named<CAxoHollinBore>(L"", true), 1, 1);
        bores[1] = AddBore(*te, Named<CAxoHollinBore>(L"", true), 4, 2);
        bores[2] = AddBore(*te, Named<CAxoHollinBore>(L"", true), 9, 1);
        bores[3] = AddBore(*te, Named<CAxoHollinBore>(L"Stern tube", false), 3, 1);
        lines[0] = AddGroup(*te, CAxoHollinGroup::GroupTypeUpper, bores[0]);
        lines[1] = AddGroup(*te, CAxoHollinGroup::GroupTypeUpper, bores[1]);
        lines[2] = AddGroup(*te, CAxoHollinGroup::GroupTypeUpper, bores[2]);
        lines[2]->SetPrefix(L"P");
        lower = AddGroup(*te, CAxoHollinGroup::GroupTypeLower, bores[1]);
        te->GetPresetLine()->SetAutoName(true);
        train.AddTrainElement(te, 1);
    }

    CAxoTrain train;
    // Created in the member initializer so that the constructor body can fill it.
    CAxoHollinTrainElement* te = CAxoHollinTrainElement::CreateInstance();
    std::array<CAxoHollinLaserSetup*, 2> setups{};
    std::array<CAxoHollinBore*, 4> bores{};
    std::array<CAxoHollinGroup*, 3> lines{};
    CAxoHollinGroup* lower = nullptr;
};

struct SNameCase
{
    const char* item;
    const CAxoObject* (*pick)(const SNamedTrain&);
    // Indexed by schema number.
    std::array<const wchar_t*, 7> bySchema; // schemas 0 to 6
};

// Reading the rows: schema 0 leaves auto-named bores and lines empty, schema 1 numbers the bores 1
// to 3 in order, and schema 2 counts down from four bores, so the first bore gets 4. Schemas 3 and
// 4 put the bore type word before that number. Schemas 5 and 6 put the line's letter or own prefix
// before it, with lines lettered A to C in 5 and C to A in 6. A plane of a one-plane bore takes
// the bore's name, and a second plane adds " (2)".
const SNameCase nameCases[] = {
    {"train element", [](const SNamedTrain& t) -> const CAxoObject* { return t.te; },
     {L"Main line", L"Main line", L"Main line", L"Main line", L"Main line", L"Main line",
      L"Main line"}},
    {"auto-named setup", [](const SNamedTrain& t) -> const CAxoObject* { return t.setups[0]; },
     {L"1", L"1", L"1", L"1", L"1", L"1", L"1"}},
    {"user-named setup", [](const SNamedTrain& t) -> const CAxoObject* { return t.setups[1]; },
     {L"Ref laser", L"Ref laser", L"Ref laser", L"Ref laser", L"Ref laser", L"Ref laser",
      L"Ref laser"}},
    {"first bore, in the first line",
     [](const SNamedTrain& t) -> const CAxoObject* { return t.bores[0]; },
     {L"", L"1", L"4", L"Bearing1", L"Bearing4", L"A1", L"C4"}},
    {"second bore, in the second line",
     [](const SNamedTrain& t) -> const CAxoObject* { return t.bores[1]; },
     {L"", L"2", L"3", L"Bore with two planes2", L"Bore with two planes3", L"B2", L"B3"}},
    {"third bore, in the line with its own prefix",
     [](const SNamedTrain& t) -> const CAxoObject* { return t.bores[2]; },
     {L"", L"3", L"2", L"Diaphragm3", L"Diaphragm2", L"P3", L"P2"}},
    {"user-named bore in no line",
     [](const SNamedTrain& t) -> const CAxoObject* { return t.bores[3]; },
     {L"Stern tube", L"Stern tube", L"Stern tube", L"Stern tube", L"Stern tube", L"Stern tube",
      L"Stern tube"}},
    {"plane of a bore of one plane",
     [](const SNamedTrain& t) -> const CAxoObject* { return t.bores[0]->GetPlane(0); },
     {L"", L"1", L"4", L"Bearing1", L"Bearing4", L"A1", L"C4"}},
    {"second plane of a bore of two",
     [](const SNamedTrain& t) -> const CAxoObject* { return t.bores[1]->GetPlane(1); },
     {L" (2)", L"2 (2)", L"3 (2)", L"Bore with two planes2 (2)", L"Bore with two planes3 (2)",
      L"B2 (2)", L"B3 (2)"}},
    {"first line", [](const SNamedTrain& t) -> const CAxoObject* { return t.lines[0]; },
     {L"", L"1", L"3", L"A", L"C", L"A", L"C"}},
    {"last line", [](const SNamedTrain& t) -> const CAxoObject* { return t.lines[2]; },
     {L"", L"3", L"1", L"C", L"A", L"C", L"A"}},
    {"lower group", [](const SNamedTrain& t) -> const CAxoObject* { return t.lower; },
     {L"", L"1", L"1", L"Lower group1", L"Lower group1", L"Lower group1", L"Lower group1"}},
    {"auto-named preset line",
     [](const SNamedTrain& t) -> const CAxoObject* { return t.te->GetPresetLine(); },
     {L"Main line", L"Main line", L"Main line", L"Main line", L"Main line", L"Main line",
      L"Main line"}},
};
} // namespace

TEST(CHollinElementNames, EveryKindOfItemUnderEverySchema)
{
    HollinHostTexts texts;
    ASSERT_TRUE(texts.IsLoaded());
    SNamedTrain named;
    for (const SNameCase& row : nameCases)
    {
        // The same train serves all seven schemas; the schema is set on the element before each
        // query.
        for (int schema = 0; schema <= 6; ++schema)
        {
            SCOPED_TRACE(std::string(row.item) + ", schema " + std::to_string(schema));
            named.te->SetNamingSchema(schema);
            EXPECT_EQ(Names::GetElementName(&named.train, row.pick(named)),
                      std::wstring(row.bySchema[std::size_t(schema)]));
        }
    }
}

TEST(CHollinElementNames, SchemaOutsideTheTableNamesNothingAutomatic)
{
    HollinHostTexts texts;
    SNamedTrain named;
    // 7 is one past the last schema of the table, and only a user-given name survives it.
    named.te->SetNamingSchema(7);
    EXPECT_EQ(Names::GetBoreDisplayName(&named.train, named.bores[0]), L"");
    EXPECT_EQ(Names::GetGroupDisplayName(&named.train, named.lines[0]), L"");
    EXPECT_EQ(Names::GetBoreDisplayName(&named.train, named.bores[3]), L"Stern tube");
}

TEST(CHollinElementNames, BoreTypeWordsByTable)
{
    HollinHostTexts texts;
    // Types 5 and 6 share a word, and any type outside 1 to 9 has none.
    const std::pair<int, const wchar_t*> words[] = {
        {1, L"Bearing"}, {2, L"Seal"}, {3, L"Bore"}, {4, L"Bore with two planes"},
        {5, L"Bore with three planes"}, {6, L"Bore with three planes"}, {7, L"Marker"},
        {8, L"Fixed point"}, {9, L"Diaphragm"}, {0, L""}, {10, L""}, {-1, L""},
    };
    CAxoHollinBore bore;
    for (const auto& [type, word] : words)
    {
        bore.SetType(type);
        EXPECT_EQ(Names::GetBoreTypeText(&bore), std::wstring(word)) << "bore type " << type;
    }
    EXPECT_EQ(Names::GetBoreTypeText(nullptr), L"");
}

TEST(CHollinElementNames, GroupPrefixIsItsOwnOrTheFirstCharacterOfItsName)
{
    HollinHostTexts texts;
    SNamedTrain named;
    // With 3 as the last argument the prefixes follow the schema-3 names of the table, where the
    // first line is "A" and the lower group "Lower group1". The last line's own prefix "P" wins
    // over its name.
    const std::pair<CAxoHollinGroup*, const wchar_t*> prefixes[] = {
        {named.lines[0], L"A"}, {named.lines[2], L"P"}, {named.lower, L"L"}};
    for (const auto& [group, prefix] : prefixes)
        EXPECT_EQ(Names::GetGroupPrefix(&named.train, group, 3), std::wstring(prefix));
    // With the name emptied there is no first character to take.
    named.lines[1]->SetName(L"");
    EXPECT_EQ(Names::GetGroupPrefix(&named.train, named.lines[1], 0), L"") << "empty stays empty";
}

TEST(CHollinElementNames, ItemsOutsideTheTrainElementHaveNoAutomaticName)
{
    HollinHostTexts texts;
    SNamedTrain named;
    CAxoHollinLaserSetup strayAuto;
    strayAuto.SetAutoName(true);
    CAxoHollinLaserSetup strayNamed;
    strayNamed.SetName(L"Borrowed");
    CAxoHollinGroup strayGroup;
    strayGroup.SetAutoName(true);
    CAxoHollinBore strayBore;
    strayBore.SetAutoName(true);
    CAxoHollinPlane loosePlane;

    // A setup of another element once read "0".
    EXPECT_EQ(Names::GetLaserSetupName(&named.train, &strayAuto), L"");
    EXPECT_EQ(Names::GetLaserSetupName(&named.train, &strayNamed), L"Borrowed");
    EXPECT_EQ(Names::GetGroupLetter(&named.train, &strayGroup, 1), L"");
    EXPECT_EQ(Names::GetGroupName(&named.train, &strayGroup, 1), L"");
    EXPECT_EQ(Names::GetBoreName(&named.train, &strayBore, 1), L"");
    EXPECT_EQ(Names::GetPlaneName(&named.train, &loosePlane, 1), L"");

    // None of these reaches an item of an element the train holds, and the splice table is not a
    // kind that gets a name.
    CAxoTrain empty;
    EXPECT_EQ(Names::GetElementName(&empty, named.bores[0]), L"");
    EXPECT_EQ(Names::GetElementName(nullptr, named.setups[0]), L"");
    EXPECT_EQ(Names::GetElementName(&named.train, nullptr), L"");
    EXPECT_EQ(Names::GetElementName(&named.train, &named.te->GetSpliceTable()), L"")
        << "not a named kind";
}

TEST(CHollinElementNames, AUserNamedPresetLineKeepsItsName)
{
    SNamedTrain named;
    // Setting the name and clearing the auto-name flag stops the element's name from standing in
    // for the preset line's.
    named.te->GetPresetLine()->SetName(L"Datum");
    named.te->GetPresetLine()->SetAutoName(false);
    EXPECT_EQ(Names::GetGroupDisplayName(&named.train, named.te->GetPresetLine()), L"Datum");
}

TEST(CHollinElementNames, KindTestsTakeOnlyTheirClass)
{
    SNamedTrain named;
    // Each As function returns its argument only when it is of that class, and null for any other
    // class or for a null argument.
    EXPECT_EQ(Names::AsTrainElement(named.te), named.te);
    EXPECT_EQ(Names::AsBore(named.te), nullptr);
    EXPECT_EQ(Names::AsBore(named.bores[0]), named.bores[0]);
    EXPECT_EQ(Names::AsGroup(named.bores[0]), nullptr);
    EXPECT_EQ(Names::AsGroup(named.lower), named.lower);
    EXPECT_EQ(Names::AsPlane(named.bores[0]->GetPlane(0)), named.bores[0]->GetPlane(0));
    EXPECT_EQ(Names::AsLaserSetup(named.setups[0]), named.setups[0]);
    EXPECT_EQ(Names::AsLaserSetup(nullptr), nullptr);
}
