/*
 * Tests a coupling model that keeps an angle and an offset for each of two orientations and shows
 * them as a pair of values in a format that the coupling type allows. Most tests build a coupling,
 * pick a format and geometry through fixture helpers, store results or typed display values, and
 * compare what comes back with the fixture's worked numbers. The static formulas, the member forms
 * that read stored geometry, and the values derived from stored results are checked against each
 * other. Round trips convert between every pair of formats in two unit systems. Error tests read
 * the coupling's last error and the newest entry of the translator's error ring, and the tests
 * without settings run in a child process so that deleting the process-wide settings instance
 * stays out of every other test.
 */
#include "CBBaseCoupling.h"
#include "ArchiveBuffers.h"
#include "CBBaseMeasurement.h"
#include "CBBusinessSettings.h"
#include "CBTranslator.h"
#include "CQVUnit.h"
#include "CouplingFixtures.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "TestObjects.h"
#include "TestSupport.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace
{
// Absolute tolerance for numbers that reach the same formula along different paths; tests that
// pass through unit conversions use wider or relative tolerances instead.
constexpr double NEAR = 1e-12;
constexpr double MILS_PER_MM = 1.0 / 0.0254;

// A default coupling reports the expected class id, the short flexible type with the gap/offset
// format, mode 0, no error, and an undefined diameter and length that still carry the length value
// type.
TEST_F(CouplingTest, ANewCoupling)
{
    CBBaseCoupling coupling;
    EXPECT_EQ(coupling.GetClassId(), 301000);
    EXPECT_EQ(coupling.GetCouplingType(), CBBaseCoupling::TypeShortFlexible);
    EXPECT_EQ(coupling.GetCouplingFormat(), CBBaseCoupling::FormatGapOffset);
    EXPECT_EQ(coupling.GetMode(), 0);
    EXPECT_EQ(coupling.GetLastError(false), 0);
    EXPECT_FALSE(coupling.GetCouplingDiameter().IsDefined());
    EXPECT_FALSE(coupling.GetCouplingLength().IsDefined());
    EXPECT_EQ(coupling.GetCouplingDiameterValue(), UNDEFINED_DOUBLE);
    EXPECT_EQ(coupling.GetCouplingDiameter().GetValueType(), CBBaseValue::TypeLength);
    EXPECT_EQ(coupling.GetCouplingLength().GetValueType(), CBBaseValue::TypeLength);
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        // Both outputs start at 1.0, so the expected 0.0 can only come from the getters writing
        // them.
        double angle = 1.0;
        double offset = 1.0;
        EXPECT_TRUE(coupling.GetAngle(&angle, orientation, 0));
        EXPECT_TRUE(coupling.GetOffset(&offset, orientation, 0));
        EXPECT_EQ(angle, 0.0);
        EXPECT_EQ(offset, 0.0);
    }
}

// Checks the type list, the formats each numeric type allows, the format SetCouplingType picks,
// and that SetCouplingFormat accepts exactly the allowed formats.
TEST_F(CouplingTest, TypesAndTheFormatsTheyAllow)
{
    using C = CBBaseCoupling;
    // The list is not in numeric order: TypeSpacerShaft is 3, as the spacer and reference-form
    // tests show.
    EXPECT_EQ(C::GetCouplingTypes(), (QList<Type>{C::TypeShortFlexible, C::TypeSpacerShaft,
                                                  C::TypeCardanShaft, C::TypeUniversalJoint}));
    struct Row
    {
        int type;
        QList<Format> formats;
        Format selected; // by SetCouplingType
    };
    // For each numeric type, the formats it allows in order and the one selected; the selection is
    // not always the first listed, as type 0 shows.
    const Row rows[] = {
        {0, {C::FormatAngleOffset, C::FormatGapOffset}, C::FormatGapOffset},
        {1, {C::FormatAngle, C::FormatGap}, C::FormatGap},
        {2, {C::FormatAngle, C::FormatGap}, C::FormatGap},
        {3,
         {C::FormatOffsetAOffsetB, C::FormatGapAGapB, C::FormatAngleAAngleB, C::FormatGapOffsetB,
          C::FormatGapOffsetA, C::FormatAngleOffsetB, C::FormatAngleOffsetA},
         C::FormatOffsetAOffsetB},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(C::GetCouplingFormats(static_cast<Type>(row.type)), row.formats);
        // A fresh counting coupling per row, so the change count covers only this row's calls.
        CountingCoupling coupling;
        coupling.SetCouplingType(row.type);
        EXPECT_EQ(coupling.GetCouplingType(), row.type);
        EXPECT_EQ(coupling.GetCouplingFormat(), row.selected);
        // SetCouplingType reports two changes here: one for the format it selects and one for the
        // type itself.
        EXPECT_EQ(coupling.changes, 2) << "the format, then the type";
        // Every format is tried on the same coupling: SetCouplingFormat succeeds exactly for the
        // formats the type lists and fails for all others.
        for (int format = 0; format < FORMAT_COUNT; ++format)
            EXPECT_EQ(coupling.SetCouplingFormat(FormatAt(format)),
                      row.formats.contains(FormatAt(format)))
                << FormatName(format);
    }
    // Numbers outside 0 to 3, above or below, allow no format at all.
    EXPECT_TRUE(C::GetCouplingFormats(static_cast<Type>(4)).isEmpty());
    EXPECT_TRUE(C::GetCouplingFormats(static_cast<Type>(-1)).isEmpty());
}

// Refusing a format leaves the current one and counts no change, while setting an allowed format
// counts a change even when it is already selected.
TEST_F(CouplingTest, ASpacerTypeRefusesTheFormatsOfOtherTypes)
{
    CountingCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    EXPECT_EQ(coupling.GetCouplingFormat(), CBBaseCoupling::FormatOffsetAOffsetB);
    // The changes from SetCouplingType are cleared so that only the format calls below are
    // counted.
    coupling.changes = 0;
    EXPECT_FALSE(coupling.SetCouplingFormat(CBBaseCoupling::FormatAngleOffset));
    EXPECT_EQ(coupling.GetCouplingFormat(), CBBaseCoupling::FormatOffsetAOffsetB);
    EXPECT_EQ(coupling.changes, 0);
    EXPECT_TRUE(coupling.SetCouplingFormat(CBBaseCoupling::FormatOffsetAOffsetB));
    EXPECT_EQ(coupling.changes, 1) << "also when the format was set already";
}

// SetCouplingType stores an unknown number as it is and keeps the previous format; since that type
// lists no formats, even the format already in place is refused afterwards.
TEST_F(CouplingTest, AnUnknownTypeKeepsTheFormatAndAllowsNone)
{
    CountingCoupling coupling;
    coupling.SetCouplingType(CBBaseCoupling::TypeSpacerShaft);
    coupling.SetCouplingFormat(CBBaseCoupling::FormatGapOffsetB);
    coupling.changes = 0;
    coupling.SetCouplingType(7);
    EXPECT_EQ(coupling.GetCouplingType(), 7);
    EXPECT_EQ(coupling.GetCouplingFormat(), CBBaseCoupling::FormatGapOffsetB);
    // Only the type change is counted, because no format is selected for type 7.
    EXPECT_EQ(coupling.changes, 1);
    EXPECT_FALSE(coupling.SetCouplingFormat(CBBaseCoupling::FormatGapOffsetB));
}

TEST_F(CouplingTest, TypeTexts)
{
    // Every number outside 0 to 3, negative ones included, gets the same fallback text.
    const std::pair<int, const char*> rows[] = {{0, "Short flexible coupling"},
                                                {1, "Universal joint"},
                                                {2, "Cardan shaft"},
                                                {3, "Spacer shaft"},
                                                {4, "Unknown coupling type"},
                                                {-1, "Unknown coupling type"},
                                                {99, "Unknown coupling type"}};
    for (const auto& [type, text] : rows)
        EXPECT_EQ(CBBaseCoupling::GetCouplingTypeText(type), QString::fromUtf8(text)) << type;
}

