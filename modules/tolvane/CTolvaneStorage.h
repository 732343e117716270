#pragma once

#include "CMVMetaValueFactory.h"
#include "CMVStorageDevice.h"

#include <cstdint>

namespace Diagnostics
{
class CSwitch;
}

// Each connected Tolvane instrument as one storage. The storage the host
// creates by name finds the instruments of both USB identities and makes one
// storage for each; such a storage connects through the Tolvane filer and
// names the instrument's files by the "#%" scheme (CDeviceFileName).
class CTolvaneStorage : public CMVStorageDevice, public CMVMetaValueFactory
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

    // The filer's answer; false without a filer.
    bool HasUserHierarchyLevel() override;
    // "userHierarchy": the part before the first "#%" (empty without one);
    // "name": the last part without its extension.
    void MetaFromFileName(CMVString deviceFileName, CMVMetaValueList& list) override;
    // Composes the item's "fileName" (and the list's, when it has one) from
    // its job strings, "name" and the extension of its former "fileName",
    // the user hierarchy only when the instrument has the level. Answers the
    // former "fileName".
    CMVString BuildFileName(CMVStorageItem* item, CMVMetaValueList& list) override;
    // Tries the name of fileName's last part, then "<stem> (1)", "<stem> (2)"
    // and so on, each composed into the full device name by BuildFileName,
    // until the filer finds one free, at most 1000 names. The item's and the
    // list's "name" and "fileName" and fileName itself are left with the
    // free name, which is answered. Empty, with the reason with the failure
    // object, without a filer, when the instrument cannot answer or when all
    // names are taken.
    CMVString MakeUniqueFileName(CMVStorageItem* item, CMVMetaValueList& list,
                                 CMVString& fileName) override;

    void SetDeviceIndex(int index);

    static Diagnostics::CSwitch& GetTraceSwitch();

private:
    const bool m_bUsbl;
    std::int32_t m_nDeviceIndex = 0;
};
