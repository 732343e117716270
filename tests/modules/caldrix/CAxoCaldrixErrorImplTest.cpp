/*
 * Checks the text that a CAxoCaldrixErrorImpl gives once it is attached to a CAxoError. Each table
 * row sets a result code, a sub-code, a limit count and a machine and coupling index, and may hand
 * over the converter's limits. The test then compares GetText with the expected wide string. Some
 * rows expect an empty text: sub-code 6, code 715 with sub-code 19, and code 701. A separate test
 * shows that an impl attached to no error gives an empty text even when its sub-code is set.
 */
#include "CAxoCaldrixErrorImpl.h"
#include "CAxoError.h"
#include "CConverterPCToCaldrixShaft.h"
#include "HostResources.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Impl = CAxoCaldrixErrorImpl;

// One text case: the error's fields, whether limits are given, and the exact text expected from
// GetText.
struct STextCase
{
    const char* name;
    // The CAxoError result code; for codes 12 and 13 the sub-code picks the field named in the
    // text, and the code alone does not change it (FlangeSize 12 and BoltCount 13 read alike apart
    // from the field).
    int code;
    std::uint32_t subCode;
    // Copied into the impl; the MachineCount case sets 3, which its text shows as "> 3".
    std::uint32_t limitCount;
    // Shown as a letter from 0: 0 gives "Machine: A", 1 gives "B", 2 gives "C".
    std::int32_t machineIndex;
    // Shown as "Coupling N" with N as given; coupling-based texts start with it instead of the
    // machine letter.
    std::uint32_t couplingIndex;
    // When true, the engine's limits are handed to the impl. ThermalGrowthWithoutTable shows that
    // without them the text stops after the field name, with no MIN/MAX part.
    bool withLimits;
    const wchar_t* text;
};

