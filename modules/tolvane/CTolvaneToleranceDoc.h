#pragma once

#include "CBToleranceTable.h"
#include "CDeviceRootDocument.h"

// A tolerance-table file of the instrument, root CBToleranceTable. Created
// by name by the host; it installs no settings model. Saving writes the
// host file's non-empty strings and its time into the table's own file
// header, as the shaft document does.
class CTolvaneToleranceDoc : public CDeviceRootDocument<CBToleranceTable>
{
    DECLARE_SERIAL(CTolvaneToleranceDoc)

public:
    CTolvaneToleranceDoc();
    ~CTolvaneToleranceDoc() override;

    // The table the converters read and fill; a new one after every
    // DeleteContents, so it is asked for anew each time.
    CBToleranceTable& GetToleranceTable();

protected:
    void CopyPropertiesToHeader(const CMVProperties& properties) override;
    Diagnostics::CSwitch& GetTraceSwitch() const override;
};
