/*
 * Tests CBShim, a thickness stored as a value with a unit and a text, plus a comment. The
 * UnitSettingsTest fixture sets the unit system, which decides how a display value given to
 * SetThickness becomes the stored thickness. The tests check the defaults and the range check,
 * then which calls signal signalModified. They also cover copy construction and assignment from a
 * pointer, and that reading hand-built frames gives back the same bytes.
 */
#include "CBShim.h"
#include "ArchiveBuffers.h"
#include "PointFixtures.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
const QString noText(QLatin1String(""));

QByteArray ShimBytes(CBShim& shim)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(shim.Serialize(ar)); });
}

using CBShimTest = UnitSettingsTest;

TEST_F(CBShimTest, Defaults)
{
    CBShim shim;
    EXPECT_EQ(shim.GetClassId(), 317000);
    EXPECT_EQ(shim.GetThickness(), 0.0);
    EXPECT_EQ(shim.GetThicknessValue().GetValueType(), 1);
    EXPECT_EQ(shim.GetThicknessValue().GetDecimals(), 3);
    EXPECT_FALSE(shim.IsModified());
    const QByteArray bytes = ShimBytes(shim);
    // A default shim writes 42 bytes: a frame with a value that has an empty text and a null
    // comment.
    EXPECT_EQ(bytes.size(), 42);
    EXPECT_EQ(Hex(bytes), Hex(ShimFrame(ValueFrame(u"", 13, Bits::Zero), nullptr)));

    CBShim thick(0.5);
    EXPECT_EQ(thick.GetThickness(), 0.5);
    EXPECT_EQ(Hex(ShimBytes(thick)), Hex(ShimFrame(ValueFrame(u"", 13, Bits::Half), nullptr)));
}

TEST_F(CBShimTest, ThicknessIsCheckedFromZero)
{
    CBShim shim;
    QString message;
    // The range check accepts 0 and 1000000 and refuses anything outside them, even by 0.001.
    EXPECT_TRUE(shim.GetThicknessValue().Validate(&message, 0.0));
    EXPECT_TRUE(shim.GetThicknessValue().Validate(&message, 1000000.0));
    EXPECT_FALSE(shim.GetThicknessValue().Validate(&message, -0.001));
    EXPECT_FALSE(shim.GetThicknessValue().Validate(&message, 1000000.001));
}

TEST_F(CBShimTest, SetThicknessSignalsOnlyAChange)
{
    // With unit system 2, SetThickness(1.0) stores 25.4.
    UseUnits(2);
    CBShim shim;
    QSignalSpy modified(&shim, &CBObject::signalModified);
    shim.SetThickness(1.0, QStringLiteral("1"));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_DOUBLE_EQ(shim.GetThickness(), 25.4) << "a display value in inch";
    EXPECT_TRUE(shim.IsModified());
    // The same value and the same text are no change and do not signal.
    shim.SetThickness(1.0, QStringLiteral("1"));
    EXPECT_EQ(modified.count(), 1);
    shim.SetThickness(1.0, QStringLiteral("1.0"));
    EXPECT_EQ(modified.count(), 2) << "another text is a change";
}

// Destroying a shim emits signalModified once.
TEST_F(CBShimTest, AShimTellsWhenItGoes)
{
    auto shim = std::make_unique<CBShim>(0.5);
    QSignalSpy modified(shim.get(), &CBObject::signalModified);
    shim.reset();
    EXPECT_EQ(modified.count(), 1);
}

TEST_F(CBShimTest, CopiesTakeThicknessAndText)
{
    const QByteArray bytes = ShimFrame(ValueFrame(u"0.50", 13, Bits::Half), u"left front");
    Reader r(bytes);
    CBShim source;
    ASSERT_TRUE(source.Serialize(r.ar));

    // Copy construction takes the thickness, the text and the comment, writes the same bytes as
    // the source, and does not set the modified flag.
    CBShim copy(&source);
    EXPECT_FALSE(copy.IsModified()) << "a copy is not a change";
    EXPECT_EQ(Hex(ShimBytes(copy)), Hex(bytes));
    CBShim none(static_cast<const CBShim*>(nullptr));
    EXPECT_EQ(none.GetThickness(), 0.0);

    CBShim assigned(2.0);
    // Assignment from a pointer does set the modified flag; assigning a null pointer leaves the
    // 0.5 from the source in place.
    assigned = &source;
    EXPECT_EQ(Hex(ShimBytes(assigned)), Hex(bytes));
    EXPECT_TRUE(assigned.IsModified());
    assigned = static_cast<const CBShim*>(nullptr);
    EXPECT_EQ(assigned.GetThickness(), 0.5);
}

TEST_F(CBShimTest, ReadsHandBuiltBytesWithoutAChange)
{
    const QByteArray bytes = ShimFrame(ValueFrame(u"1", 16, Bits::TwentyFivePointFour), u"");
    Reader r(bytes);
    CBShim shim;
    QSignalSpy modified(&shim, &CBObject::signalModified);
    EXPECT_TRUE(shim.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(shim.IsModified());
    EXPECT_DOUBLE_EQ(shim.GetThickness(), 25.4);
    EXPECT_EQ(shim.GetThicknessValue().GetDecimals(), 3) << "decimals are not stored";
    EXPECT_EQ(Hex(ShimBytes(shim)), Hex(bytes));
}
}
