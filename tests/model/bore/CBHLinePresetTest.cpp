/*
 * Checks CBHLinePreset, which keeps a plane id for each of two sides and an X and a Y preset value
 * per side. The tests cover its defaults and the frame it writes, reading a frame back without
 * signals, and when a plane's preset counts as defined. They also cover which setters signal,
 * copying, the refusal of side or orientation indexes outside 0 and 1, the range check on entered
 * values, and the lines built from the presets. Setters and getters take the orientation first (0
 * for X, 1 for Y) and the side second, as Fill and the X/Y results read back show.
 */
#include "CBHLinePreset.h"
#include "ArchiveBuffers.h"
#include "BoreTextsTest.h"
#include "CBHLineTransformation.h"
#include "CBHResultXy.h"
#include "CBTranslator.h"
#include "StructureFixtures.h"
#include "Undefined.h"
#include "UnitSystemSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// Unset presets, line fields and results all read as this value; the short name keeps the case
// tables compact.
constexpr double U = UNDEFINED_DOUBLE;

using CBHLinePresetTest = BoreTextsTest;

// Serializes into a fresh archive buffer and returns the bytes, failing the test if writing
// reports false.
QByteArray Bytes(CBHLinePreset& preset)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(preset.Serialize(ar)); });
}

// Plane 7 on side 0 at (0.1, 0.2), plane 9 on side 1 with only X = 0.5.
void Fill(CBHLinePreset& preset)
{
    preset.SetPlaneId(0, 7);
    preset.SetPlaneId(1, 9);
    preset.SetPreset(0, 0, 0.1);
    preset.SetPreset(1, 0, 0.2);
    preset.SetPreset(0, 1, 0.5);
}

// Sides appear in order, each as plane id, then X, then Y; side 1's Y was never set, so it is
// written as an unset millimetre value.
QByteArray FilledFrame()
{
    return LinePresetFrame({7, SetValueFrame(UNIT_MM, 0.1), SetValueFrame(UNIT_MM, 0.2)},
                           {9, SetValueFrame(UNIT_MM, 0.5), UnsetMmValue()});
}
} // namespace

TEST_F(CBHLinePresetTest, ANewPresetHasNoPlanesAndNoValues)
{
    CBHLinePreset preset;
    // A default preset has both plane ids at -1 and all four values undefined, yet each value is
    // still typed as a fine length.
    EXPECT_EQ(preset.GetClassId(), 800015);
    for (int side : {0, 1})
    {
        EXPECT_EQ(preset.GetPlaneId(side), -1);
        for (int orientation : {0, 1})
        {
            const CBValue& value = preset.GetPreset(orientation, side);
            EXPECT_EQ(value.GetValue(), U);
            EXPECT_EQ(value.GetValueType(), CBBaseValue::TypeFineLength);
        }
    }
    EXPECT_EQ(Hex(Bytes(preset)), Hex(DefaultLinePresetFrame()));
    EXPECT_EQ(DefaultLinePresetFrame().size(), 124);
}

TEST_F(CBHLinePresetTest, FrameHoldsEachSidesPlaneAndValues)
{
    CBHLinePreset preset;
    Fill(preset);
    EXPECT_EQ(Hex(Bytes(preset)), Hex(FilledFrame()));

    // Reading into a fresh preset must consume the whole frame and restore ids and values without
    // emitting signalModified.
    CBHLinePreset read;
    QSignalSpy modified(&read, &CBObject::signalModified);
    Reader r(FilledFrame());
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(modified.count(), 0) << "reading stores without a signal";
    EXPECT_EQ(read.GetPlaneId(0), 7);
    EXPECT_EQ(read.GetPlaneId(1), 9);
    const CBHResultXy side0 = read.GetPresetResult(0);
    EXPECT_EQ(side0.GetX(), 0.1);
    EXPECT_EQ(side0.GetY(), 0.2);
    EXPECT_EQ(read.GetPresetResult(1).GetX(), 0.5);
    // Side 1 had only X, so its Y stays undefined after the round trip.
    EXPECT_EQ(read.GetPresetResult(1).GetY(), U);
}

TEST_F(CBHLinePresetTest, AFrameOfAnotherClassFails)
{
    CBHLinePreset read;
    // A frame headed with another class id is refused: Serialize returns false and leaves an error
    // on the archive.
    Reader r(Frame(ClassId::CBHGroup, HexBytes().be32(1)));
    EXPECT_FALSE(read.Serialize(r.ar));
    EXPECT_TRUE(r.ar.HasError());
}

