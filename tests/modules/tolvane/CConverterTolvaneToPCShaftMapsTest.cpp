/*
 * Table-driven checks of the converter's static maps, which turn instrument enumerations and sizes
 * into host values without converting a train. Each map is paired with instrument inputs and
 * expected host outputs, including values outside the enumeration, to show each map's fallback.
 * Parameterised suites cover the machine picture chosen from type, variant and fixations, and the
 * tolerance table's diameter and distance taken from the coupling or from the first row's speed.
 * One test shows which host coupling modes scale their values from radians to milliradians.
 */
#include "CAxoSettings.h"
#include "CAxoUnit.h"
#include "CBCoupling.h"
#include "CConverterTolvaneToPCShaft.h"
#include "InstrumentTrainFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using Engine = CConverterTolvaneToPCShaft;

struct SMapCase
{
    // The name used in failure traces.
    const char* map;
    // The static map, wrapped so that every map fits the same int(int) signature.
    std::function<int(int)> function;
    std::vector<std::pair<int, int>> cases; // instrument value, host value
};

const std::vector<SMapCase>& MapCases()
{
    // The last pairs show each fallback: most maps give 0; MapShimMode gives 0xFFFF for 3 and -1;
    // MapDialGaugeMethod gives 1 for 0 and 6; MapReferenceType gives 2 for 0, 2 and 3;
    // MapFixationPlacement gives 3 for -1, 3 and 7.
    static const std::vector<SMapCase> cases = {
        {"MapOrientation", Engine::MapOrientation, {{1, 1}, {2, 0}, {3, 0}, {0, 0}}},
        {"MapShimMode", Engine::MapShimMode, {{0, 0}, {1, 1}, {2, 2}, {3, 0xFFFF}, {-1, 0xFFFF}}},
        {"MapCouplingType", Engine::MapCouplingType, {{0, 1}, {1, 3}, {2, 4}, {3, 2}, {4, 0}, {-1, 0}}},
        {"MapToleranceType", Engine::MapToleranceType, {{0, 0}, {1, 1}, {2, 2}, {3, 0}}},
        {"MapInterpolationType", Engine::MapInterpolationType, {{1, 2}, {2, 1}, {0, 0}, {3, 0}}},
        {"MapMeasurementMode",
         Engine::MapMeasurementMode,
         {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 0}}},
        {"MapDialGaugeMethod",
         Engine::MapDialGaugeMethod,
         {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}}},
        {"MapReferenceType", Engine::MapReferenceType, {{1, 1}, {4, 3}, {0, 2}, {2, 2}, {3, 2}}},
        {"MapFlangeShape", Engine::MapFlangeShape, {{0, 0}, {1, 1}, {2, 2}, {3, 0}}},
        {"MapBoltPattern", Engine::MapBoltPattern, {{0, 0}, {1, 1}, {2, 2}, {-1, 0}}},
        {"MapFlangeViewDirection", Engine::MapFlangeViewDirection, {{1, 1}, {0, 0}, {2, 0}}},
        {"MapBearingType", Engine::MapBearingType, {{1, 1}, {0, 0}, {2, 0}}},
        {"MapFixationPlacement",
         Engine::MapFixationPlacement,
         {{0, 0}, {1, 1}, {2, 2}, {-1, 3}, {3, 3}, {7, 3}}},
    };
    return cases;
}
} // namespace

TEST(CConverterTolvaneToPCShaftMaps, EnumerationsByTable)
{
    for (const SMapCase& map : MapCases())
    {
        for (const auto& [instrument, host] : map.cases)
        {
            // The trace names both the map and the input, so a failure points to a single pair.
            SCOPED_TRACE(std::string(map.map) + " of " + std::to_string(instrument));
            EXPECT_EQ(map.function(instrument), host);
        }
    }
}

