#pragma once

#include "CDeviceStorage.h"
#include "WindowsTypes.h"

#include <cstdint>
#include <memory>
#include <span>

namespace Diagnostics
{
class CSwitch;
}

// Each connected Ostrel Brevik instrument (flatness and straightness files)
// as one storage. The storage the host creates by name finds the instruments
// of the identity GetUsbVendorId and GetUsbProductId answer and makes one
// storage for each; such a storage connects through the Brevik filer and
// names the instrument's files by the "#%" scheme (CDeviceFileName).
class CBrevikStorage : public CDeviceStorage
{
    DECLARE_SERIAL(CBrevikStorage)

public:
    // Created by name with false: the storage that lists the others.
    explicit CBrevikStorage(bool realDevice = false);
    ~CBrevikStorage() override;

    // A storage for one instrument of this kind, with the storage meta
    // "settings". Always S_OK.
    HRESULT Storage_Create(HWND parent, const CMVString& settings, CMVStorage*& out) override;
    // One storage for each usable instrument of this kind; when there is
    // none, the default metas with the reason why.
    bool Storage_GetList(HWND parent, CMVStorageList& list) override;
    // Makes the filer for the instrument with the storage's index (the last
    // one when fewer are connected), keeps it when it connected, and loads
    // the default metas with the failure reason; then makes the filer ask
    // the instrument anew for its user-hierarchy level.
    HRESULT Storage_Connect(HWND parent) override;
    void InitFeatures(HWND parent) override;

    void SetDeviceIndex(int index);

    // The USB identity of the instrument kind.
    virtual WORD GetUsbProductId() const;
    virtual WORD GetUsbVendorId() const;

    static Diagnostics::CSwitch& GetTraceSwitch();

protected:
    // A new storage of this kind for one instrument.
    virtual CBrevikStorage* NewDeviceStorage() const;
    // The kind's filer for the instrument with that index.
    virtual std::unique_ptr<CMVCommOlbrinLinuxFiler> NewFiler(int deviceIndex);
    // The filer's class name, told when no instrument is there to connect.
    virtual const wchar_t* GetFilerName() const;
    // Announces these capabilities, in this order.
    void PublishFeatures(HWND parent, std::span<const int> features);

private:
    std::int32_t m_nDeviceIndex = 0;
};
