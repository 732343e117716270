/*
 * Tests the splice table item. This covers its reset state, setters that signal only on a real
 * change, and the plane id list kept beside the first and second plane fields. It also covers the
 * X and Y line transformations with a domain error for any other axis, the completeness rule of
 * each method, copying and assignment, and modified flags and errors spreading to the lines. Last
 * come the archive frame the item writes and the frames it reads, including reads that must fail.
 * ExpectFilled checks what FillTwoPlaneSplice stores, and ExpectReset checks what a new, reset or
 * null-copied item holds.
 */
#include "CBHSpliceTableItem.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "ResultXyFixtures.h"
#include "SpliceFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Undefined double value, used for lines that are not set.
constexpr double U = UNDEFINED_DOUBLE;
using Item = CBHSpliceTableItem;
using BoreSpliceTableItemTextsTest = BoreTextsTest;

// A standard vector: Qt's comparison of two empty lists trips the
// sanitizer.
std::vector<qint32> PlaneIds(const Item& item)
{
    std::vector<qint32> ids;
    // Indexes 0 to GetPlaneCount() - 1 are walked. Outside that range GetPlaneId returns -1, as
    // the PlaneIds test checks at its end.
    for (int i = 0; i < item.GetPlaneCount(); ++i)
        ids.push_back(item.GetPlaneId(i));
    return ids;
}

// FillTwoPlaneSplice is expected to leave setup 4 spliced into 2 over planes 7 and 9, with 11 also
// listed and both lines defined.
void ExpectFilled(Item& item)
{
    EXPECT_EQ(item.GetMethod(), Item::MethodTwoPlanes);
    EXPECT_EQ(item.GetLaserSetupId(), 4);
    EXPECT_EQ(item.GetReferenceSetupId(), 2);
    EXPECT_EQ(item.GetFirstPlaneId(), 7);
    EXPECT_EQ(item.GetSecondPlaneId(), 9);
    EXPECT_EQ(PlaneIds(item), (std::vector<qint32>{7, 9, 11}));
    EXPECT_TRUE(item.GetTransformation(Item::AxisX) == CBHLineTransformation(0.001, -0.1));
    EXPECT_TRUE(item.GetTransformation(Item::AxisY) == CBHLineTransformation(0.002, 0.3));
}

// The reset state: method two planes, every id -1, an empty list and both lines undefined.
void ExpectReset(Item& item)
{
    EXPECT_EQ(item.GetMethod(), Item::MethodTwoPlanes);
    EXPECT_EQ(item.GetLaserSetupId(), -1);
    EXPECT_EQ(item.GetReferenceSetupId(), -1);
    EXPECT_EQ(item.GetFirstPlaneId(), -1);
    EXPECT_EQ(item.GetSecondPlaneId(), -1);
    EXPECT_EQ(item.GetPlaneCount(), 0);
    EXPECT_FALSE(item.GetTransformation(Item::AxisX).IsDefined());
    EXPECT_FALSE(item.GetTransformation(Item::AxisY).IsDefined());
}
} // namespace

TEST(BoreSpliceTableItemTest, ANewItemIsReset)
{
    Item item;
    EXPECT_EQ(item.GetClassId(), 800027);
    EXPECT_STREQ(item.className(), "CBHSpliceTableItem");
    ExpectReset(item);
    EXPECT_FALSE(item.IsModified());
    EXPECT_FALSE(item.GetTransformation(Item::AxisX).IsModified());
    EXPECT_FALSE(item.GetTransformation(Item::AxisY).IsModified());
    // The line has no QObject parent, yet its changes still reach the item, as
    // TransformationsByAxis shows.
    EXPECT_EQ(item.GetTransformation(Item::AxisX).parent(), nullptr);
}

