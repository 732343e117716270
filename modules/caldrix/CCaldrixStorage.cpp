/*
 * Adapts the Brevik storage to the Caldrix instrument by overriding its USB identity, filer
 * factory, filer name and published capabilities. The base's listing and connecting code reaches
 * NewDeviceStorage and NewFiler through these overrides. Meta_Get adds the free program slots,
 * read from the connected Caldrix filer.
 */
#include "CCaldrixStorage.h"

#include "CMVCommCaldrixFiler.h"
#include "CMVMetaValueList.h"
#include "CMVModuleInstance.h"

#include <QString>

IMPLEMENT_SERIAL(CCaldrixStorage, CBrevikStorage, 0x80000001)

namespace
{
const wchar_t deviceName[] = L"Caldrix";
// The capabilities the storage announces, in this order: no 2015.
constexpr int features[] = {2000, 2002, 2006, 2009, 2011, 2005, 2001, 2010, 2017, 2021};
} // namespace

// Holds a lock of its own beside the base's.
CCaldrixStorage::CCaldrixStorage(bool realDevice) : CBrevikStorage(realDevice)
{
    GetModuleInstance()->Lock();
    SetDeviceName(deviceName);
    // The class name comes from the MFC runtime class, converted from Latin-1 to a wide string.
    SetClassName(QString::fromLatin1(GetRuntimeClass()->m_lpszClassName).toStdWString());
}

CCaldrixStorage::~CCaldrixStorage()
{
    GetModuleInstance()->Unlock();
}

HRESULT CCaldrixStorage::Meta_Get(HWND parent, const CMVStorageItem* item, CMVMetaValueList& list)
{
    const HRESULT result = CBrevikStorage::Meta_Get(parent, item, list);
    if (item)
        return result;
    CMVMetaValue* freeSlots = CMVMetaValueList::Find(list, L"freeSlots");
    // The cast yields null when no filer is kept or it is not a Caldrix filer; "freeSlots" then
    // keeps whatever the base put there.
    auto* filer = dynamic_cast<CMVCommCaldrixFiler*>(GetFiler());
    if (freeSlots && filer)
        freeSlots->SetNumber(filer->GetFreeSlots(), -1);
    return result;
}

void CCaldrixStorage::InitFeatures(HWND parent)
{
    PublishFeatures(parent, features);
}

WORD CCaldrixStorage::GetUsbProductId() const
{
    return 0x4020;
}

WORD CCaldrixStorage::GetUsbVendorId() const
{
    return 0x1584;
}

CBrevikStorage* CCaldrixStorage::NewDeviceStorage() const
{
    // Storages made for listed instruments are real devices.
    return new CCaldrixStorage(true);
}

std::unique_ptr<CMVCommOlbrinLinuxFiler> CCaldrixStorage::NewFiler(int deviceIndex)
{
    // The filer reports failures into this storage's failure object and looks for the instrument
    // by this storage's USB identity and the given index.
    return std::make_unique<CMVCommCaldrixFiler>(this, &GetFailure(), GetUsbVendorId(),
                                                 GetUsbProductId(), deviceIndex);
}

const wchar_t* CCaldrixStorage::GetFilerName() const
{
    return L"CMVCommCaldrixFiler";
}
