/*
 * Tests the splice table: what it writes, which is only the items that are not rotating, and how
 * it reads frames back. A read can replace, clamp or reject items. Other tests cover adding,
 * copying and removing items with their signals, and queries over the items that splice one laser
 * setup into a reference setup. The walks along reference links (chain end, rotating chain, chain
 * of joined setups) must stop on loops and give the same answer for either item order, which
 * BothOrders supplies. Fill adds a listing of SSplice values in order through AddSplice.
 */
#include "CBHSpliceTable.h"
#include "ArchiveBuffers.h"
#include "CBHLaserSetup.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SpliceFixtures.h"
#include "Undefined.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;
// Written as method 0, 1 and 2 in the frames below.
constexpr int BEST_FIT = CBHSpliceTableItem::MethodBestFit;
constexpr int TWO_PLANES = CBHSpliceTableItem::MethodTwoPlanes;
constexpr int ROTATING = CBHSpliceTableItem::MethodRotating;
// Setup ids.
constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;
constexpr int D = 4;

using Listing = std::vector<SSplice>;

void Fill(CBHSpliceTable& table, const Listing& listing)
{
    for (const SSplice& splice : listing)
        AddSplice(table, splice);
}

// The listing as given, and reversed: walks along references must not
// depend on where an item stands.
std::vector<std::pair<const char*, Listing>> BothOrders(const Listing& listing)
{
    // The reversed copy is built from reverse iterators over the same listing.
    return {{"as listed", listing}, {"reversed", Listing(listing.rbegin(), listing.rend())}};
}

void ExpectLine(CBHLineTransformation& line, double slope, double offset)
{
    EXPECT_DOUBLE_EQ(line.GetSlope(), slope);
    EXPECT_DOUBLE_EQ(line.GetOffset(), offset);
}
} // namespace

TEST(BoreSpliceTableTest, StoresOnlyItemsThatAreNotRotating)
{
    CBHSpliceTable table;
    EXPECT_EQ(table.GetClassId(), 800026);
    EXPECT_STREQ(table.className(), "CBHSpliceTable");
    // The empty table frame is pinned byte for byte before any item exists.
    EXPECT_EQ(Hex(Bytes(table)),
              Hex(HexBytes().bytes({0x00, 0x00, 0x00, 0x10, 0x00, 0x0C, 0x35, 0x1A, 0x00, 0x00,
                                    0x00, 0x01, 0x00, 0x00, 0x00, 0x00})));

    CBHSpliceTableItem* bestFit = table.AddItem();
    bestFit->SetLaserSetupId(B);
    bestFit->SetReferenceSetupId(A);
    bestFit->SetMethod(BEST_FIT);
    bestFit->AddPlaneId(7);
    bestFit->AddPlaneId(8);
    bestFit->AddPlaneId(9);
    // Axes are given by index here, 0 for X and 1 for Y.
    bestFit->SetTransformation(0, 0.001, -0.1);
    bestFit->SetTransformation(1, 0.002, 0.3);
    AddSplice(table, CompleteRotating(A));
    CBHSpliceTableItem* twoPlanes = table.AddItem();
    twoPlanes->SetLaserSetupId(C);
    twoPlanes->SetReferenceSetupId(A);
    // Setting the plane fields also lists 8 and 9, which is why the expected frame carries {8, 9}.
    twoPlanes->SetFirstPlaneId(8);
    twoPlanes->SetSecondPlaneId(9);

    // The count is 2 because the rotating item between the other two is left out of the frame.
    const QByteArray expected =
        SpliceTableFrame(2, {SpliceItemFrame({B, A, -1, -1}, 0, TransformationFrame(0.001, -0.1),
                                             TransformationFrame(0.002, 0.3), {7, 8, 9}),
                             SpliceItemFrame({C, A, 8, 9}, 1, UndefinedTransformationFrame(),
                                             UndefinedTransformationFrame(), {8, 9})});
    const QByteArray written = Bytes(table);
    EXPECT_EQ(Hex(written), Hex(expected));

    CBHSpliceTable read;
    Reader r(written);
    EXPECT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(ItemSummary(read),
              (std::vector<std::array<int, 3>>{{B, A, BEST_FIT}, {C, A, TWO_PLANES}}));
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
    // Items read in are parented to the table that reads them.
    EXPECT_EQ(read.GetItems()[0]->parent(), &read);
}