TEST(BoreSpliceTableItemTest, SettersSignalOnlyAChange)
{
    // unchanged is each setter's reset value, so setting it must neither signal nor mark the item.
    // Setting 0 twice must signal once, because the second call changes nothing.
    const struct
    {
        const char* what;
        void (Item::*set)(int);
        int (Item::*get)() const;
        int unchanged;
    } cases[] = {
        {"method", &Item::SetMethod, &Item::GetMethod, 1},
        {"laser setup", &Item::SetLaserSetupId, &Item::GetLaserSetupId, -1},
        {"reference setup", &Item::SetReferenceSetupId, &Item::GetReferenceSetupId, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Item item;
        QSignalSpy modified(&item, &CBObject::signalModified);
        (item.*c.set)(c.unchanged);
        EXPECT_EQ(modified.count(), 0);
        EXPECT_FALSE(item.IsModified());
        (item.*c.set)(0);
        (item.*c.set)(0);
        EXPECT_EQ(modified.count(), 1);
        EXPECT_EQ((item.*c.get)(), 0);
        EXPECT_TRUE(item.IsModified());
    }
}

TEST(BoreSpliceTableItemTest, PlaneIds)
{
    using Step = std::function<void(Item&)>;
    const struct
    {
        const char* what;
        Step step;
        int first, second;
        std::vector<qint32> list;
        bool emits;
    } steps[] = {
        {"first plane joins the list", [](Item& i) { i.SetFirstPlaneId(7); }, 7, -1, {7}, true},
        {"the same first plane again", [](Item& i) { i.SetFirstPlaneId(7); }, 7, -1, {7}, false},
        {"second plane joins the list", [](Item& i) { i.SetSecondPlaneId(9); }, 7, 9, {7, 9}, true},
        {"a listed id is not listed twice",
         [](Item& i) { i.SetFirstPlaneId(9); },
         9,
         9,
         {7, 9},
         true},
        {"-1 is stored, the list stays",
         [](Item& i) { i.SetFirstPlaneId(-1); },
         -1,
         9,
         {7, 9},
         true},
        {"adding a listed id", [](Item& i) { i.AddPlaneId(7); }, -1, 9, {7, 9}, false},
        {"adding a new id", [](Item& i) { i.AddPlaneId(3); }, -1, 9, {7, 9, 3}, true},
        {"removing an id", [](Item& i) { i.RemovePlaneId(7); }, -1, 9, {9, 3}, true},
        {"removing an absent id", [](Item& i) { i.RemovePlaneId(7); }, -1, 9, {9, 3}, false},
        {"removing the second plane's id keeps the field",
         [](Item& i) { i.RemovePlaneId(9); },
         -1,
         9,
         {3},
         true},
    };
    // Each step runs on the same item, starting from what the previous step left. Traced: first 7
    // lists {7}. Second 9 appends 9. First 9 changes the field without listing 9 twice and keeps 7
    // listed. -1 is stored but leaves the list alone. RemovePlaneId edits only the list, so second
    // stays 9 after its id is removed.
    Item item;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.what);
        // Clearing before each step means modified.count() and IsModified reflect only that step.
        item.ClearModified(true);
        QSignalSpy modified(&item, &CBObject::signalModified);
        s.step(item);
        EXPECT_EQ(item.GetFirstPlaneId(), s.first);
        EXPECT_EQ(item.GetSecondPlaneId(), s.second);
        EXPECT_EQ(PlaneIds(item), s.list);
        EXPECT_EQ(modified.count() > 0, s.emits);
        EXPECT_EQ(item.IsModified(), s.emits);
    }
    // Indexes just outside both ends return -1 instead of failing.
    EXPECT_EQ(item.GetPlaneId(-1), -1);
    EXPECT_EQ(item.GetPlaneId(item.GetPlaneCount()), -1);
}

TEST(BoreSpliceTableItemTest, RemovingAnIdRemovesEveryOccurrence)
{
    // Only a file can list an id twice.
    Item item;
    ReadWhole(item, SpliceItemFrame({1, 2, -1, -1}, 0, UndefinedTransformationFrame(),
                                    UndefinedTransformationFrame(), {4, 5, 4}));
    EXPECT_EQ(PlaneIds(item), (std::vector<qint32>{4, 5, 4}));
    QSignalSpy modified(&item, &CBObject::signalModified);
    // Both 4s go in one call, which emits a single signal.
    item.RemovePlaneId(4);
    EXPECT_EQ(PlaneIds(item), (std::vector<qint32>{5}));
    EXPECT_EQ(modified.count(), 1);
}