TEST(CConverterTolvaneToPCShaftMaps, CouplingFormatsBecomeHostModes)
{
    // modes[format] is the host mode for instrument format 0 to 10; for example, format 0 gives 10
    // and format 2 gives 1.
    const int modes[] = {10, 11, 1, 2, 3, 5, 4, 7, 6, 9, 8};
    for (int format = 0; format < 11; ++format)
        EXPECT_EQ(Engine::MapCouplingMode(format), modes[format]) << "format " << format;
    EXPECT_EQ(Engine::MapCouplingMode(11), 0) << "outside the enumeration";
    EXPECT_EQ(Engine::MapCouplingMode(-1), 0);
}

namespace
{
struct SPictureCase
{
    const char* name;
    int machineType;
    int pictureVariant;
    int fixationCount;
    // Given already mapped, as MapFixationPlacement would return it.
    int placement; // mapped
    int pictureType;
    int pictureSubType;
};

// For type 8, the subtype follows the fixations: none gives 3, one at placement 1 gives 1, one at
// placement 0 gives 2, two give 0, three give 3. Types 14 and -1 fall back to 0/0, yet the map
// still returns true.
const SPictureCase pictureCases[] = {
    {"Type0", 0, 0, 2, 3, 0, 0},
    {"Type1Variant1", 1, 1, 2, 3, 9, 1},
    {"Type1Variant0", 1, 0, 2, 3, 9, 2},
    {"Type2", 2, 1, 2, 3, 9, 0},
    {"Type3", 3, 0, 2, 3, 8, 0},
    {"Type4", 4, 0, 2, 3, 3, 0},
    {"Type5", 5, 0, 2, 3, 2, 0},
    {"Type6", 6, 0, 2, 3, 1, 0},
    {"Type7Variant1", 7, 1, 2, 3, 4, 2},
    {"Type7Variant2", 7, 2, 2, 3, 4, 1},
    {"Type8NoFixation", 8, 0, 0, 3, 10, 3},
    {"Type8OneFixationPlacement1", 8, 0, 1, 1, 10, 1},
    {"Type8OneFixationPlacement0", 8, 0, 1, 0, 10, 2},
    {"Type8TwoFixations", 8, 0, 2, 3, 10, 0},
    {"Type8ThreeFixations", 8, 1, 3, 3, 10, 3},
    {"Type9", 9, 0, 2, 3, 5, 0},
    {"Type10", 10, 0, 2, 3, 6, 0},
    {"Type11Variant1", 11, 1, 2, 3, 7, 2},
    {"Type11Variant0", 11, 0, 2, 3, 7, 1},
    {"Type12", 12, 1, 2, 3, 11, 1},
    {"Type13", 13, 0, 2, 3, 12, 5},
    {"Type14", 14, 1, 1, 1, 0, 0},
    {"TypeNegative", -1, 1, 1, 1, 0, 0},
};

// Makes gtest print the case name instead of raw bytes.
void PrintTo(const SPictureCase& c, std::ostream* os)
{
    *os << c.name;
}

class MachinePicture : public ::testing::TestWithParam<SPictureCase>
{
};
} // namespace

TEST_P(MachinePicture, ByTypeVariantAndFixations)
{
    const SPictureCase& c = GetParam();
    // Starting at -1 makes a map that writes nothing fail every case.
    int type = -1;
    int subType = -1;
    EXPECT_TRUE(Engine::MapMachinePictureType(c.machineType, c.pictureVariant, c.fixationCount,
                                              c.placement, type, subType));
    EXPECT_EQ(type, c.pictureType);
    EXPECT_EQ(subType, c.pictureSubType);
}