TEST_F(CouplingTest, FormatTextsAndValueNames)
{
    struct Row
    {
        const char* format;
        const char* first;
        const char* second; // nullptr: the format has no second value
    };
    // Indexed by format number. The value names need not follow the order of the format text: the
    // first value of Offset A / Offset B is named Offset B, and both values of Angle A / Angle B
    // are named Angle.
    const Row rows[FORMAT_COUNT] = {
        {"Angle", "Angle", nullptr},
        {"Gap", "Gap", nullptr},
        {"Angle / Offset", "Angle", "Offset"},
        {"Gap / Offset", "Gap", "Offset"},
        {"Offset A / Offset B", "Offset B", "Offset A"},
        {"Gap A / Gap B", "Gap A", "Gap B"},
        {"Angle A / Angle B", "Angle", "Angle"},
        {"Gap / Offset B", "Gap", "Offset"},
        {"Gap / Offset A", "Gap", "Offset"},
        {"Angle / Offset B", "Angle", "Offset"},
        {"Angle / Offset A", "Angle", "Offset"},
    };
    CBBaseCoupling coupling;
    for (int format = 0; format < FORMAT_COUNT; ++format)
    {
        SCOPED_TRACE(FormatName(format));
        // One coupling is reused; UseFormat switches its format for each pass.
        UseFormat(coupling, format);
        EXPECT_EQ(coupling.GetCouplingFormatText(), QString::fromUtf8(rows[format].format));
        EXPECT_EQ(coupling.GetFirstValueName(), QString::fromUtf8(rows[format].first));
        // A format with one value answers a null string for the second name, not an empty one.
        if (rows[format].second)
            EXPECT_EQ(coupling.GetSecondValueName(), QString::fromUtf8(rows[format].second));
        else
            EXPECT_TRUE(coupling.GetSecondValueName().isNull());
    }
}

TEST_F(CouplingTest, UnitTextsInEachUnitSystem)
{
    // a: the angle unit, l: the length unit of the unit system, -: none.
    const char* kinds[FORMAT_COUNT] = {"a-", "l-", "al", "ll", "ll", "ll",
                                       "aa", "ll", "ll", "al", "al"};
    // Unit systems 2 and 3 scale lengths by the same factor elsewhere in these tests but show
    // different unit texts.
    const std::pair<int, const char*> systems[] = {{1, "mm"}, {2, "mils"}, {3, "thou"}};
    for (const auto& [system, lengthUnit] : systems)
    {
        UseUnits(system);
        // The coupling is built after UseUnits, so the unit texts follow the system chosen for
        // this pass.
        CBBaseCoupling coupling;
        for (int format = 0; format < FORMAT_COUNT; ++format)
        {
            SCOPED_TRACE(FormatName(format) + " in unit system " + std::to_string(system));
            UseFormat(coupling, format);
            // The angle unit text is rad in every unit system; only the length unit follows the
            // system.
            const auto expected = [&](char kind)
            {
                return kind == 'a'   ? QStringLiteral("rad")
                       : kind == 'l' ? QString::fromUtf8(lengthUnit)
                                     : QString();
            };
            EXPECT_EQ(coupling.GetFirstValueUnitText(), expected(kinds[format][0]));
            EXPECT_EQ(coupling.GetSecondValueUnitText(), expected(kinds[format][1]));
            // For formats with one value the second unit text is null, while a unit that is
            // present is never null.
            EXPECT_EQ(coupling.GetSecondValueUnitText().isNull(), kinds[format][1] == '-');
        }
    }
}

// The static formulas, the member forms over the coupling's diameter and length, and the values
// derived from stored results must agree; the last two are compared with EXPECT_EQ, so they must
// follow exactly the same arithmetic.
TEST_F(CouplingTest, TheFormulasGiveTheWorkedNumbers)
{
    for (int format = 0; format < FORMAT_COUNT; ++format)
    {
        SCOPED_TRACE(FormatName(format));
        double first = 0.0;
        double second = 0.0;
        CBBaseCoupling::CalcFirstValue(&first, FormatAt(format), WORKED_ANGLE, WORKED_DIAMETER,
                                       WORKED_OFFSET, WORKED_LENGTH);
        CBBaseCoupling::CalcSecondValue(&second, FormatAt(format), WORKED_ANGLE, WORKED_DIAMETER,
                                        WORKED_OFFSET, WORKED_LENGTH);
        // workedValues holds, per format, the expected first and second value for the worked
        // angle, diameter, offset and length; a format without a second value holds
        // UNDEFINED_DOUBLE there.
        EXPECT_NEAR(first, workedValues[format].first, NEAR);
        if (workedValues[format].second == UNDEFINED_DOUBLE)
            EXPECT_EQ(second, UNDEFINED_DOUBLE);
        else
            EXPECT_NEAR(second, workedValues[format].second, NEAR);

        CBBaseCoupling coupling;
        UseFormat(coupling, format);
        UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
        double of = 0.0;
        // GetFirstValueOf takes angle and offset as arguments but diameter and length from the
        // coupling, so UseGeometry must run first.
        coupling.GetFirstValueOf(&of, WORKED_ANGLE, WORKED_OFFSET);
        EXPECT_EQ(of, first);
        coupling.GetSecondValueOf(&of, WORKED_ANGLE, WORKED_OFFSET);
        EXPECT_EQ(of, second);

        // Results go to orientation 1 only; orientation 0 keeps its zeros, and the reads below
        // name orientation 1.
        coupling.SetAngle(WORKED_ANGLE, 1);
        coupling.SetOffset(WORKED_OFFSET, 1);
        double stored = 0.0;
        EXPECT_TRUE(coupling.GetFirstValue(&stored, 1, 0));
        EXPECT_EQ(stored, first);
        EXPECT_TRUE(coupling.GetSecondValue(&stored, 1, 0));
        EXPECT_EQ(stored, second);
    }
}

// Removes one operand at a time and checks that exactly the values reading it turn undefined while
// the others keep their worked numbers.
TEST_F(CouplingTest, AnyUndefinedOperandGivesAnUndefinedValue)
{
    // Operand letters a angle, D diameter, o offset, L length that each value uses.
    struct Row
    {
        const char* first;
        const char* second;
    };
    // Indexed by format: the operands each value reads. For Gap / Offset (3) the first value reads
    // a and D, so removing the offset leaves the first at its worked number while the second turns
    // undefined.
    const Row uses[FORMAT_COUNT] = {{"a", ""},      {"aD", ""},       {"a", "o"},     {"aD", "o"},
                                    {"aoL", "aoL"}, {"aDoL", "aDoL"}, {"aoL", "aoL"}, {"aD", "aoL"},
                                    {"aD", "aoL"},  {"a", "aoL"},     {"a", "aoL"}};
    const char operands[] = {'a', 'D', 'o', 'L'};
    for (int format = 0; format < FORMAT_COUNT; ++format)
    {
        for (const char operand : operands)
        {
            SCOPED_TRACE(FormatName(format) + " without " + operand);
            // Replaces exactly one operand with UNDEFINED_DOUBLE per pass, so each case isolates a
            // single missing input.
            const auto pick = [&](char name, double value)
            { return name == operand ? UNDEFINED_DOUBLE : value; };
            const double a = pick('a', WORKED_ANGLE);
            const double d = pick('D', WORKED_DIAMETER);
            const double o = pick('o', WORKED_OFFSET);
            const double l = pick('L', WORKED_LENGTH);
            double first = 0.0;
            double second = 0.0;
            CBBaseCoupling::CalcFirstValue(&first, FormatAt(format), a, d, o, l);
            CBBaseCoupling::CalcSecondValue(&second, FormatAt(format), a, d, o, l);
            const bool firstUses =
                std::string(uses[format].first).find(operand) != std::string::npos;
            const bool secondUses =
                std::string(uses[format].second).find(operand) != std::string::npos;
            if (firstUses)
                EXPECT_EQ(first, UNDEFINED_DOUBLE);
            else
                EXPECT_NEAR(first, workedValues[format].first, NEAR);
            // A format without a second value answers undefined whichever operand is missing.
            if (secondUses || workedValues[format].second == UNDEFINED_DOUBLE)
                EXPECT_EQ(second, UNDEFINED_DOUBLE);
            else
                EXPECT_NEAR(second, workedValues[format].second, NEAR);
        }
    }
}

// With a length of 0 both values of Gap A / Gap B and Angle A / Angle B are undefined, while
// Offset A / Offset B still answers its second value.
TEST_F(CouplingTest, ALengthOfZeroLeavesTheRatioFormatsUndefined)
{
    for (const Format format : {CBBaseCoupling::FormatGapAGapB, CBBaseCoupling::FormatAngleAAngleB})
    {
        double first = 0.0;
        double second = 0.0;
        CBBaseCoupling::CalcFirstValue(&first, format, WORKED_ANGLE, WORKED_DIAMETER, WORKED_OFFSET,
                                       0.0);
        CBBaseCoupling::CalcSecondValue(&second, format, WORKED_ANGLE, WORKED_DIAMETER,
                                        WORKED_OFFSET, 0.0);
        EXPECT_EQ(first, UNDEFINED_DOUBLE) << FormatName(format);
        EXPECT_EQ(second, UNDEFINED_DOUBLE) << FormatName(format);
    }
    double value = 0.0;
    CBBaseCoupling::CalcSecondValue(&value, CBBaseCoupling::FormatOffsetAOffsetB, WORKED_ANGLE,
                                    WORKED_DIAMETER, WORKED_OFFSET, 0.0);
    // The second value of Offset A / Offset B then equals the offset exactly.
    EXPECT_EQ(value, WORKED_OFFSET) << "the other formats just lose the angle's share";
}