TEST(BoreSpliceTableItemTest, TransformationsByAxis)
{
    Item item;
    QSignalSpy modified(&item, &CBObject::signalModified);
    // An axis can be passed as Item::AxisX or as its index 0. An undefined offset is stored as
    // given.
    item.SetTransformation(Item::AxisX, 0.5, U);
    EXPECT_EQ(item.GetTransformation(0).GetSlope(), 0.5);
    EXPECT_EQ(item.GetTransformation(0).GetOffset(), U);
    item.SetTransformation(1, CBHLineTransformation(0.25, 1.0));
    EXPECT_TRUE(item.GetTransformation(Item::AxisY) == CBHLineTransformation(0.25, 1.0));
    EXPECT_EQ(modified.count(), 0) << "the lines signal, not the item";
    EXPECT_TRUE(item.IsModified()) << "a change of a line marks the item";
}

// Axes other than 0 and 1 raise a domain error through the translator. That entry names the
// method, the class and message 0's text, and the item stays reset and unmodified.
TEST_F(BoreSpliceTableItemTextsTest, AnAxisOtherThanXAndYIsADomainError)
{
    using Op = std::function<void(Item&)>;
    const struct
    {
        const char* what;
        Op op;
        const char* where;
    } cases[] = {
        {"set by values", [](Item& i) { i.SetTransformation(2, 0.1, 0.2); },
         "CBHSpliceTableItem::SetTransformation"},
        {"set by a line", [](Item& i) { i.SetTransformation(-1, CBHLineTransformation(0.1, 0.2)); },
         "CBHSpliceTableItem::SetTransformation"},
        {"asked for", [](Item& i) { i.GetTransformation(2); },
         "CBHSpliceTableItem::GetTransformation"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Item item;
        c.op(item);
        const CQVError& error = theTranslator.GetEntry(0);
        EXPECT_EQ(error.GetErrorCode(), ErrorCode::Domain);
        EXPECT_EQ(error.GetMessageId(), 0);
        EXPECT_EQ(error.GetWhere(), c.where);
        EXPECT_EQ(error.GetClassName(), "CBHSpliceTableItem");
        EXPECT_EQ(error.GetText(), CBTranslator::GetMessageText(0));
        EXPECT_FALSE(error.GetText().isEmpty());
        ExpectReset(item);
        EXPECT_FALSE(item.IsModified());
    }
}

TEST(BoreSpliceTableItemTest, Completeness)
{
    const struct
    {
        const char* what;
        int laser, reference, method;
        int first, second;
        QList<qint32> extraPlanes;
        bool xDefined, yDefined;
        bool complete, completeRotating;
    } cases[] = {
        {"best fit over two planes", 4, 2, 0, -1, -1, {7, 9}, false, false, true, false},
        {"best fit over one plane", 4, 2, 0, -1, -1, {7}, true, true, false, false},
        {"two planes", 4, 2, 1, 7, 9, {}, false, false, true, false},
        {"two planes, the second missing", 4, 2, 1, 7, -1, {}, true, true, false, false},
        {"rotating", 4, 4, 2, -1, -1, {}, true, true, true, true},
        {"rotating without a Y line", 4, 4, 2, -1, -1, {}, true, false, false, false},
        {"rotating without an X line", 4, 4, 2, 7, 9, {7, 9}, false, true, false, false},
        {"no laser setup", -1, 2, 1, 7, 9, {}, true, true, false, false},
        {"no reference setup", 4, -1, 2, -1, -1, {}, true, true, false, false},
        {"a method of no kind", 4, 2, 3, 7, 9, {7, 9}, true, true, false, false},
    };
    // Across the cases, every method needs a laser and a reference id. Best fit is complete with
    // two listed planes but not with one. Two planes needs both plane fields. Rotating needs both
    // lines defined, while the lines do not matter for the other methods. Method 3 is never
    // complete. IsCompleteRotating holds only for a complete rotating item.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Item item;
        item.SetLaserSetupId(c.laser);
        item.SetReferenceSetupId(c.reference);
        item.SetMethod(c.method);
        item.SetFirstPlaneId(c.first);
        item.SetSecondPlaneId(c.second);
        for (const qint32 planeId : c.extraPlanes)
            item.AddPlaneId(planeId);
        if (c.xDefined)
            item.SetTransformation(Item::AxisX, 0.0, 0.0);
        if (c.yDefined)
            item.SetTransformation(Item::AxisY, 0.0, 0.0);
        EXPECT_EQ(item.IsComplete(), c.complete);
        EXPECT_EQ(item.IsCompleteRotating(), c.completeRotating);
    }
}