TEST(BoreSpliceTableTest, ReadingClampsTheMethodAndReadsACutItem)
{
    CBHSpliceTable table;
    // The held items, including a rotating one, must all be replaced by what is read.
    Fill(table, {{D, A, TWO_PLANES}, CompleteRotating(A)});
    const QByteArray bytes =
        SpliceTableFrame(2, {SpliceItemFrame({B, A, 7, 9}, 5, UndefinedTransformationFrame(),
                                             UndefinedTransformationFrame(), {7, 9}),
                             Frame(ClassId::CBHSpliceTableItem, SpliceIdFields({C, A, 8, 9}))});
    Reader r(bytes);
    EXPECT_TRUE(table.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(ItemSummary(table),
              (std::vector<std::array<int, 3>>{{B, A, TWO_PLANES}, {C, A, BEST_FIT}}))
        << "the items read replace those held";
    CBHSpliceTableItem* cut = table.GetItems()[1];
    ExpectLine(cut->GetTransformation(0), 0.0, 0.0);
    ExpectLine(cut->GetTransformation(1), 0.0, 0.0);
    EXPECT_EQ(cut->GetPlaneCount(), 0);
}

TEST(BoreSpliceTableTest, ATableFrameMissingFromItsParentReadsEmpty)
{
    CBHSpliceTable table;
    Fill(table, {{B, A, TWO_PLANES}});
    // The parent frame is opened first and holds nothing, so the table finds no frame of its own,
    // succeeds and ends empty.
    Reader r(Frame(ClassId::CBHSplice, {}));
    ASSERT_TRUE(r.ar.OpenObject(ClassId::CBHSplice));
    EXPECT_TRUE(table.Serialize(r.ar));
    EXPECT_EQ(table.GetItemCount(), 0);
}

TEST(BoreSpliceTableTest, BadItemsFailTheReadAndKeepTheItemsBefore)
{
    const QByteArray good = SpliceItemFrame({B, A, 7, 9}, 1, UndefinedTransformationFrame(),
                                            UndefinedTransformationFrame(), {7, 9});
    const char* countWhere = "CBHSpliceTable::SerializeItems()";
    const struct
    {
        const char* what;
        QByteArray bytes;
        int error;
        const char* where;
        int itemsKept;
    } cases[] = {
        {"a negative count", SpliceTableFrame(-1, {}), MessageId::ArchiveReadFailed, countWhere, 0},
        {"more items than the frame holds", SpliceTableFrame(3, {good}),
         MessageId::ArchiveReadFailed, countWhere, 1},
        {"a count no memory could hold", SpliceTableFrame(0x7FFFFFFF, {}),
         MessageId::ArchiveReadFailed, countWhere, 0},
        {"an item of another class", SpliceTableFrame(2, {good, Frame(ClassId::CBHGroup, {})}),
         MessageId::ArchiveWrongClassId, "CBArchive::ReadObject()", 1},
        {"an item with a bad plane count",
         SpliceTableFrame(
             2, {good, Frame(ClassId::CBHSpliceTableItem, HexBytes(SpliceIdFields({C, A, -1, -1}))
                                                              .be32(0)
                                                              .raw(UndefinedTransformationFrame())
                                                              .raw(UndefinedTransformationFrame())
                                                              .be32(quint32(-5)))}),
         MessageId::ArchiveReadFailed, "CBHSpliceTableItem::Serialize()", 1},
    };
    // The held item is always dropped, and items read before the bad one stay. Counts -1 and
    // 0x7FFFFFFF keep none, while a count of 3 followed by one good item keeps that one.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHSpliceTable table;
        Fill(table, {{D, A, TWO_PLANES}});
        Reader r(c.bytes);
        EXPECT_FALSE(table.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.error);
        EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), c.where);
        EXPECT_EQ(table.GetItemCount(), c.itemsKept);
    }
}

