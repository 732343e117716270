/*
 * Typed tests run the same checks on CBOOrientation and CBOReferencePoint. Each type writes a
 * frame with no fields and reads such a frame, with or without extra field bytes. Copying takes
 * only a parent and a name.
 */
#include "CBOOrientation.h"
#include "ArchiveBuffers.h"
#include "CBOReferencePoint.h"
#include "FlatnessFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// The grid's two members without data: an orientation and a reference point
// behave alike but for their ids.
namespace
{
// Maps each member type to its expected class id, so a typed test can build the frame for
// TypeParam.
template <typename T> struct FrameOf;
template <> struct FrameOf<CBOOrientation>
{
    static constexpr int id = 914000;
};
template <> struct FrameOf<CBOReferencePoint>
{
    static constexpr int id = 919000;
};

template <typename T> class EmptyFrameMemberTest : public ::testing::Test
{
};
using MemberTypes = ::testing::Types<CBOOrientation, CBOReferencePoint>;
TYPED_TEST_SUITE(EmptyFrameMemberTest, MemberTypes);
} // namespace

TYPED_TEST(EmptyFrameMemberTest, WritesAnEmptyFrame)
{
    TypeParam member;
    EXPECT_EQ(member.GetClassId(), FrameOf<TypeParam>::id);
    const QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(member.Serialize(ar)); });
    EXPECT_EQ(Hex(bytes), Hex(Frame(FrameOf<TypeParam>::id, {})));
    // 12 bytes is the frame without any fields.
    EXPECT_EQ(bytes.size(), 12);
}

TYPED_TEST(EmptyFrameMemberTest, ReadsAnEmptyFrameAndSkipsUnknownFields)
{
    // Unknown field bytes must be skipped, and the read must still consume the frame to its end.
    for (const QByteArray& fields : {QByteArray(), QByteArray("\x01\x02\x03", 3)})
    {
        SCOPED_TRACE(fields.size());
        Reader reader(Frame(FrameOf<TypeParam>::id, fields));
        TypeParam member;
        EXPECT_TRUE(member.Serialize(reader.ar));
        EXPECT_TRUE(reader.AtEnd());
    }
}

TYPED_TEST(EmptyFrameMemberTest, CopiesNothing)
{
    TypeParam source;
    TypeParam owner;
    TypeParam copy(&source, &owner, "Copy");
    EXPECT_EQ(copy.parent(), &owner);
    EXPECT_EQ(copy.objectName(), "Copy");
    // All-null arguments are accepted: no source, no parent and no name.
    TypeParam fromNull(nullptr, nullptr, nullptr);
    EXPECT_EQ(fromNull.parent(), nullptr);

    QSignalSpy spy(&copy, &CBObject::signalModified);
    copy = source;
    // Assignment has nothing to copy, so it raises no signal.
    EXPECT_EQ(spy.count(), 0);
}
