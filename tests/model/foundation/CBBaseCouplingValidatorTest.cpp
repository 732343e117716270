/*
 * Checks the static value validators of CBBaseCoupling against a table of rows, and checks the
 * diameter and length parameter validators against their limits. Each row sets a unit system, an
 * optional coupling format and a diameter, then calls the first-value or second-value validator.
 * It compares the verdict and the resulting message text, and repeats the call with no message to
 * confirm the same verdict. The remaining tests cover a missing value pointer, the shared bounds
 * of diameter and length, and the length validator consulting the coupling.
 */
#include "CBBaseCoupling.h"
#include "CouplingFixtures.h"
#include "Undefined.h"

#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{
// Selects which static validator a row calls: ValidateFirstValue or ValidateSecondValue.
enum class Which
{
    First,
    Second
};

struct ValidatorRow
{
    const char* name;
    Which which;
    int unitSystem;
    // NONE leaves the format unset and passes a null coupling to the validator.
    int format; // -1: no coupling
    // U leaves the diameter undefined, so rows whose limit depends on the diameter expect "The
    // coupling diameter is not defined."
    double diameter;
    double value;
    bool accepted;
    const char* message; // after a message that was there before
};

// Short alias so undefined diameters stay readable in the table.
constexpr double U = UNDEFINED_DOUBLE;
constexpr int NONE = -1;

// The limits come from the messages. With a diameter of 100, "gap in mils outside" shows half the
// diameter, 50, as 1968.5 in unit system 2. A short-coupling offset in unit system 2 shows the
// full diameter as 3937.01.
const ValidatorRow validatorRows[] = {
    // Gaps: within half the diameter on a short coupling, the diameter on others.
    {"gap inside half the diameter", Which::First, 1, 3, 100.0, 49.9, true, ""},
    {"gap at half the diameter", Which::First, 1, 3, 100.0, 50.0, false,
     "The gap must be greater than -50 and less than 50."},
    {"gap at minus half the diameter", Which::First, 1, 3, 100.0, -50.0, false,
     "The gap must be greater than -50 and less than 50."},
    {"gap of a spacer inside the diameter", Which::First, 1, 7, 100.0, 99.0, true, ""},
    {"gap of a spacer at the diameter", Which::First, 1, 8, 100.0, 100.0, false,
     "The gap must be greater than -100 and less than 100."},
    {"gap of a joint at the diameter", Which::First, 1, 1, 100.0, -100.0, false,
     "The gap must be greater than -100 and less than 100."},
    {"gap A of a spacer", Which::First, 1, 5, 100.0, 99.0, true, ""},
    {"gap in mils inside", Which::First, 2, 3, 100.0, 1968.0, true, ""},
    {"gap in mils outside", Which::First, 2, 3, 100.0, 1969.0, false,
     "The gap must be greater than -1968.5 and less than 1968.5."},
    {"gap without a diameter", Which::First, 1, 3, U, 1.0, false,
     "The coupling diameter is not defined."},
    // Angles in mrad: a quarter turn, half of it on a short coupling.
    {"angle inside an eighth turn", Which::First, 1, 2, U, 785.0, true, ""},
    {"angle beyond an eighth turn", Which::First, 1, 2, U, -786.0, false,
     "The angle must be greater than -785.398 and less than 785.398."},
    {"angle of a joint inside a quarter turn", Which::First, 1, 0, U, 1570.0, true, ""},
    {"angle of a spacer beyond a quarter turn", Which::First, 1, 9, U, 1571.0, false,
     "The angle must be greater than -1570.8 and less than 1570.8."},
    {"angle A beyond a quarter turn", Which::First, 1, 6, U, 1571.0, false,
     "The angle must be greater than -1570.8 and less than 1570.8."},
    {"angle in mils units too", Which::First, 2, 10, U, 1570.0, true, ""},
    // Offsets A and B, and no coupling: the length row of the limit table.
    {"offset B inside the length limit", Which::First, 1, 4, U, 1000000.0, true, ""},
    {"offset B beyond the length limit", Which::First, 1, 4, U, 1000001.0, false,
     "The value must lie between -1000000 and 1000000."},
    {"offset B in mils beyond the limit", Which::First, 2, 4, U, -40001.0, false,
     "The value must lie between -40000.000 and 40000.000."},
    {"first value without a coupling", Which::First, 1, NONE, U, 2000000.0, false,
     "The value must lie between -1000000 and 1000000."},

    {"no second value in format 0", Which::Second, 1, 0, U, 5e9, true, ""},
    {"no second value in format 1", Which::Second, 1, 1, U, 5e9, true, ""},
    {"gap B inside the diameter", Which::Second, 1, 5, 100.0, 99.0, true, ""},
    {"gap B at the diameter", Which::Second, 1, 5, 100.0, 100.0, false,
     "The gap must be greater than -100 and less than 100."},
    {"gap B without a diameter", Which::Second, 1, 5, U, 1.0, false,
     "The coupling diameter is not defined."},
    {"angle B inside a quarter turn", Which::Second, 1, 6, U, 1500.0, true, ""},
    {"angle B beyond a quarter turn", Which::Second, 1, 6, U, -1571.0, false,
     "The angle must be greater than -1570.8 and less than 1570.8."},
    {"offset of a short coupling inside the diameter", Which::Second, 1, 2, 100.0, 99.0, true, ""},
    {"offset of a short coupling at the diameter", Which::Second, 1, 3, 100.0, 100.0, false,
     "The offset must be greater than -100 and less than 100."},
    {"offset of a short coupling in mils", Which::Second, 2, 2, 100.0, 3938.0, false,
     "The offset must be greater than -3937.01 and less than 3937.01."},
    {"offset of a short coupling without a diameter", Which::Second, 1, 2, U, 1.0, false,
     "The coupling diameter is not defined."},
    {"offset of a spacer beyond the diameter", Which::Second, 1, 9, 100.0, 5000.0, true, ""},
    {"offset of a spacer beyond the length limit", Which::Second, 1, 10, 100.0, 2000000.0, false,
     "The value must lie between -1000000 and 1000000."},
    {"offset A of a spacer", Which::Second, 1, 4, U, -1000000.0, true, ""},
    {"second value without a coupling", Which::Second, 1, NONE, U, 5.0, true, ""},
};