TEST(BoreSpliceTableTest, AddingAndRemovingItems)
{
    CBHSpliceTable table;
    QSignalSpy modified(&table, &CBObject::signalModified);
    // Each AddItem emits one signal and parents the new item to the table.
    CBHSpliceTableItem* first = table.AddItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &table);
    EXPECT_EQ(first->GetLaserSetupId(), -1);
    EXPECT_EQ(modified.count(), 1);

    first->SetLaserSetupId(B);
    // Given an item, AddItem adds a separate copy of it. A null pointer gives a reset item.
    CBHSpliceTableItem* copy = table.AddItem(first);
    EXPECT_EQ(copy->GetLaserSetupId(), B);
    EXPECT_NE(copy, first);
    EXPECT_EQ(table.AddItem(nullptr)->GetLaserSetupId(), -1);
    EXPECT_EQ(modified.count(), 3);
    EXPECT_EQ(table.GetItemCount(), 3);

    table.ClearModified(true);
    copy->SetReferenceSetupId(A);
    EXPECT_TRUE(table.IsModified()) << "an item's change reaches the table";

    // Indexes before the start or at the count fail without a signal.
    for (const int outside : {-1, 3})
    {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(table.RemoveItemAt(outside));
    }
    EXPECT_EQ(modified.count(), 3);
    // QPointer turns null when the QObject is deleted, which is how removal is seen to delete the
    // item.
    const QPointer<CBHSpliceTableItem> removed(first);
    EXPECT_TRUE(table.RemoveItemAt(0));
    EXPECT_TRUE(removed.isNull()) << "a removed item is deleted";
    EXPECT_EQ(table.GetItems().front(), copy);
    EXPECT_EQ(modified.count(), 4);

    const QPointer<CBHSpliceTableItem> cleared(copy);
    // Clear deletes every item, leaves no children and signals once.
    table.Clear();
    EXPECT_TRUE(cleared.isNull());
    EXPECT_EQ(table.GetItemCount(), 0);
    EXPECT_TRUE(table.children().isEmpty());
    EXPECT_EQ(modified.count(), 5);
}

TEST(BoreSpliceTableTest, Copies)
{
    CBHSpliceTable source;
    // The source holds a rotating item, and copies keep it, unlike the written frame.
    Fill(source, {{B, A, TWO_PLANES, 0.1, 0.2, 0.3, 0.4}, CompleteRotating(A)});
    const auto expected = ItemSummary(source);

    CBHSpliceTable owner;
    CBHSpliceTable copy(&source, &owner, "Copy");
    EXPECT_EQ(ItemSummary(copy), expected);
    EXPECT_EQ(copy.parent(), &owner);
    EXPECT_FALSE(copy.IsModified()) << "a copy is made without signals";
    EXPECT_NE(copy.GetItems()[0], source.GetItems()[0]);
    EXPECT_EQ(copy.GetItems()[0]->parent(), &copy);
    ExpectLine(copy.GetItems()[0]->GetTransformation(1), 0.3, 0.4);
    EXPECT_EQ(CBHSpliceTable(nullptr, nullptr, nullptr).GetItemCount(), 0);

    CBHSpliceTable assigned;
    Fill(assigned, {{D, C, BEST_FIT}});
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_EQ(ItemSummary(assigned), expected);
    EXPECT_GE(modified.count(), 1);

    // Copying a table's list onto itself must not clear the list before reading it.
    EXPECT_TRUE(assigned.CopyListOfItems(assigned));
    EXPECT_EQ(ItemSummary(assigned), expected) << "a table copied onto itself keeps its items";
}