TEST_F(CBHLinePresetTest, APresetIsDefinedForThePlaneOfASideWithBothValues)
{
    CBHLinePreset preset;
    Fill(preset);
    // A plane's preset is defined only when the side holding that plane id has both X and Y. After
    // Fill, plane 7 (side 0, X and Y) qualifies and plane 9 (side 1, X only) does not. Ids held by
    // no side, -1 included, never qualify.
    struct Case
    {
        const char* name;
        int planeId;
        bool defined;
    } cases[] = {
        {"side 0 has X and Y", 7, true},
        {"side 1 lacks Y", 9, false},
        {"a plane of neither side", 8, false},
        {"no plane", -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preset.IsPresetDefined(c.planeId), c.defined);
    }

    // Both sides hold id 7 but only side 1 gets X and Y, so a false answer shows the lookup stops
    // at side 0.
    CBHLinePreset same;
    same.SetPlaneId(0, 7);
    same.SetPlaneId(1, 7);
    same.SetPreset(0, 1, 0.3);
    same.SetPreset(1, 1, 0.3);
    EXPECT_FALSE(same.IsPresetDefined(7)) << "both sides hold 7: side 0 is the one examined";
}

TEST_F(CBHLinePresetTest, SettingAPresetSignalsEvenWithoutAChange)
{
    // The first SetPreset may emit more than once, so the check counts only the one extra signal
    // from repeating the same value.
    CBHLinePreset preset;
    QSignalSpy modified(&preset, &CBObject::signalModified);
    preset.SetPreset(0, 1, 0.25);
    const int afterChange = modified.count();
    EXPECT_GE(afterChange, 1);
    preset.SetPreset(0, 1, 0.25);
    EXPECT_EQ(modified.count(), afterChange + 1);

    modified.clear();
    // Setting the same plane id twice yields a single signal, because SetPlaneId emits only on a
    // change.
    preset.SetPlaneId(0, 4);
    preset.SetPlaneId(0, 4);
    EXPECT_EQ(modified.count(), 1) << "a plane id signals only a change";
}

TEST_F(CBHLinePresetTest, AssignAndCopyTakeIdsAndValues)
{
    CBHLinePreset source;
    Fill(source);
    CBHLinePreset assigned;
    assigned.Assign(source);
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(FilledFrame()));

    const CBHLinePreset copy(&source);
    EXPECT_EQ(copy.GetPlaneId(1), 9);
    EXPECT_EQ(copy.GetPreset(1, 0).GetValue(), 0.2);
    EXPECT_EQ(CBHLinePreset(static_cast<const CBHLinePreset*>(nullptr)).GetPlaneId(0), -1);
}

TEST_F(CBHLinePresetTest, ASideOrOrientationOutsideZeroAndOneIsRefused)
{
    CBHLinePreset preset;
    Fill(preset);
    // Modified flags are cleared first so the end of the test can show the refused calls changed
    // nothing.
    preset.ClearModified(true);
    // Orientation 2 is out of range: the call is refused, and the translator's entry 0 carries
    // error code 300003 with a where-text naming the refusing method.
    preset.SetPreset(2, 0, 1.0);
    EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), 300003);
    EXPECT_TRUE(
        theTranslator.GetEntry(0).GetWhere().startsWith(QLatin1String("CBHLinePreset::SetPreset")));
    preset.SetPlaneId(-1, 3);
    EXPECT_TRUE(theTranslator.GetEntry(0).GetWhere().startsWith(
        QLatin1String("CBHLinePreset::SetPlaneId")));
    // An out-of-range GetPreset still returns a reference that reads undefined. A value written
    // through it shows up under no side: a later out-of-range read is still undefined and the
    // frame is unchanged.
    CBValue& outside = preset.GetPreset(0, 2);
    EXPECT_TRUE(
        theTranslator.GetEntry(0).GetWhere().startsWith(QLatin1String("CBHLinePreset::GetPreset")));
    EXPECT_EQ(outside.GetValue(), U);
    outside.SetValue(3.0);
    EXPECT_EQ(preset.GetPreset(1, -1).GetValue(), U) << "what was set there belongs to no side";

    // None of the refused calls marked the preset modified or altered its bytes, and the getters
    // answer -1 and an undefined result for side 2.
    EXPECT_FALSE(preset.IsModified());
    EXPECT_EQ(Hex(Bytes(preset)), Hex(FilledFrame()));
    EXPECT_EQ(preset.GetPlaneId(2), -1);
    EXPECT_FALSE(preset.GetPresetResult(2).IsDefined());
}