// Format numbers 11, 12 and -1 lie outside the table; both static formulas answer UNDEFINED_DOUBLE
// for them.
TEST_F(CouplingTest, UnknownFormatsHaveNoValuesNamesOrUnits)
{
    for (const int format : {11, 12, -1})
    {
        double value = 0.0;
        CBBaseCoupling::CalcFirstValue(&value, FormatAt(format), WORKED_ANGLE, WORKED_DIAMETER,
                                       WORKED_OFFSET, WORKED_LENGTH);
        EXPECT_EQ(value, UNDEFINED_DOUBLE) << format;
        // Reset between the two calls, so a stale first result cannot make the second check pass.
        value = 0.0;
        CBBaseCoupling::CalcSecondValue(&value, FormatAt(format), WORKED_ANGLE, WORKED_DIAMETER,
                                        WORKED_OFFSET, WORKED_LENGTH);
        EXPECT_EQ(value, UNDEFINED_DOUBLE) << format;
    }
}

// The display values of an angle and an offset in a format, as a coupling
// shows them.
struct Shown
{
    double first;
    double second;
};

// Stores the angle and offset on orientation 0 of a fresh coupling with the worked geometry, reads
// the format's two values and converts them to display units of the current unit system; the
// stores must run before the reads.
Shown ShownIn(int format, double angle, double offset)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, format);
    UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
    coupling.SetAngle(angle, 0);
    coupling.SetOffset(offset, 0);
    double first = 0.0;
    double second = 0.0;
    EXPECT_TRUE(coupling.GetFirstValue(&first, 0, 0));
    EXPECT_TRUE(coupling.GetSecondValue(&second, 0, 0));
    Shown shown{};
    coupling.ToDisplayValues(first, second, shown.first, shown.second);
    return shown;
}

// The angle and offset a coupling takes from display values in a format.
struct Result
{
    double angle;
    double offset;
};

// The inverse of ShownIn: SetValues takes the display values on orientation 0 of a fresh coupling,
// and the stored angle and offset are read back.
Result ResultOf(int format, Shown shown)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, format);
    UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
    EXPECT_TRUE(coupling.SetValues(shown.first, shown.second, 0));
    Result result{};
    coupling.GetAngle(&result.angle, 0, 0);
    coupling.GetOffset(&result.offset, 0, 0);
    return result;
}

// The tolerance is relative above 1 and absolute below it: an expected 250 allows 2.5e-7, an
// expected 0.002 allows 1e-9.
void ExpectNearOrUndefined(double actual, double expected, const char* what)
{
    if (expected == UNDEFINED_DOUBLE)
        EXPECT_EQ(actual, UNDEFINED_DOUBLE) << what;
    else
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::abs(expected))) << what;
}

// Formats numbered from FormatAngleOffset on carry an offset; the two before it, Angle and Gap,
// hold only the angle.
bool CarriesOffset(int format)
{
    return format >= CBBaseCoupling::FormatAngleOffset;
}

// Offset A / Offset B, Gap A / Gap B and Angle A / Angle B read the offset for their first value,
// as the operand table shows, so they lose the angle when the offset is undefined.
bool FirstNeedsOffset(int format)
{
    return format >= CBBaseCoupling::FormatOffsetAOffsetB &&
           format <= CBBaseCoupling::FormatAngleAAngleB;
}

struct RoundTrip
{
    int unitSystem;
    int format;
};

// gtest calls this overload to print a parameter in failure messages.
void PrintTo(const RoundTrip& trip, std::ostream* os)
{
    *os << FormatName(trip.format) << " in unit system " << trip.unitSystem;
}

class CouplingRoundTrip : public CouplingTest, public ::testing::WithParamInterface<RoundTrip>
{
};

// From a known angle and offset into the format and back, then into every
// other format and back into this one. What a format does not carry (the
// offset of formats 0 and 1) comes back undefined, never as a number.
TEST_P(CouplingRoundTrip, EveryFormatConvertsToEveryOtherAndBack)
{
    // The unit system is set before any helper builds its coupling.
    UseUnits(GetParam().unitSystem);
    const int f = GetParam().format;
    const Shown inF = ShownIn(f, WORKED_ANGLE, WORKED_OFFSET);
    // hub is the angle and offset that format f gives back from its own display values; every
    // other format is then visited from it.
    const Result hub = ResultOf(f, inF);
    ExpectNearOrUndefined(hub.angle, WORKED_ANGLE, "angle");
    ExpectNearOrUndefined(hub.offset, CarriesOffset(f) ? WORKED_OFFSET : UNDEFINED_DOUBLE,
                          "offset");

    for (int g = 0; g < FORMAT_COUNT; ++g)
    {
        SCOPED_TRACE("through " + FormatName(g));
        // Into g, back out of g, then shown in f again so that the result can be compared with
        // inF.
        const Shown inG = ShownIn(g, hub.angle, hub.offset);
        const Result back = ResultOf(g, inG);
        const Shown again = ShownIn(f, back.angle, back.offset);

        // The angle is lost only when g needs the offset for its first value and f left no offset.
        // Example: f = Angle (0) leaves the offset undefined, so through Gap A / Gap B the angle
        // comes back undefined.
        const bool angleKept = !(FirstNeedsOffset(g) && !CarriesOffset(f));
        // The offset survives only when both formats carry one.
        const bool offsetKept = CarriesOffset(f) && CarriesOffset(g);
        ExpectNearOrUndefined(back.angle, angleKept ? WORKED_ANGLE : UNDEFINED_DOUBLE, "angle");
        // f's first value survives when the angle does and, if f itself reads the offset for its
        // first value, when the offset survives too.
        const bool firstKept = angleKept && (!FirstNeedsOffset(f) || offsetKept);
        ExpectNearOrUndefined(again.first, firstKept ? inF.first : UNDEFINED_DOUBLE, "first");
        ExpectNearOrUndefined(again.second, offsetKept ? inF.second : UNDEFINED_DOUBLE, "second");
    }
}

// Each format in unit systems 1 and 2, one case per pair.
std::vector<RoundTrip> RoundTrips()
{
    std::vector<RoundTrip> trips;
    for (const int system : {1, 2})
        for (int format = 0; format < FORMAT_COUNT; ++format)
            trips.push_back({system, format});
    return trips;
}

// The generator names each case by its format name followed by _UnitSystem and the system number.
INSTANTIATE_TEST_SUITE_P(CBBaseCoupling, CouplingRoundTrip, ::testing::ValuesIn(RoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) {
                             return FormatName(info.param.format) + "_UnitSystem" +
                                    std::to_string(info.param.unitSystem);
                         });

// SetValues reads typed display values, angles in milliradians and lengths in mm or mils, and
// stores the angle in radians and the offset in mm.
TEST_F(CouplingTest, SetValuesTakesDisplayUnitsOfTheFormat)
{
    // The worked numbers typed in: mrad and mm, or mrad and mils.
    for (const int system : {1, 2})
    {
        UseUnits(system);
        const double perMm = system == 1 ? 1.0 : MILS_PER_MM;
        for (int format = 0; format < FORMAT_COUNT; ++format)
        {
            SCOPED_TRACE(FormatName(format) + " in unit system " + std::to_string(system));
            // Angle-valued first values belong to Angle, Angle / Offset, Angle A / Angle B and
            // both Angle / Offset A and B formats; only Angle A / Angle B also has an angle as its
            // second value.
            const bool firstAngle = format == 0 || format == 2 || format == 6 || format >= 9;
            const bool secondAngle = format == 6;
            // Example: the 0.40 mm gap of the text table is typed as 0.40 in system 1 and about
            // 15.7 mils in system 2.
            const double first = workedValues[format].first * (firstAngle ? 1000.0 : perMm);
            // Formats without an offset type an undefined second value.
            const double second = CarriesOffset(format)
                                      ? workedValues[format].second * (secondAngle ? 1000.0 : perMm)
                                      : UNDEFINED_DOUBLE;
            CBBaseCoupling coupling;
            UseFormat(coupling, format);
            UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
            // ASSERT stops this test on a refusal, since the reads below would then show the
            // untouched defaults.
            ASSERT_TRUE(coupling.SetValues(first, second, 1));
            double angle = 0.0;
            double offset = 0.0;
            coupling.GetAngle(&angle, 1, 0);
            coupling.GetOffset(&offset, 1, 0);
            EXPECT_NEAR(angle, WORKED_ANGLE, 1e-12);
            if (CarriesOffset(format))
                EXPECT_NEAR(offset, WORKED_OFFSET, 1e-12);
            else
                EXPECT_EQ(offset, UNDEFINED_DOUBLE);
            coupling.GetAngle(&angle, 0, 0);
            // SetValues writes only the orientation it is given.
            EXPECT_EQ(angle, 0.0) << "the other orientation stays";
        }
    }
}