TEST(BoreSpliceTableItemTest, CopiesResetAndInit)
{
    Item source;
    FillTwoPlaneSplice(source);

    Item owner;
    // The constructor takes source, parent and name. Copying happens without signals, so the copy
    // starts unmodified.
    Item copy(&source, &owner, "Copy");
    ExpectFilled(copy);
    EXPECT_EQ(copy.parent(), &owner);
    EXPECT_EQ(copy.objectName(), "Copy");
    EXPECT_FALSE(copy.IsModified()) << "a copy is made without signals";
    EXPECT_FALSE(copy.GetTransformation(Item::AxisX).IsModified());
    // A null source gives the same state as a new item.
    Item fromNull(nullptr, nullptr, nullptr);
    ExpectReset(fromNull);

    // The copy owns separate lines: changing its Y offset marks the copy and leaves the source's
    // offset at 0.3.
    copy.GetTransformation(Item::AxisY).SetOffset(0.5);
    EXPECT_TRUE(copy.IsModified()) << "the copy's own lines reach it";
    EXPECT_EQ(source.GetTransformation(Item::AxisY).GetOffset(), 0.3);

    Item assigned;
    assigned = source;
    ExpectFilled(assigned);
    EXPECT_TRUE(assigned.IsModified()) << "the assigned lines signal";
    // Self-assignment through a const reference must leave the values intact.
    const Item& same = assigned;
    assigned = same;
    ExpectFilled(assigned);

    assigned.Reset();
    ExpectReset(assigned);
    assigned.ClearModified(true);
    // After Reset the item is cleared and then Init is called. A later slope change can only mark
    // the item through a line connected by Init.
    assigned.Init();
    assigned.GetTransformation(Item::AxisX).SetSlope(1.0);
    EXPECT_TRUE(assigned.IsModified()) << "Init connects the lines again";
}

TEST(BoreSpliceTableItemTest, ModifiedFlagsAndErrorsReachTheLines)
{
    Item item;
    // SetModified on the item reaches both lines. ClearModified(false) clears only the item, and
    // true clears the lines as well.
    item.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(item.GetTransformation(Item::AxisX).IsModified());
    EXPECT_TRUE(item.GetTransformation(Item::AxisY).IsModified());
    item.ClearModified(false);
    EXPECT_FALSE(item.IsModified());
    EXPECT_TRUE(item.GetTransformation(Item::AxisY).IsModified()) << "not deep";
    item.ClearModified(true);
    EXPECT_FALSE(item.GetTransformation(Item::AxisY).IsModified());

    CBHLineTransformation& x = item.GetTransformation(Item::AxisX);
    CBHLineTransformation& y = item.GetTransformation(Item::AxisY);
    // GetLastError checks the item first, then X, then Y. Traced: Y alone gives 341001, X added
    // wins with 341002, and the item's own 341003 wins over both. ClearError(false) clears only
    // the item's error, so X's shows again.
    y.RaiseError(ErrorCode::Domain, 341001, QStringLiteral("y"), QString());
    EXPECT_EQ(item.GetLastError(false), 341001);
    x.RaiseError(ErrorCode::Domain, 341002, QStringLiteral("x"), QString());
    EXPECT_EQ(item.GetLastError(false), 341002) << "X before Y";
    item.RaiseError(ErrorCode::Domain, 341003, QStringLiteral("item"), QString());
    EXPECT_EQ(item.GetLastError(false), 341003) << "the item's own first";
    item.ClearError(false);
    EXPECT_EQ(item.GetLastError(false), 341002) << "not deep";
    item.ClearError(true);
    EXPECT_EQ(item.GetLastError(false), 0);
}

