#pragma once

#include "CBTrain.h"
#include "CDeviceRootDocument.h"

// A shaft-alignment file of the Caldrix instrument, root CBTrain. Created by
// name by the host. Creating one leaves the settings alone; emptying one
// removes whatever model is installed, and each open, save and new first
// installs the shaft model when another kind or none is installed.
// Opening copies the whole header into the host file's properties; saving
// writes every property back, an absent string as an empty one and an
// absent "timeMeas" as the current time.
class CCaldrixShaftDoc : public CDeviceRootDocument<CBTrain>
{
    DECLARE_SERIAL(CCaldrixShaftDoc)

public:
    CCaldrixShaftDoc();
    ~CCaldrixShaftDoc() override;

    // The settings model of the library's singleton, emptied with the
    // document's contents.
    void DeleteContents() override;

    // The train the converters read and fill; a new one after every
    // DeleteContents, so it is asked for anew each time.
    CBTrain& GetTrain();
    // The shaft settings model, in place of a model of another kind or none;
    // one already installed stays.
    void InstallSettingsModel();
    // The header into the host file's properties (toHeader false) or the
    // properties into the header; nothing without the host's file model.
    void ExchangeProperties(bool toHeader);

protected:
    void RequireSettings() override;
    void CopyPropertiesToHeader(const CMVProperties& properties) override;
    void CopyHeaderToProperties(CMVProperties& properties) override;
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
