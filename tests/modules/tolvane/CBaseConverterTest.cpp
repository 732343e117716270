/*
 * Tests CBaseConverter's conversions between host and instrument forms: undefined markers on
 * floats and complex pairs, value and string type ids, CBValue to CAxoValue, wide and Qt strings,
 * and the list of findings one converter collects.
 */
#include "CAxoComplex.h"
#include "CAxoSettings.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CAxoValue.h"
#include "CBaseConverter.h"
#include "CBValue.h"
#include "CQVUnit.h"
#include "TolvaneSettingsTest.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace
{
// The bit pattern ToPCFloat must give for UNDEFINED_DOUBLE, compared as bits so the exact float is
// checked.
constexpr std::uint32_t hostUndefinedBits = 0x7F7FC99E;

class CBaseConverterTest : public TolvaneSettingsTest
{
};
}

TEST_F(CBaseConverterTest, UndefinedCrossesBothWays)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(CBaseConverter::ToPCFloat(UNDEFINED_DOUBLE)),
              hostUndefinedBits);
    // Defined values just narrow to float.
    EXPECT_EQ(CBaseConverter::ToPCFloat(-999.6659), -999.6659f);
    EXPECT_EQ(CBaseConverter::ToPCFloat(12.5), 12.5f);
    EXPECT_EQ(CBaseConverter::ToDeviceDouble(CAxoSettings::UNDEFINED), UNDEFINED_DOUBLE);
    // Values at the float limit also map to the undefined double, not only the marker itself.
    EXPECT_EQ(CBaseConverter::ToDeviceDouble(std::numeric_limits<float>::max()), UNDEFINED_DOUBLE)
        << "beyond is undefined too";
    EXPECT_EQ(CBaseConverter::ToDeviceDouble(-2.25f), -2.25);

    CAxoComplex complex;
    const double pair[2] = {UNDEFINED_DOUBLE, 1.5};
    // Only the undefined real part is mapped; the imaginary 1.5 passes through.
    CBaseConverter::ToPCComplex(complex, pair);
    EXPECT_TRUE(CAxoSettings::IsUndefined(complex.Real()));
    EXPECT_EQ(complex.Imag(), 1.5f);
    double back[2] = {0.0, 0.0};
    CBaseConverter::FromPCComplex(back, complex);
    // FromPCComplex copies the host marker as it is, so a round trip does not restore
    // UNDEFINED_DOUBLE.
    EXPECT_EQ(back[0], double(CAxoSettings::UNDEFINED)) << "no undefined mapping on the way back";
    EXPECT_EQ(back[1], 1.5);
}

TEST_F(CBaseConverterTest, ValueAndStringTypes)
{
    const struct
    {
        int instrument;
        CAxoUnit::EValueType host;
    } valueTypes[] = {{0, CAxoUnit::TypeNone},        {1, CAxoUnit::TypeLength},
                      {2, CAxoUnit::TypeTemperature}, {3, CAxoUnit::TypeAngle},
                      {4, CAxoUnit::TypeTemperature}, {5, CAxoUnit::TypeLength},
                      {7, CAxoUnit::TypeLength},      {-1, CAxoUnit::TypeLength}};
    // Ids 0 to 4 each have a type, with 2 and 4 both giving temperature, and 5, 7 and -1 all fall
    // back to length.
    for (const auto& row : valueTypes)
        EXPECT_EQ(CBaseConverter::MapValueType(row.instrument), row.host) << row.instrument;

    const struct
    {
        unsigned unit;
        short valueType;
        unsigned char stringType;
    } stringTypes[] = {{14, 1, 1}, {15, 1, 2}, {16, 1, 1}, {13, 1, 0}, {5, 1, 0},
                       {5, 2, 4},  {4, 2, 3},  {5, 4, 4},  {13, 4, 3}, {16, 3, 0},
                       {14, 5, 0}, {5, 0, 0}};
    // The result depends on unit and value type together: unit 5 gives 0 with value type 1, 4 with
    // types 2 and 4, and 0 with type 0.
    for (const auto& row : stringTypes)
    {
        EXPECT_EQ(CBaseConverter::MapStringType(row.unit, row.valueType), row.stringType)
            << "unit " << row.unit << " type " << row.valueType;
    }
}

