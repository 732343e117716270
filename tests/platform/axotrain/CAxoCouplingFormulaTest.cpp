/*
 * Checks CAxoCouplingFormula, whose operands and results are optional numbers, against the
 * instrument's CBBaseCoupling formulas. For every format in the table and every operand set, both
 * must give the same first and second value. A missing operand becomes UNDEFINED_DOUBLE on the
 * instrument's side and an empty optional on this side. Further tests cover formats outside the
 * table, how host coupling modes map to formats, which values are angles, and the geometry each
 * format needs. They also cover AngleAndOffset, which turns a value pair back into angle and
 * offset and writes nothing when no angle can give that pair.
 */
#include "CAxoCouplingFormula.h"
#include "CouplingCases.h"

#include "CBBaseCoupling.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using Number = CAxoCouplingFormula::Number;
using Geometry = CAxoCouplingFormula::SGeometry;

// Maps an empty operand to the instrument's sentinel UNDEFINED_DOUBLE and passes any present value
// through.
double Instrument(Number value)
{
    return value ? *value : UNDEFINED_DOUBLE;
}

// An empty member is an undefined operand for both sides of the comparison.
struct Operands
{
    Number angle;
    Number offset;
    Number diameter;
    Number length;
};

// The instrument's own formulas are the oracle: every operand set, with
// each operand missing in turn, a zero length and negative values.
const Operands operandCases[] = {
    {WORKED_ANGLE, WORKED_OFFSET, WORKED_DIAMETER, WORKED_LENGTH},
    {-0.0135, 0.42, 150.0, 80.0},
    {0.0, -1.25, 250.0, 1200.0},
    {0.7, 3.0, 10.0, 5.0},
    {std::nullopt, WORKED_OFFSET, WORKED_DIAMETER, WORKED_LENGTH},
    {WORKED_ANGLE, std::nullopt, WORKED_DIAMETER, WORKED_LENGTH},
    {WORKED_ANGLE, WORKED_OFFSET, std::nullopt, WORKED_LENGTH},
    {WORKED_ANGLE, WORKED_OFFSET, WORKED_DIAMETER, std::nullopt},
    {WORKED_ANGLE, WORKED_OFFSET, WORKED_DIAMETER, 0.0},
};

// An UNDEFINED_DOUBLE result must be an empty optional. Any other result must be present and equal
// within EXPECT_DOUBLE_EQ's few-ulp tolerance.
void ExpectSame(Number actual, double expected)
{
    if (expected == UNDEFINED_DOUBLE)
        EXPECT_FALSE(actual.has_value());
    else
    {
        // The ASSERT returns only from this helper, which reports a missing value without
        // dereferencing the empty optional.
        ASSERT_TRUE(actual.has_value());
        EXPECT_DOUBLE_EQ(*actual, expected);
    }
}
} // namespace

TEST(CAxoCouplingFormulaTest, ValuesAreTheInstrumentsFormatValues)
{
    // Every format below FORMAT_COUNT is crossed with every operand set, so a formula that differs
    // only in an edge case, such as the zero length, is caught.
    for (int format = 0; format < CAxoCouplingFormula::FORMAT_COUNT; ++format)
    {
        for (const Operands& c : operandCases)
        {
            SCOPED_TRACE("format " + std::to_string(format) + ", angle " +
                         std::to_string(Instrument(c.angle)) + ", length " +
                         std::to_string(Instrument(c.length)));
            const Geometry geometry{c.diameter, c.length};
            const auto format_ = static_cast<CBBaseCoupling::ECouplingFormat>(format);
            double first = 0.0;
            double second = 0.0;
            // Both sides get the same operands; the instrument writes its results into first and
            // second through pointers.
            CBBaseCoupling::CalcFirstValue(&first, format_, Instrument(c.angle),
                                           Instrument(c.diameter), Instrument(c.offset),
                                           Instrument(c.length));
            CBBaseCoupling::CalcSecondValue(&second, format_, Instrument(c.angle),
                                            Instrument(c.diameter), Instrument(c.offset),
                                            Instrument(c.length));
            ExpectSame(CAxoCouplingFormula::FirstValue(format, c.angle, c.offset, geometry), first);
            ExpectSame(CAxoCouplingFormula::SecondValue(format, c.angle, c.offset, geometry),
                       second);
        }
    }
}

// For formats -1, 11 and 12, both values are empty and the geometry never counts as complete.
TEST(CAxoCouplingFormulaTest, FormatsOutsideTheTableHaveNoValues)
{
    const Geometry geometry{WORKED_DIAMETER, WORKED_LENGTH};
    for (const int format : {-1, 11, 12})
    {
        EXPECT_FALSE(CAxoCouplingFormula::FirstValue(format, WORKED_ANGLE, WORKED_OFFSET, geometry))
            << format;
        EXPECT_FALSE(
            CAxoCouplingFormula::SecondValue(format, WORKED_ANGLE, WORKED_OFFSET, geometry))
            << format;
        EXPECT_FALSE(CAxoCouplingFormula::IsGeometryComplete(format, geometry)) << format;
    }
}

// Modes 0, 12, -1 and 0xFFFF map to -1, the same format number the formula functions treat as
// outside the table.
TEST(CAxoCouplingFormulaTest, EachHostModeShowsItsFormat)
{
    for (const ModeCase& c : modeCases)
        EXPECT_EQ(CAxoCouplingFormula::FormatOfMode(c.mode), c.format) << c.name;
    for (const int mode : {0, 12, -1, 0xFFFF})
        EXPECT_EQ(CAxoCouplingFormula::FormatOfMode(mode), -1) << mode;
}