// On a diameter of 100 mm a gap of 0.5 gives the angle asin(0.5 / 100) = asin(0.005), and the
// offset is stored as typed.
TEST_F(CouplingTest, AGapAndOffsetOnACouplingOf100Mm)
{
    CBBaseCoupling coupling;
    // Only the diameter is set; the default Gap / Offset format needs no length.
    coupling.SetCouplingDiameter(100.0, QStringLiteral("100"));
    ASSERT_TRUE(coupling.SetValues(0.5, 0.1, 0));
    double angle = 0.0;
    double offset = 0.0;
    coupling.GetAngle(&angle, 0, 0);
    coupling.GetOffset(&offset, 0, 0);
    EXPECT_DOUBLE_EQ(angle, std::asin(0.005));
    EXPECT_DOUBLE_EQ(offset, 0.1);
    double gap = 0.0;
    EXPECT_TRUE(coupling.GetFirstValue(&gap, 0, 0));
    EXPECT_NEAR(gap, 0.5, 1e-12);

    // In unit system 2 the same gap and offset typed in mils give the same results once converted
    // back to mm.
    UseUnits(2);
    ASSERT_TRUE(coupling.SetValues(0.5 * MILS_PER_MM, 0.1 * MILS_PER_MM, 1));
    coupling.GetAngle(&angle, 1, 0);
    coupling.GetOffset(&offset, 1, 0);
    EXPECT_NEAR(angle, std::asin(0.005), 1e-15) << "mils are taken as mm";
    EXPECT_NEAR(offset, 0.1, 1e-15);
}

// Under Angle / Offset an undefined value beside a defined one is read as 0: 3.0 mrad with no
// offset stores 0.003 rad and an offset of 0.0, and the reverse stores an angle of 0.0.
TEST_F(CouplingTest, AnUndefinedValueOfAPairCountsAsZero)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatAngleOffset);
    ASSERT_TRUE(coupling.SetValues(3.0, UNDEFINED_DOUBLE, 0));
    double angle = 0.0;
    // offset starts at 1.0 so that the expected 0.0 is known to be written.
    double offset = 1.0;
    coupling.GetAngle(&angle, 0, 0);
    coupling.GetOffset(&offset, 0, 0);
    EXPECT_DOUBLE_EQ(angle, 0.003);
    EXPECT_EQ(offset, 0.0);

    ASSERT_TRUE(coupling.SetValues(UNDEFINED_DOUBLE, 0.2, 0));
    coupling.GetAngle(&angle, 0, 0);
    coupling.GetOffset(&offset, 0, 0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_DOUBLE_EQ(offset, 0.2);
}

// When both values are undefined, SetValues stores an undefined angle and offset and succeeds
// without asking for the missing length, so no error is left.
TEST_F(CouplingTest, BothValuesUndefinedMakeTheResultUndefinedWithoutACheck)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatOffsetAOffsetB); // the length is missing
    coupling.SetAngle(0.001, 1);
    coupling.SetOffset(0.1, 1);
    EXPECT_TRUE(coupling.SetValues(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 1));
    double angle = 0.0;
    double offset = 0.0;
    coupling.GetAngle(&angle, 1, 0);
    coupling.GetOffset(&offset, 1, 0);
    EXPECT_EQ(angle, UNDEFINED_DOUBLE);
    EXPECT_EQ(offset, UNDEFINED_DOUBLE);
    EXPECT_EQ(coupling.GetLastError(false), 0);
}

// Each row types a first value with a second of 0.0 on orientation 0 after storing angle 0.001 and
// offset 0.2; a refused value must leave those results as they were.
TEST_F(CouplingTest, SetValuesRefusesWhatNoAngleGivesAndKeepsTheResult)
{
    struct Row
    {
        const char* name;
        int format;
        double diameter;
        double first;
        int error; // 0: accepted
    };
    // A gap turns into an angle through the arcsine of gap over diameter, so a ratio above 1 is
    // refused: 150 on 100 fails, while -100 on 100 is the lower bound and gives -π/2. A diameter
    // of 0 is refused even for a gap of 0.
    const Row rows[] = {
        {"a gap larger than the diameter", 3, 100.0, 150.0, MessageId::CouplingValueTooLarge},
        {"a gap of minus the diameter", 3, 100.0, -100.0, 0},
        {"a gap on a coupling of no diameter", 1, 0.0, 1.0, MessageId::CouplingValueTooLarge},
        {"no gap on a coupling of no diameter", 3, 0.0, 0.0, MessageId::CouplingValueTooLarge},
        {"a gap larger than the diameter of a spacer", 7, 100.0, 101.0,
         MessageId::CouplingValueTooLarge},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBBaseCoupling coupling;
        UseFormat(coupling, row.format);
        UseGeometry(coupling, row.diameter, WORKED_LENGTH);
        coupling.SetAngle(0.001, 0);
        coupling.SetOffset(0.2, 0);
        EXPECT_EQ(coupling.SetValues(row.first, 0.0, 0), row.error == 0);
        // GetLastError(true) answers the stored error and then clears it.
        EXPECT_EQ(coupling.GetLastError(true), row.error);
        double angle = 0.0;
        double offset = 0.0;
        coupling.GetAngle(&angle, 0, 0);
        coupling.GetOffset(&offset, 0, 0);
        if (row.error != 0)
        {
            EXPECT_EQ(NewestError(), "300003 301036 CBBaseCoupling SetValues: The value is too "
                                     "large for the coupling diameter.");
            EXPECT_EQ(angle, 0.001);
            EXPECT_EQ(offset, 0.2);
        }
        else
        {
            // asin(-100 / 100) = asin(-1) = -π/2.
            EXPECT_DOUBLE_EQ(angle, -CQVUnit::PI / 2);
        }
    }
}

// Offset A / Offset B needs a length: without one SetValues fails with the length error and keeps
// the stored angle.
TEST_F(CouplingTest, SetValuesNeedsTheGeometryOfTheFormat)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatOffsetAOffsetB);
    coupling.SetAngle(0.001, 0);
    EXPECT_FALSE(coupling.SetValues(0.3, 0.1, 0));
    EXPECT_EQ(coupling.GetLastError(true), MessageId::CouplingLengthUndefined);
    double angle = 0.0;
    coupling.GetAngle(&angle, 0, 0);
    EXPECT_EQ(angle, 0.001);
    // Orientations outside 0 and 1 are refused, even with both values undefined.
    EXPECT_FALSE(coupling.SetValues(0.3, 0.1, 2)) << "no such orientation";
    EXPECT_FALSE(coupling.SetValues(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, -1));
}

