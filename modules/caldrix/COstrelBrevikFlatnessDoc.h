#pragma once

#include "CBQuorvaneAxoFile.h"
#include "CDeviceDocument.h"

#include <memory>

class CBOOmbrelWork;

// A flatness file of the Ostrel Brevik instrument, root CBOOmbrelWork, which
// only an opened document holds (a new one holds none and does not save).
// Created by name by the host. It offers the flatness settings model at
// construction and removes whatever model is installed when destroyed; each
// open, save and new, and each conversion through InstallSettingsModel,
// first puts a flatness model back when another kind or none is installed.
// Opening copies every header string into the host file's properties and
// the header into the header record; saving writes every property into the
// work's header, empty ones too. A file that fails to load leaves no work
// and tells the registry nothing. Without the host's file model it neither
// opens nor saves.
class COstrelBrevikFlatnessDoc : public CDeviceDocument
{
    DECLARE_SERIAL(COstrelBrevikFlatnessDoc)

public:
    COstrelBrevikFlatnessDoc();
    ~COstrelBrevikFlatnessDoc() override;

    // Under the application's wait cursor, taken back on every way out.
    BOOL OnSaveDocument(const wchar_t* pathName) override;

    // Null before a file is opened or a work given.
    CBOOmbrelWork* GetWork();
    // The document owns the work from now on; the one held goes.
    void SetWork(CBOOmbrelWork* work);
    // The copy of the opened file's header, and of the host file's
    // properties a conversion gave; never saved: the file carries the
    // work's own header.
    CBQuorvaneAxoFile& GetHeaderRecord();
    // The flatness settings model, in place of a model of another kind or
    // none; one already installed stays.
    void InstallSettingsModel();
    // The work's header into the host file's properties (toHeader false) or
    // the properties into the work's header; nothing without the host's file
    // model or a work.
    void ExchangeProperties(bool toHeader);

protected:
    CBObject* GetRoot() override;
    void ResetRoot() override;
    void StartRoot() override;
    bool NewHoldsRoot() const override;
    void RootReady() override;
    bool DropFailedLoad() override;
    bool NeedsFileModel() const override;
    void RequireSettings() override;
    void CopyPropertiesToHeader(const CMVProperties& properties) override;
    void CopyHeaderToProperties(CMVProperties& properties) override;
    Diagnostics::CSwitch& GetTraceSwitch() const override;

private:
    std::unique_ptr<CBOOmbrelWork> m_work;
    CBQuorvaneAxoFile m_headerRecord;
};
