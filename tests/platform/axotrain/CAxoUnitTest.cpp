/*
 * Checks the CAxoUnit conversions on plain numbers and on the undefined marker. Length and
 * milliradian conversions pass the marker through unchanged. The angle conversions do so only when
 * their second argument is true; with false they scale it like any other number.
 */
#include "CAxoSettings.h"
#include "CAxoUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

TEST(CAxoUnitTest, ConversionsKeepTheUndefinedNumber)
{
    struct Row
    {
        const char* name;
        // std::function lets plain conversions and lambdas that fix the angle flag share one
        // column.
        std::function<float(float)> convert;
        float in;
        float out;
    };
    constexpr float U = CAxoSettings::UNDEFINED;
    const float pi = std::numbers::pi_v<float>;
    // Rad2MRad scales by 1000 (0.002 to 2), Inch2Mm by 25.4 (10 to 254), and Mils2Inch divides by
    // 1000 (-600 to -0.6).
    const Row rows[] = {
        {"Rad2MRad", CAxoUnit::Rad2MRad, 0.002f, 2.0f},
        {"Rad2MRad", CAxoUnit::Rad2MRad, -1.5f, -1500.0f},
        {"Rad2MRad", CAxoUnit::Rad2MRad, U, U},
        {"MRad2Rad", CAxoUnit::MRad2Rad, 2.0f, 0.002f},
        {"MRad2Rad", CAxoUnit::MRad2Rad, U, U},
        {"Inch2Mm", CAxoUnit::Inch2Mm, 10.0f, 254.0f},
        {"Inch2Mm", CAxoUnit::Inch2Mm, 1.0f, 25.4f},
        {"Inch2Mm", CAxoUnit::Inch2Mm, U, U},
        {"Mils2Inch", CAxoUnit::Mils2Inch, -600.0f, -0.6f},
        {"Mils2Inch", CAxoUnit::Mils2Inch, 40000.0f, 40.0f},
        {"Mils2Inch", CAxoUnit::Mils2Inch, U, U},
        {"Degree2Rad", [](float x) { return CAxoUnit::Degree2Rad(x, true); }, 180.0f, pi},
        {"Degree2Rad", [](float x) { return CAxoUnit::Degree2Rad(x, true); }, -90.0f, -pi / 2},
        {"Degree2Rad", [](float x) { return CAxoUnit::Degree2Rad(x, true); }, U, U},
        {"Rad2Degree", [](float x) { return CAxoUnit::Rad2Degree(x, true); }, pi / 4, 45.0f},
        {"Rad2Degree", [](float x) { return CAxoUnit::Rad2Degree(x, true); }, U, U},
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(row.convert(row.in), row.out) << row.name << "(" << row.in << ")";
}

TEST(CAxoUnitTest, AnglesCanConvertTheUndefinedNumberAsANumber)
{
    // One radian is 180/pi degrees, about 57.29578.
    EXPECT_FLOAT_EQ(CAxoUnit::Rad2Degree(1.0f, false), 57.29578f);
    // Scaled as a number, the marker turns into some other finite value rather than staying the
    // marker.
    EXPECT_NE(CAxoUnit::Degree2Rad(CAxoSettings::UNDEFINED, false), CAxoSettings::UNDEFINED);
    EXPECT_TRUE(CAxoSettings::IsUndefined(CAxoUnit::Rad2Degree(CAxoSettings::UNDEFINED, false)))
        << "beyond the float range it reads as undefined again";
}