TEST_F(CBaseConverterTest, InstrumentValuesBecomeHostValues)
{
    CAxoValue out(1.0f, CAxoUnit::TypeNone, CAxoValue::SizeNone, 0);
    // With no source the result is false and the value is left undefined, though it held 1.0.
    EXPECT_FALSE(CBaseConverter::ToPCValue(out, nullptr));
    EXPECT_FALSE(out.IsDefined());

    CBValue undefined;
    out.SetValue(2.0f, true);
    // A default CBValue counts as undefined, so the 2.0 just set is cleared as well.
    EXPECT_FALSE(CBaseConverter::ToPCValue(out, &undefined));
    EXPECT_FALSE(out.IsDefined());

    CBValue length;
    length.SetValueType(CBBaseValue::TypeLength);
    length.SetValue(12.5);
    EXPECT_TRUE(CBaseConverter::ToPCValue(out, &length));
    EXPECT_EQ(out.GetValue(true), 12.5f);
    EXPECT_EQ(out.GetType(), CAxoUnit::TypeLength);

    CBValue typed;
    typed.SetValueType(CBBaseValue::TypeAngle);
    // Text that matches the number, "3.25", is kept; text that does not, "four" below, is replaced
    // while the value 4.0 is still taken.
    typed.SetDisplayValue(3.25, QStringLiteral("3.25"));
    EXPECT_TRUE(CBaseConverter::ToPCValue(out, &typed));
    EXPECT_EQ(out.GetValue(true), 3.25f);
    EXPECT_EQ(out.GetText(), L"3.25") << "the typed text is kept";
    EXPECT_EQ(out.GetType(), CAxoUnit::TypeAngle);

    CBValue notANumber;
    notANumber.SetValueType(CBBaseValue::TypeLength);
    notANumber.SetDisplayValue(4.0, QStringLiteral("four"));
    EXPECT_TRUE(CBaseConverter::ToPCValue(out, &notANumber));
    EXPECT_EQ(out.GetValue(true), 4.0f);
    EXPECT_NE(out.GetText(), L"four");
}

TEST_F(CBaseConverterTest, Strings)
{
    // A null QString gives an empty wide string, and an empty wide string gives a null QString.
    EXPECT_EQ(CBaseConverter::ToWString(QString()), L"");
    EXPECT_EQ(CBaseConverter::ToWString(QStringLiteral("Pump \u00e4")), L"Pump \u00e4");
    EXPECT_TRUE(CBaseConverter::ToQString(L"").isNull());
    EXPECT_EQ(CBaseConverter::ToQString(L"Motor"), QStringLiteral("Motor"));

    std::wstring wide = L"kept";
    // Across these cases an empty or null source leaves the target as it was, and the result is
    // true exactly when the target ends up non-empty.
    EXPECT_TRUE(CBaseConverter::AssignWString(wide, QString()));
    EXPECT_EQ(wide, L"kept");
    EXPECT_TRUE(CBaseConverter::AssignWString(wide, QStringLiteral("new")));
    EXPECT_EQ(wide, L"new");
    std::wstring empty;
    EXPECT_FALSE(CBaseConverter::AssignWString(empty, QLatin1String("")));

    QString text = QStringLiteral("kept");
    EXPECT_TRUE(CBaseConverter::AssignQString(text, L""));
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_TRUE(CBaseConverter::AssignQString(text, L"new"));
    EXPECT_EQ(text, QStringLiteral("new"));
    QString none;
    EXPECT_FALSE(CBaseConverter::AssignQString(none, L""));
}

TEST_F(CBaseConverterTest, FindingsOfOneConversion)
{
    CBaseConverter converter;
    // Code 0 adds no finding and returns null.
    EXPECT_EQ(converter.AddError(0), nullptr);
    EXPECT_EQ(converter.AddWarning(0), nullptr);
    EXPECT_EQ(converter.GetErrorList().GetCount(), 0);

    CAxoTolvaneErrorImpl* warning = converter.AddWarning(13);
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(converter.HasErrors());
    EXPECT_TRUE(converter.HasWarnings());

    CAxoTolvaneErrorImpl* error = converter.AddError(12);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(converter.HasErrors());
    ASSERT_EQ(converter.GetErrorList().GetCount(), 2);
    const CAxoError* first = converter.GetErrorList().GetAt(0);
    // The list keeps the order of adding and stores the code, severity 2 for a warning or 3 for an
    // error, facility 2, and the implementation that AddWarning returned.
    EXPECT_EQ(first->ExGetResultCode(), 13);
    EXPECT_EQ(first->ExGetSeverity(), 2);
    EXPECT_EQ(first->ExGetFacility(), 2);
    EXPECT_EQ(first->GetErrorImplementation(), warning);
    EXPECT_EQ(converter.GetErrorList().GetAt(1)->ExGetSeverity(), 3);
}
