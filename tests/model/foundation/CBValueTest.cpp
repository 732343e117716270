/*
 * Checks CBValue, a number kept in a base unit and shown in the unit that the unit settings choose
 * for its quantity type, using gtest cases on the UnitSettingsTest fixture. Most tests set units
 * with UseUnits, build a value, and set its type, decimals or angle override. They then store
 * either a base value with SetValue or a typed display value with SetDisplayValue, and compare
 * GetDisplayValue, Format and GetText. Spies counts the text and modified signals that each change
 * emits, and checks that the double overload of signalValueChanged stays silent. The last tests
 * reach CBBaseValue directly through base assignment, the base copy constructor and a minimal
 * subclass.
 */
#include "CBValue.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "GermanLocaleGuard.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Expected display value for 180 degrees shown in radians, and the entered radian value that must
// store 180.
constexpr double PI = 3.141592653589793;

// A non-null empty string: the equality test tells it apart from a null QString(), so the two must
// not be swapped in these tests.
const QString empty = QLatin1String("");

// Counts what a value emits.
struct Spies
{
    // Each spy connects at construction, so only emissions after the Spies object exists are
    // counted; qOverload picks the QString and double overloads of signalValueChanged.
    explicit Spies(CBValue& value)
        : text(&value, qOverload<const QString&>(&CBBaseValue::signalValueChanged)),
          modified(&value, &CBBaseValue::signalModified),
          number(&value, qOverload<double>(&CBValue::signalValueChanged))
    {
    }
    // Leaves the number spy alone: it must stay at 0 for a whole test, and any emission would make
    // every later ExpectChanges fail too.
    void Clear()
    {
        text.clear();
        modified.clear();
    }
    // Each change is one signalValueChanged(QString) followed by one signalModified.
    void ExpectChanges(int changes)
    {
        EXPECT_EQ(text.count(), changes);
        EXPECT_EQ(modified.count(), changes);
        EXPECT_EQ(number.count(), 0) << "the number signal is never emitted";
        // Clearing here makes each call count only what happened since the previous ExpectChanges
        // or Clear.
        Clear();
    }
    QSignalSpy text;
    QSignalSpy modified;
    QSignalSpy number;
};

using CBValueNew = UnitSettingsTest;

// A default-built value has no number, the length type, the mm unit and a text that is empty but
// not null; both Format variants print the undefined text.
TEST_F(CBValueNew, IsAnUndefinedLengthInMm)
{
    CBValue value(nullptr, "v");
    EXPECT_EQ(value.objectName(), QStringLiteral("v"));
    EXPECT_EQ(value.GetClassId(), ClassId::CBValue);
    EXPECT_FALSE(value.IsDefined());
    EXPECT_EQ(value.GetValue(), UNDEFINED_DOUBLE);
    EXPECT_EQ(value.GetDisplayValue(), UNDEFINED_DOUBLE);
    EXPECT_EQ(value.GetValueType(), CBBaseValue::TypeLength);
    EXPECT_EQ(value.GetUnit(), CQVUnit::UnitMm);
    EXPECT_TRUE(value.GetText().isEmpty());
    EXPECT_FALSE(value.GetText().isNull());
    EXPECT_EQ(value.Format(true), QStringLiteral("---"));
    EXPECT_EQ(value.Format(false), QStringLiteral("---"));
    EXPECT_EQ(value.GetUndefinedText(), QStringLiteral("---"));
}

// One row of the display table: the three settings columns go to UseUnits, value is stored with
// SetValue, display is the expected GetDisplayValue, and withDecimals and withoutDecimals are the
// expected Format(true) and Format(false).
struct DisplayCase
{
    const char* name;
    int unitSystem;
    int temperatureUnit;
    int angleUnit;
    int type;
    double value; // base unit
    double display;
    const char* withDecimals;
    const char* withoutDecimals;
    int decimals = CBValue::AUTOMATIC_DECIMALS;
    // 0 leaves the settings' angle unit in force, as every row except the override row relies on.
    int angleOverride = 0;
};

class CBValueDisplay : public UnitSettingsTest, public ::testing::WithParamInterface<DisplayCase>
{
};