// Every text a finding can show, and the ones that stay empty.
const STextCase textCases[] = {
    {"ThermalGrowth", 13, 7, 0, 1, 0, true,
     L" Machine: B. Thermal growth. Value is out of the allowed range ( MIN: -1000000,MAX: "
     L"1000000)"},
    {"ThermalGrowthWithoutTable", 12, 7, 0, 1, 0, false, L" Machine: B. Thermal growth. "},
    {"FlangeSize", 12, 9, 0, 0, 0, true,
     L" Machine: A. Flange diameter. Value is out of the allowed range ( MIN: 1,MAX: 100000)"},
    {"BoltDistance", 12, 10, 0, 2, 0, true,
     L" Machine: C. Bolt distance. Value is out of the allowed range ( MIN: 1,MAX: 100000)"},
    {"BoltCount", 13, 11, 0, 1, 0, true,
     L" Machine: B. No of bolts. Value is out of the allowed range ( MIN: 2,MAX: 24)"},
    {"VShapeLeft", 12, 12, 0, 0, 0, true,
     L" Machine: A. V-Form angle left Value is out of the allowed range ( MIN: 1,MAX: 89)"},
    {"VShapeRight", 13, 13, 0, 0, 0, true,
     L" Machine: A. V-Form angle right Value is out of the allowed range ( MIN: 1,MAX: 89)"},
    {"FootCount", 13, 14, 0, 2, 0, true,
     L" Machine: C. The device supports solely 4 and 6 Feet machines."},
    // Sub-codes and the code whose text the module once left empty.
    {"FixationPosition", 13, 1, 0, 1, 0, true,
     L" Machine: B. Fixation position. Value is out of the allowed range ( MIN: 0,MAX: 100000)"},
    {"DistanceRight", 13, 2, 0, 1, 1, true,
     L" Machine: B. Distance right. Value is out of the allowed range ( MIN: -1000000,MAX: "
     L"1000000)"},
    {"DistanceLeft", 12, 3, 0, 2, 2, true,
     L" Machine: C. Distance left. Value is out of the allowed range ( MIN: -1000000,MAX: "
     L"1000000)"},
    {"CouplingDistance", 12, 4, 0, 0, 2, true,
     L"Coupling 2: Coupling distance. Value is out of the allowed range ( MIN: 1,MAX: 100000)"},
    {"CouplingDiameter", 13, 5, 0, 0, 1, true,
     L"Coupling 1: Coupling diameter. Value is out of the allowed range ( MIN: 1,MAX: 100000)"},
    {"CouplingRpm", 13, 8, 0, 0, 1, true,
     L"Coupling 1: Speed (RPM). Value is out of the allowed range ( MIN: 1,MAX: 99999)"},
    {"MissingTrain", 1, 0, 0, 0, 0, false, L"There is no shaft train to convert."},
    {"UnknownSubCode", 12, 6, 0, 0, 0, true, L""},
    {"SinglePlane", 32, 0, 0, 0, 1, false,
     L"Coupling 1: Coupling type single plane is not supported."},
    {"MachineType", 605, 0, 0, 2, 0, false, L" Machine: C. Machine type is not supported."},
    {"FixedSupports", 706, 0, 0, 2, 0, false,
     L"The device does not support the configuration of the fixed supports."},
    {"Bearing", 708, 0, 0, 1, 0, false,
     L" Machine: B. Machines with Supporttype bearing are not supported."},
    {"FlangeFormat", 709, 0, 0, 0, 0, false,
     L" Machine: A. Selected flange format is not supported."},
    {"ToleranceTypeNamesItsCoupling", 711, 0, 0, 0, 2, false,
     L"Coupling 2: The selected Tolerance type is not available on the device."},
    {"BoltArrangement", 713, 0, 0, 1, 0, false,
     L" Machine: B. Bolt arrangement is not supported. The Arrangement has to be circular."},
    {"MeasurementKindNamesItsCoupling", 714, 16514, 0, 0, 2, false,
     L"Coupling 2: This measurement file contains measurement data, which are not compatible "
     L"with Caldrix. These measurement data will not be transferred."},
    {"MachineCount", 715, 20, 3, 0, 0, false,
     L"Number of Machineelements > 3.  Caldrix does not support this function."},
    {"OtherFunction", 715, 19, 3, 0, 0, false, L""},
    {"FlangePlacement", 716, 0, 0, 0, 0, false,
     L" Machine: A. Position of flange is not supported."},
    {"PictureSubtype", 701, 0, 0, 0, 0, false, L""},
};

// Keeps a HostResources alive while each parameterised case runs.
class CaldrixTextTest : public ::testing::TestWithParam<STextCase>
{
    HostResources m_resources;
};
} // namespace

TEST_P(CaldrixTextTest, ReadsAsTheModuleSaysIt)
{
    // Every case builds its own engine, error and impl, so no state carries from one row to the
    // next.
    const STextCase& c = GetParam();
    CConverterPCToCaldrixShaft engine;
    // Only the code differs per row; severity and facility are the same for every case.
    CAxoError error(c.code, CAxoError::SeverityWarning, CAxoError::FacilityModule);
    // Allocated with new and given to the error below; the test never deletes it.
    auto* impl = new CAxoCaldrixErrorImpl;
    // Attached before the fields are set; the IsEmpty test shows that an impl on no error gives an
    // empty text whatever its fields.
    error.SetErrorImplementation(impl);
    impl->subCode = c.subCode;
    impl->limitCount = c.limitCount;
    impl->machineIndex = c.machineIndex;
    impl->couplingIndex = c.couplingIndex;
    if (c.withLimits)
        impl->SetLimits(const_cast<CAxoTrainLimits*>(&engine.GetLimits()));
    EXPECT_EQ(impl->GetText(), std::wstring(c.text));
}

// Each row's name becomes the test name, so names must stay unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, CaldrixTextTest, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaldrixTextWithoutErrorTest, IsEmpty)
{
    HostResources resources;
    CAxoCaldrixErrorImpl impl;
    // The thermal-growth sub-code alone, with no error around the impl, still gives no text.
    impl.subCode = Impl::SubThermalGrowth;
    EXPECT_EQ(impl.GetText(), std::wstring());
}