TEST(BoreSpliceTableItemTest, FrameBytes)
{
    Item reset;
    const QByteArray undefinedLine = HexBytes()
                                         .bytes({0x00, 0x00, 0x00, 0x1C, 0x00, 0x0C, 0x35, 0x17})
                                         .bytes({0x00, 0x00, 0x00, 0x01})
                                         .be64(UNDEFINED_BITS)
                                         .be64(UNDEFINED_BITS);
    // A reset item is pinned byte for byte, with two undefined line frames nested inside and 92
    // bytes in all.
    const QByteArray expected = HexBytes()
                                    .bytes({0x00, 0x00, 0x00, 0x5C, 0x00, 0x0C, 0x35, 0x1B})
                                    .bytes({0x00, 0x00, 0x00, 0x01})
                                    .bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})
                                    .bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})
                                    .bytes({0x00, 0x00, 0x00, 0x01})
                                    .raw(undefinedLine)
                                    .raw(undefinedLine)
                                    .bytes({0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(expected.size(), 92);
    EXPECT_EQ(Hex(Bytes(reset)), Hex(expected));

    Item filled;
    FillTwoPlaneSplice(filled);
    // The method is switched to best fit, so the expected frame's method field is 0 while the
    // filled values stay. This ties SpliceItemFrame to the real writer.
    filled.SetMethod(Item::MethodBestFit);
    EXPECT_EQ(Hex(Bytes(filled)),
              Hex(SpliceItemFrame({4, 2, 7, 9}, 0, TransformationFrame(0.001, -0.1),
                                  TransformationFrame(0.002, 0.3), {7, 9, 11})));
}

TEST(BoreSpliceTableItemTest, Reading)
{
    const QByteArray x = TransformationFrame(0.001, -0.1);
    const QByteArray y = TransformationFrame(0.002, 0.3);
    const struct
    {
        const char* what;
        QByteArray bytes;
        int method;
        SSpliceIds ids;
        std::vector<qint32> planes;
    } cases[] = {
        {"best fit", SpliceItemFrame({4, 2, -1, -1}, 0, x, y, {7, 9}), 0, {4, 2, -1, -1}, {7, 9}},
        {"two planes", SpliceItemFrame({4, 2, 7, 9}, 1, x, y, {7, 9}), 1, {4, 2, 7, 9}, {7, 9}},
        {"rotating is kept", SpliceItemFrame({4, 4, -1, -1}, 2, x, y, {}), 2, {4, 4, -1, -1}, {}},
        {"method 5 reads 1", SpliceItemFrame({4, 2, 7, 9}, 5, x, y, {}), 1, {4, 2, 7, 9}, {}},
        {"method -3 reads 1", SpliceItemFrame({4, 2, 7, 9}, -3, x, y, {}), 1, {4, 2, 7, 9}, {}},
    };
    // Each read starts from a filled item and must replace all of it, plane list included, without
    // any signal. Methods 0, 1 and 2 are kept, while 5 and -3 both read back as 1, two planes.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Item item;
        FillTwoPlaneSplice(item);
        QSignalSpy modified(&item, &CBObject::signalModified);
        ReadWhole(item, c.bytes);
        EXPECT_EQ(item.GetMethod(), c.method);
        EXPECT_EQ(item.GetLaserSetupId(), c.ids.laserSetup);
        EXPECT_EQ(item.GetReferenceSetupId(), c.ids.referenceSetup);
        EXPECT_EQ(item.GetFirstPlaneId(), c.ids.firstPlane);
        EXPECT_EQ(item.GetSecondPlaneId(), c.ids.secondPlane);
        EXPECT_TRUE(item.GetTransformation(Item::AxisX) == CBHLineTransformation(0.001, -0.1));
        EXPECT_TRUE(item.GetTransformation(Item::AxisY) == CBHLineTransformation(0.002, 0.3));
        EXPECT_EQ(PlaneIds(item), c.planes) << "the list read replaces the one held";
        EXPECT_EQ(modified.count(), 0);
    }
}