TEST_F(CouplingTest, CheckAsksForTheGeometryThatTheFormatNeeds)
{
    constexpr double U = UNDEFINED_DOUBLE;
    const QString diameterUndefined = QStringLiteral("The coupling diameter is not defined.");
    const QString diameterNotPositive =
        QStringLiteral("The coupling diameter must be greater than 0.");
    const QString lengthUndefined = QStringLiteral("The coupling length is not defined.");
    const QString lengthNotPositive = QStringLiteral("The coupling length must be greater than 0.");
    struct Row
    {
        int format;
        double diameter;
        double length;
        int error; // the last message found; 0 passes
        QString text;
    };
    // Per format the rows show what Check asks for: Angle and Angle / Offset need nothing; Gap
    // needs a diameter, and Gap / Offset a defined one, passing with 0 or -5; Offset A / Offset B
    // and Angle A / Angle B need a length above 0; Gap A / Gap B needs both above 0; Gap / Offset
    // B a diameter above 0; Gap / Offset A a diameter above 0 and a defined length; the Angle /
    // Offset A and B formats only a defined length. The text joins every message found, in order.
    const Row rows[] = {
        {0, U, U, 0, {}},
        {2, U, U, 0, {}},
        {1, U, U, 301028, diameterUndefined},
        {3, U, U, 301028, diameterUndefined},
        {3, 0.0, U, 0, {}},
        {3, -5.0, U, 0, {}},
        {4, U, U, 301031, lengthUndefined},
        {4, U, 0.0, 301032, lengthNotPositive},
        {4, U, -1.0, 301032, lengthNotPositive},
        {4, U, 1.0, 0, {}},
        {5, U, U, 301031, diameterUndefined + lengthUndefined},
        {5, 0.0, 0.0, 301032, diameterNotPositive + lengthNotPositive},
        {5, 1.0, 1.0, 0, {}},
        {6, U, 0.0, 301032, lengthNotPositive},
        {7, -5.0, 0.0, 301029, diameterNotPositive},
        {8, U, 10.0, 301028, diameterUndefined},
        {8, 0.0, U, 301031, diameterNotPositive + lengthUndefined},
        {9, U, U, 301031, lengthUndefined},
        {9, U, 0.0, 0, {}},
        {10, U, -3.0, 0, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(FormatName(row.format) + " D " + std::to_string(row.diameter) + " L " +
                     std::to_string(row.length));
        CBBaseCoupling coupling;
        UseFormat(coupling, row.format);
        UseGeometry(coupling, row.diameter, row.length);
        // The marker entry goes first, so a passing Check can be seen to add nothing: entry 0 is
        // still the marker afterwards.
        theTranslator.PushError(0, 1, QStringLiteral("marker"), QString(), QStringLiteral("x"));
        EXPECT_EQ(coupling.Check(), row.error == 0);
        EXPECT_EQ(coupling.GetLastError(true), row.error);
        if (row.error != 0)
            EXPECT_EQ(NewestError(), "300006 " + std::to_string(row.error) +
                                         " CBBaseCoupling Check: " + row.text.toStdString());
        else
            EXPECT_EQ(theTranslator.GetEntry(0).GetClassName(), QStringLiteral("marker"));
    }
}

// A format beyond the table comes only from a file.
void LoadFormat(CBBaseCoupling& coupling, qint32 format)
{
    // Written serializes the coupling; the four bytes at offset 16 are then overwritten with the
    // format, highest byte first, so 36 becomes 00 00 00 24 and -1 becomes four FF bytes.
    QByteArray bytes = Written([&](CBArchive& ar) { EXPECT_TRUE(coupling.Serialize(ar)); });
    constexpr int formatAt = 16; // after the frame head and the type
    for (int i = 0; i < 4; ++i)
        bytes[formatAt + i] = char(quint32(format) >> (24 - 8 * i));
    Reader r(bytes);
    ASSERT_TRUE(coupling.Serialize(r.ar));
    ASSERT_EQ(coupling.GetCouplingFormat(), format);
}

// An out-of-table format loaded from bytes fails every getter and SetValues with a message naming
// the method, while its text, names, units and display values answer fallbacks.
TEST_F(CouplingTest, AFormatBeyondTheTableIsRaisedWhereItIsUsed)
{
    for (const int format : {11, 36, -1})
    {
        SCOPED_TRACE(format);
        CBBaseCoupling coupling;
        UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
        // Geometry is set before loading, so the failures below come from the format alone.
        LoadFormat(coupling, format);
        double value = 0.0;
        EXPECT_FALSE(coupling.GetFirstValue(&value, 0, 0));
        EXPECT_EQ(value, UNDEFINED_DOUBLE);
        EXPECT_EQ(NewestError(),
                  "300003 301027 CBBaseCoupling GetFirstValue: The coupling format is not known.");
        EXPECT_FALSE(coupling.GetSecondValue(&value, 0, 0));
        EXPECT_EQ(NewestError(),
                  "300003 301027 CBBaseCoupling GetSecondValue: The coupling format is not known.");
        EXPECT_FALSE(coupling.SetValues(1.0, 1.0, 0));
        EXPECT_EQ(NewestError(),
                  "300003 301027 CBBaseCoupling SetValues: The coupling format is not known.");
        EXPECT_EQ(coupling.GetLastError(true), MessageId::CouplingUnknownFormat);

        // Names and unit texts are null, the format text falls back, and display values are
        // undefined.
        EXPECT_EQ(coupling.GetCouplingFormatText(), QStringLiteral("Unknown format"));
        EXPECT_TRUE(coupling.GetFirstValueName().isNull());
        EXPECT_TRUE(coupling.GetSecondValueName().isNull());
        EXPECT_TRUE(coupling.GetFirstValueUnitText().isNull());
        EXPECT_TRUE(coupling.GetSecondValueUnitText().isNull());
        double shownFirst = 0.0;
        double shownSecond = 0.0;
        coupling.ToDisplayValues(1.0, 1.0, shownFirst, shownSecond);
        EXPECT_EQ(shownFirst, UNDEFINED_DOUBLE);
        EXPECT_EQ(shownSecond, UNDEFINED_DOUBLE);
        QString first = QStringLiteral("x");
        QString second = QStringLiteral("x");
        coupling.FormatDisplayValues(1.0, 1.0, first, second);
        // FormatDisplayValues writes empty but not null strings, replacing the "x" placeholders.
        EXPECT_EQ(first, QString(QLatin1String("")));
        EXPECT_FALSE(first.isNull());
        EXPECT_EQ(second, QString(QLatin1String("")));
    }
}

// SetAngle and SetOffset with orientations 2 and -1 change nothing; getters for those orientations
// fail and write UNDEFINED_DOUBLE, and a null output pointer also makes them fail.
TEST_F(CouplingTest, AnOrientationOutsideTheCouplingHasNoResult)
{
    CBBaseCoupling coupling;
    coupling.SetAngle(0.5, 2);
    coupling.SetOffset(0.5, -1);
    for (const int orientation : {-1, 2})
    {
        double value = 0.0;
        EXPECT_FALSE(coupling.GetAngle(&value, orientation, 0));
        EXPECT_EQ(value, UNDEFINED_DOUBLE);
        value = 0.0;
        EXPECT_FALSE(coupling.GetOffset(&value, orientation, 0));
        EXPECT_EQ(value, UNDEFINED_DOUBLE);
    }
    double value = 1.0;
    EXPECT_FALSE(coupling.GetAngle(nullptr, 0, 0));
    EXPECT_FALSE(coupling.GetFirstValue(nullptr, 0, 0));
    EXPECT_TRUE(coupling.GetAngle(&value, 0, 0));
    // Orientation 0 still holds the default 0.0, so the bad SetAngle call did not reach it.
    EXPECT_EQ(value, 0.0);
}

// The reference overloads answer as the pointer overloads do; type 3 selects Offset A / Offset B,
// whose worked values 0.35 and -0.25 match the text table.
TEST_F(CouplingTest, TheReferenceFormsAnswerAsThePointerForms)
{
    CBBaseCoupling coupling;
    UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
    coupling.SetCouplingType(3);
    EXPECT_EQ(coupling.GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
    coupling.SetAngle(WORKED_ANGLE, 1);
    coupling.SetOffset(WORKED_OFFSET, 1);
    double angle = 0.0;
    double offset = 0.0;
    double first = 0.0;
    double second = 0.0;
    EXPECT_TRUE(coupling.GetAngle(angle, 1, 0));
    EXPECT_TRUE(coupling.GetOffset(offset, 1, 0));
    EXPECT_TRUE(coupling.GetFirstValue(first, 1, 0));
    EXPECT_TRUE(coupling.GetSecondValue(second, 1, 0));
    EXPECT_EQ(angle, WORKED_ANGLE);
    EXPECT_EQ(offset, WORKED_OFFSET);
    EXPECT_NEAR(first, 0.35, NEAR);
    EXPECT_NEAR(second, -0.25, NEAR);
}

struct TextRow
{
    // Index into workedValues, so each row must sit at its own format number.
    int format;
    const char* metric;     // unit system 1: "first|second"
    const char* imperial;   // unit systems 2 and 3
    const char* metricFine; // mode 1
    const char* imperialFine;
};

// Expected texts per format. Lengths in mm show two decimals in mode 0 and three in mode 1; in
// mils both modes show one decimal. Angles in mrad follow the metric decimals in every unit
// system. Example: the 0.40 mm gap shows as 15.7 mils, about 0.40 × 39.37.
const TextRow textRows[FORMAT_COUNT] = {
    {0, "2.00|", "2.00|", "2.000|", "2.000|"},
    {1, "0.40|", "15.7|", "0.400|", "15.7|"},
    {2, "2.00|0.05", "2.00|2.0", "2.000|0.050", "2.000|2.0"},
    {3, "0.40|0.05", "15.7|2.0", "0.400|0.050", "15.7|2.0"},
    {4, "0.35|-0.25", "13.8|-9.8", "0.350|-0.250", "13.8|-9.8"},
    {5, "0.17|0.23", "6.6|9.2", "0.167|0.233", "6.6|9.2"},
    {6, "0.83|1.17", "0.83|1.17", "0.833|1.167", "0.833|1.167"},
    {7, "0.40|0.35", "15.7|13.8", "0.400|0.350", "15.7|13.8"},
    {8, "0.40|-0.25", "15.7|-9.8", "0.400|-0.250", "15.7|-9.8"},
    {9, "2.00|0.35", "2.00|13.8", "2.000|0.350", "2.000|13.8"},
    {10, "2.00|-0.25", "2.00|-9.8", "2.000|-0.250", "2.000|-9.8"},
};

// Every unit system and mode is crossed with every format, all on orientation 1.
TEST_F(CouplingTest, ResultTextsInEachUnitSystemAndMode)
{
    for (const int system : {1, 2, 3})
    {
        UseUnits(system);
        for (const int mode : {0, 1})
        {
            for (const TextRow& row : textRows)
            {
                SCOPED_TRACE(FormatName(row.format) + " in unit system " + std::to_string(system) +
                             ", mode " + std::to_string(mode));
                CBBaseCoupling coupling;
                UseFormat(coupling, row.format);
                UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
                coupling.SetMode(mode);
                coupling.SetAngle(WORKED_ANGLE, 1);
                coupling.SetOffset(WORKED_OFFSET, 1);
                QString first;
                QString second;
                bool firstNotNegative = false;
                // firstNotNegative starts false, so the expected true can only come from the call
                // writing it.
                bool secondNotNegative = true;
                ASSERT_TRUE(coupling.GetResultTextsAndSigns(1, first, second, &firstNotNegative,
                                                            &secondNotNegative, 0));
                const char* expected = system == 1 ? (mode == 0 ? row.metric : row.metricFine)
                                                   : (mode == 0 ? row.imperial : row.imperialFine);
                EXPECT_EQ((first + QLatin1Char('|') + second).toStdString(), expected);
                EXPECT_TRUE(firstNotNegative);
                EXPECT_EQ(secondNotNegative, workedValues[row.format].second >= 0.0);
                EXPECT_FALSE(second.isNull());

                double firstValue = 0.0;
                double secondValue = 0.0;
                QString again;
                // GetResultTextsAndValues and GetResultTexts give the same first text; the values
                // come back in rad and mm, not display units, so they match workedValues in every
                // unit system.
                ASSERT_TRUE(coupling.GetResultTextsAndValues(1, again, second, &firstValue,
                                                             &secondValue, 0));
                EXPECT_EQ(again, first);
                EXPECT_NEAR(firstValue, workedValues[row.format].first, NEAR);
                ExpectNearOrUndefined(secondValue, workedValues[row.format].second, "second");
                ASSERT_TRUE(coupling.GetResultTexts(1, again, second, 0));
                EXPECT_EQ(again, first);
            }
        }
    }
}

// With Gap alone the second text is empty but not null and its sign is reported negative; the
// first text needs no length.
TEST_F(CouplingTest, AGapAloneAnswersAnEmptySecondTextAndANegativeSign)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatGap);
    UseGeometry(coupling, WORKED_DIAMETER, UNDEFINED_DOUBLE);
    coupling.SetAngle(WORKED_ANGLE, 0);
    QString first;
    QString second;
    bool firstNotNegative = false;
    bool secondNotNegative = true;
    EXPECT_TRUE(coupling.GetResultTextsAndSigns(0, first, second, &firstNotNegative,
                                                &secondNotNegative, 0));
    EXPECT_EQ(first, QStringLiteral("0.40"));
    EXPECT_EQ(second, QString(QLatin1String("")));
    EXPECT_FALSE(second.isNull());
    EXPECT_TRUE(firstNotNegative);
    EXPECT_FALSE(secondNotNegative);
}