TEST_P(CBValueDisplay, ValueTextAndDecimals)
{
    const DisplayCase& c = GetParam();
    UseUnits(c.unitSystem, c.temperatureUnit, c.angleUnit);
    CBValue value;
    value.SetValueType(c.type);
    value.SetDecimals(c.decimals);
    value.SetAngleUnitOverride(c.angleOverride);
    value.SetValue(c.value);
    // The 1e-9 tolerance absorbs conversion error, e.g. 45 degrees shown as 785.3981633974483 in
    // angle unit 8.
    EXPECT_NEAR(value.GetDisplayValue(), c.display, 1e-9);
    EXPECT_EQ(value.Format(true), QLatin1String(c.withDecimals));
    EXPECT_EQ(value.Format(false), QLatin1String(c.withoutDecimals));
    EXPECT_EQ(value.GetText(), QLatin1String(c.withoutDecimals)) << "a set value has no text";
}

// Rows give name, unit system, temperature unit, angle unit, type, base value, display value,
// Format(true), Format(false), then optional decimals and angle override. Format(false) keeps at
// most six significant digits, so 0.3937007874 prints 0.393701. In systems 2 and 3 a base value of
// 25.4 shows as 1. The half-step rows therefore trace as follows: 0.0064 / 0.0254 = 0.252 goes up
// to 0.5, 0.0063 gives 0.248 and drops to 0, 0.0191 gives 0.752 and goes up to 1, and 0.0190 gives
// 0.748 and becomes 0.5. The tiny negative length prints 0.000, not -0.000.
const DisplayCase displayCases[] = {
    // Lengths: mm with 0 automatic decimals, inch with 3.
    {"length_metric", 1, 4, 6, 1, 25.4, 25.4, "25", "25.4"},
    {"length_metric_negative", 1, 4, 6, 1, -1234.4, -1234.4, "-1234", "-1234.4"},
    {"length_mils_system", 2, 4, 6, 1, 25.4, 1.0, "1.000", "1"},
    {"length_thou_system", 3, 4, 6, 1, -50.8, -2.0, "-2.000", "-2"},
    {"length_metric_2_decimals", 1, 4, 6, 1, 1.234, 1.234, "1.23", "1.234", 2},
    {"length_inch_2_decimals_plus_one", 2, 4, 6, 1, 25.4, 1.0, "1.000", "1", 2},
    {"length_tiny_prints_as_zero", 1, 4, 6, 1, -1e-7, -1e-7, "0.000", "0", 3},
    // Fine lengths: 2 decimals in mm, 1 in mils or thousandths.
    {"fine_metric", 1, 4, 6, 5, 0.0254, 0.0254, "0.03", "0.0254"},
    {"fine_mils", 2, 4, 6, 5, 0.0254, 1.0, "1.0", "1"},
    {"fine_thou", 3, 4, 6, 5, -0.0254, -1.0, "-1.0", "-1"},
    {"fine_metric_3_decimals", 1, 4, 6, 5, 0.0254, 0.0254, "0.025", "0.0254", 3},
    {"fine_mils_3_decimals_minus_one", 2, 4, 6, 5, 0.0254, 1.0, "1.00", "1", 3},
    {"fine_mils_0_decimals_prints_six", 2, 4, 6, 5, 0.0254, 1.0, "1.000000", "1", 0},
    // Half steps: below a quarter down, up to three quarters a half, else up.
    {"half_steps_half", 2, 4, 6, 6, 0.0127, 0.5, "0.5", "0.5"},
    {"half_steps_0_252", 2, 4, 6, 6, 0.0064, 0.5, "0.5", "0.5"},
    {"half_steps_0_248", 2, 4, 6, 6, 0.0063, 0.0, "0.0", "0"},
    {"half_steps_0_752", 3, 4, 6, 6, 0.0191, 1.0, "1.0", "1"},
    {"half_steps_0_748", 3, 4, 6, 6, 0.0190, 0.5, "0.5", "0.5"},
    {"half_steps_negative", 2, 4, 6, 6, -0.0064, -0.5, "-0.5", "-0.5"},
    {"half_steps_metric_unchanged", 1, 4, 6, 6, 0.0127, 0.0127, "0.01", "0.0127"},
    // Rounded to the decimals in mils.
    {"rounded_automatic", 2, 4, 6, 7, 0.01, 0.4, "0.4", "0.4"},
    {"rounded_3_decimals", 2, 4, 6, 7, 0.01, 0.39, "0.39", "0.39", 3},
    {"rounded_negative", 2, 4, 6, 7, -0.01, -0.4, "-0.4", "-0.4"},
    {"rounded_1_decimal_is_0_in_mils", 2, 4, 6, 7, 0.01, 0.3937007874015748, "0", "0.393701", 1},
    {"rounded_0_decimals_prints_six", 2, 4, 6, 7, 0.01, 0.3937007874015748, "0.393701", "0.393701",
     0},
    {"rounded_metric_unchanged", 1, 4, 6, 7, 0.0123, 0.0123, "0.01", "0.0123"},
    // Temperatures and their differences.
    {"temperature_celsius", 1, 4, 6, 2, 20.0, 20.0, "20.0", "20"},
    {"temperature_fahrenheit", 1, 5, 6, 2, 20.0, 68.0, "68.0", "68"},
    {"temperature_negative", 2, 5, 6, 2, -40.0, -40.0, "-40.0", "-40"},
    {"temperature_3_decimals", 1, 4, 6, 2, 20.0, 20.0, "20.000", "20", 3},
    {"difference_celsius", 1, 4, 6, 4, 10.0, 10.0, "10.0", "10"},
    {"difference_fahrenheit", 1, 5, 6, 4, 10.0, 18.0, "18.0", "18"},
    // Angles in every angle unit.
    {"angle_degrees", 1, 4, 6, 3, 45.0, 45.0, "45.0", "45"},
    {"angle_arc_seconds", 1, 4, 7, 3, 1.0, 3600.0, "3600.0", "3600"},
    {"angle_milliradians", 1, 4, 8, 3, 45.0, 785.3981633974483, "785.4", "785.398"},
    {"angle_mm_per_m", 1, 4, 9, 3, 45.0, 1000.0, "1000.0", "1000"},
    {"angle_mm_per_m_second", 1, 4, 10, 3, -45.0, -1000.0, "-1000.0", "-1000"},
    {"angle_mm_per_m_third", 1, 4, 11, 3, 45.0, 1000.0, "1000.0", "1000"},
    {"angle_radians", 1, 4, 12, 3, 180.0, PI, "3.14", "3.14159"},
    {"angle_override_radians", 1, 4, 6, 3, 180.0, PI, "3.14", "3.14159", 90, 12},
    // No quantity: unchanged, no decimals.
    {"no_quantity", 1, 4, 6, 0, 5.4, 5.4, "5", "5.4"},
};

