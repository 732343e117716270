/*
 * Checks the engine's static map functions, each of which turns a host enumeration value into the
 * instrument's without a train being built. A table of SMapCase rows pairs each map with a host
 * value and the instrument value it must return, including values past a table's ends that fall
 * back to a default. Separate tests cover the measurement mode, which also depends on the
 * instrument kind, and the machine-picture map, which returns a flag and two outputs and may
 * record a warning on the engine passed in. A last test covers the fixation kind of each fixation
 * class.
 */
#include "CAxoBearing.h"
#include "CAxoError.h"
#include "CAxoFlange.h"
#include "CAxoFoot.h"
#include "CAxoKind.h"
#include "CConverterPCToTolvaneShaft.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using Engine = CConverterPCToTolvaneShaft;

// One host value and the instrument value the map must return for it.
struct SMapCase
{
    const char* map;
    // The map under test as int to int; maps taking a bool are wrapped in lambdas that pass any
    // nonzero host value as true.
    std::function<int(int)> apply;
    int host;
    int instrument;
};

// Each map against its table, with the values around its ends and the
// fallback of values outside it.
const SMapCase mapCases[] = {
    {"orientation", Engine::MapOrientation, 1, 1},
    {"orientation", Engine::MapOrientation, 0, 2},
    {"orientation", Engine::MapOrientation, 2, 2},
    {"coupling type", Engine::MapCouplingType, 1, 0},
    {"coupling type", Engine::MapCouplingType, 2, 3},
    {"coupling type", Engine::MapCouplingType, 3, 1},
    {"coupling type", Engine::MapCouplingType, 4, 2},
    {"coupling type", Engine::MapCouplingType, 0, 0},
    {"coupling type", Engine::MapCouplingType, 5, 0},
    {"coupling mode", Engine::MapCouplingMode, 1, 2},
    {"coupling mode", Engine::MapCouplingMode, 2, 3},
    {"coupling mode", Engine::MapCouplingMode, 3, 4},
    {"coupling mode", Engine::MapCouplingMode, 4, 6},
    {"coupling mode", Engine::MapCouplingMode, 5, 5},
    {"coupling mode", Engine::MapCouplingMode, 6, 8},
    {"coupling mode", Engine::MapCouplingMode, 7, 7},
    {"coupling mode", Engine::MapCouplingMode, 8, 10},
    {"coupling mode", Engine::MapCouplingMode, 9, 9},
    {"coupling mode", Engine::MapCouplingMode, 10, 0},
    {"coupling mode", Engine::MapCouplingMode, 11, 1},
    {"coupling mode", Engine::MapCouplingMode, 12, 12},
    {"coupling mode", Engine::MapCouplingMode, 0, 0},
    {"tolerance type", Engine::MapToleranceType, 1, 1},
    {"tolerance type", Engine::MapToleranceType, 2, 2},
    {"tolerance type", Engine::MapToleranceType, 0, 0},
    {"tolerance type", Engine::MapToleranceType, 3, 0},
    {"dial-gauge method", Engine::MapDialGaugeMethod, 2, 2},
    {"dial-gauge method", Engine::MapDialGaugeMethod, 5, 5},
    {"dial-gauge method", Engine::MapDialGaugeMethod, 1, 1},
    {"dial-gauge method", Engine::MapDialGaugeMethod, 6, 1},
    {"dial-gauge method", Engine::MapDialGaugeMethod, 0, 1},
    {"reference type", Engine::MapReferenceType, 1, 1},
    {"reference type", Engine::MapReferenceType, 2, 2},
    {"reference type", Engine::MapReferenceType, 3, 4},
    {"reference type", Engine::MapReferenceType, 0, 0},
    {"reference type", Engine::MapReferenceType, 4, 0},
    {"flange shape", Engine::MapFlangeShape, 1, 1},
    {"flange shape", Engine::MapFlangeShape, 2, 2},
    {"flange shape", Engine::MapFlangeShape, 3, 0},
    {"bolt pattern", Engine::MapBoltPattern, 1, 1},
    {"bolt pattern", Engine::MapBoltPattern, 2, 2},
    {"bolt pattern", Engine::MapBoltPattern, -1, 0},
    {"view direction", [](int flag) { return Engine::MapFlangeViewDirection(flag != 0); }, 1, 1},
    {"view direction", [](int flag) { return Engine::MapFlangeViewDirection(flag != 0); }, 0, 0},
    {"bearing type", [](int flag) { return Engine::MapBearingType(flag != 0); }, 1, 1},
    {"bearing type", [](int flag) { return Engine::MapBearingType(flag != 0); }, 0, 0},
    {"fixation placement", [](int word) { return Engine::MapFixationPlacement(word); }, 0, 0},
    {"fixation placement", [](int word) { return Engine::MapFixationPlacement(word); }, 2, 2},
    {"fixation placement", [](int word) { return Engine::MapFixationPlacement(word); }, 3, -1},
    {"fixation placement", [](int word) { return Engine::MapFixationPlacement(word); }, 0xFFFF, -1},
    {"laser position", Engine::MapLaserPosition, 0, 0},
    {"laser position", Engine::MapLaserPosition, 1, 1},
    {"laser position", Engine::MapLaserPosition, 2, 0},
    {"measurement kind", Engine::MapMeasurementKind, CAxoKind::DialIndicatorMeasurement, 1},
    {"measurement kind", Engine::MapMeasurementKind, CAxoKind::ManualMeasurement, 2},
    {"measurement kind", Engine::MapMeasurementKind, CAxoKind::SensorMoveMeasurement, 3},
    {"measurement kind", Engine::MapMeasurementKind, CAxoKind::OstrelMeasurement, 4},
    {"measurement kind", Engine::MapMeasurementKind, CAxoKind::WexfoldMeasurement, 0},
    {"measurement kind", Engine::MapMeasurementKind, CAxoKind::SensorBaseMeasurement, 0},
};
} // namespace

