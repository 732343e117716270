// The Tolvane module's English string table, as the host finds it through
// the module's MVGetStringTable export.
#include "AfxStringResource.h"
#include "TolvaneStringIds.h"

#include <iterator>

namespace
{
// Both error titles read the same.
constexpr const wchar_t* conversionError =
    L"An error has occured during the data conversion process to TOLVANE. The selected file(s) "
    L"cannot be transferred to the instrument.";

// Pairs each string id with its English text; ids 600 and 602 share one text. The bore analysis
// builds the text of an unsupported function as 612 plus its detail number. For example,
// DetailPlaneType 3 gives 615, "Unknown measurement plane type: %s", and DetailBoreCount 13 gives
// 625. Texts holding %s, %d or %c are format templates filled by their callers, so the number and
// kinds of placeholders in each text must match what those callers pass.
constexpr AFX_STRING_RESOURCE strings[] = {
    {600, conversionError},
    {602, conversionError},
    {603, L"A warning message has been generated during the data conversion process to TOLVANE.\n"
          L"Files transferred to the instrument will be changed to match the available "
          L"instrument features. Do you want to proceed?"},
    {605, L"This measurement file contains measurement data, which are not compatible with "
          L"TOLVANE. These measurement data will not be transferred."},
    {606, L"( Machine: %c )."},
    {607, L"Value is out of the allowed range ( MIN: %d,MAX: %d)"},
    {608, L"V-Form angle left"},
    {609, L"V-Form angle right"},
    {610, L"Coupling %d:"},
    {611, L"Unknown error."},
    {613, L"Function not supported: User defined axis names."},
    {614, L"Function not supported: Enhanced sign settings."},
    {615, L"Unknown measurement plane type: %s"},
    {616, L"Function not supported: Input corrections %s"},
    {617, L"Function not supported: Input bore diameter  %s"},
    {618, L"Unknown measurement mode"},
    {619, L"Measurement with Dial indicator: kept as a manual measurement of its readings at 0, "
          L"90, 180 and 270 degrees"},
    {620, L"Function not supported: PELLOX measurement mode"},
    {621, L"Function not supported: 2 point measurement"},
    {622, L"Function not supported: Turbine measurement (Orthodox-clock positions)"},
    {623, L"Function not supported: Extend measurement range"},
    {624, L"Function not supported: Enhanced approximation for ellipse calculation"},
    {625, L"Number of bores is too large"},
    {626, L"Unknown bore type: %s"},
    {627, L"Function not supported: Long bores %s"},
    {628, L"Additional elements are not supported: %s"},
    {629, L"Base angle is not supported: %s"},
    {630, L"No of machines is too large"},
    {631, L"No of sub-assemblies is too large"},
    {632, L"Unknown group type: %s"},
    {633, L"Unknown Setup type: %s"},
    {634, L"Function is not supported: rotating laser setup: %s"},
    {635, L"Control sensor is not supported"},
    {636, L"Function is not supported: Targets for overhaul"},
    {637, L"%s: No. of Shims is out of the allowed range. %s"},
    {638, L"%s: No. of bearing correction points is out of the allowed range. %s"},
    {639, L"%s: Distance between bore elements is out of the allowed range. %s"},
    {640, L"%s: Diameter of bore is out of the allowed range. %s"},
    {641, L"%s: Length of bore is out of the allowed range. %s"},
    {642, L"%s: Value of preset is out of the allowed range. %s"},
    {643, L"%s: Values of manual measurement are out of the allowed range. %s"},
    {644, L"%s: Name of bore is out of the allowed range. %s"},
    {645, L"%s: Laser drift tolerance is out of the allowed range. %s"},
    {TolvaneString::Range, L"Value is out of the allowed range ( MIN: %s,MAX: %s)"},
    {TolvaneString::FixationPosition, L"Fixation position"},
    {TolvaneString::MachineDistanceRight, L"Distance to the coupling on the right"},
    {TolvaneString::MachineDistanceLeft, L"Distance to the coupling on the left"},
    {TolvaneString::CouplingDistance, L"Coupling distance"},
    {TolvaneString::CouplingDiameter, L"Coupling diameter"},
    {TolvaneString::CouplingRpm, L"RPM"},
    {TolvaneString::FixationCount, L"No. of fixations"},
    {TolvaneString::TrainMissing, L"There is no machine train to transfer."},
    {TolvaneString::TrainSeveralElements,
     L"The bore / centerline train holds more than one element; the instrument takes one."},
    {TolvaneString::TrainNoElement, L"The bore / centerline train holds no element to transfer."},
};
// Checked at compile time: a repeated id stops the build, including a TolvaneString constant that
// lands on one of the numeric ids above.
static_assert(AfxStringIdsUnique(strings), "two texts share an id");
}

// The returned pointer stays valid for the program's life because it points to a function-local
// static.
const AFX_STRING_TABLE* MVGetStringTable()
{
    // Built once on the first call; std::size keeps the count in step with the array.
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