// The empty prefix and the name lambda make each test's name the row's name, so names must stay
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, CBValueDisplay, ::testing::ValuesIn(displayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Expected GetLengthUnit and GetDisplayUnit for one type under one unit system.
struct UnitCase
{
    int unitSystem;
    int type;
    int lengthUnit;
    int displayUnit;
};

TEST_F(UnitSettingsTest, LengthAndDisplayUnitsByTypeAndSystem)
{
    // Rows are system, type, length unit and display unit. Non-length types keep length unit 13
    // and show the temperature unit 5 or the angle unit 8 passed to UseUnits below. Type 0 shows
    // unit 0, and systems 0 and 4 give the same units as system 1.
    const UnitCase cases[] = {
        {1, 1, 13, 13}, {2, 1, 16, 16}, {3, 1, 16, 16}, {1, 5, 13, 13}, {2, 5, 14, 14},
        {3, 5, 15, 15}, {2, 6, 14, 14}, {3, 7, 15, 15}, {2, 2, 13, 5},  {2, 4, 13, 5},
        {3, 3, 13, 8},  {2, 0, 13, 0},  {0, 1, 13, 13}, {4, 5, 13, 13},
    };
    for (const UnitCase& c : cases)
    {
        // The loop shares one test name, so the trace names the failing row.
        SCOPED_TRACE(testing::Message() << "system " << c.unitSystem << ", type " << c.type);
        UseUnits(c.unitSystem, 5, 8);
        CBValue value;
        value.SetValueType(c.type);
        EXPECT_EQ(value.GetLengthUnit(), c.lengthUnit);
        EXPECT_EQ(value.GetDisplayUnit(), c.displayUnit);
    }
}

// With no UseUnits call, the fixture's defaults give mm and the automatic decimals of a length, so
// 25.4 prints 25.
TEST_F(UnitSettingsTest, WithoutASettingsModelTheBaseDefaultsApply)
{
    CBValue value;
    value.SetValue(25.4);
    EXPECT_EQ(value.GetDisplayUnit(), CQVUnit::UnitMm);
    EXPECT_EQ(value.Format(true), QStringLiteral("25"));
}

// The override changes only GetDisplayUnit. SetText records the settings' angle unit, and
// resetting the override returns the display unit to it.
TEST_F(UnitSettingsTest, AngleOverrideIsShownButNotTakenByTheText)
{
    UseUnits(1, 4, 6);
    CBValue angle;
    angle.SetValueType(CBBaseValue::TypeAngle);
    angle.SetAngleUnitOverride(12);
    EXPECT_EQ(angle.GetDisplayUnit(), 12);
    angle.SetText(QStringLiteral("90"));
    EXPECT_EQ(angle.GetUnit(), 6) << "SetText takes the settings' angle unit";
    angle.ResetAngleUnitOverride();
    EXPECT_EQ(angle.GetDisplayUnit(), 6);
}

// One row of the entry table: display goes to SetDisplayValue, stored is the expected GetValue and
// unit the expected GetUnit afterwards.
struct EntryCase
{
    const char* name;
    int unitSystem;
    int temperatureUnit;
    int angleUnit;
    int type;
    double display;
    double stored; // in the base unit
    int unit;
};

class CBValueEntry : public UnitSettingsTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(CBValueEntry, DisplayValueIsStoredInTheBaseUnit)
{
    const EntryCase& c = GetParam();
    UseUnits(c.unitSystem, c.temperatureUnit, c.angleUnit);
    CBValue value;
    value.SetValueType(c.type);
    // SetDisplayValue converts the display value to the base unit, records the display unit and
    // keeps the typed text as given.
    value.SetDisplayValue(c.display, QStringLiteral("typed"));
    EXPECT_NEAR(value.GetValue(), c.stored, 1e-9);
    EXPECT_EQ(value.GetUnit(), c.unit);
    EXPECT_EQ(value.GetText(), QStringLiteral("typed"));
    // Converting back must give the typed number, so each row checks the conversion in both
    // directions.
    EXPECT_NEAR(value.GetDisplayValue(), c.display, 1e-9);
}

// Worked rows: 1 inch stores 25.4, and 68 stores 20 as a temperature, (68 - 32) x 5 / 9, but 18
// stores 10 as a difference, with no offset. 5400 in angle unit 7 stores 1.5, and -10 in system
// 3's fine unit stores -0.254. The no-quantity row stores its number unchanged, with unit 0.
const EntryCase entryCases[] = {
    {"length_metric", 1, 4, 6, 1, 12.5, 12.5, 13},
    {"length_inch", 2, 4, 6, 1, 1.0, 25.4, 16},
    {"length_inch_negative", 3, 4, 6, 1, -2.0, -50.8, 16},
    {"temperature_fahrenheit", 1, 5, 6, 2, 68.0, 20.0, 5},
    {"temperature_celsius", 1, 4, 6, 2, -5.0, -5.0, 4},
    {"difference_fahrenheit", 1, 5, 6, 4, 18.0, 10.0, 5},
    {"angle_degrees", 1, 4, 6, 3, 30.0, 30.0, 6},
    {"angle_arc_seconds", 1, 4, 7, 3, 5400.0, 1.5, 7},
    {"angle_milliradians", 1, 4, 8, 3, 1000.0 * PI / 180.0, 1.0, 8},
    {"angle_mm_per_m", 1, 4, 9, 3, 1000.0, 45.0, 9},
    {"angle_mm_per_m_third", 1, 4, 11, 3, -1000.0, -45.0, 11},
    {"angle_radians", 1, 4, 12, 3, PI, 180.0, 12},
    {"fine_metric", 1, 4, 6, 5, 0.02, 0.02, 13},
    {"fine_mils", 2, 4, 6, 5, 1.0, 0.0254, 14},
    {"fine_thou", 3, 4, 6, 5, -10.0, -0.254, 15},
    {"no_quantity", 2, 5, 7, 0, 3.5, 3.5, 0},
};

INSTANTIATE_TEST_SUITE_P(, CBValueEntry, ::testing::ValuesIn(entryCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CBValueText = UnitSettingsTest;

// Typed text lasts while the display unit stays the same. System 3 still shows the value in inch,
// so the text stays; system 1 shows mm, so the text falls back to Format(false).
TEST_F(CBValueText, TypedTextIsShownUntilTheUnitsChange)
{
    UseUnits(2);
    CBValue value;
    value.SetDisplayValue(1.0, QStringLiteral("1.0000"));
    EXPECT_DOUBLE_EQ(value.GetValue(), 25.4);
    EXPECT_EQ(value.GetUnit(), CQVUnit::UnitInch);
    EXPECT_EQ(value.GetText(), QStringLiteral("1.0000"));
    UseUnits(3);
    EXPECT_EQ(value.GetText(), QStringLiteral("1.0000")) << "still inch";
    UseUnits(1);
    EXPECT_EQ(value.GetText(), QStringLiteral("25.4"));
    EXPECT_EQ(value.Format(true), QStringLiteral("25"));
}

// SetUndefined drops the text, and a SetDisplayValue with an undefined number ignores the text
// passed with it.
TEST_F(CBValueText, UndefinedValueHasAnEmptyText)
{
    CBValue value;
    value.SetValue(3.0);
    value.SetUndefined();
    EXPECT_FALSE(value.IsDefined());
    EXPECT_EQ(value.GetText(), empty);
    EXPECT_EQ(value.Format(true), QStringLiteral("---"));
    value.SetDisplayValue(UNDEFINED_DOUBLE, QStringLiteral("x"));
    EXPECT_EQ(value.GetText(), empty);
}

// For TypeNone, GetText returns the stored text even after the unit is changed to 7.
TEST_F(CBValueText, NoQuantityShowsItsStoredTextWhateverTheUnit)
{
    CBValue value;
    value.SetValueType(CBBaseValue::TypeNone);
    value.SetValue(2.0);
    value.SetUnit(7);
    value.SetTextOnly(QStringLiteral("two"));
    EXPECT_EQ(value.GetText(), QStringLiteral("two"));
}

// UpdateUnit records the current display unit and drops the stored text, so GetText falls back to
// the formatted display value: 25.4 mm is shown as 1.
TEST_F(CBValueText, UpdateUnitTakesTheDisplayUnitAndEmptiesTheText)
{
    UseUnits(2);
    CBValue value;
    value.SetValue(25.4);
    value.SetTextOnly(QStringLiteral("25.4 mm"));
    value.UpdateUnit();
    EXPECT_EQ(value.GetUnit(), CQVUnit::UnitInch);
    EXPECT_EQ(value.GetText(), QStringLiteral("1"));
}

// Under a German locale the text still uses a point: 1000 mm is 39.3700787 inch, printed with 3
// decimals by Format(true) and with six significant digits by Format(false).
TEST_F(CBValueText, DecimalPointWhateverTheLocale)
{
    GermanLocaleGuard german;
    UseUnits(2);
    CBValue value;
    value.SetValue(1000.0);
    EXPECT_EQ(value.Format(true), QStringLiteral("39.370"));
    EXPECT_EQ(value.Format(false), QStringLiteral("39.3701"));
}

// Rows are type, decimals passed and expected GetDecimals, all under system 2 and angle unit 12.
// An explicit count gains one for type 1 and loses one for types 5 and 7. Types 3 and 4 keep it,
// and type 0 gives 0 whatever is passed. The same value is reused, so each row resets both type
// and decimals.
TEST_F(CBValueText, NumberOfDecimalsAutomaticAndExplicit)
{
    UseUnits(2, 5, 12);
    CBValue value;
    const struct
    {
        int type;
        int decimals;
        int expected;
    } cases[] = {
        {1, 90, 3}, {1, 2, 3}, {5, 90, 1}, {5, 3, 2}, {6, 90, 1}, {7, 4, 3},
        {2, 90, 1}, {4, 0, 0}, {3, 90, 2}, {3, 4, 4}, {0, 90, 0}, {0, 5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", decimals " << c.decimals);
        value.SetValueType(c.type);
        value.SetDecimals(c.decimals);
        EXPECT_EQ(value.GetDecimals(), c.expected);
    }
    // A count too large for a short is clamped to 32767 rather than wrapped.
    value.SetValueType(1);
    value.SetDecimals(100000);
    EXPECT_EQ(value.GetDecimals(), 32767) << "clamped to what a short holds";
}

using CBValueSignals = UnitSettingsTest;

// Each change emits the text signal, then modified. An equal SetValue is silent. SetValue also
// puts the unit back to mm, so after SetUnit(UnitInch) the same 12 counts as one more change.
TEST_F(CBValueSignals, SetValueSignalsOnlyARealChange)
{
    CBValue value;
    Spies spies(value);
    value.SetValue(12.0);
    ASSERT_EQ(spies.text.count(), 1);
    // The first argument of the first text emission is the newly formatted text.
    EXPECT_EQ(spies.text.at(0).at(0).toString(), QStringLiteral("12"));
    spies.ExpectChanges(1);
    value.SetValue(12.0);
    spies.ExpectChanges(0);
    value.SetUnit(CQVUnit::UnitInch);
    spies.ExpectChanges(1);
    value.SetValue(12.0);
    spies.ExpectChanges(1);
    EXPECT_EQ(value.GetUnit(), CQVUnit::UnitMm) << "the same number in another unit is a change";
}

// Unlike SetValue, SetValueType and SetDecimals signal even when they store the default length
// type and automatic decimals again.
TEST_F(CBValueSignals, TypeAndDecimalsAlwaysSignal)
{
    CBValue value;
    Spies spies(value);
    value.SetValueType(CBBaseValue::TypeLength);
    spies.ExpectChanges(1);
    value.SetDecimals(CBValue::AUTOMATIC_DECIMALS);
    spies.ExpectChanges(1);
}

// SetFineLength moves only between length types. True gives TypeFineLength and signals unless the
// type is already fine; false from the half-step type gives TypeLength. A non-length type such as
// an angle is left alone, with no signal.
TEST_F(CBValueSignals, FineLengthSwitchesBetweenLengthTypes)
{
    CBValue value;
    Spies spies(value);
    value.SetFineLength(true);
    EXPECT_EQ(value.GetValueType(), CBBaseValue::TypeFineLength);
    EXPECT_TRUE(value.IsFineLength());
    spies.ExpectChanges(1);
    value.SetFineLength(true);
    spies.ExpectChanges(0);
    value.SetValueType(CBBaseValue::TypeFineLengthHalfSteps);
    // Drops SetValueType's own signal, so the next count covers SetFineLength alone.
    spies.Clear();
    value.SetFineLength(false);
    EXPECT_EQ(value.GetValueType(), CBBaseValue::TypeLength);
    spies.ExpectChanges(1);
    value.SetValueType(CBBaseValue::TypeAngle);
    spies.Clear();
    value.SetFineLength(true);
    EXPECT_EQ(value.GetValueType(), CBBaseValue::TypeAngle) << "not a length";
    spies.ExpectChanges(0);
}

// SetUnit with the current unit and SetTextOnly are silent, and SetText signals only for a new
// text. Changing the unit drops the text with one signal. A fresh value still signals once for an
// empty SetText and keeps its mm unit.
TEST_F(CBValueSignals, UnitAndText)
{
    CBValue value;
    Spies spies(value);
    value.SetUnit(CQVUnit::UnitMm);
    spies.ExpectChanges(0);
    value.SetText(QStringLiteral("7"));
    spies.ExpectChanges(1);
    value.SetText(QStringLiteral("7"));
    spies.ExpectChanges(0);
    value.SetTextOnly(QStringLiteral("8"));
    spies.ExpectChanges(0);
    value.SetUnit(CQVUnit::UnitInch);
    EXPECT_TRUE(value.GetText().isEmpty());
    spies.ExpectChanges(1);

    CBValue fresh;
    Spies freshSpies(fresh);
    fresh.SetText(empty);
    freshSpies.ExpectChanges(1);
    EXPECT_EQ(fresh.GetUnit(), CQVUnit::UnitMm);
}

// SetDisplayValue signals when either the number or the text differs. SetUndefined emits the
// undefined text, then stays silent on a second call.
TEST_F(CBValueSignals, SetUndefinedAndSetDisplayValue)
{
    UseUnits(2);
    CBValue value;
    Spies spies(value);
    value.SetDisplayValue(1.0, QStringLiteral("1"));
    spies.ExpectChanges(1);
    value.SetDisplayValue(1.0, QStringLiteral("1"));
    spies.ExpectChanges(0);
    value.SetDisplayValue(1.0, QStringLiteral("1.0"));
    spies.ExpectChanges(1);
    value.SetUndefined();
    ASSERT_EQ(spies.text.count(), 1);
    EXPECT_EQ(spies.text.at(0).at(0).toString(), QStringLiteral("---"));
    spies.ExpectChanges(1);
    value.SetUndefined();
    spies.ExpectChanges(0);
}

// Destroying a value emits signalModified once; the spy is built before the reset so it catches
// that emission.
TEST_F(CBValueSignals, DestructionSignalsModified)
{
    auto value = std::make_unique<CBValue>();
    QSignalSpy modified(value.get(), &CBBaseValue::signalModified);
    value.reset();
    EXPECT_EQ(modified.count(), 1);
}

// Assignment copies value, type, unit, text and the decimals setting, and emits two changes;
// assigning an equal source again is silent. The 3 decimals set on a fine length read back as 2.
TEST_F(CBValueSignals, AssignmentCopiesAndSignalsTwice)
{
    UseUnits(2);
    CBValue source;
    source.SetValueType(CBBaseValue::TypeFineLength);
    source.SetDecimals(3);
    source.SetDisplayValue(2.0, QStringLiteral("2"));
    CBValue target;
    Spies spies(target);
    target = source;
    EXPECT_EQ(target.GetValue(), source.GetValue());
    EXPECT_EQ(target.GetValueType(), CBBaseValue::TypeFineLength);
    EXPECT_EQ(target.GetUnit(), CQVUnit::UnitMils);
    EXPECT_EQ(target.GetText(), QStringLiteral("2"));
    EXPECT_EQ(target.GetDecimals(), 2);
    spies.ExpectChanges(2);
    target = source;
    spies.ExpectChanges(0);
}

// Assigning through the base copies type and unit but not the number, so the target stays
// undefined. The base assignment signals once even when nothing differs.
TEST_F(CBValueSignals, BaseAssignmentSignalsEvenWhenEqual)
{
    CBValue source;
    source.SetValueType(CBBaseValue::TypeAngle);
    source.SetValue(10.0);
    CBValue target;
    Spies spies(target);
    static_cast<CBBaseValue&>(target) = source;
    EXPECT_EQ(target.GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_EQ(target.GetUnit(), CQVUnit::UnitDegree);
    EXPECT_FALSE(target.IsDefined()) << "the number is not the base's to copy";
    spies.ExpectChanges(1);
    static_cast<CBBaseValue&>(target) = source;
    spies.ExpectChanges(1);
}

// IsSame converts the entered display value as SetDisplayValue would, then compares it, the
// display unit and the text with what is stored. With 1 mm stored under unit inch, entering 1 inch
// converts to 25.4 and so differs. After the switch to system 1, the display unit no longer
// matches the stored unit.
TEST_F(UnitSettingsTest, IsSameComparesTheDisplayValueAsItWouldBeStored)
{
    UseUnits(2);
    CBValue value;
    value.SetValue(1.0);
    value.SetUnit(CQVUnit::UnitInch);
    value.SetTextOnly(QStringLiteral("1"));
    // 1 mm stored, 1 inch entered: not the same.
    EXPECT_FALSE(value.IsSame(1.0, QStringLiteral("1")));
    value.SetDisplayValue(1.0, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(value.GetValue(), 25.4);
    EXPECT_TRUE(value.IsSame(1.0, QStringLiteral("1")));
    EXPECT_FALSE(value.IsSame(1.0, QStringLiteral("1.0")));
    EXPECT_FALSE(value.IsSame(2.0, QStringLiteral("1")));
    UseUnits(1);
    EXPECT_FALSE(value.IsSame(25.4, QStringLiteral("1"))) << "stored for another unit";
}

// start and display are display values; delta is added or subtracted in the display unit.
struct ShiftCase
{
    const char* name;
    int unitSystem;
    int temperatureUnit;
    int type;
    double start; // display
    double delta;
    bool subtract;
    double display;
};

// Sums are taken in the display unit, so 68 plus 1 as a Fahrenheit temperature gives 69. Each
// result drops the typed text, leaving GetText equal to Format(false).
TEST_F(UnitSettingsTest, AddAndSubtractDisplayValues)
{
    const ShiftCase cases[] = {
        {"fahrenheit plus one", 1, 5, 2, 68.0, 1.0, false, 69.0},
        {"fahrenheit minus one", 1, 5, 2, 68.0, 1.0, true, 67.0},
        {"inch plus", 2, 4, 1, 1.0, 0.5, false, 1.5},
        {"mm minus into negative", 1, 4, 1, 1.0, 3.0, true, -2.0},
        {"mils from the plain value, not the half step", 2, 4, 6, 0.252, 1.0, false, 1.5},
        {"minus 999.666 is a number", 1, 4, 1, 1.0, 999.666, true, 1.0 - 999.666},
    };
    for (const ShiftCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseUnits(c.unitSystem, c.temperatureUnit);
        CBValue value;
        value.SetValueType(c.type);
        value.SetDisplayValue(c.start, QStringLiteral("typed"));
        if (c.subtract)
            value.SubtractDisplayValue(c.delta);
        else
            value.AddDisplayValue(c.delta);
        EXPECT_TRUE(value.IsDefined());
        EXPECT_NEAR(value.GetDisplayValue(), c.display, 1e-9);
        EXPECT_EQ(value.GetText(), value.Format(false)) << "the typed text is gone";
    }
}

// An undefined value on either side of an addition or subtraction leaves the result undefined.
TEST_F(UnitSettingsTest, AddingToOrAddingAnUndefinedValueGivesUndefined)
{
    CBValue value;
    value.AddDisplayValue(1.0);
    EXPECT_FALSE(value.IsDefined());
    value.SetValue(2.0);
    value.AddDisplayValue(UNDEFINED_DOUBLE);
    EXPECT_FALSE(value.IsDefined());
    value.SetValue(2.0);
    value.SubtractDisplayValue(UNDEFINED_DOUBLE);
    EXPECT_FALSE(value.IsDefined());
}

// The addition uses the unrounded display value 0.252, not its half step 0.5; rounding to a half
// step happens only when the value is shown.
TEST_F(UnitSettingsTest, HalfStepsAddToThePlainMils)
{
    UseUnits(2);
    CBValue value;
    value.SetValueType(CBBaseValue::TypeFineLengthHalfSteps);
    value.SetValue(0.0064);
    value.AddDisplayValue(1.0);
    // 0.252 + 1 mils = 1.252 mils, shown as a half step.
    EXPECT_NEAR(value.GetValue(), 0.0064 + 0.0254, 1e-12);
    EXPECT_EQ(value.Format(true), QStringLiteral("1.5"));
}

// == ignores decimals and the angle override. It does compare the text, telling a null text from
// an empty one, and whether a validator is installed. != also compares decimals, so a == b and a
// != b can both hold.
TEST_F(UnitSettingsTest, EqualityIgnoresDecimalsAndTheOverride)
{
    CBValue a;
    CBValue b;
    a.SetValue(1.0);
    b.SetValue(1.0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    b.SetDecimals(3);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != b) << "decimals count for != only";
    b.SetDecimals(CBValue::AUTOMATIC_DECIMALS);
    b.SetAngleUnitOverride(12);
    EXPECT_TRUE(a == b);
    b.SetTextOnly(QString());
    EXPECT_FALSE(a == b) << "a null text is not the empty text";
    b.SetTextOnly(empty);
    b.SetValidator([](const double*, void*, QString*) { return true; }, nullptr);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
}

// Test validator: it counts each call in the int behind context, rejects a null value and appends
// to the message for a negative one rather than replacing it.
bool RefuseNegative(const double* value, void* context, QString* message)
{
    *static_cast<int*>(context) += 1;
    if (!value)
        return false;
    if (*value >= 0.0)
        return true;
    *message += QStringLiteral("negative");
    return false;
}

// Without a validator every value passes. With one, each Validate calls it once, so two calls
// count 2 and only the refused -5 writes the message.
TEST_F(UnitSettingsTest, ValidateAsksTheInstalledValidator)
{
    CBValue value;
    QString message;
    EXPECT_TRUE(value.Validate(&message, -5.0)) << "no validator accepts everything";
    int calls = 0;
    value.SetValidator(RefuseNegative, &calls);
    EXPECT_TRUE(value.Validate(&message, 5.0));
    EXPECT_FALSE(value.Validate(&message, -5.0));
    EXPECT_EQ(message, QStringLiteral("negative"));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(value.IsDefined()) << "validating stores nothing";
}

// The smallest concrete base value, to reach the base's own operations.
class PlainBaseValue : public CBBaseValue
{
public:
    using CBBaseValue::CBBaseValue;
    // IsDefined always reports true, SetUndefined does nothing and EmitChanged emits only
    // signalModified, so only the base's own formatting and copying run.
    bool IsDefined() const override { return true; }
    void SetUndefined() override {}
    void EmitChanged() override { emit signalModified(); }
};

// The base copy constructor takes a source, a parent and a name. It copies type, unit, text and
// validator but not the angle override. With no number of its own, the copy formats as the
// undefined text. With a null source it starts as a length in mm whose GetText falls back to that
// format.
TEST_F(UnitSettingsTest, BaseCopyTakesAllButTheOverride)
{
    int context = 0;
    CBValue source;
    source.SetValueType(CBBaseValue::TypeAngle);
    source.SetText(QStringLiteral("12"));
    source.SetValidator(RefuseNegative, &context);
    source.SetAngleUnitOverride(12);
    PlainBaseValue copy(&source, nullptr, "copy");
    EXPECT_EQ(copy.objectName(), QStringLiteral("copy"));
    EXPECT_EQ(copy.GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_EQ(copy.GetUnit(), CQVUnit::UnitDegree);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.GetDisplayUnit(), CQVUnit::UnitDegree) << "the override is not copied";
    EXPECT_EQ(copy.GetClassId(), ClassId::CBBaseValue);
    EXPECT_EQ(copy.Format(true), QStringLiteral("---"));

    PlainBaseValue none(nullptr, nullptr, nullptr);
    EXPECT_EQ(none.GetValueType(), CBBaseValue::TypeLength);
    EXPECT_EQ(none.GetUnit(), CQVUnit::UnitMm);
    EXPECT_EQ(none.GetText(), QStringLiteral("---")) << "no text: the base format";
}
}