TEST(CConverterPCToTolvaneShaftMapsTest, EveryTableWithItsFallback)
{
    // SCOPED_TRACE names the map and host value, so a failing row is told apart from its
    // neighbours.
    for (const SMapCase& row : mapCases)
    {
        SCOPED_TRACE(testing::Message() << row.map << " of " << row.host);
        EXPECT_EQ(row.apply(row.host), row.instrument);
    }
}

TEST(CConverterPCToTolvaneShaftMapsTest, MeasurementModesFitTheInstrumentKind)
{
    const struct
    {
        const char* name;
        int hostMode;
        // The instrument kind as MapMeasurementKind returns it: 1 dial gauge, 2 manual, 3 move, 4
        // Ostrel.
        int kind;
        int mode;
    } rows[] = {
        {"dial gauge", 1, 1, 1},
        {"dial gauge", 2, 1, 2},
        {"dial gauge", 4, 1, 3},
        {"dial gauge", 5, 1, 4},
        {"dial gauge", 6, 1, 5},
        {"dial gauge", 3, 1, 0},
        {"dial gauge", 7, 1, 0},
        {"Ostrel", 4, 4, 3},
        {"Ostrel", 0, 4, 0},
        // The host marks manual and move measurements with modes of their
        // own; each comes back with the one mode its instrument kind has.
        {"manual", 7, 2, 5},
        {"manual with a dial-gauge mode", 6, 2, 5},
        {"manual without a mode", 0, 2, 5},
        {"move", 8, 3, 0},
        {"move with a mode of another kind", 1, 3, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.name << ", host mode " << row.hostMode);
        // The same host mode maps by kind: host mode 4 gives 3 for kinds 1 and 4, while host mode
        // 7 gives 0 for kind 1 but 5 for kind 2.
        EXPECT_EQ(Engine::MapMeasurementMode(row.hostMode, row.kind), row.mode);
    }
}

TEST(CConverterPCToTolvaneShaftMapsTest, MachinePictures)
{
    const struct
    {
        int type;
        int subType;
        bool known;
        int machineType;
        int variant;
        bool warned;
    } rows[] = {
        {0, 0, true, 0, 0, false},   {1, 3, true, 6, 0, false},   {2, 0, true, 5, 0, false},
        {2, 1, true, 5, 0, true},    {3, 0, true, 4, 0, false},   {4, 2, true, 7, 1, false},
        {4, 1, true, 7, 0, false},   {5, 0, true, 9, 0, false},   {6, 0, true, 10, 0, false},
        {7, 2, true, 11, 1, false},  {7, 0, true, 11, 0, false},  {8, 0, true, 3, 0, false},
        {9, 0, true, 2, 0, false},   {9, 1, true, 1, 1, false},   {9, 7, true, 1, 0, false},
        {10, 3, true, 8, 0, false},  {11, 0, true, 12, 0, false}, {12, 5, true, 13, 0, false},
        {13, 0, false, 0, 0, false}, {-1, 0, false, 0, 0, false},
    };
    // Only picture 2 with subtype 1 records a warning; types 13 and -1 are unknown, return false
    // and still set both outputs to 0.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "picture " << row.type << " / " << row.subType);
        // A fresh engine for each row serves only as the finding list the map writes to.
        Engine findings;
        // The outputs start at -1 so each row shows they were written, unknown pictures included.
        int machineType = -1;
        int variant = -1;
        EXPECT_EQ(
            Engine::MapMachinePictureType(row.type, row.subType, machineType, variant, findings),
            row.known);
        EXPECT_EQ(machineType, row.machineType);
        EXPECT_EQ(variant, row.variant);
        // ASSERT keeps GetAt(0) below from running on an empty list.
        ASSERT_EQ(findings.GetErrorList().GetCount(), row.warned ? 1 : 0);
        if (row.warned)
        {
            const CAxoError& warning = *findings.GetErrorList().GetAt(0);
            // 701 with warning severity, the same finding APictureTheInstrumentLacksIsAWarning
            // expects from a full Convert.
            EXPECT_EQ(warning.ExGetResultCode(), 701);
            EXPECT_EQ(warning.ExGetSeverity(), CAxoError::SeverityWarning);
        }
    }
}

TEST(CConverterPCToTolvaneShaftMapsTest, FixationKinds)
{
    // The plain CAxoFixation base class is included so the map is shown to tell it apart from the
    // three derived kinds.
    const std::unique_ptr<CAxoFixation> fixations[] = {
        std::make_unique<CAxoFoot>(), std::make_unique<CAxoFlange>(),
        std::make_unique<CAxoBearing>(), std::make_unique<CAxoFixation>()};
    const int types[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Engine::MapFixationType(*fixations[i]), types[i]);
    }
}
