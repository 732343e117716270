/*
 * Loads the report module library from the SCRIVANT_MODULE path when the test object is built and
 * frees it when the object goes, so each test has its own load.
 */
#include "ScrivantModule.h"

#include "AfxLibrary.h"
#include "AfxStringResource.h"

#include <QString>

ScrivantModule::ScrivantModule()
    : m_library(AfxLoadLibrary(QString::fromUtf8(SCRIVANT_MODULE).toStdWString().c_str()))
{
}

ScrivantModule::~ScrivantModule()
{
    if (m_library)
        AfxFreeLibrary(m_library);
}

bool ScrivantModule::IsLoaded() const
{
    return m_library != nullptr;
}

BOOL ScrivantModule::CanUnloadNow() const
{
    const auto canUnloadNow =
        reinterpret_cast<BOOL (*)()>(AfxGetLibrarySymbol(m_library, "MVCanUnloadNow"));
    // A library without this export answers FALSE, as a module that may not be unloaded would.
    return canUnloadNow ? canUnloadNow() : FALSE;
}

const wchar_t* ScrivantModule::FindString(UINT id) const
{
    return AfxFindStringInLibrary(m_library, id);
}
