/*
 * Tests CAxoDump, which writes an object tree as indented text, one field a line, with each nested
 * object under its class name and two spaces deeper. FullTrain supplies a filled train. One test
 * pins the exact listing of a shaft element, one builds a dump field by field to fix each field's
 * form, and one passes the quoted texts through a caller's function. Two more check that a Clone
 * of the train lists the same and stays unchanged when the original changes, and that every kind
 * of object appears in the full listing.
 */
#include "CAxoDump.h"
#include "CAxoComplex.h"
#include "CAxoCoupling.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoValue.h"
#include "FullTrain.h"

#include <gtest/gtest.h>

namespace
{
// Returns the element at the index as a shaft train element, and the EXPECT reports a failed cast;
// the tests use indices 0 and 1 of FullTrain.
CAxoShaftTrainElement& Element(CAxoTrain& train, int index)
{
    auto* element = KindCast<CAxoShaftTrainElement>(train.GetTrainElement(index));
    EXPECT_NE(element, nullptr);
    return *element;
}
} // namespace

TEST(CAxoDumpTest, OneLineAnObjectAndAField)
{
    auto train = FullTrain();
    CAxoShaftTrainElement& element = Element(*train, 1);
    // With the coupling removed, the expected listing ends after the machine, with no coupling
    // block.
    element.SetCoupling(nullptr);
    // A value field prints its number, its text in quotes, then its type, size and string numbers.
    // An undefined number prints as undefined with empty text, and indexed fields carry the index
    // in brackets.
    EXPECT_EQ(CAxoDump::Of(element), LR"(CAxoShaftTrainElement
  position: 1
  distanceLeft: 175.5 "175.5" type 1 size 1 string 0
  distanceRight: undefined "" type 1 size 1 string 0
  machine: CAxoMachine
    name: "Pump, north"
    pictureType: 9
    pictureSubType: 1
    placement: 3
    angleToBasement: undefined "" type 2 size 1 string 0
    flags: 0
    vShapeAngle[0]: undefined "" type 7 size 1 string 0
    vShapeAngle[1]: undefined "" type 7 size 1 string 0
    reference: false
    thermalGrowthLF[0]: undefined "" type 1 size 2 string 0
    thermalGrowthRF[0]: undefined "" type 1 size 2 string 0
    thermalGrowthLF[1]: undefined "" type 1 size 2 string 0
    thermalGrowthRF[1]: undefined "" type 1 size 2 string 0
    mountingType: 4
    CAxoFlange
      position: undefined "" type 1 size 1 string 0
      fixed: false
      flangeShape: 1
      boltPattern: 2
      boltArrangement: true
      viewDirection: true
      shaftPosition[0]: 5 "5" type 1 size 1 string 0
      shaftPosition[1]: -2 "-2" type 1 size 1 string 0
      flangeSize[0]: 300 "300" type 1 size 1 string 0
      boltDistance[0]: 250 "250" type 1 size 1 string 0
      trueShape[0]: true
      flangeSize[1]: 320 "320" type 1 size 1 string 0
      boltDistance[1]: 270 "270" type 1 size 1 string 0
      trueShape[1]: false
      CAxoBolt
        angle: 45
        radius: 125
        number: 1
    CAxoBearing
      position: 600 "600" type 1 size 1 string 0
      fixed: false
      fullBearing: true
      CAxoBearingPoint
        value: 135 "135" type 7 size 1 string 0
        shimCount: 0
)");
}