// Combines the CouplingTest fixture with a ValidatorRow parameter, so each table row runs as its
// own test.
class CouplingValidator : public CouplingTest, public ::testing::WithParamInterface<ValidatorRow>
{
};

TEST_P(CouplingValidator, RangeOfATypedInValue)
{
    const ValidatorRow& row = GetParam();
    // Units are chosen before the coupling is built and validated, so every limit and message in
    // the row is in that unit system.
    UseUnits(row.unitSystem);
    CBBaseCoupling coupling;
    if (row.format != NONE)
        UseFormat(coupling, row.format);
    // Set even when it is U, so the validator sees an undefined diameter rather than a default
    // one.
    coupling.GetCouplingDiameter().SetValue(row.diameter);
    // Rows with format NONE validate against no coupling. The first value then falls back to the
    // ±1000000 length limit, while any second value is accepted.
    CBBaseCoupling* target = row.format != NONE ? &coupling : nullptr;
    // A non-empty starting text shows whether the validator replaces the message or appends to it.
    const QString before = QStringLiteral("Before. ");
    QString message = before;
    const bool accepted = row.which == Which::First
                              ? CBBaseCoupling::ValidateFirstValue(&row.value, target, &message)
                              : CBBaseCoupling::ValidateSecondValue(&row.value, target, &message);
    EXPECT_EQ(accepted, row.accepted);
    // The coupling's own range messages replace the text; the validator's
    // limit table adds to it.
    const QString ownMessage = QString::fromUtf8(row.message);
    // Only limit-table messages begin with "The value"; the coupling's own range messages start
    // with "The gap", "The angle", "The offset" or "The coupling diameter".
    const bool tableMessage = ownMessage.startsWith(QStringLiteral("The value"));
    // Accepted rows leave "Before. " untouched. "offset B beyond the length limit" expects
    // "Before. The value must lie between -1000000 and 1000000.". "gap at half the diameter"
    // expects only its gap message.
    const QString expected = accepted ? before : tableMessage ? before + ownMessage : ownMessage;
    EXPECT_EQ(message, expected);
    // A null message pointer must be allowed and must not change the verdict.
    EXPECT_FALSE(
        row.which == Which::First
            ? CBBaseCoupling::ValidateFirstValue(&row.value, target, nullptr) != row.accepted
            : CBBaseCoupling::ValidateSecondValue(&row.value, target, nullptr) != row.accepted)
        << "the same answer without a message";
}

