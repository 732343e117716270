/*
 * Loads a module library for the object's lifetime and frees it on destruction.
 */
#include "CModuleLibrary.h"

#include "AfxLibrary.h"
#include "CHostError.h"
#include "CHostText.h"
#include "HostStringIds.h"

CModuleLibrary::CModuleLibrary(const QString& path)
    : m_library(AfxLoadLibrary(path.toStdWString().c_str()))
{
    // Throwing here leaves no library to free.
    if (!m_library)
        throw CHostError(CHostText::Format(HostString::ModuleNotLoaded, path.toStdWString().c_str()));
}

CModuleLibrary::~CModuleLibrary()
{
    AfxFreeLibrary(m_library);
}