TEST(CAxoDumpTest, FieldForms)
{
    // A dump built without an object writes each field at indent zero, in the order of the calls.
    CAxoDump dump;
    dump.Flag(L"on", true);
    dump.Integer(CAxoDump::Indexed(L"count", 3), -7);
    // Floats print with enough digits to identify the float, so one third shows as 0.33333334.
    dump.Number(L"third", 1.0f / 3.0f);
    dump.Number(L"none", CAxoSettings::UNDEFINED);
    // Two indices give name[0][1], and quotes inside a text are written as they are, not escaped.
    dump.Text(CAxoDump::Indexed(L"name", 0, 1), L"A \"B\"");
    // The value prints as type 1 and size 2 from the constructor, and string 3 from SetStringType.
    CAxoValue value(12.5f, 1, 2, 0);
    value.SetStringType(3);
    dump.Value(L"value", value);
    // A complex number prints its real part, then its imaginary part followed by i.
    dump.Complex(L"k", CAxoComplex(-1.5f, 0.25f));
    EXPECT_EQ(dump.GetText(), LR"(on: true
count[3]: -7
third: 0.33333334
none: undefined
name[0][1]: "A "B""
value: 12.5 "12.5" type 1 size 2 string 3
k: -1.5 0.25i
)");
}

// Every quoted text, a name's and a value's, is shown as the text function
// gives it; names and numbers around it stay.
TEST(CAxoDumpTest, TextsPassTheTextFunction)
{
    auto train = FullTrain();
    // The brackets show exactly what passed through the function: the quoted text, even when
    // empty, but not the number or name before it.
    const std::wstring listing = CAxoDump::Of(Element(*train, 1), [](const std::wstring& text)
                                              { return L"[" + text + L"]"; });
    // Each expected line is searched together with its surrounding newlines, so it must match a
    // whole line.
    for (const wchar_t* line : {L"\n  distanceLeft: 175.5 \"[175.5]\" type 1 size 1 string 0\n",
                                L"\n  distanceRight: undefined \"[]\" type 1 size 1 string 0\n",
                                L"\n    name: \"[Pump, north]\"\n"})
        EXPECT_NE(listing.find(line), std::wstring::npos)
            << testing::PrintToString(std::wstring(line));
}

// A copy of a train is a train of copies: it lists the same, and changing
// the original leaves it as it was.
TEST(CAxoDumpTest, ACopyOfAFullTrainListsTheSame)
{
    const auto train = FullTrain();
    const std::wstring listing = CAxoDump::Of(*train);
    // Clone returns a raw CAxoObject that the test owns and must free with ReleaseInstance.
    CAxoObject* copy = train->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(CAxoDump::Of(*copy), listing);

    // These changes reach deep into the original, one under a coupling and one under a machine;
    // the copy's listing must show neither.
    Element(*train, 1).GetCoupling()->GetMeasurement(0)->Select(false);
    Element(*train, 0).GetMachine().GetSoftFoot(0)->SetTime(0);
    EXPECT_NE(CAxoDump::Of(*train), listing);
    EXPECT_EQ(CAxoDump::Of(*copy), listing);
    copy->ReleaseInstance();
}

// Each kind of object shows in the listing of the full train.
TEST(CAxoDumpTest, TheFullTrainListsEveryKind)
{
    // The listing is given a leading newline so that its first line, CAxoTrain, also matches a
    // pattern that begins with a newline.
    const std::wstring listing = CAxoDump::Of(*FullTrain());
    for (const wchar_t* line :
         {L"\nCAxoTrain\n", L"  CAxoShaftTrainElement\n", L"machine: CAxoMachine\n",
          L"CAxoFoot\n", L"CAxoSoftFoot\n", L"CAxoFlange\n", L"CAxoBolt\n", L"CAxoBearing\n",
          L"CAxoBearingPoint\n", L"coupling: CAxoCoupling\n", L"target: CAxoTarget\n",
          L"tolerance: CAxoTolerance\n", L"tableCoupling: CAxoBaseCoupling\n",
          L"CAxoTolElement\n", L"CAxoDialIndicatorMeasurement\n", L"CAxoManualMeasurement\n",
          L"CAxoSensorMoveMeasurement\n", L"CAxoOstrelMeasurement\n",
          L"CAxoWexfoldMeasurement\n", L"ellipse: CAxoEllipse\n", L"CAxoMeasPoint\n",
          L"preparation: CAxoWexfoldMeasurement\n", L"CAxoHistoryEntry\n"})
        EXPECT_NE((L"\n" + listing).find(line), std::wstring::npos) << testing::PrintToString(
            std::wstring(line));
}
