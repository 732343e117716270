#pragma once

#include "CAxoFixedSettingsT.h"
#include "CBOBusinessSettingsModel.h"

// The settings the instrument model finds while a flatness or straightness
// file is open on the PC: metric, degrees Celsius, no user or device, and
// the flatness layer's own limits. It answers no boolean key, no shaft
// limit and no double.
class CAxoFlatBusinessSettingsModel : public CAxoFixedSettingsT<CBOBusinessSettingsModel>
{
public:
    ~CAxoFlatBusinessSettingsModel() override;

    // Tells the host side that this model serves flatness files.
    virtual bool IsFlatnessModel() const;
};
