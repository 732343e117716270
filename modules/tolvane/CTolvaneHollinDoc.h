#pragma once

#include "CDeviceDocument.h"

#include <memory>

class CBHOverhaul;

// A bore / centerline file of the instrument, root CBHOverhaul, which only a
// new or opened document holds. Created by name by the host. It offers the
// module's bore settings model at construction and removes whatever model
// is installed when destroyed; each operation first puts a bore model back
// when another kind or none is installed. Opening copies every header string
// into the host file's properties; saving writes every one back, empty ones
// too. A file that fails to load leaves no job and tells the registry
// nothing. Without the host's file model it neither opens nor saves.
class CTolvaneHollinDoc : public CDeviceDocument
{
    DECLARE_SERIAL(CTolvaneHollinDoc)

public:
    CTolvaneHollinDoc();
    ~CTolvaneHollinDoc() override;

    // Under the application's wait cursor, taken back on every way out.
    BOOL OnSaveDocument(const wchar_t* pathName) override;

    // The job the converters read and fill; null before a new or opened file.
    CBHOverhaul* GetOverhaul();
    // A job converted aside in place of the one held; the file header stays
    // the document's.
    void ReplaceOverhaul(std::unique_ptr<CBHOverhaul> overhaul);
    // The job's result polygon, made anew from its measurements.
    void RecalculatePolygon();

protected:
    CBObject* GetRoot() override;
    void ResetRoot() override;
    void StartRoot() override;
    void RootReady() override;
    bool DropFailedLoad() override;
    bool NeedsFileModel() const override;
    void RequireSettings() override;
    void CopyPropertiesToHeader(const CMVProperties& properties) override;
    void CopyHeaderToProperties(CMVProperties& properties) override;
    Diagnostics::CSwitch& GetTraceSwitch() const override;

private:
    std::unique_ptr<CBHOverhaul> m_overhaul;
};
