#pragma once

#include "CAxoFixedSettingsT.h"
#include "CBSBusinessSettingsModel.h"

// The settings the instrument model finds while a shaft file is open on the
// PC: metric, degrees Celsius, no user or device, and the instrument's own
// count limits. Keys it does not know, and every double, go to the model
// base, past the shaft layer, whose own answers play no part here.
class CAxoBusinessSettingsModel : public CAxoFixedSettingsT<CBSBusinessSettingsModel>
{
public:
    // Leaves the library-wide 60 Hz flag as it is: the library installs a
    // new model for each operation, and a flag the host set must outlive them.
    CAxoBusinessSettingsModel();
    ~CAxoBusinessSettingsModel() override;

    bool QueryBool(int key, bool& value) override;
    bool QueryInt(int key, int& value) override;

    // The answer to the 60 Hz tolerance key, one for the whole library,
    // false until set.
    static void SetTolerances60Hz(bool on);
    static bool IsTolerances60Hz();

private:
    static inline bool s_tolerances60Hz = false;
};
