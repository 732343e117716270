/*
 * Checks a value type that carries an error code, a message id and three texts. It can be built
 * from QString or from char strings read as UTF-8, Set replaces all five fields, Reset clears
 * them, and copies must not share state. ExpectReset defines the cleared state as zero numbers and
 * texts that are empty but not null.
 */
#include "CQVError.h"

#include <gtest/gtest.h>

namespace
{
void ExpectReset(const CQVError& error)
{
    EXPECT_EQ(error.GetErrorCode(), 0);
    EXPECT_EQ(error.GetMessageId(), 0);
    // Both checks are needed: a null QString is also empty, so isEmpty alone cannot tell an unset
    // text from a cleared one.
    for (const QString* text : {&error.GetText(), &error.GetClassName(), &error.GetWhere()})
    {
        EXPECT_TRUE(text->isEmpty());
        EXPECT_FALSE(text->isNull());
    }
}
} // namespace

TEST(CQVErrorTest, DefaultIsReset)
{
    ExpectReset(CQVError());
}

TEST(CQVErrorTest, BuildsFromStrings)
{
    const CQVError error(300007, 341004, QStringLiteral("damaged"), QStringLiteral("CBArchive"),
                         QStringLiteral("CBObject::Load()"));
    EXPECT_EQ(error.GetErrorCode(), 300007);
    EXPECT_EQ(error.GetMessageId(), 341004);
    EXPECT_EQ(error.GetText(), "damaged");
    EXPECT_EQ(error.GetClassName(), "CBArchive");
    EXPECT_EQ(error.GetWhere(), "CBObject::Load()");
}

TEST(CQVErrorTest, BuildsFromCharacterStrings)
{
    // The text holds non-ASCII letters, so equality with fromUtf8 shows the char strings are
    // decoded as UTF-8.
    const CQVError error(300003, 312005, "Maß außerhalb", "CBMachine", "CBMachine::SetName()");
    EXPECT_EQ(error.GetErrorCode(), 300003);
    EXPECT_EQ(error.GetMessageId(), 312005);
    EXPECT_EQ(error.GetText(), QString::fromUtf8("Maß außerhalb"));
    EXPECT_EQ(error.GetClassName(), "CBMachine");
    EXPECT_EQ(error.GetWhere(), "CBMachine::SetName()");
}

TEST(CQVErrorTest, SetReplacesEveryField)
{
    CQVError error(1, 2, "a", "b", "c");
    error.Set(300004, 325001, QStringLiteral("text"), QStringLiteral("CBTrain"),
              QStringLiteral("CBTrain::AddMachineAt()"));
    EXPECT_EQ(error.GetErrorCode(), 300004);
    EXPECT_EQ(error.GetMessageId(), 325001);
    EXPECT_EQ(error.GetText(), "text");
    EXPECT_EQ(error.GetClassName(), "CBTrain");
    EXPECT_EQ(error.GetWhere(), "CBTrain::AddMachineAt()");

    // This second Set uses the char-string overload, so both overloads must overwrite every field.
    error.Set(300005, 307000, "x", "y", "z");
    EXPECT_EQ(error.GetErrorCode(), 300005);
    EXPECT_EQ(error.GetMessageId(), 307000);
    EXPECT_EQ(error.GetText(), "x");
    EXPECT_EQ(error.GetClassName(), "y");
    EXPECT_EQ(error.GetWhere(), "z");
}

TEST(CQVErrorTest, ResetClearsEveryFieldAndAnswersTrue)
{
    CQVError error(300002, 304001, "text", "CBBearing", "CBBearing::AddSupportPoint()");
    EXPECT_TRUE(error.Reset());
    ExpectReset(error);
}

TEST(CQVErrorTest, CopiesAreIndependent)
{
    const CQVError original(300006, 340001, "text", "CBValidator", "where");
    CQVError copy(original);
    CQVError assigned;
    assigned = original;
    // Resetting the copy must leave both the original and the assigned object unchanged.
    copy.Reset();
    EXPECT_EQ(assigned.GetMessageId(), 340001);
    EXPECT_EQ(assigned.GetText(), "text");
    EXPECT_EQ(original.GetErrorCode(), 300006);
    ExpectReset(copy);
}
