/*
 * One storage stands for one Tolvane instrument. The listing storage walks both USB identities,
 * creates one device storage per usable instrument through Storage_Create and gives each its
 * index. When none is found, it stores default metas with a reason. A device storage builds its
 * filer on the first connect, feeds the failure reason into its metas and announces a fixed
 * feature list. Every storage locks the module instance for its lifetime.
 */
#include "CTolvaneStorage.h"

#include "CMVCommTolvaneFiler.h"
#include "CMVModuleInstance.h"
#include "CMVStorageHelper.h"
#include "CSwitch.h"
#include "CTraceLine.h"
#include "CUSBManager.h"
#include "STolvaneUsbIdentity.h"

#include <QString>

#include <algorithm>

IMPLEMENT_SERIAL(CTolvaneStorage, CMVStorageDevice, 0x80000001)

namespace
{
const wchar_t deviceName[] = L"TOLVANE";
// Told to the failure object before each instrument is tried, the same in
// both passes.
const wchar_t restartText[] = L"TOLVANE on USB\\\\0x1584\\0x4100";
// The capabilities the storage announces, in this order.
constexpr int features[] = {2000, 2001, 2002, 2005, 2006, 2009, 2010, 2011, 2015, 2017, 2021};

// Wraps the text as a meta value of the given name and adds it to that storage's metas.
void SetStorageMeta(CMVStorage* storage, const wchar_t* name, const CMVString& text)
{
    CMVMetaValue value(name);
    value.SetText(text, 0);
    CMVStorageHelper::AddStorageMeta(storage, value);
}
} // namespace

CTolvaneStorage::CTolvaneStorage(bool realDevice, bool usbl)
    : CDeviceStorage(realDevice), m_bUsbl(usbl)
{
    // Paired with the Unlock in the destructor.
    GetModuleInstance()->Lock();
    SetDeviceName(deviceName);
    SetClassName(QString::fromLatin1(GetRuntimeClass()->m_lpszClassName).toStdWString());
}

CTolvaneStorage::~CTolvaneStorage()
{
    GetModuleInstance()->Unlock();
}

HRESULT CTolvaneStorage::Storage_Create(HWND parent, const CMVString& settings, CMVStorage*& out)
{
    CMVStorageDevice::Storage_Create(parent, settings, out);
    // Any "USBL" in the settings picks the USBL identity: "port=USBL" contains it, while
    // "port=USB" does not and so picks the USB identity.
    out = new CTolvaneStorage(true, settings.find(L"USBL") != CMVString::npos);
    SetStorageMeta(out, L"settings", settings);
    return S_OK;
}

bool CTolvaneStorage::Storage_GetList(HWND parent, CMVStorageList& list)
{
    CUSBManager& usb = CUSBManager::GetInstance();
    int unusable = 0;
    int usableOfLastPass = 0;
    // The USB identity is walked first, so its instruments come first in the list.
    for (const STolvaneUsbIdentity* identity : {&tolvaneUsb, &tolvaneUsbl})
    {
        const int count = usb.GetDeviceCount(identity->vendor, identity->product, true);
        // Unusable instruments are counted only for an identity that has no usable one.
        if (count == 0)
            unusable += usb.GetDeviceCount(identity->vendor, identity->product, false);
        // Overwritten on each pass, so after the loop it holds the USBL identity's usable count
        // only.
        usableOfLastPass = count;
        CTraceLine::WriteFormatted(
            GetTraceSwitch(), CTraceLine::Info,
            L"%s: %s: %s: Storage_GetList - I see %d device, trying to connect them all ...\n",
            count);
        for (int index = 0; index < count; ++index)
        {
            GetFailure().Restart(restartText);
            CMVStorage* created = nullptr;
            // A failed create is skipped, but the index still advances, so later instruments keep
            // their own indices.
            if (Storage_Create(parent, identity->settings, created) != S_OK || !created)
                continue;
            // From here the unique_ptr owns the storage, and the list takes it over.
            std::unique_ptr<CMVStorage> storage(created);
            if (auto* tolvane = dynamic_cast<CTolvaneStorage*>(created))
                tolvane->SetDeviceIndex(index);
            SetStorageMeta(created, L"connectionProperty", L"");
            CTraceLine::Write(GetTraceSwitch(), CTraceLine::Info, L"Init OK, adding storage");
            list.push_back(std::move(storage));
        }
    }
    if (list.empty())
    {
        SetStorageMeta(this, L"connectionProperty", L"");
        SetStorageMeta(this, L"settings", tolvaneUsb.settings);
        // Only the listing storage, not a real device, loads the default metas with a reason.
        if (!IsRealDevice())
        {
            // The checks run in order. Usable instruments on the last pass mean not connected;
            // otherwise a missing driver; otherwise instruments that are present but unusable;
            // otherwise no device. For example, with no driver installed and no instruments seen,
            // the reason is ReasonNoDriver.
            const int reason = usableOfLastPass > 0 ? CMVCommunicationFailure::ReasonNotConnected
                               : !usb.HasDriver()   ? CMVCommunicationFailure::ReasonNoDriver
                               : unusable > 0       ? CMVCommunicationFailure::ReasonUnusable
                                                    : CMVCommunicationFailure::ReasonNoDevice;
            LoadDefaultMeta(parent, reason);
        }
    }
    return list.empty();
}

HRESULT CTolvaneStorage::Storage_Connect(HWND parent)
{
    // A storage that already holds a filer goes straight to the base connect.
    if (!GetFiler())
    {
        const STolvaneUsbIdentity& identity = STolvaneUsbIdentity::Of(m_bUsbl);
        const int count =
            CUSBManager::GetInstance().GetDeviceCount(identity.vendor, identity.product, true);
        if (count > 0)
        {
            auto filer = std::make_unique<CMVCommTolvaneFiler>(this, &GetFailure(), m_bUsbl,
                                                               std::min(count - 1, m_nDeviceIndex));
            // A filer that did not connect is destroyed at the end of this block; its reason stays
            // in the failure object read below.
            if (filer->IsConnected(true))
                SetFiler(std::move(filer));
        }
        else
            GetFailure().Notify(CMVCommunicationFailure::ReasonNotConnected, L"CMVCommTolvaneFiler",
                                L"");
        const int reason = GetFailure().GetReason();
        CMVMetaValue settings(L"settings");
        CMVStorageHelper::GetStorageMeta(this, settings);
        LoadDefaultMeta(parent, UpdateConnectionFailure(reason, settings.ToString(false)));
        InitFeatures(parent);
    }
    return CMVStorageDevice::Storage_Connect(parent);
}

void CTolvaneStorage::InitFeatures(HWND parent)
{
    // Clearing first keeps a repeated call from announcing the features twice.
    GetFeatures().RemoveAll();
    for (int feature : features)
        GetFeatures().Add(feature);
    UpdateFeatures(parent);
}

void CTolvaneStorage::SetDeviceIndex(int index)
{
    m_nDeviceIndex = index;
}

Diagnostics::CSwitch& CTolvaneStorage::GetTraceSwitch()
{
    static Diagnostics::CSwitch traceSwitch(L"CTolvaneStorage", L"", 0, 1);
    return traceSwitch;
}
