// The Caldrix module's English string table, as the host finds it through
// the module's MVGetStringTable export.
#include "AfxStringResource.h"

#include <iterator>

namespace
{
// Both error titles read the same.
constexpr const wchar_t* conversionError =
    L"An error has occured during the data conversion process to Caldrix. The selected file(s) "
    L"cannot be transferred to the instrument.";

// Pairs of id and text. The placeholders must match what the formatting code passes: 1304 takes a
// character, 1308 and 1313 an integer, and 1309 two integers, the minimum first. Entries 1302 and
// 1303 share one constant, so a change to the error title reaches both. Trailing or leading spaces
// in some texts, as in 1304 and 1312, let them be joined to other texts.
constexpr AFX_STRING_RESOURCE strings[] = {
    {1301, L"A warning message has been generated during the data conversion process to Caldrix.\n"
           L"Files transferred to the instrument will be changed to match the available "
           L"instrument features. Do you want to proceed?"},
    {1302, conversionError},
    {1303, conversionError},
    {1304, L" Machine: %c."},
    {1307, L"This measurement file contains measurement data, which are not compatible with "
           L"Caldrix. These measurement data will not be transferred."},
    {1308, L"Coupling %d:"},
    {1309, L"Value is out of the allowed range ( MIN: %d,MAX: %d)"},
    {1310, L"V-Form angle left"},
    {1311, L"V-Form angle right"},
    {1312, L" Caldrix does not support this function."},
    {1313, L"Number of Machineelements > %d."},
    {1314, L"Coupling type single plane is not supported."},
    {1315, L"Machine type is not supported."},
    {1316, L"The device supports solely 4 and 6 Feet machines."},
    {1317, L"Machines with Supporttype bearing are not supported."},
    {1318, L"Thermal growth."},
    {1319, L"The selected Tolerance type is not available on the device."},
    {1323, L"The device does not support the configuration of the fixed supports."},
    {1325, L"Position of flange is not supported."},
    {1326, L"Selected flange format is not supported."},
    {1327, L"Flange diameter."},
    {1328, L"Bolt distance."},
    {1329, L"No of bolts."},
    {1330, L"Bolt arrangement is not supported. The Arrangement has to be circular."},
    {1331, L"Number of points too large."},
    {1332, L"Number of rows too large."},
    {1333, L"Number of rows too small."},
    {1334, L"Number of columns too large."},
    {1335, L"Number of circles too large."},
    {1336, L"Number of circles too small."},
    {1337, L"Number of segments of a circle is too large."},
    {1338, L"Number of segments of a circle is too small."},
    {1339, L"Number of measurements is too large."},
    {1340, L"Number of fixed points is too large."},
    {1341, L"Number of fixed points is too small."},
    {1342, L"Unknown error."},
    {1343, L"Number of columns is too small."},
    // The shaft findings' quantities, and the missing shaft train.
    {1344, L"Fixation position."},
    {1345, L"Distance right."},
    {1346, L"Distance left."},
    {1347, L"Coupling distance."},
    {1348, L"Coupling diameter."},
    {1349, L"Speed (RPM)."},
    {1350, L"There is no shaft train to convert."},
};
// Checked at compile time, so a duplicated id stops the build instead of one text hiding another.
static_assert(AfxStringIdsUnique(strings), "two texts share an id");
} // namespace

const AFX_STRING_TABLE* MVGetStringTable()
{
    // Built once on the first call. std::size counts the array's entries, and the table points
    // into the constant array, so the returned pointer stays valid for the program's life.
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