TEST(BoreSpliceTableTest, FindItemForSetup)
{
    CBHSpliceTable table;
    Fill(table, {CompleteRotating(B), {B, A, TWO_PLANES, 0.1, 0.2, 0.3, 0.4}, {B, C, BEST_FIT}});

    // out receives a copy of the first non-rotating item whose laser setup matches. When none
    // matches, out is left reset.
    CBHSpliceTableItem out;
    EXPECT_TRUE(table.FindItemForSetup(B, out)) << "the first item that is not rotating";
    EXPECT_EQ(out.GetReferenceSetupId(), A);
    ExpectLine(out.GetTransformation(0), 0.1, 0.2);

    EXPECT_FALSE(table.FindItemForSetup(A, out));
    EXPECT_EQ(out.GetLaserSetupId(), -1) << "left reset";
    EXPECT_FALSE(out.GetTransformation(0).IsDefined());
}

TEST(BoreSpliceTableTest, ComposedTransformation)
{
    const struct
    {
        const char* what;
        Listing listing;
        bool answer;
        double x[2], y[2]; // slope and offset when the answer is true
    } cases[] = {
        {"own splice followed by the reference's rotating item",
         {{B, A, TWO_PLANES, 0.001, 0.0, 0.0, 0.1}, {A, A, ROTATING, 0.002, 0.0, 0.0, 0.1}},
         true,
         {0.003, 0.0},
         {0.0, 0.2}},
        {"own splice with an undefined X",
         {{B, A, TWO_PLANES, U, U, 0.0, 0.1}, {A, A, ROTATING, 0.002, 0.0, 0.0, 0.1}},
         false,
         {},
         {}},
        {"no own splice: the own rotating item",
         {{B, B, ROTATING, 0.002, 0.1, 0.0, 0.3}},
         true,
         {0.002, 0.1},
         {0.0, 0.3}},
        {"the reference has no rotating item",
         {{B, A, TWO_PLANES, 0.001, 0.0, 0.0, 0.1}},
         false,
         {},
         {}},
        {"no items", {{C, A, TWO_PLANES, 0.001, 0.0, 0.0, 0.1}}, false, {}, {}},
        {"an undefined rotating X leaves the own X",
         {{B, A, TWO_PLANES, 0.001, 0.5, 0.0, 0.1}, {A, A, ROTATING, U, U, 0.0, 0.1}},
         true,
         {0.001, 0.5},
         {0.0, 0.2}},
        {"without an own splice an undefined rotating Y is no answer",
         {{B, B, ROTATING, 0.002, 0.1, U, U}},
         false,
         {},
         {}},
        {"the last own splice counts",
         {{B, C, TWO_PLANES, 0.5, 0.5, 0.5, 0.5},
          {B, A, TWO_PLANES, 0.001, 0.0, 0.0, 0.1},
          {C, C, ROTATING, 0.9, 0.9, 0.9, 0.9},
          {A, A, ROTATING, 0.002, 0.0, 0.0, 0.1}},
         true,
         {0.003, 0.0},
         {0.0, 0.2}},
    };
    // x and y start at 0.7 to show they are overwritten. B's last non-rotating item is composed
    // with its reference's rotating item by adding slopes and offsets: X 0.001 + 0.002 = 0.003
    // with offset 0, Y offset 0.1 + 0.1 = 0.2. An undefined own line gives no answer, an undefined
    // rotating line leaves the own one, and with no own splice B's own rotating item is used.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHSpliceTable table;
        Fill(table, c.listing);
        CBHLineTransformation x(0.7, 0.7);
        CBHLineTransformation y(0.7, 0.7);
        EXPECT_EQ(table.GetComposedTransformation(B, x, y), c.answer);
        if (!c.answer)
            continue;
        ExpectLine(x, c.x[0], c.x[1]);
        ExpectLine(y, c.y[0], c.y[1]);
    }
}

