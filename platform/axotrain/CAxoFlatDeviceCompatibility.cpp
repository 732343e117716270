/*
 * Writes the instrument's measurement and result parameters of a flat train element to a CAxoDump.
 * It writes one entry per member, in the order the class declares them, and gives each offset tube
 * length its own indexed entry.
 */
#include "CAxoFlatDeviceCompatibility.h"

#include "CAxoDump.h"

void CAxoFlatDeviceCompatibility::Dump(CAxoDump& dump) const
{
    dump.Flag(L"measurementOption1", measurementOption1);
    dump.Integer(L"measurementMethod", measurementMethod);
    dump.Integer(L"measurementPattern", measurementPattern);
    dump.Integer(L"measurementsPerPoint", measurementsPerPoint);
    dump.Integer(L"measurementOption2", measurementOption2);
    dump.Flag(L"measurementOption3", measurementOption3);
    dump.Number(L"extendValue", extendValue);
    dump.Flag(L"extendFlag", extendFlag);
    // An empty tube list writes no tube entries; three tubes write tubeLength entries 0, 1 and 2.
    for (std::size_t i = 0; i < tubeLengths.size(); ++i)
        dump.Number(CAxoDump::Indexed(L"tubeLength", static_cast<int>(i)), tubeLengths[i]);
    dump.Integer(L"zeroMode", zeroMode);
    dump.Integer(L"referenceMode", referenceMode);
    dump.Integer(L"resultsOption1", resultsOption1);
    dump.Integer(L"axisSelection", axisSelection);
    dump.Integer(L"resultsOption2", resultsOption2);
}
