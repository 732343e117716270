#pragma once

#include "CAxoFixedSettingsT.h"
#include "CBHBusinessSettingsModel.h"

// The settings the instrument model finds while a bore / centerline file is
// open on the PC: metric, degrees Celsius, no user or device, and the
// instrument's element types all offered. Every other key goes to the bore
// layer, which answers the instrument's limits.
class CAxoHollinBusinessSettingsModel : public CAxoFixedSettingsT<CBHBusinessSettingsModel>
{
public:
    ~CAxoHollinBusinessSettingsModel() override;

    bool QueryBool(int key, bool& value) override;
};