TEST(BoreSpliceTableItemTest, AnItemCutAfterItsIdsReadsMethodZeroAndLinesOfZero)
{
    Item item;
    FillTwoPlaneSplice(item);
    // The frame holds only the four id fields. The rest read as best fit, lines of (0, 0) instead
    // of undefined ones, and an empty list.
    ReadWhole(item, Frame(ClassId::CBHSpliceTableItem, SpliceIdFields({4, 2, 7, 9})));
    EXPECT_EQ(item.GetLaserSetupId(), 4);
    EXPECT_EQ(item.GetSecondPlaneId(), 9);
    EXPECT_EQ(item.GetMethod(), Item::MethodBestFit);
    EXPECT_TRUE(item.GetTransformation(Item::AxisX) == CBHLineTransformation(0.0, 0.0));
    EXPECT_TRUE(item.GetTransformation(Item::AxisY) == CBHLineTransformation(0.0, 0.0));
    EXPECT_EQ(item.GetPlaneCount(), 0);
}

TEST(BoreSpliceTableItemTest, BadPlaneCountsFailTheRead)
{
    constexpr const char* countWhere = "CBHSpliceTableItem::Serialize()";
    constexpr const char* frameWhere = "CBArchive::ReadObject()";
    const QByteArray line = UndefinedTransformationFrame();
    // The head holds the ids, method 1 and two undefined lines, so the next 32-bit field is the
    // plane count that each case damages.
    const HexBytes head = HexBytes(SpliceIdFields({4, 2, 7, 9})).be32(1).raw(line).raw(line);
    const struct
    {
        const char* what;
        QByteArray bytes;
        int error;
        const char* where;
    } cases[] = {
        {"a negative count", Frame(ClassId::CBHSpliceTableItem, HexBytes(head).be32(quint32(-1))),
         MessageId::ArchiveReadFailed, countWhere},
        {"more ids than the frame holds",
         Frame(ClassId::CBHSpliceTableItem, HexBytes(head).be32(3).be32(7).be32(9)),
         MessageId::ArchiveReadFailed, countWhere},
        {"a count no memory could hold",
         Frame(ClassId::CBHSpliceTableItem, HexBytes(head).be32(0x7FFFFFFF)),
         MessageId::ArchiveReadFailed, countWhere},
        {"a line of another class",
         Frame(ClassId::CBHSpliceTableItem,
               HexBytes(SpliceIdFields({4, 2, 7, 9})).be32(1).raw(Frame(ClassId::CBHResultXy, {}))),
         MessageId::ArchiveWrongClassId, frameWhere},
        {"another class", Frame(ClassId::CBHSpliceTable, HexBytes().be32(0)),
         MessageId::ArchiveWrongClassId, frameWhere},
    };
    // The count cases are -1, 3 with only two ids following, and 0x7FFFFFFF, and the item reports
    // each. A CBHResultXy frame in the X line's place, or a whole frame of another class, is
    // caught by the archive's ReadObject instead.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        Item item;
        EXPECT_FALSE(item.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.error);
        EXPECT_EQ(theTranslator.GetEntry(0).GetWhere(), c.where);
        // Whatever fails, the plane list is left empty instead of partly filled.
        EXPECT_EQ(item.GetPlaneCount(), 0);
    }
}
