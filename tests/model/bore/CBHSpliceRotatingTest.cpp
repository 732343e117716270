#include "CBHSpliceRotating.h"
#include "SpliceFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
const QByteArray rotatingItem = SpliceItemFrame({4, 4, -1, -1}, 2, TransformationFrame(0.002, 0.1),
                                                TransformationFrame(0.0, 0.3), {});
} // namespace

TEST(BoreSpliceRotatingTest, ANewRotatingSplice)
{
    CBHSpliceRotating rotating;
    EXPECT_EQ(rotating.GetClassId(), 800041);
    EXPECT_STREQ(rotating.className(), "CBHSpliceRotating");
    EXPECT_STREQ(rotating.metaObject()->superClass()->className(), "CBHSpliceManager");
    EXPECT_EQ(rotating.GetOverhaul(), nullptr);
    EXPECT_EQ(rotating.GetSpliceTable(), nullptr);
    EXPECT_FALSE(rotating.IsModified());
    EXPECT_EQ(Hex(Bytes(rotating)), Hex(SpliceManagerFrame()))
        << "alone it writes only the manager's frame";
}

TEST(BoreSpliceRotatingTest, ResetSignalsAndResetsTheWorkingItem)
{
    CBHSpliceRotating rotating;
    ReadWhole(rotating, SpliceManagerFrame(rotatingItem));
    QSignalSpy modified(&rotating, &CBObject::signalModified);
    rotating.Reset();
    EXPECT_EQ(Hex(Bytes(rotating)), Hex(SpliceManagerFrame()));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(rotating.IsModified());
}

TEST(BoreSpliceRotatingTest, Copies)
{
    ExpectCopies<CBHSpliceRotating>(SpliceManagerFrame(rotatingItem),
                                    [](CBHSpliceRotating&) { return SpliceManagerFrame(); });
}