// Negative results keep their minus sign: -0.001 rad shows as -1.00 mrad and -0.02 mm as -0.02.
TEST_F(CouplingTest, NegativeResultsHaveNegativeSigns)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatAngleOffset);
    coupling.SetAngle(-0.001, 0);
    coupling.SetOffset(-0.02, 0);
    QString first;
    QString second;
    bool firstNotNegative = true;
    bool secondNotNegative = true;
    EXPECT_TRUE(coupling.GetResultTextsAndSigns(0, first, second, &firstNotNegative,
                                                &secondNotNegative, 0));
    EXPECT_EQ(first, QStringLiteral("-1.00"));
    EXPECT_EQ(second, QStringLiteral("-0.02"));
    EXPECT_FALSE(firstNotNegative);
    EXPECT_FALSE(secondNotNegative);
}

// An undefined operand that a format reads makes all three result-text calls fail and show --- in
// both texts, even when only the second value reads the missing offset, as in Angle / Offset.
TEST_F(CouplingTest, ResultTextsOfAnUndefinedResultAreTheUndefinedText)
{
    struct Row
    {
        const char* name;
        int format;
        double angle;
        double offset;
    };
    const Row rows[] = {
        {"an undefined angle", 2, UNDEFINED_DOUBLE, 0.1},
        {"an undefined offset", 2, 0.001, UNDEFINED_DOUBLE},
        {"an undefined offset of a spacer", 9, 0.001, UNDEFINED_DOUBLE},
        {"an undefined offset under the first value", 4, 0.001, UNDEFINED_DOUBLE},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CBBaseCoupling coupling;
        UseFormat(coupling, row.format);
        UseGeometry(coupling, WORKED_DIAMETER, WORKED_LENGTH);
        coupling.SetAngle(row.angle, 0);
        coupling.SetOffset(row.offset, 0);
        QString first;
        QString second;
        // Outputs start set so that the failing calls can be seen not to depend on them.
        bool signs[2] = {true, true};
        EXPECT_FALSE(coupling.GetResultTextsAndSigns(0, first, second, &signs[0], &signs[1], 0));
        EXPECT_EQ(first, QStringLiteral("---"));
        EXPECT_EQ(second, QStringLiteral("---"));
        double values[2] = {0.0, 0.0};
        EXPECT_FALSE(coupling.GetResultTextsAndValues(0, first, second, &values[0], &values[1], 0));
        EXPECT_EQ(first, QStringLiteral("---"));
        EXPECT_EQ(second, QStringLiteral("---"));
        EXPECT_FALSE(coupling.GetResultTexts(0, first, second, 0));
    }
}

// With diameter and length missing the result texts fail and show ---, but unlike Check they store
// no error and push nothing onto the ring.
TEST_F(CouplingTest, AFailedCheckOfTheResultTextsLeavesNoError)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatGapAGapB); // no diameter, no length
    theTranslator.PushError(0, 1, QStringLiteral("marker"), QString(), QStringLiteral("x"));
    QString first;
    QString second;
    EXPECT_FALSE(coupling.GetResultTexts(0, first, second, 0));
    EXPECT_EQ(first, QStringLiteral("---"));
    EXPECT_EQ(second, QStringLiteral("---"));
    EXPECT_EQ(coupling.GetLastError(false), 0);
    EXPECT_EQ(theTranslator.GetEntry(0).GetClassName(), QStringLiteral("marker"));
}

// Angle values scale by 1000 to mrad, length values by perMm; a missing second value is undefined.
// Example: in system 2 a gap of 0.25 mm shows as about 9.84 mils.
TEST_F(CouplingTest, DisplayValuesOfEachFormat)
{
    for (const int system : {1, 2, 3})
    {
        UseUnits(system);
        const double perMm = system == 1 ? 1.0 : MILS_PER_MM;
        // a: x 1000, l: to mm or mils, -: undefined.
        const char* kinds[FORMAT_COUNT] = {"a-", "l-", "al", "ll", "ll", "ll",
                                           "aa", "ll", "ll", "al", "al"};
        CBBaseCoupling coupling;
        for (int format = 0; format < FORMAT_COUNT; ++format)
        {
            SCOPED_TRACE(FormatName(format) + " in unit system " + std::to_string(system));
            UseFormat(coupling, format);
            const auto shown = [&](char kind, double x) {
                return kind == 'a' ? x * 1000.0 : kind == 'l' ? x * perMm : UNDEFINED_DOUBLE;
            };
            double first = 0.0;
            double second = 0.0;
            coupling.ToDisplayValues(0.25, -0.5, first, second);
            ExpectNearOrUndefined(first, shown(kinds[format][0], 0.25), "first");
            ExpectNearOrUndefined(second, shown(kinds[format][1], -0.5), "second");
            // Undefined input stays undefined in every format, without scaling.
            coupling.ToDisplayValues(UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, first, second);
            EXPECT_EQ(first, UNDEFINED_DOUBLE);
            EXPECT_EQ(second, UNDEFINED_DOUBLE);
        }
    }
}