// Gives each instance a readable name such as "First_gap_inside_half_the_diameter". Every
// non-alphanumeric character becomes '_' because test parameter names may only hold letters,
// digits and underscores.
std::string RowName(const ::testing::TestParamInfo<ValidatorRow>& info)
{
    // The prefix keeps names unique when a first-value row and a second-value row share a
    // description.
    std::string name = info.param.which == Which::First ? "First_" : "Second_";
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(CBBaseCoupling, CouplingValidator, ::testing::ValuesIn(validatorRows),
                         RowName);

// A null value pointer is always rejected. The message is replaced rather than appended, since
// "Before. " does not survive.
TEST_F(CouplingTest, AValidatorWithoutAValueAsksForOne)
{
    CBBaseCoupling coupling;
    QString message = QStringLiteral("Before. ");
    EXPECT_FALSE(CBBaseCoupling::ValidateFirstValue(nullptr, &coupling, &message));
    EXPECT_EQ(message, QStringLiteral("Please enter a value."));
    message.clear();
    EXPECT_FALSE(CBBaseCoupling::ValidateSecondValue(nullptr, &coupling, &message));
    EXPECT_EQ(message, QStringLiteral("Please enter a value."));
    message.clear();
    EXPECT_FALSE(CBBaseCoupling::ValidateDiameter(nullptr, &coupling, &message));
    EXPECT_EQ(message, QStringLiteral("Please enter a value."));
    message.clear();
    EXPECT_FALSE(CBBaseCoupling::ValidateLength(nullptr, &coupling, &message));
    EXPECT_EQ(message, QStringLiteral("Please enter a value."));
    // Rejection still happens when there is nowhere to write the message.
    EXPECT_FALSE(CBBaseCoupling::ValidateLength(nullptr, &coupling, nullptr));
}

// Diameter and length share the same bounds of 1 to 100000 in unit system 1. In unit system 2 the
// lower bound shows as 0.040, so 0.04 passes and 0.03 fails.
TEST_F(CouplingTest, DiameterAndLengthAreAtLeast1Mm)
{
    struct Row
    {
        int unitSystem;
        double value; // display units: mm or inch
        bool accepted;
        const char* message;
    };
    const Row rows[] = {
        {1, 1.0, true, ""},
        {1, 100000.0, true, ""},
        {1, 0.5, false, "The value must lie between 1 and 100000."},
        {1, 100001.0, false, "The value must lie between 1 and 100000."},
        {2, 0.04, true, ""},
        {2, 0.03, false, "The value must lie between 0.040 and 4000.000."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.value) + " in unit system " +
                     std::to_string(row.unitSystem));
        UseUnits(row.unitSystem);
        CBBaseCoupling coupling;
        // Starts empty, so an appended limit-table message equals the whole expected text.
        QString message;
        EXPECT_EQ(coupling.GetCouplingDiameter().Validate(&message, row.value), row.accepted);
        EXPECT_EQ(message, QString::fromUtf8(row.message));
        // Cleared because a table message is appended, and the length check would otherwise see
        // the diameter's text in front.
        message.clear();
        EXPECT_EQ(coupling.GetCouplingLength().Validate(&message, row.value), row.accepted);
        EXPECT_EQ(message, QString::fromUtf8(row.message));
    }
}

// CountingCoupling with refuseLength set makes the length validator fail with its own message. The
// diameter validator is unaffected by that flag.
TEST_F(CouplingTest, TheLengthValidatorAsksTheCoupling)
{
    CountingCoupling coupling;
    coupling.refuseLength = true;
    QString message;
    EXPECT_FALSE(coupling.GetCouplingLength().Validate(&message, 300.0));
    EXPECT_EQ(message, QStringLiteral("Not with this coupling."));
    message.clear();
    EXPECT_TRUE(coupling.GetCouplingDiameter().Validate(&message, 300.0)) << "not the diameter";
    coupling.refuseLength = false;
    EXPECT_TRUE(coupling.GetCouplingLength().Validate(&message, 300.0));
    // ValidateLength with a null coupling still applies only the numeric limits, so 300 passes.
    const double length = 300.0;
    EXPECT_TRUE(CBBaseCoupling::ValidateLength(&length, nullptr, &message)) << "no context";
    CBBaseCoupling plain;
    // A plain CBBaseCoupling reports the length as available. After the accepting calls above, the
    // message must remain empty.
    EXPECT_TRUE(plain.IsAvailable(&length, &message));
    EXPECT_TRUE(message.isEmpty());
}
}
