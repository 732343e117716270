/*
 * Tests the laser fixation value: its default of 2, its 16-byte frame, the translated names with
 * one shared text for unknown values, the list of choosable values, which changes emit
 * signalModified, and reading any integer unchanged.
 */
#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "BoreTextsTest.h"
#include "CBHLaserFixation.h"
#include "CITranslator.h"
#include "TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using CBHLaserFixationTest = BoreTextsTest;
} // namespace

TEST_F(CBHLaserFixationTest, ANewFixationIsFixation2)
{
    CBHLaserFixation fixation;
    EXPECT_EQ(fixation.GetClassId(), 800035);
    EXPECT_EQ(fixation.GetValue(), 2);
    EXPECT_EQ(Hex(Written([&](CBArchive& ar) { EXPECT_TRUE(fixation.Serialize(ar)); })),
              Hex(FixationFrame(2)));
    EXPECT_EQ(FixationFrame(2).size(), 16);
}

TEST_F(CBHLaserFixationTest, NamesAndList)
{
    struct Case
    {
        int value;
        int textId;
    } cases[] = {{1, 10010}, {2, 10011}, {0, 10012}, {3, 10012}, {-1, 10012}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_FALSE(GetTranslatedString(c.textId).isEmpty());
        EXPECT_EQ(CBHLaserFixation::GetName(c.value), GetTranslatedString(c.textId));
    }
    EXPECT_EQ(CBHLaserFixation::GetList(), QList<int>({1, 2}));
    EXPECT_EQ(CBHLaserFixation::GetNames(),
              QStringList({GetTranslatedString(10010), GetTranslatedString(10011)}));
}

// SetValue signals only on a change, while assignment signals even when the values already match.
TEST_F(CBHLaserFixationTest, SetValueSignalsAChangeAndAssignmentAlways)
{
    CBHLaserFixation fixation;
    QSignalSpy modified(&fixation, &CBObject::signalModified);
    fixation.SetValue(2);
    EXPECT_EQ(modified.count(), 0);
    fixation.SetValue(1);
    EXPECT_EQ(fixation.GetValue(), 1);
    EXPECT_EQ(modified.count(), 1);

    const CBHLaserFixation other(&fixation);
    EXPECT_EQ(other.GetValue(), 1);
    fixation = other;
    EXPECT_EQ(modified.count(), 2);
}

// Values outside the list, such as 7 and -3, are stored as read; a frame of another class fails
// the read and sets the archive's error.
TEST_F(CBHLaserFixationTest, ReadingStoresTheValueAsItIs)
{
    for (const qint32 value : {1, 2, 7, -3})
    {
        SCOPED_TRACE(value);
        CBHLaserFixation fixation;
        Reader r(FixationFrame(value));
        ASSERT_TRUE(fixation.Serialize(r.ar));
        EXPECT_EQ(fixation.GetValue(), value);
    }
    CBHLaserFixation fixation;
    Reader r(Frame(ClassId::CBHMeasuringUnit, HexBytes().be32(1)));
    EXPECT_FALSE(fixation.Serialize(r.ar));
    EXPECT_TRUE(r.ar.HasError());
}