// A file can hold references that come round; the walk used to follow them
// for ever. It now ends at the first setup it meets again.
TEST(BoreSpliceTableTest, ReferenceChainEnd)
{
    const struct
    {
        const char* what;
        Listing listing;
        int setup;
        int end;
    } cases[] = {
        {"B to A to C", {{B, A, TWO_PLANES}, {A, C, TWO_PLANES}}, B, C},
        {"B to A and back", {{B, A, TWO_PLANES}, {A, B, TWO_PLANES}}, B, B},
        {"B to A, A rotating", {{B, A, TWO_PLANES}, CompleteRotating(A)}, B, A},
        {"no item of B", {{A, C, TWO_PLANES}}, B, -1},
        {"A without an item", {{B, A, TWO_PLANES}}, B, A},
        {"an item without a reference is passed over",
         {{B, -1, TWO_PLANES}, {B, A, BEST_FIT}},
         B,
         A},
        {"B referring to itself", {{B, B, TWO_PLANES}}, B, B},
        {"a round that does not pass B",
         {{B, A, TWO_PLANES}, {A, C, TWO_PLANES}, {C, A, TWO_PLANES}},
         B,
         A},
        {"a longer round back to B",
         {{B, A, TWO_PLANES}, {A, C, TWO_PLANES}, {C, D, TWO_PLANES}, {D, B, TWO_PLANES}},
         B,
         B},
        {"no setup", {{B, A, TWO_PLANES}}, -1, -1},
    };
    for (const auto& c : cases)
    {
        for (const auto& [order, listing] : BothOrders(c.listing))
        {
            // Both loop names go into the trace, so a failure shows the case and the item order.
            SCOPED_TRACE(testing::Message() << c.what << ", " << order);
            CBHSpliceTable table;
            Fill(table, listing);
            // Traced for B to A to C: B's item leads to A, A's leads to C, and C has no item, so C
            // is the end. With A to C and C to A the walk meets A again and stops there.
            EXPECT_EQ(table.GetReferenceChainEnd(c.setup, -1), c.end);
        }
    }

    CBHSpliceTable table;
    Fill(table, {{B, A, TWO_PLANES}, {A, C, TWO_PLANES}});
    EXPECT_EQ(table.GetReferenceChainEnd(B, B), -1) << "the walk's own start";
    EXPECT_EQ(table.GetReferenceChainEnd(A, C), C) << "a walk that reaches its start ends there";
}

// The walk followed any item that referred to the current setup and could
// go round for ever; it now follows the setup's own references only, in any
// item order, and ends on a setup it met already.
TEST(BoreSpliceTableTest, RotatingChain)
{
    SSplice incompleteRotating = CompleteRotating(B);
    // With one undefined Y value the item is no longer complete, so it cannot end a rotating
    // chain.
    incompleteRotating.yOffset = U;
    const struct
    {
        const char* what;
        Listing listing;
        int setup;
        bool answer;
    } cases[] = {
        {"no items", {}, B, false},
        {"B rotating", {CompleteRotating(B)}, B, true},
        {"B rotating without a Y line", {incompleteRotating}, B, false},
        {"B to A, A rotating", {{B, A, TWO_PLANES}, CompleteRotating(A)}, B, true},
        {"B to A to C, C rotating",
         {{B, A, TWO_PLANES}, {A, C, BEST_FIT}, CompleteRotating(C)},
         B,
         true},
        {"C refers to B, B rotating", {{C, B, TWO_PLANES}, CompleteRotating(B)}, B, true},
        {"C refers to B, C rotating", {{C, B, TWO_PLANES}, CompleteRotating(C)}, B, false},
        {"B to A and back", {{B, A, TWO_PLANES}, {A, B, TWO_PLANES}}, B, false},
        {"a round that does not pass B",
         {{B, A, TWO_PLANES}, {A, C, TWO_PLANES}, {C, A, TWO_PLANES}},
         B,
         false},
        {"a round with a rotating setup on it",
         {{B, A, TWO_PLANES}, {A, B, TWO_PLANES}, CompleteRotating(A)},
         B,
         true},
        {"an item without a reference is passed over",
         {{B, -1, TWO_PLANES}, {B, A, TWO_PLANES}, CompleteRotating(A)},
         B,
         true},
        {"no setup", {{-1, -1, ROTATING, 0.0, 0.0, 0.0, 0.0}}, -1, false},
    };
    for (const auto& c : cases)
    {
        for (const auto& [order, listing] : BothOrders(c.listing))
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << order);
            CBHSpliceTable table;
            Fill(table, listing);
            // True only when B's own references lead to a setup with a complete rotating item. A
            // rotating setup that merely refers to B does not count.
            EXPECT_EQ(table.IsInRotatingChain(c.setup), c.answer);
        }
    }
}