TEST_F(CouplingTest, FormattedDisplayValues)
{
    CBBaseCoupling coupling;
    UseFormat(coupling, CBBaseCoupling::FormatAngleOffset);
    QString first;
    QString second;
    // In mode 0 a value shows two decimals and an undefined value shows as ---.
    coupling.FormatDisplayValues(1.234, UNDEFINED_DOUBLE, first, second);
    EXPECT_EQ(first, QStringLiteral("1.23"));
    EXPECT_EQ(second, QStringLiteral("---"));
    coupling.SetMode(1);
    // Mode 1 gives three decimals: 1.2345 shows as 1.234 and 0.1234 as 0.123.
    coupling.FormatDisplayValues(1.2345, 0.1234, first, second);
    EXPECT_EQ(first, QStringLiteral("1.234"));
    EXPECT_EQ(second, QStringLiteral("0.123"));
    UseFormat(coupling, CBBaseCoupling::FormatAngle);
    // Angle has no second value, so even a defined 5.0 leaves the second text empty.
    coupling.FormatDisplayValues(UNDEFINED_DOUBLE, 5.0, first, second);
    EXPECT_EQ(first, QStringLiteral("---"));
    EXPECT_EQ(second, QString(QLatin1String(""))) << "format 0 has no second value";
    UseUnits(2);
    UseFormat(coupling, CBBaseCoupling::FormatGapOffset);
    // FormatValues takes mm and converts them: 0.0254 mm is 1.0 mil and 0.254 mm is 10.0 mils,
    // with one decimal even in mode 1.
    coupling.FormatValues(0.0254, 0.254, first, second);
    EXPECT_EQ(first, QStringLiteral("1.0")) << "mils keep their decimals in mode 1";
    EXPECT_EQ(second, QStringLiteral("10.0"));
}

// Copy construction and assignment take type, format, mode, geometry with its text, and both
// orientations' results but leave the last error at 0; construction counts no change, assignment
// counts one, and a null source gives a default coupling.
TEST_F(CouplingTest, CopiesTakeEverythingButTheLastError)
{
    CountingCoupling source;
    UseFormat(source, CBBaseCoupling::FormatGapOffsetA);
    source.SetCouplingDiameter(120.0, QStringLiteral("120"));
    source.SetCouplingLength(250.0, QStringLiteral("250"));
    source.SetMode(1);
    source.SetAngle(0.001, 0);
    source.SetOffset(0.02, 0);
    source.SetAngle(-0.003, 1);
    source.SetOffset(-0.04, 1);
    // Set on the source only to show that copies do not take it.
    source.SetLastError(MessageId::CouplingLengthUndefined);

    const auto expectCopied = [&](CBBaseCoupling& copy)
    {
        EXPECT_EQ(copy.GetCouplingType(), CBBaseCoupling::TypeSpacerShaft);
        EXPECT_EQ(copy.GetCouplingFormat(), CBBaseCoupling::FormatGapOffsetA);
        EXPECT_EQ(copy.GetMode(), 1);
        EXPECT_EQ(copy.GetCouplingDiameterValue(), 120.0);
        EXPECT_EQ(copy.GetCouplingDiameter().GetText(), QStringLiteral("120"));
        EXPECT_EQ(copy.GetCouplingLength().GetValue(), 250.0);
        double value = 0.0;
        copy.GetAngle(&value, 1, 0);
        EXPECT_EQ(value, -0.003);
        copy.GetOffset(&value, 1, 0);
        EXPECT_EQ(value, -0.04);
        copy.GetOffset(&value, 0, 0);
        EXPECT_EQ(value, 0.02);
        EXPECT_EQ(copy.GetLastError(false), 0);
    };

    CountingCoupling constructed(&source);
    expectCopied(constructed);
    EXPECT_EQ(constructed.changes, 0);

    CountingCoupling assigned;
    // The cast selects CBBaseCoupling's own assignment operator on the counting coupling.
    static_cast<CBBaseCoupling&>(assigned) = source;
    expectCopied(assigned);
    EXPECT_EQ(assigned.changes, 1);

    CBBaseCoupling fromNothing(nullptr);
    EXPECT_EQ(fromNothing.GetCouplingFormat(), CBBaseCoupling::FormatGapOffset);
    EXPECT_FALSE(fromNothing.GetCouplingDiameter().IsDefined());
}

// SetMode counts a change only when the new mode differs from the current one.
TEST_F(CouplingTest, ModeChangesAreTold)
{
    CountingCoupling coupling;
    coupling.SetMode(0);
    EXPECT_EQ(coupling.changes, 0);
    coupling.SetMode(1);
    EXPECT_EQ(coupling.GetMode(), 1);
    EXPECT_EQ(coupling.changes, 1);
    coupling.SetMode(1);
    EXPECT_EQ(coupling.changes, 1);
}

// ResetResults sets every angle and offset of both orientations to 0.0, one that was undefined
// included.
TEST_F(CouplingTest, ResetResultsGivesZeroWithAnEmptyText)
{
    CBBaseCoupling coupling;
    coupling.SetAngle(UNDEFINED_DOUBLE, 0);
    coupling.SetOffset(0.3, 1);
    coupling.ResetResults();
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        double value = 1.0;
        coupling.GetAngle(&value, orientation, 0);
        EXPECT_EQ(value, 0.0);
        coupling.GetOffset(&value, orientation, 0);
        EXPECT_EQ(value, 0.0);
    }
}

// Only diameter and length changes emit signalModified on the receiver; stored results and typed
// values emit nothing. Connecting a null receiver first changes neither count.
TEST_F(CouplingTest, OnlyGeometryChangesReachTheReceiver)
{
    CBBaseCoupling coupling;
    TestNode receiver;
    coupling.ConnectModified(nullptr);
    coupling.ConnectModified(&receiver);
    QSignalSpy modified(&receiver, &CBObject::signalModified);
    coupling.SetCouplingDiameter(100.0, QStringLiteral("100"));
    EXPECT_EQ(modified.count(), 1);
    coupling.SetCouplingLength(300.0, QStringLiteral("300"));
    EXPECT_EQ(modified.count(), 2);
    coupling.SetAngle(0.1, 0);
    coupling.SetOffset(0.1, 1);
    coupling.SetValues(1.0, 0.1, 0);
    EXPECT_EQ(modified.count(), 2);
}

// A measurement whose check and results the test chooses.
class ResultMeasurement : public CBBaseMeasurement
{
public:
    int GetClassId() override { return 399200; }
    // Raises 316001 when valid is false, so the coupling can be seen taking that error over.
    bool Check() override
    {
        if (!valid)
            RaiseError(ErrorCode::ResultCheck, 316001, QStringLiteral("Check"), QString());
        return valid;
    }
    // Both queries answer from the arrays by orientation, 0 or 1, and return answers, so a failed
    // query still writes a number.
    bool GetOffset(double& value, int orientation) override
    {
        value = offsets[orientation];
        return answers;
    }
    bool GetAngularity(double& value, int orientation) override
    {
        value = angles[orientation];
        return answers;
    }

    bool valid = true;
    bool answers = true;
    // Distinct in size and sign per orientation, so a swapped orientation or field shows in the
    // results.
    double offsets[2] = {0.1, -0.2};
    double angles[2] = {0.003, -0.004};
};

// SetResults copies angles and offsets of both orientations from the measurement; when its queries
// fail the coupling stores undefined values even though numbers were written.
TEST_F(CouplingTest, ResultsOfAMeasurement)
{
    CBBaseCoupling coupling;
    ResultMeasurement measurement;
    coupling.SetResults(&measurement);
    double values[4] = {};
    coupling.GetAngle(&values[0], 0, 0);
    coupling.GetOffset(&values[1], 0, 0);
    coupling.GetAngle(&values[2], 1, 0);
    coupling.GetOffset(&values[3], 1, 0);
    EXPECT_EQ(values[0], 0.003);
    EXPECT_EQ(values[1], 0.1);
    EXPECT_EQ(values[2], -0.004);
    EXPECT_EQ(values[3], -0.2);
    EXPECT_EQ(coupling.GetLastError(false), 0);

    measurement.answers = false;
    coupling.SetResults(&measurement);
    coupling.GetAngle(&values[0], 0, 0);
    coupling.GetOffset(&values[1], 1, 0);
    EXPECT_EQ(values[0], UNDEFINED_DOUBLE) << "a failed query gives no number";
    EXPECT_EQ(values[1], UNDEFINED_DOUBLE);
}

