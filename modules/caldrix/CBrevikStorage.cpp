/*
 * Provides the storage device for the Brevik instrument on USB. Storage_GetList counts the
 * attached instruments by vendor and product id and creates one real-device storage per
 * instrument, each with its index. When no storage is created, it stores meta data and, for a
 * storage that is not a real device, a failure reason. Storage_Connect creates the filer for the
 * stored index, keeps it only when it reports a connection, then loads default meta with the
 * failure reason and publishes the feature list before the base connect runs. Each storage holds a
 * module lock for its whole life.
 */
#include "CBrevikStorage.h"

#include "CMVCommBrevikFiler.h"
#include "CMVModuleInstance.h"
#include "CMVStorageHelper.h"
#include "CSwitch.h"
#include "CTraceLine.h"
#include "CUSBManager.h"

#include <QString>

#include <algorithm>

// Registers the class for runtime class lookup; the constructor reads its class name from this
// registration.
IMPLEMENT_SERIAL(CBrevikStorage, CMVStorageDevice, 0x80000001)

namespace
{
const wchar_t deviceName[] = L"OSTREL Brevik";
const wchar_t settingsText[] = L"port=USB";
// Told to the failure object before each instrument is tried, by both
// storages of the module.
const wchar_t restartText[] = L"OSTREL Brevik on USB\\\\0x1584\\0x4200";
// The capabilities the storage announces, in this order.
constexpr int features[] = {2000, 2001, 2002, 2005, 2006, 2009, 2010, 2011, 2015, 2017, 2021};

void SetStorageMeta(CMVStorage* storage, const wchar_t* name, const CMVString& text)
{
    CMVMetaValue value(name);
    value.SetText(text, 0);
    CMVStorageHelper::AddStorageMeta(storage, value);
}
} // namespace

CBrevikStorage::CBrevikStorage(bool realDevice) : CDeviceStorage(realDevice)
{
    // Paired with the Unlock in the destructor.
    GetModuleInstance()->Lock();
    SetDeviceName(deviceName);
    SetClassName(QString::fromLatin1(GetRuntimeClass()->m_lpszClassName).toStdWString());
}

CBrevikStorage::~CBrevikStorage()
{
    GetModuleInstance()->Unlock();
}

HRESULT CBrevikStorage::Storage_Create(HWND parent, const CMVString& settings, CMVStorage*& out)
{
    // out is then replaced by a new real-device storage whose settings meta holds the given
    // settings; the caller owns that storage.
    CMVStorageDevice::Storage_Create(parent, settings, out);
    out = NewDeviceStorage();
    SetStorageMeta(out, L"settings", settings);
    return S_OK;
}

bool CBrevikStorage::Storage_GetList(HWND parent, CMVStorageList& list)
{
    CUSBManager& usb = CUSBManager::GetInstance();
    const WORD vendor = GetUsbVendorId();
    const WORD product = GetUsbProductId();
    const int count = usb.GetDeviceCount(vendor, product, true);
    // The second count, with false, is taken only when the first one finds nothing; it decides
    // between the unusable and the no-device reasons below.
    const int unusable = count == 0 ? usb.GetDeviceCount(vendor, product, false) : 0;
    CTraceLine::WriteFormatted(
        CBrevikStorage::GetTraceSwitch(), CTraceLine::Info,
        L"%s: %s: %s: Storage_GetList - I see %d device, trying to connect them all ...\n", count);
    for (int index = 0; index < count; ++index)
    {
        GetFailure().Restart(restartText);
        CMVStorage* created = nullptr;
        // A failed creation skips that index, so positions in the list need not match device
        // indices.
        if (Storage_Create(parent, settingsText, created) != S_OK || !created)
            continue;
        // Ownership moves into the unique_ptr at once, so the storage is freed if it never reaches
        // the list.
        std::unique_ptr<CMVStorage> storage(created);
        // Only a Brevik storage receives the index; Storage_Connect later opens its filer at that
        // index.
        if (auto* brevik = dynamic_cast<CBrevikStorage*>(created))
            brevik->SetDeviceIndex(index);
        SetStorageMeta(created, L"connectionProperty", L"");
        CTraceLine::Write(CBrevikStorage::GetTraceSwitch(), CTraceLine::Info,
                          L"Init OK, adding storage");
        list.push_back(std::move(storage));
    }
    // When no instrument was added, the meta is stored on this storage itself.
    if (list.empty())
    {
        SetStorageMeta(this, L"connectionProperty", L"");
        SetStorageMeta(this, L"settings", settingsText);
        if (!IsRealDevice())
        {
            // The first true test wins: devices were counted but none connected gives not
            // connected, then a missing driver, then devices that are present but not usable, and
            // otherwise no device. For example, a count of 0 with a driver present and an unusable
            // count of 1 gives ReasonUnusable.
            const int reason = count > 0          ? CMVCommunicationFailure::ReasonNotConnected
                               : !usb.HasDriver() ? CMVCommunicationFailure::ReasonNoDriver
                               : unusable > 0     ? CMVCommunicationFailure::ReasonUnusable
                                                  : CMVCommunicationFailure::ReasonNoDevice;
            LoadDefaultMeta(parent, reason);
        }
    }
    // Returns true when no instrument was added.
    return list.empty();
}

