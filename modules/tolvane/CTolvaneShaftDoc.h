#pragma once

#include "CBTrain.h"
#include "CDeviceRootDocument.h"

// A shaft-alignment file of the instrument, root CBTrain. Created by name by
// the host. The first shaft document installs the module's settings model
// for the whole library and leaves it installed; a later one's is deleted.
// Each operation first puts a shaft model back when another kind or none is
// installed.
// Saving writes the host file's non-empty strings and its "timeMeas" into
// the file header.
class CTolvaneShaftDoc : public CDeviceRootDocument<CBTrain>
{
    DECLARE_SERIAL(CTolvaneShaftDoc)

public:
    CTolvaneShaftDoc();
    ~CTolvaneShaftDoc() override;

    // The train the converters read and fill; a new one after every
    // DeleteContents, so it is asked for anew each time.
    CBTrain& GetTrain();

protected:
    void RequireSettings() override;
    void CopyPropertiesToHeader(const CMVProperties& properties) override;
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