// A failed Check leaves both orientations undefined, and its error moves from the measurement to
// the coupling; SetResults(nullptr) also leaves undefined results but raises no error.
TEST_F(CouplingTest, AMeasurementThatFailsItsCheckLeavesItsError)
{
    CBBaseCoupling coupling;
    ResultMeasurement measurement;
    measurement.valid = false;
    coupling.SetResults(&measurement);
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        double value = 0.0;
        coupling.GetAngle(&value, orientation, 0);
        EXPECT_EQ(value, UNDEFINED_DOUBLE);
        coupling.GetOffset(&value, orientation, 0);
        EXPECT_EQ(value, UNDEFINED_DOUBLE);
    }
    EXPECT_EQ(coupling.GetLastError(false), 316001);
    EXPECT_EQ(measurement.GetLastError(false), 0) << "taken over and cleared there";

    // The taken-over error is cleared first, so the null case can be seen adding none.
    coupling.SetLastError(0);
    coupling.SetResults(nullptr);
    double value = 0.0;
    coupling.GetAngle(&value, 0, 0);
    EXPECT_EQ(value, UNDEFINED_DOUBLE);
    EXPECT_EQ(coupling.GetLastError(false), 0);
}

// RaiseError returns the id it got, records it with the class name as the newest ring entry and
// stores it as the last error; GetLastError(true) answers it once, then 0, and SetLastError stores
// any value directly.
TEST_F(CouplingTest, RaisedErrorsGoToTheRingUnderTheClassName)
{
    CBBaseCoupling coupling;
    EXPECT_EQ(coupling.RaiseError(300003, 301036, QStringLiteral("Here"), QStringLiteral("Text")),
              301036);
    EXPECT_EQ(NewestError(), "300003 301036 CBBaseCoupling Here: Text");
    EXPECT_EQ(coupling.GetLastError(false), 301036);
    EXPECT_EQ(coupling.GetLastError(true), 301036);
    EXPECT_EQ(coupling.GetLastError(false), 0);
    coupling.SetLastError(42);
    EXPECT_EQ(coupling.GetLastError(false), 42);
}

struct OffsetRow
{
    const char* name;
    double offset;
    double angle;
    double distance;
    double length;
    int type;
    double expected;
};

TEST(CBBaseCouplingCalcOffset, OffsetAtTheCoupling)
{
    constexpr double U = UNDEFINED_DOUBLE;
    // Type 1 with no angle answers the offset; short type 0 gives close to 0.1 + 200 × 0.001 = 0.3
    // without a length. Types 2 and 3 need a length above 0; their parallel case needs no distance
    // but fails when the offset exceeds the length, and an inclined case needs a distance and
    // fails at 1e6 with angle 0.5. Any missing input of an inclined case, and types 4 and -1, give
    // undefined.
    const OffsetRow rows[] = {
        {"no angle", 0.1, 0.0, 200.0, U, 1, 0.1},
        {"short coupling", 0.1, 0.001, 200.0, U, 0, 0.2999999166666725},
        {"no distance", 0.1, 0.001, U, 300.0, 0, U},
        {"no offset", U, 0.001, 200.0, 300.0, 0, U},
        {"no angle value", 0.1, U, 200.0, 300.0, 1, U},
        {"unknown type", 0.1, 0.001, 200.0, 300.0, 4, U},
        {"negative type", 0.1, 0.001, 200.0, 300.0, -1, U},
        {"spacer without length", 0.1, 0.001, 200.0, U, 3, U},
        {"spacer of length 0", 0.1, 0.001, 200.0, 0.0, 2, U},
        {"spacer, level", 0.0, 0.0, 200.0, 300.0, 3, 0.0},
        {"spacer, parallel", 0.3, 0.0, U, 300.0, 3, 0.15000007500005624},
        {"spacer, parallel beyond its length", 400.0, 0.0, 200.0, 300.0, 2, U},
        {"spacer, inclined", 0.2, 0.001, 100.0, 300.0, 3, 0.4500003833338},
        {"spacer, inclined the other way", -0.5, -0.003, 250.0, 400.0, 2, -1.8500160130914187},
        {"spacer, inclined through the origin", 0.0, 0.001, 0.0, 300.0, 3, 0.0},
        {"spacer, inclined far away", 0.1, 0.5, 1e6, 300.0, 3, U},
        {"spacer, inclined without distance", 0.2, 0.001, U, 300.0, 3, U},
    };
    for (const OffsetRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The int is cast to the Type enum, so 4 and -1 reach CalcOffset as out-of-range types.
        const double result = CBBaseCoupling::CalcOffset(row.offset, row.angle, row.distance,
                                                         row.length, static_cast<Type>(row.type));
        ExpectNearOrUndefined(result, row.expected, "offset");
    }
}

// Runs check in a process started afresh, so that what it does to the
// process-wide settings stays there; check answers what it found wrong.
void ExpectInOwnProcess(const std::function<QStringList()>& check)
{
    // The style is saved and restored around the check; threadsafe starts the child by running the
    // test binary again rather than by forking.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child prints each problem to stderr and leaves through std::_Exit, which skips atexit
    // handlers and static destructors; exit code 0 means no problems, and the empty pattern
    // accepts any stderr output.
    EXPECT_EXIT(
        {
            const QStringList problems = check();
            for (const QString& problem : problems)
                std::fprintf(stderr, "%s\n", qPrintable(problem));
            std::fflush(stderr);
            std::_Exit(problems.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Values create the settings instance when they show themselves: a test of
// what happens without one removes it after building its couplings.
void RemoveSettingsInstance()
{
    // The final check of the test relies on PeekInstance not creating an instance; deleting the
    // current one leaves none.
    delete CBBusinessSettings::PeekInstance();
}

// Adds a problem when actual is not expected.
template <typename T>
void Compare(QStringList& problems, const char* what, const T& actual, const T& expected)
{
    // Only operator== is required of T.
    if (!(actual == expected))
        problems << QString::fromLatin1(what);
}

TEST(CBBaseCouplingWithoutSettings, LengthsAreMetricAndTypedValuesAreRefused)
{
    ExpectInOwnProcess(
        []
        {
            QStringList problems;
            // English texts must load first; failing that the child reports that single problem.
            if (!UseShippedEnglish())
                return QStringList{QStringLiteral("no English")};
            CBBaseCoupling coupling;
            // The diameter goes straight into the value, without text, before the settings are
            // removed.
            coupling.GetCouplingDiameter().SetValue(100.0);
            RemoveSettingsInstance();

            // Without settings SetValues refuses the typed values but records no error.
            Compare(problems, "SetValues", coupling.SetValues(0.5, 0.1, 0), false);
            Compare(problems, "no error", coupling.GetLastError(false), 0);
            double first = 0.0;
            double second = 0.0;
            // Display values stay in mm and texts show two decimals.
            coupling.ToDisplayValues(0.5, 0.1, first, second);
            Compare(problems, "first in mm", first, 0.5);
            Compare(problems, "second in mm", second, 0.1);
            QString firstText;
            QString secondText;
            coupling.FormatDisplayValues(0.5, 0.1, firstText, secondText);
            Compare(problems, "first text", firstText, QStringLiteral("0.50"));
            Compare(problems, "second text", secondText, QStringLiteral("0.10"));
            // The length unit text is null without settings, while the angle unit is still rad.
            Compare(problems, "length unit", coupling.GetFirstValueUnitText().isNull(), true);
            UseFormat(coupling, CBBaseCoupling::FormatAngleOffset);
            Compare(problems, "angle unit", coupling.GetFirstValueUnitText(),
                    QStringLiteral("rad"));
            UseFormat(coupling, CBBaseCoupling::FormatGapOffset);
            QString message;
            const double gap = 1.0;
            // ValidateFirstValue refuses a gap of 1.0 with no message; ValidateSecondValue also
            // refuses, but asks for a value.
            Compare(problems, "gap", CBBaseCoupling::ValidateFirstValue(&gap, &coupling, &message),
                    false);
            Compare(problems, "gap message", message.isEmpty(), true);
            Compare(problems, "second",
                    CBBaseCoupling::ValidateSecondValue(&gap, &coupling, &message), false);
            Compare(problems, "second message", message, QStringLiteral("Please enter a value."));
            // Nothing above created a new settings instance.
            Compare(problems, "no settings instance", CBBusinessSettings::PeekInstance() == nullptr,
                    true);
            return problems;
        });
}
}
