#pragma once

#include "CTolvaneDocument.h"

#include <memory>

class CBTrain;

// A shaft-alignment file of the instrument, root CBTrain. Created by name by
// the host. The first shaft document installs the module's settings model
// for the whole library and leaves it installed; a later one's is deleted.
// Saving writes the host file's non-empty strings and its "timeMeas" into
// the file header.
class CTolvaneShaftDoc : public CTolvaneDocument
{
    DECLARE_SERIAL(CTolvaneShaftDoc)

public:
    CTolvaneShaftDoc();
    ~CTolvaneShaftDoc() override;

    // The train the converters read and fill; a new one after every
    // DeleteContents, so it is asked for anew each time.
    CBTrain& GetTrain();

protected:
    CBObject& GetRoot() override;
    void ResetRoot() override;
    void CopyPropertiesToHeader(const CMVProperties& properties) override;
    Diagnostics::CSwitch& GetTraceSwitch() const override;

private:
    std::unique_ptr<CBTrain> m_train;
};