HRESULT CBrevikStorage::Storage_Connect(HWND parent)
{
    // The filer is created only while none is set; later connects reuse it and skip the meta and
    // feature set-up.
    if (!GetFiler())
    {
        const int count =
            CUSBManager::GetInstance().GetDeviceCount(GetUsbVendorId(), GetUsbProductId(), true);
        if (count > 0)
        {
            std::unique_ptr<CMVCommOlbrinLinuxFiler> filer =
                NewFiler(std::min(count - 1, m_nDeviceIndex));
            // A filer that does not report a connection is freed at the end of the scope, leaving
            // GetFiler null for the next connect.
            if (filer->IsConnected(true))
                SetFiler(std::move(filer));
        }
        else
            GetFailure().Notify(CMVCommunicationFailure::ReasonNotConnected, GetFilerName(), L"");
        // The reason is read from the failure object whether or not the filer connected, and
        // UpdateConnectionFailure adjusts it against the stored settings before LoadDefaultMeta
        // uses it.
        const int reason = GetFailure().GetReason();
        CMVMetaValue settings(L"settings");
        CMVStorageHelper::GetStorageMeta(this, settings);
        LoadDefaultMeta(parent, UpdateConnectionFailure(reason, settings.ToString(false)));
        InitFeatures(parent);
    }
    // Runs on every connect, for a new filer or one kept from an earlier connect.
    if (CMVCommOlbrinLinuxFiler* filer = GetFiler())
        filer->ResetUserHierarchyCheck();
    return CMVStorageDevice::Storage_Connect(parent);
}

void CBrevikStorage::InitFeatures(HWND parent)
{
    PublishFeatures(parent, features);
}

void CBrevikStorage::SetDeviceIndex(int index)
{
    m_nDeviceIndex = index;
}

WORD CBrevikStorage::GetUsbProductId() const
{
    return 0x4200;
}

WORD CBrevikStorage::GetUsbVendorId() const
{
    return 0x1584;
}

Diagnostics::CSwitch& CBrevikStorage::GetTraceSwitch()
{
    // One switch is shared by all instances and created on first use.
    static Diagnostics::CSwitch traceSwitch(L"CBrevikStorage", L"", 0, 1);
    return traceSwitch;
}

CBrevikStorage* CBrevikStorage::NewDeviceStorage() const
{
    // Always creates a real-device storage, whatever kind this storage is.
    return new CBrevikStorage(true);
}

std::unique_ptr<CMVCommOlbrinLinuxFiler> CBrevikStorage::NewFiler(int deviceIndex)
{
    // The filer receives this storage's failure object, so connection problems are reported there.
    return std::make_unique<CMVCommBrevikFiler>(this, &GetFailure(), GetUsbVendorId(),
                                                GetUsbProductId(), deviceIndex);
}

const wchar_t* CBrevikStorage::GetFilerName() const
{
    return L"CMVCommBrevikFiler";
}

void CBrevikStorage::PublishFeatures(HWND parent, std::span<const int> features)
{
    // The feature list is replaced rather than merged, so each call publishes exactly the given
    // features, in the given order, before UpdateFeatures runs.
    GetFeatures().RemoveAll();
    for (int feature : features)
        GetFeatures().Add(feature);
    UpdateFeatures(parent);
}