TEST(BoreSpliceTableTest, Chain)
{
    const struct
    {
        const char* what;
        Listing listing;
        int setup;
        bool withRotating;
        std::vector<qint32> chain;
    } cases[] = {
        {"from a spliced setup", {{B, A, TWO_PLANES}, {C, A, BEST_FIT}}, B, false, {B, C, A}},
        {"from the root", {{B, A, TWO_PLANES}, {C, A, BEST_FIT}}, A, false, {B, C, A}},
        {"only direct references", {{B, A, TWO_PLANES}, {D, B, TWO_PLANES}}, D, false, {D, B}},
        {"nothing joined", {{C, A, TWO_PLANES}}, B, false, {}},
        {"rotating setups joined", {{C, A, TWO_PLANES}, CompleteRotating(D)}, B, true, {D}},
        {"the root's rotating item", {{B, A, TWO_PLANES}, CompleteRotating(A)}, B, true, {B, A}},
        {"rotating setups after the chain",
         {{B, A, TWO_PLANES}, CompleteRotating(C)},
         B,
         true,
         {B, A, C}},
        {"rotating setups left out", {{B, A, TWO_PLANES}, CompleteRotating(C)}, B, false, {B, A}},
        {"an item without a setup adds nothing",
         {{-1, A, TWO_PLANES}, {B, A, TWO_PLANES}},
         B,
         false,
         {B, A}},
        {"the own first item without a reference",
         {{B, -1, TWO_PLANES}, {B, A, TWO_PLANES}},
         B,
         false,
         {}},
        {"no setup", {{B, A, TWO_PLANES}}, -1, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHSpliceTable table;
        Fill(table, c.listing);
        // The list starts as {99} to show that GetChain replaces its contents instead of
        // appending.
        QList<qint32> chain{99};
        // With withRotating set, setups that own a complete rotating item come after the chain
        // unless already in it. For B to A with A rotating the result stays {B, A}, and with C
        // rotating it becomes {B, A, C}.
        table.GetChain(c.setup, c.withRotating, chain);
        // Compared as a standard vector: Qt's comparison of two empty lists
        // trips the sanitizer.
        EXPECT_EQ(std::vector<qint32>(chain.begin(), chain.end()), c.chain);
    }
}

TEST(BoreSpliceTableTest, SplicedInto)
{
    const struct
    {
        const char* what;
        Listing listing;
        int reference, setup;
        bool answer;
    } cases[] = {
        {"spliced", {{B, A, TWO_PLANES}}, A, B, true},
        {"into another", {{B, A, TWO_PLANES}}, C, B, false},
        {"the setup's first item decides", {{B, C, TWO_PLANES}, {B, A, TWO_PLANES}}, A, B, false},
        {"no reference", {{B, -1, TWO_PLANES}}, -1, B, false},
        {"no setup", {{-1, A, TWO_PLANES}}, A, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHSpliceTable table;
        Fill(table, c.listing);
        // Only the setup's first item is compared, and -1 on either side never matches.
        EXPECT_EQ(table.IsSplicedInto(c.reference, c.setup), c.answer);
    }

    const CBHLaserSetup reference(1);
    const CBHLaserSetup setup(1);
    CBHSpliceTable table;
    Fill(table, {{setup.GetId(), reference.GetId(), TWO_PLANES}});
    // The pointer overload compares the setups' ids. The reversed call is false, and a null on
    // either side is false.
    EXPECT_TRUE(table.IsSplicedInto(&reference, &setup));
    EXPECT_FALSE(table.IsSplicedInto(&setup, &reference));
    EXPECT_FALSE(table.IsSplicedInto(nullptr, &setup));
    EXPECT_FALSE(table.IsSplicedInto(&reference, nullptr));
}

TEST(BoreSpliceTableTest, RotatingItems)
{
    CBHSpliceTable table;
    Fill(table, {{B, A, ROTATING}, {B, B, ROTATING}, {-1, -1, ROTATING}, {C, A, TWO_PLANES}});
    const QList<CBHSpliceTableItem*> items = table.GetItems();

    // {B, A, ROTATING} is passed over: a rotating item only counts when laser and reference are
    // the same setup. That is also why A, which appears only as a reference, has none.
    EXPECT_EQ(table.FindRotatingItem(B), items[1]) << "a rotating item refers to its own setup";
    EXPECT_TRUE(table.HasRotatingItem(B));
    EXPECT_EQ(table.FindRotatingItem(C), nullptr);
    EXPECT_FALSE(table.HasRotatingItem(A));
    EXPECT_EQ(table.FindRotatingItem(-1), nullptr) << "-1 names no setup";

    // Both lines are written into B's rotating item. A setup without one returns false.
    EXPECT_TRUE(table.SetRotatingTransformations(B, CBHLineTransformation(0.1, 0.2),
                                                 CBHLineTransformation(0.3, 0.4)));
    ExpectLine(items[1]->GetTransformation(0), 0.1, 0.2);
    ExpectLine(items[1]->GetTransformation(1), 0.3, 0.4);
    EXPECT_FALSE(table.SetRotatingTransformations(C, CBHLineTransformation(0.1, 0.2),
                                                  CBHLineTransformation(0.3, 0.4)));
}

// Rotating items are made again at every rebuild of the results; taken out
// of the table they stayed behind as its children until it went.
TEST(BoreSpliceTableTest, RemovingRotatingItemsDeletesThem)
{
    CBHSpliceTable table;
    Fill(table, {{B, A, TWO_PLANES},
                 CompleteRotating(B),
                 CompleteRotating(A),
                 {C, A, BEST_FIT},
                 {D, A, ROTATING}});
    std::vector<QPointer<CBHSpliceTableItem>> rotating;
    for (CBHSpliceTableItem* item : table.GetItems())
    {
        if (item->GetMethod() == ROTATING)
            rotating.emplace_back(item);
    }
    table.ClearModified(true);
    QSignalSpy modified(&table, &CBObject::signalModified);

    // Every rotating item goes, the incomplete {D, A} one included. Only the two others stay as
    // children, and the table is neither signalled nor marked.
    table.RemoveRotatingItems();
    EXPECT_EQ(ItemSummary(table),
              (std::vector<std::array<int, 3>>{{B, A, TWO_PLANES}, {C, A, BEST_FIT}}));
    EXPECT_TRUE(std::ranges::all_of(rotating, [](const auto& item) { return item.isNull(); }));
    EXPECT_EQ(table.children().size(), 2);
    EXPECT_EQ(modified.count(), 0) << "rotating items are not stored";
    EXPECT_FALSE(table.IsModified());
}

TEST(BoreSpliceTableTest, ModifiedFlagsAndErrorsReachTheItems)
{
    CBHSpliceTable table;
    Fill(table, {{B, A, TWO_PLANES}, {C, A, TWO_PLANES}});
    const QList<CBHSpliceTableItem*> items = table.GetItems();
    table.ClearModified(true);
    // The table's flag reaches down to its items' lines, and a deep clear resets the items and
    // their lines together.
    table.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(items[1]->GetTransformation(1).IsModified());
    table.ClearModified(true);
    EXPECT_FALSE(items[1]->IsModified());
    EXPECT_FALSE(items[1]->GetTransformation(1).IsModified());

    items[1]->GetTransformation(0).RaiseError(ErrorCode::Domain, 341001, QStringLiteral("x"),
                                              QString());
    EXPECT_EQ(table.GetLastError(false), 341001);
    // Errors are searched item by item in list order. The first item's own error therefore hides
    // the second item's line error.
    items[0]->RaiseError(ErrorCode::Domain, 341002, QStringLiteral("first"), QString());
    EXPECT_EQ(table.GetLastError(false), 341002) << "items in list order";
    table.ClearError(true);
    EXPECT_EQ(table.GetLastError(false), 0);
}