// The second argument of IsAngle picks the value, 0 for the first and 1 for the second, and must
// match the flags CouplingCases gives each format.
TEST(CAxoCouplingFormulaTest, AngleValuesOfEachFormat)
{
    for (int format = 0; format < CAxoCouplingFormula::FORMAT_COUNT; ++format)
    {
        EXPECT_EQ(CAxoCouplingFormula::IsAngle(format, 0), FirstIsAngle(format)) << format;
        EXPECT_EQ(CAxoCouplingFormula::IsAngle(format, 1), SecondIsAngle(format)) << format;
    }
}

// The geometry the instrument's Check asks for: D for the gaps (above 0 for
// 5, 7, 8), L for the spacer formats (above 0 for 4 to 6).
TEST(CAxoCouplingFormulaTest, GeometryEachFormatNeeds)
{
    struct Row
    {
        Number diameter;
        Number length;
        const char* complete; // one letter a format: y complete, n not
    };
    // Letter i of each string is the answer for format i. With no diameter, for example, formats
    // 1, 3, 5, 7 and 8 are incomplete. A value of -5 or -1 gives the same pattern as 0, so
    // anything not above zero counts alike.
    const Row rows[] = {
        {WORKED_DIAMETER, WORKED_LENGTH, "yyyyyyyyyyy"},
        {std::nullopt, WORKED_LENGTH, "ynynynynnyy"},
        {WORKED_DIAMETER, std::nullopt, "yyyynnnnnnn"},
        {0.0, WORKED_LENGTH, "yyyyynynnyy"},
        {-5.0, WORKED_LENGTH, "yyyyynynnyy"},
        {WORKED_DIAMETER, 0.0, "yyyynnnyyyy"},
        {WORKED_DIAMETER, -1.0, "yyyynnnyyyy"},
        {std::nullopt, std::nullopt, "ynynnnnnnnn"},
    };
    for (const Row& row : rows)
    {
        for (int format = 0; format < CAxoCouplingFormula::FORMAT_COUNT; ++format)
        {
            EXPECT_EQ(CAxoCouplingFormula::IsGeometryComplete(format, {row.diameter, row.length}),
                      row.complete[format] == 'y')
                << "format " << format << " with " << row.complete;
        }
    }
}

// From the angle and offset into each format and back; formats 0 and 1
// carry no offset and give none back.
TEST(CAxoCouplingFormulaTest, AngleAndOffsetInvertTheValues)
{
    const Geometry geometry{WORKED_DIAMETER, WORKED_LENGTH};
    for (int format = 0; format < CAxoCouplingFormula::FORMAT_COUNT; ++format)
    {
        for (const auto& [angle, offset] :
             {std::pair{WORKED_ANGLE, WORKED_OFFSET}, std::pair{-0.0135, 0.42}, std::pair{0.0, -1.25}})
        {
            SCOPED_TRACE("format " + std::to_string(format) + ", angle " + std::to_string(angle));
            const Number first = CAxoCouplingFormula::FirstValue(format, angle, offset, geometry);
            // Formats with no second value give an empty optional, and 0.0 is passed on instead;
            // AngleAndOffset must then still give back no offset.
            const double second =
                CAxoCouplingFormula::SecondValue(format, angle, offset, geometry).value_or(0.0);
            ASSERT_TRUE(first);
            // Both outputs start at 1.0, so an output left unwritten fails the check instead of
            // matching the zero-angle case by chance.
            double backAngle = 1.0;
            Number backOffset = 1.0;
            ASSERT_TRUE(CAxoCouplingFormula::AngleAndOffset(format, *first, second, geometry,
                                                            backAngle, backOffset));
            // An absolute 1e-12 leaves room only for the rounding of the inverse formula.
            EXPECT_NEAR(backAngle, angle, 1e-12);
            if (HasSecondValue(format))
            {
                ASSERT_TRUE(backOffset);
                EXPECT_NEAR(*backOffset, offset, 1e-12);
            }
            else
                EXPECT_FALSE(backOffset);
        }
    }
}

// With the worked geometry, format 3 accepts first values of 100 and 200 but refuses 200.001, and
// format 1 refuses -200.001. A zero diameter, a missing or zero length, and formats 11 and -1 are
// refused as well.
TEST(CAxoCouplingFormulaTest, AngleAndOffsetRefuseWhatNoAngleGives)
{
    struct Row
    {
        int format;
        double first;
        Geometry geometry;
        bool accepted;
    };
    const Row rows[] = {
        {3, 100.0, {WORKED_DIAMETER, WORKED_LENGTH}, true},
        {3, 200.0, {WORKED_DIAMETER, WORKED_LENGTH}, true},
        {3, 200.001, {WORKED_DIAMETER, WORKED_LENGTH}, false},
        {1, -200.001, {WORKED_DIAMETER, WORKED_LENGTH}, false},
        {3, 0.1, {0.0, WORKED_LENGTH}, false},
        {7, 0.1, {WORKED_DIAMETER, std::nullopt}, false},
        {4, 0.1, {WORKED_DIAMETER, 0.0}, false},
        {11, 0.1, {WORKED_DIAMETER, WORKED_LENGTH}, false},
        {-1, 0.1, {WORKED_DIAMETER, WORKED_LENGTH}, false},
    };
    for (const Row& row : rows)
    {
        // Both outputs start at 7.0, so a refusal can be shown to write neither of them.
        double angle = 7.0;
        Number offset = 7.0;
        EXPECT_EQ(CAxoCouplingFormula::AngleAndOffset(row.format, row.first, 0.1, row.geometry,
                                                      angle, offset),
                  row.accepted)
            << "format " << row.format << " first " << row.first;
        if (!row.accepted)
        {
            EXPECT_EQ(angle, 7.0) << "nothing given back";
            EXPECT_EQ(offset, 7.0);
        }
    }
}
