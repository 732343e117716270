#pragma once

#include "CDeviceStorage.h"

#include <cstdint>

namespace Diagnostics
{
class CSwitch;
}

// Each connected Tolvane instrument as one storage. The storage the host
// creates by name finds the instruments of both USB identities and makes one
// storage for each; such a storage connects through the Tolvane filer and
// names the instrument's files by the "#%" scheme (CDeviceFileName).
class CTolvaneStorage : public CDeviceStorage
{
    DECLARE_SERIAL(CTolvaneStorage)

public:
    // Created by name with both false: the storage that lists the others.
    explicit CTolvaneStorage(bool realDevice = false, bool usbl = false);
    ~CTolvaneStorage() override;

    // A storage for one instrument of the kind the settings name ("USBL"
    // anywhere in them: the "USBL" kind, else the "USB" kind), with the
    // storage meta "settings". Always S_OK.
    HRESULT Storage_Create(HWND parent, const CMVString& settings, CMVStorage*& out) override;
    // One storage for each usable instrument, "USB" ones first; when there is
    // none, the default metas with the reason why.
    bool Storage_GetList(HWND parent, CMVStorageList& list) override;
    // Makes the filer for the instrument with the storage's index (the last
    // one when fewer are connected), keeps it when it connected, and loads
    // the default metas with the failure reason.
    HRESULT Storage_Connect(HWND parent) override;
    void InitFeatures(HWND parent) override;

    void SetDeviceIndex(int index);

    static Diagnostics::CSwitch& GetTraceSwitch();

private:
    const bool m_bUsbl;
    std::int32_t m_nDeviceIndex = 0;
};
