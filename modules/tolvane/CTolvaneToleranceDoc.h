#pragma once

#include "CTolvaneDocument.h"

#include <memory>

class CBToleranceTable;

// A tolerance-table file of the instrument, root CBToleranceTable. Created
// by name by the host; it installs no settings model. Saving writes only the
// host file's non-empty "name" into the table's own file header.
class CTolvaneToleranceDoc : public CTolvaneDocument
{
    DECLARE_SERIAL(CTolvaneToleranceDoc)

public:
    CTolvaneToleranceDoc();
    ~CTolvaneToleranceDoc() override;

    // The table the converters read and fill; a new one after every
    // DeleteContents, so it is asked for anew each time.
    CBToleranceTable& GetToleranceTable();

protected:
    CBObject& GetRoot() override;
    void ResetRoot() override;
    void CopyPropertiesToHeader(const CMVProperties& properties) override;
    Diagnostics::CSwitch& GetTraceSwitch() const override;

private:
    std::unique_ptr<CBToleranceTable> m_table;
};
