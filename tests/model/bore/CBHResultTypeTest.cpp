/*
 * Checks CBHResultType, a serializable settings object holding five integers (type, optimizing,
 * line preset, view type, reference line). The tests cover its defaults, its copy constructor, its
 * setters and Assign, its archive frame, and its static name and value-list helpers. QSignalSpy on
 * CBObject::signalModified counts change notifications, and ExpectSettings compares all five
 * getters at once. Writes go through Written, and reads go through Reader over a Frame whose body
 * Fields builds, so bytes can be compared in hex. Names are matched against GetTranslatedString
 * for fixed text ids.
 */
#include "AlternativeDefaultsModel.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "BoreTestModel.h"
#include "CBHResultType.h"
#include "CITranslator.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// Adds nothing to BoreTextsTest; the name tests use its GetTranslatedString to look up the texts
// that names must equal.
class BoreResultTypeTest : public BoreTextsTest
{
};

// Expected values of the five settings in getter order, so a case table can give them as one brace
// list such as {2, 1, 1, 0, 0}.
struct SSettings
{
    int type, optimizing, linePreset, viewType, referenceLine;
};

// Each getter gets its own non-fatal check, so a failure names every field that differs instead of
// stopping at the first.
void ExpectSettings(const CBHResultType& resultType, const SSettings& expected)
{
    EXPECT_EQ(resultType.GetType(), expected.type);
    EXPECT_EQ(resultType.GetOptimizing(), expected.optimizing);
    EXPECT_EQ(resultType.GetLinePreset(), expected.linePreset);
    EXPECT_EQ(resultType.GetViewType(), expected.viewType);
    EXPECT_EQ(resultType.GetReferenceLine(), expected.referenceLine);
}

// Packs the integers as consecutive big-endian 32-bit words, the body layout FrameBytes shows
// Serialize writing; for example, {0, 1} gives eight bytes ending in 01.
QByteArray Fields(std::initializer_list<qint32> fields)
{
    HexBytes bytes;
    for (qint32 field : fields)
        bytes.be32(quint32(field));
    return bytes;
}

QByteArray ResultTypeBytes(CBHResultType& resultType)
{
    // Runs Serialize on a writing archive and returns the bytes; the write itself must report
    // success.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(resultType.Serialize(ar)); });
}

// Text that every name helper returns for a value outside its list.
const char UNDEFINED_NAME[] = "Undefined reference line";
} // namespace

TEST_F(BoreResultTypeTest, DefaultsAndCopies)
{
    CBHResultType resultType;
    // The same class id is checked in the frame head on reading, where a frame of another class
    // fails.
    EXPECT_EQ(resultType.GetClassId(), 800025);
    ExpectSettings(resultType, {2, 1, 1, 0, 0});
    // A fresh object already counts as modified, so the setter test calls ClearModified before it
    // watches the flag.
    EXPECT_TRUE(resultType.IsModified()) << "the defaults signal";

    CBHResultType source;
    source.SetType(0);
    source.SetViewType(2);
    source.SetReferenceLine(1);
    CBHResultType owner;
    // Pointer copy takes all five values from source and parents the copy to owner; the owner's
    // own values play no part.
    CBHResultType copy(&source, &owner, "Copy");
    ExpectSettings(copy, {0, 1, 1, 2, 1});
    EXPECT_EQ(copy.parent(), &owner);
    // A null source leaves the defaults in place rather than failing.
    ExpectSettings(CBHResultType(nullptr, nullptr, nullptr), {2, 1, 1, 0, 0});
}