// Each instance is named after its case, so names must stay unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(CConverterTolvaneToPCShaftMaps, MachinePicture,
                         ::testing::ValuesIn(pictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Radians into milliradians by the host mode: both values of mode 4, the
// first of the modes that begin with an angle, none of the others.
TEST(CConverterTolvaneToPCShaftMaps, TargetUnitsByHostMode)
{
    for (int mode = 0; mode <= 12; ++mode)
    {
        SCOPED_TRACE(mode);
        // Modes 1, 4, 8, 9 and 10 scale the first value (0.002 → 2.0); only mode 4 also scales the
        // second (0.5 → 500).
        const bool firstIsAngle = mode == 1 || mode == 4 || mode == 8 || mode == 9 || mode == 10;
        float first = 0.002f;
        float second = 0.5f;
        Engine::ConvertTargetUnits(mode, first, second);
        EXPECT_FLOAT_EQ(first, firstIsAngle ? 2.0f : 0.002f);
        EXPECT_FLOAT_EQ(second, mode == 4 ? 500.0f : 0.5f);
    }
    float first = CAxoSettings::UNDEFINED;
    float second = CAxoSettings::UNDEFINED;
    // Undefined inputs stay undefined rather than being multiplied by 1000.
    Engine::ConvertTargetUnits(4, first, second);
    EXPECT_TRUE(CAxoSettings::IsUndefined(first) && CAxoSettings::IsUndefined(second));
}

namespace
{
struct STableSizeCase
{
    const char* name;
    int couplingType; // instrument numbers
    double diameter;  // -999.666: none
    double length;
    double rpm;
    // Compared with EXPECT_EQ, so each expected value must be exactly what the engine returns.
    float expectedDiameter; // 3.4e38: undefined
    float expectedDistance;
};

constexpr float UNDEF = CAxoSettings::UNDEFINED;
// Computed through the same conversion the host uses, so an exact comparison holds.
const float tenInches = CAxoUnit::Inch2Mm(10.0f);
const float oneInch = CAxoUnit::Inch2Mm(1.0f);

// Without a diameter, 750 RPM gives 100 mm, 600 gives ten inches, and 1000 gives none. Only cardan
// shafts (100 mm at 750) and spacer shafts (one inch at 600) get a distance. A coupling's own
// diameter wins at any RPM, and type 4 gives nothing even with its own sizes.
const STableSizeCase tableSizeCases[] = {
    {"ShortFlexibleAt750", 0, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 750.0, 100.0f, UNDEF},
    {"ShortFlexibleAt600", 0, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 600.0, tenInches, UNDEF},
    {"UniversalJointAt600", 1, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 600.0, tenInches, UNDEF},
    {"CardanShaftAt750", 2, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 750.0, 100.0f, 100.0f},
    {"SpacerShaftAt600", 3, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 600.0, tenInches, oneInch},
    {"SpacerShaftAt1000", 3, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, 1000.0, UNDEF, UNDEF},
    {"SpacerShaftOwnSizes", 3, 180.0, 400.0, 750.0, 180.0f, 400.0f},
    {"OwnDiameterAnyRpm", 0, 180.0, 400.0, 1234.0, 180.0f, UNDEF},
    {"TypeAboveThree", 4, 180.0, 400.0, 750.0, UNDEF, UNDEF},
};

void PrintTo(const STableSizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToleranceTableSize : public InstrumentTrainTest,
                           public ::testing::WithParamInterface<STableSizeCase>
{
};
} // namespace

TEST_P(ToleranceTableSize, FromTheCouplingOrTheFirstRowsSpeed)
{
    const STableSizeCase& c = GetParam();
    CBCoupling coupling;
    coupling.SetCouplingType(c.couplingType);
    // Only defined sizes are set, so an undefined case leaves the coupling's default.
    if (c.diameter != UNDEFINED_DOUBLE)
        coupling.SetCouplingDiameter(c.diameter, QString::number(c.diameter));
    if (c.length != UNDEFINED_DOUBLE)
        coupling.SetCouplingLength(c.length, QString::number(c.length));
    EXPECT_EQ(Engine::GetToleranceTableDiameter(coupling, c.rpm), c.expectedDiameter);
    EXPECT_EQ(Engine::GetToleranceTableDistance(coupling, c.rpm), c.expectedDistance);
}

INSTANTIATE_TEST_SUITE_P(CConverterTolvaneToPCShaftMaps, ToleranceTableSize,
                         ::testing::ValuesIn(tableSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });
