/*
 * Tests how a group assigns presets to at most two reference sides. The first plane that gets a
 * preset takes side 0 and the next distinct plane takes side 1. A third plane is refused, and each
 * side keeps one value per orientation 0 and 1. A table of cases drives SetPreset on a fresh
 * SPlanes fixture and checks the sides, the values and IsPresetSet. A second test shows that a
 * deleted plane frees its side for a new one.
 */
#include "CAxoHollinBore.h"
#include "CAxoHollinGroup.h"
#include "CAxoHollinTrainElement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// U is short for undefined in the case table.
constexpr float U = CAxoSettings::UNDEFINED;

// A bore with the planes A, B and C (ids 1, 2, 3) and a group that takes
// presets on them.
struct SPlanes
{
    SPlanes()
    {
        for (int id = 1; id <= 3; ++id)
        {
            CAxoHollinPlane* plane = CAxoHollinPlane::CreateInstance();
            plane->SetID(id);
            bore.AddPlane(plane);
        }
    }
    // Ids 1 to 3 map to bore indexes 0 to 2; 0 gives null so that a step can pass no plane.
    CAxoHollinPlane* At(int id) const { return id > 0 ? bore.GetPlane(id - 1) : nullptr; }

    CAxoHollinBore bore;
    CAxoHollinGroup group;
};

struct SStep
{
    int plane; // id, 0 for null
    int orientation;
    float value;
    // The expected return of SetPreset for this step.
    bool taken;
};

struct SSideState
{
    int plane; // id, 0 for none
    float values[2];
};

struct SPresetCase
{
    const char* name;
    std::vector<SStep> steps;
    // For each side, the plane id expected there and its values for orientations 0 and 1.
    SSideState sides[2];
};

// In "the second plane is side 1", plane 2 comes first and so takes side 0, with only orientation
// 1 set; plane 1 then takes side 1. In "a plane keeps its side", plane 1's third preset overwrites
// 1 with 3 on side 0.
const SPresetCase presetCases[] = {
    {"none", {}, {{0, {U, U}}, {0, {U, U}}}},
    {"one plane, both orientations",
     {{1, 0, 0.5f, true}, {1, 1, -0.5f, true}},
     {{1, {0.5f, -0.5f}}, {0, {U, U}}}},
    {"the second plane is side 1",
     {{2, 1, 1.0f, true}, {1, 0, 2.0f, true}},
     {{2, {U, 1.0f}}, {1, {2.0f, U}}}},
    {"a plane keeps its side",
     {{1, 0, 1.0f, true}, {2, 0, 2.0f, true}, {1, 0, 3.0f, true}},
     {{1, {3.0f, U}}, {2, {2.0f, U}}}},
    {"a third plane is refused",
     {{1, 0, 1.0f, true}, {2, 0, 2.0f, true}, {3, 0, 3.0f, false}},
     {{1, {1.0f, U}}, {2, {2.0f, U}}}},
    {"no plane, no orientation 2",
     {{0, 0, 1.0f, false}, {1, 2, 1.0f, false}, {1, -1, 1.0f, false}},
     {{0, {U, U}}, {0, {U, U}}}},
};
} // namespace

TEST(CAxoHollinPresetsTest, SidesInTheOrderThePlanesCome)
{
    for (const SPresetCase& row : presetCases)
    {
        SCOPED_TRACE(row.name);
        SPlanes planes;
        // Each step's return value is checked, so a refused step fails at the step where it
        // happens.
        for (const SStep& step : row.steps)
            EXPECT_EQ(planes.group.SetPreset(planes.At(step.plane), step.orientation, step.value),
                      step.taken);
        bool set = false;
        for (int side = 0; side < 2; ++side)
        {
            const SSideState& expected = row.sides[side];
            CAxoHollinPlane* plane = planes.group.GetReferencePlane(side);
            EXPECT_EQ(plane, planes.At(expected.plane)) << "side " << side;
            set = set || plane;
            // For an empty side the plane is null, and GetPreset(nullptr, o) must read U.
            for (int o = 0; o < 2; ++o)
                EXPECT_EQ(planes.group.GetPreset(plane, o), plane ? expected.values[o] : U);
        }
        // IsPresetSet holds exactly when at least one side has a plane.
        EXPECT_EQ(planes.group.IsPresetSet(), set);
        // No case gives plane 3 a side, so it must read U whatever was refused.
        EXPECT_EQ(planes.group.GetPreset(planes.At(3), 0), U) << "no reference plane";
        // Sides outside 0 and 1 give null.
        EXPECT_EQ(planes.group.GetReferencePlane(2), nullptr);
        EXPECT_EQ(planes.group.GetReferencePlane(-1), nullptr);
    }
}

// A side whose plane is deleted is unset; the next new plane takes it, with
// none of the old values.
TEST(CAxoHollinPresetsTest, ADeletedPlaneFreesItsSide)
{
    CAxoHollinTrainElement element;
    CAxoHollinBore* bore = CAxoHollinBore::CreateInstance();
    bore->AddPlane(CAxoHollinPlane::CreateInstance());
    element.AddBore(bore);
    CAxoHollinGroup& line = *element.GetPresetLine();
    // Both orientations are set on the one plane, so it holds side 0 with 1 and 2.
    ASSERT_TRUE(line.SetPreset(bore->GetPlane(0), 0, 1.0f));
    ASSERT_TRUE(line.SetPreset(bore->GetPlane(0), 1, 2.0f));

    // Removing the bores deletes the plane, and the preset line's side 0 must no longer point at
    // it.
    element.RemoveAllBores();
    EXPECT_EQ(line.GetReferencePlane(0), nullptr);
    EXPECT_FALSE(line.IsPresetSet());

    CAxoHollinBore* other = CAxoHollinBore::CreateInstance();
    CAxoHollinPlane* plane = CAxoHollinPlane::CreateInstance();
    other->AddPlane(plane);
    element.AddBore(other);
    // The new plane takes the freed side 0 with only orientation 1 set; orientation 0 reads U, not
    // the old 1.0.
    ASSERT_TRUE(line.SetPreset(plane, 1, 5.0f));
    EXPECT_EQ(line.GetReferencePlane(0), plane);
    EXPECT_EQ(line.GetPreset(plane, 0), U);
    EXPECT_EQ(line.GetPreset(plane, 1), 5.0f);
}