TEST_F(BoreResultTypeTest, SettersStoreAnyValueAndSignalOnlyAChange)
{
    const struct
    {
        const char* what;
        void (CBHResultType::*set)(int);
        int (CBHResultType::*get)() const;
        int current;
    } cases[] = {
        {"type", &CBHResultType::SetType, &CBHResultType::GetType, 2},
        {"optimizing", &CBHResultType::SetOptimizing, &CBHResultType::GetOptimizing, 1},
        {"line preset", &CBHResultType::SetLinePreset, &CBHResultType::GetLinePreset, 1},
        {"view type", &CBHResultType::SetViewType, &CBHResultType::GetViewType, 0},
        {"reference line", &CBHResultType::SetReferenceLine, &CBHResultType::GetReferenceLine,
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHResultType resultType;
        // Start clean, so the spy and IsModified see only what the setter does.
        resultType.ClearModified(true);
        QSignalSpy modified(&resultType, &CBObject::signalModified);
        (resultType.*c.set)(c.current);
        // Setting the value that is already stored is a no-op: no signal, and the flag stays
        // cleared.
        EXPECT_EQ(modified.count(), 0);
        EXPECT_FALSE(resultType.IsModified());
        (resultType.*c.set)(17);
        (resultType.*c.set)(17);
        // The second identical set emits nothing, so two calls give exactly one signal; 17 lies
        // outside every value list, so the setters do no range check.
        EXPECT_EQ(modified.count(), 1);
        EXPECT_EQ((resultType.*c.get)(), 17);
        EXPECT_TRUE(resultType.IsModified());
    }
}

TEST_F(BoreResultTypeTest, AssignSignalsEvenWhenNothingChanges)
{
    CBHResultType resultType;
    QSignalSpy modified(&resultType, &CBObject::signalModified);
    // Assign emits even though the source equals the defaults, so its signal does not mean a value
    // changed.
    resultType.Assign(CBHResultType());
    EXPECT_EQ(modified.count(), 1);

    CBHResultType other;
    other.SetType(1);
    other.SetOptimizing(0);
    other.SetLinePreset(0);
    other.SetViewType(1);
    other.SetReferenceLine(1);
    // Every field of other differs from the defaults, so the check below shows that Assign copies
    // all five.
    resultType.Assign(other);
    EXPECT_EQ(modified.count(), 2);
    ExpectSettings(resultType, {1, 0, 0, 1, 1});
}

TEST_F(BoreResultTypeTest, FrameBytes)
{
    CBHResultType resultType;
    // A twelve-byte head of three 32-bit words, then the five defaults in getter order as be32
    // words: 12 + 5 × 4 = 32 bytes.
    const QByteArray expected = HexBytes()
                                    .bytes({0x00, 0x00, 0x00, 0x20, 0x00, 0x0C, 0x35, 0x19})
                                    .bytes({0x00, 0x00, 0x00, 0x01})
                                    .be32(2).be32(1).be32(1).be32(0).be32(0);
    EXPECT_EQ(expected.size(), 32);
    EXPECT_EQ(Hex(ResultTypeBytes(resultType)), Hex(expected));

    // Negative and non-default values are written as plain be32 words, matching a frame built with
    // Fields.
    resultType.SetType(-3);
    resultType.SetViewType(2);
    resultType.SetReferenceLine(1);
    EXPECT_EQ(Hex(ResultTypeBytes(resultType)),
              Hex(Frame(ClassId::CBHResultType, Fields({-3, 1, 1, 2, 1}))));
}

TEST_F(BoreResultTypeTest, ReadsWithoutSignalsAndChecksOnlyTheReferenceLine)
{
    const struct
    {
        const char* what;
        QByteArray fields;
        SSettings expected;
    } cases[] = {
        {"as written", Fields({0, 0, 0, 1, 1}), {0, 0, 0, 1, 1}},
        {"reference line 2", Fields({1, 1, 0, 2, 2}), {1, 1, 0, 2, 0}},
        {"reference line -1", Fields({1, 1, 0, 0, -1}), {1, 1, 0, 0, 0}},
        {"type 7 and other values outside their lists", Fields({7, 5, -2, 9, 1}),
         {7, 5, -2, 9, 1}},
        {"four fields", Fields({0, 1, 0, 1}), {0, 1, 0, 1, 0}},
        {"empty frame", {}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(Frame(ClassId::CBHResultType, c.fields));
        CBHResultType resultType;
        // Preset a nonzero reference line, so the cases show that reading overwrites it, including
        // with 0 from short or empty frames.
        resultType.SetReferenceLine(1);
        QSignalSpy modified(&resultType, &CBObject::signalModified);
        EXPECT_TRUE(resultType.Serialize(r.ar));
        // The reader must end exactly at the frame end, even when the frame holds fewer than five
        // fields.
        EXPECT_TRUE(r.AtEnd());
        // Reading assigns the fields without the modified signal.
        EXPECT_EQ(modified.count(), 0);
        ExpectSettings(resultType, c.expected);
    }
}

TEST_F(BoreResultTypeTest, BadFramesFailOnTheArchive)
{
    // A valid 32-byte frame to cut from: 28 bytes keeps the head but loses the last field, and 6
    // bytes cuts inside the head.
    const QByteArray whole = Frame(ClassId::CBHResultType, Fields({2, 1, 1, 0, 0}));
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another class", Frame(ClassId::CBHResultXy, Fields({2, 1, 1, 0, 0}))},
        {"frame longer than the data", whole.left(28)},
        {"head cut", whole.left(6)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBHResultType resultType;
        // Each bad frame fails the call, sets the archive's error and leaves the object at its
        // defaults, so no field is taken from a bad frame.
        EXPECT_FALSE(resultType.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
        ExpectSettings(resultType, {2, 1, 1, 0, 0});
    }
}

TEST_F(BoreResultTypeTest, NamesByTextId)
{
    using Name = QString (*)(int);
    const struct
    {
        const char* what;
        Name name;
        QList<int> textIds; // by value from 0
    } cases[] = {
        {"type", &CBHResultType::GetTypeName, {10084, 10085, 10086}},
        {"optimizing", &CBHResultType::GetOptimizingName, {10090, 10091}},
        {"line preset", &CBHResultType::GetLinePresetName, {10171, 10172}},
        {"view type", &CBHResultType::GetViewTypeName, {10173, 10174, 10897}},
        {"reference line", &CBHResultType::GetReferenceLineName, {10942, 10943}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Values count from 0, so the list index is the value. Each text must be non-empty, so
        // that an empty translation cannot match an empty name.
        for (int value = 0; value < c.textIds.size(); ++value)
        {
            EXPECT_FALSE(GetTranslatedString(c.textIds[value]).isEmpty()) << c.textIds[value];
            EXPECT_EQ(c.name(value), GetTranslatedString(c.textIds[value]));
        }
        // One below and one past the list both give the undefined text.
        EXPECT_EQ(c.name(-1), UNDEFINED_NAME);
        EXPECT_EQ(c.name(int(c.textIds.size())), UNDEFINED_NAME);
    }
}

TEST_F(BoreResultTypeTest, NameAndDescriptionOfTheOwnType)
{
    const struct
    {
        int type;
        int nameText;
        int descriptionText; // 0: none
    } cases[] = {{0, 10084, 10087}, {1, 10085, 10088}, {2, 10086, 10089}, {7, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        CBHResultType resultType;
        resultType.SetType(c.type);
        // Type 7 has no entry: its name falls back to the undefined text, and its description is a
        // null QString rather than an empty one.
        if (c.descriptionText == 0)
        {
            EXPECT_EQ(resultType.GetTypeName(), UNDEFINED_NAME);
            EXPECT_TRUE(resultType.GetTypeDescription().isNull());
            continue;
        }
        EXPECT_EQ(resultType.GetTypeName(), GetTranslatedString(c.nameText));
        EXPECT_FALSE(GetTranslatedString(c.descriptionText).isEmpty());
        EXPECT_EQ(resultType.GetTypeDescription(), GetTranslatedString(c.descriptionText));
    }
}

TEST_F(BoreResultTypeTest, ValueListsAndTheirNames)
{
    using List = const QList<int>& (*)();
    using Names = QStringList (*)();
    using Name = QString (*)(int);
    const struct
    {
        const char* what;
        List list;
        Names names;
        Name name;
        QList<int> values;
    } cases[] = {
        {"type", &CBHResultType::GetTypeList, &CBHResultType::GetTypeNames,
         &CBHResultType::GetTypeName, {0, 1, 2}},
        {"optimizing", &CBHResultType::GetOptimizingList, &CBHResultType::GetOptimizingNames,
         &CBHResultType::GetOptimizingName, {0, 1}},
        {"line preset", &CBHResultType::GetLinePresetList, &CBHResultType::GetLinePresetNames,
         &CBHResultType::GetLinePresetName, {0, 1}},
        {"reference line", &CBHResultType::GetReferenceLineList,
         &CBHResultType::GetReferenceLineNames, &CBHResultType::GetReferenceLineName, {0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.list(), c.values);
        // The list comes back by reference to one shared instance, so every call yields the same
        // address.
        EXPECT_EQ(&c.list(), &c.list()) << "one shared list";
        QStringList expected;
        for (int value : c.values)
            expected.append(c.name(value));
        // Names follow the list order and are built from the single-value name helper.
        EXPECT_EQ(c.names(), expected);
    }
}

// Whether view type 2 is offered was decided at the first call of the
// process (the start-up check pins that); later settings change nothing.
TEST_F(BoreResultTypeTest, ViewTypeListStaysAsItWasFirstBuilt)
{
    // Only values 0 and 1 are fixed; whether a third entry follows depends on that first build.
    const QList<int> first = CBHResultType::GetViewTypeList();
    ASSERT_GE(first.size(), 2);
    EXPECT_EQ(first.mid(0, 2), (QList<int>{0, 1}));
    EXPECT_LE(first.size(), 3);

    // Installing another settings model and resetting it must not rebuild the list.
    CBBusinessSettings::GetInstance()->SetModel(new CAlternativeDefaultsModel);
    EXPECT_EQ(CBHResultType::GetViewTypeList(), first);
    CBBusinessSettings::GetInstance()->ResetModel();
    EXPECT_EQ(CBHResultType::GetViewTypeList(), first);

    // The names list must follow whatever list was built, entry by entry.
    QStringList names;
    for (int value : first)
        names.append(CBHResultType::GetViewTypeName(value));
    EXPECT_EQ(CBHResultType::GetViewTypeNames(), names);
}