TEST_F(CBHLinePresetTest, ValidatePresetAllowsFifteenMmOrSixHundredMils)
{
    // ValidatePreset accepts -15 to 15 under unit system 1 and -600 to 600 under systems 2 and 3.
    // Without a settings model the metric limit applies, so 15.01 fails there too.
    struct Case
    {
        const char* name;
        int unitSystem;
        double value;
        bool accepted;
    } cases[] = {
        {"metric low end", 1, -15.0, true},
        {"metric high end", 1, 15.0, true},
        {"metric beyond", 1, 15.01, false},
        {"metric below", 1, -15.01, false},
        {"no settings model is metric", NO_SETTINGS_MODEL, 15.01, false},
        {"mils high end", 2, 600.0, true},
        {"mils beyond", 2, 600.01, false},
        {"thousandths low end", 3, -600.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto settings = SettingsFor(c.unitSystem);
        QString message;
        // A rejected value leaves a message and an accepted one leaves it empty; a null message
        // pointer gives the same verdict.
        EXPECT_EQ(CBHLinePreset::ValidatePreset(&c.value, nullptr, &message), c.accepted);
        EXPECT_EQ(message.isEmpty(), c.accepted);
        EXPECT_EQ(CBHLinePreset::ValidatePreset(&c.value, nullptr, nullptr), c.accepted);
    }
    QString message;
    // A null value pointer is refused with the translator's text for message 340000.
    EXPECT_FALSE(CBHLinePreset::ValidatePreset(nullptr, nullptr, &message));
    EXPECT_EQ(message, CBTranslator::GetMessageText(340000));
    EXPECT_FALSE(message.isEmpty());
}

TEST_F(CBHLinePresetTest, LinesThroughThePresetsOfBothSides)
{
    // GetLineTransformation(orientation, position0, position1) draws the line through side 0's
    // preset at position0 and side 1's at position1. For 0.1 at 100 and 0.5 at 300, the slope is
    // 0.4 / 200 = 0.002 and the offset is 0.1 - 0.002 * 100 = -0.1. Equal positions or an
    // undefined second position give a level line at side 0's value and need no side 1 value.
    struct Case
    {
        const char* name;
        double x0, x1; // the X presets of sides 0 and 1
        double position0, position1;
        double slope, offset;
    } cases[] = {
        {"100 and 300 mm at 0.1 and 0.5", 0.1, 0.5, 100.0, 300.0, 0.002, -0.1},
        {"equal positions: level at side 0", 0.1, U, 100.0, 100.0, 0.0, 0.1},
        {"no second position: level at side 0", 0.1, 0.5, 100.0, U, 0.0, 0.1},
        {"no first position", 0.1, 0.5, U, 300.0, U, U},
        {"no side-0 value", U, 0.5, 100.0, 300.0, U, U},
        {"no side-1 value where it is needed", 0.1, U, 100.0, 300.0, U, U},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHLinePreset preset;
        preset.SetPreset(0, 0, c.x0);
        preset.SetPreset(0, 1, c.x1);
        const CBHLineTransformation line =
            preset.GetLineTransformation(0, c.position0, c.position1);
        if (c.slope == U)
        {
            EXPECT_FALSE(line.IsDefined());
            continue;
        }
        EXPECT_NEAR(line.GetSlope(), c.slope, 1e-12);
        EXPECT_NEAR(line.GetOffset(), c.offset, 1e-12);
        EXPECT_FALSE(preset.GetLineTransformation(1, c.position0, c.position1).IsDefined())
            << "Y has no presets";
    }
}

TEST_F(CBHLinePresetTest, TheOffsetLineIsLevelAtSideZero)
{
    CBHLinePreset preset;
    // GetOffsetTransformation(orientation) is a level line at side 0's preset of that orientation.
    // It is undefined while that preset is unset, slope 0 and offset -0.3 once side 0's Y is -0.3,
    // and undefined for orientation 2.
    EXPECT_FALSE(preset.GetOffsetTransformation(1).IsDefined());
    preset.SetPreset(1, 0, -0.3);
    const CBHLineTransformation line = preset.GetOffsetTransformation(1);
    EXPECT_EQ(line.GetSlope(), 0.0);
    EXPECT_EQ(line.GetOffset(), -0.3);
    EXPECT_FALSE(preset.GetOffsetTransformation(2).IsDefined());
}
