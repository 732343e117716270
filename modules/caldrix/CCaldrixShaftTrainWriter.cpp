/*
 * Specialises the shared train writer for the Caldrix instrument. CountElements caps the number of
 * machines written at the engine's MACHINES. WriteFlangeGeometry writes the flange size and bolt
 * distance of both orientations and switches the flange to dimensioned mode when any of them is
 * defined.
 */
#include "CCaldrixShaftTrainWriter.h"

#include "CAxoFlange.h"
#include "CAxoTrain.h"
#include "CBFlange.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CDeviceValues.h"

#include <algorithm>

namespace
{
using Engine = CConverterPCToCaldrixShaft;

constexpr int ORIENTATIONS = 2;
} // namespace

CCaldrixShaftTrainWriter::CCaldrixShaftTrainWriter(const CDeviceValues& values,
                                                   CShaftCouplingWriter& couplings,
                                                   CBaseConverter& findings)
    : CShaftTrainWriter(values, couplings, findings)
{
}

CCaldrixShaftTrainWriter::~CCaldrixShaftTrainWriter() = default;

int CCaldrixShaftTrainWriter::CountElements(const CAxoTrain& source) const
{
    // Host elements beyond MACHINES are not written.
    return std::min(source.GetCount(), Engine::MACHINES);
}

void CCaldrixShaftTrainWriter::WriteFlangeGeometry(const CAxoFlange& source,
                                                   CBFlange& target) const
{
    // The value goes as the host holds it; its text only when the
    // instrument can show it.
    const auto value = [this](const CAxoValue& host, int limitId)
    {
        CDeviceValues::SValue device = Values().Of(host);
        // A nonzero CheckLimit result blanks only the text; the value is still written.
        if (Values().GetLimits().CheckLimit(host.GetValue(true), limitId) != 0)
            device.text = CDeviceValues::EmptyText();
        return device;
    };
    bool dimensioned = false;
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        const CAxoValue& size = source.GetFlangeSize(orientation);
        const CDeviceValues::SValue sizeValue = value(size, Engine::LimitFlangeSize);
        target.SetFlangeSize(sizeValue.value, sizeValue.text, orientation);
        const CAxoValue& distance = source.GetBoltDistance(orientation);
        const CDeviceValues::SValue distanceValue = value(distance, Engine::LimitBoltDistance);
        target.SetBoltDistance(distanceValue.value, distanceValue.text, orientation);
        // Set when any size or distance of either orientation is defined; otherwise the target's
        // dimension mode is left as it was.
        dimensioned = dimensioned || size.IsDefined() || distance.IsDefined();
    }
    if (dimensioned)
        target.SetDimensionMode(1);
}
