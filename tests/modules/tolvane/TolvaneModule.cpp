/*
 * Keeps the module library loaded for the lifetime of one object, frees it on destruction, and
 * answers the host's unload and string queries through the library. The static helpers create
 * storages by class name and connect one from settings.
 */
#include "TolvaneModule.h"

#include "AfxLibrary.h"
#include "AfxStringResource.h"
#include "CreateByName.h"

#include <QString>

namespace
{
std::wstring ModulePath()
{
    // The directory comes from the TEST_MODULE_DIR macro and is widened for AfxLoadLibrary.
    return QString::fromUtf8(TEST_MODULE_DIR "/MVDevTolvane.so").toStdWString();
}
} // namespace

TolvaneModule::TolvaneModule() : m_library(AfxLoadLibrary(ModulePath().c_str())) {}

TolvaneModule::~TolvaneModule()
{
    if (m_library)
        AfxFreeLibrary(m_library);
}

bool TolvaneModule::IsLoaded() const
{
    return m_library != nullptr;
}

BOOL TolvaneModule::CanUnloadNow() const
{
    const auto canUnloadNow =
        reinterpret_cast<BOOL (*)()>(AfxGetLibrarySymbol(m_library, "MVCanUnloadNow"));
    // A library without this export answers FALSE.
    return canUnloadNow ? canUnloadNow() : FALSE;
}

const wchar_t* TolvaneModule::FindString(UINT id) const
{
    return AfxFindStringInLibrary(m_library, id);
}

std::unique_ptr<CMVStorageDevice> TolvaneModule::CreateStorage()
{
    return CreateByName<CMVStorageDevice>("CTolvaneStorage");
}

// The storage created by name only serves to create the one returned, and it is destroyed on
// return. The created object stays owned by created until the cast succeeds, so if it is not a
// CMVStorageDevice it is deleted.
std::unique_ptr<CMVStorageDevice> TolvaneModule::Connected(const wchar_t* settings)
{
    std::unique_ptr<CMVStorageDevice> enumerating = CreateStorage();
    CMVStorage* out = nullptr;
    if (!enumerating || enumerating->Storage_Create(nullptr, settings, out) != S_OK)
        return nullptr;
    std::unique_ptr<CMVStorage> created(out);
    auto* storage = dynamic_cast<CMVStorageDevice*>(out);
    if (!storage)
        return nullptr;
    created.release();
    storage->Storage_Connect(nullptr);
    return std::unique_ptr<CMVStorageDevice>(storage);
}
