/*
 * Resolves class descriptions by name and creates objects from them. FromName looks first in the
 * module state's own class list, then in the class list of each extension library entry, newest
 * first. The CreateObject overloads combine that lookup with the class's creation function.
 */
#include "CRuntimeClass.h"

#include "AFX_MODULE_STATE.h"
#include "CDynLinkLibrary.h"

#include <QString>

#include <cstring>

namespace
{
CRuntimeClass* FindInList(CRuntimeClass* list, const char* className)
{
    for (CRuntimeClass* runtimeClass = list; runtimeClass;
         runtimeClass = runtimeClass->m_pNextClass)
    {
        // Exact, case-sensitive comparison; the first class in a list with that name wins, so the
        // host's class hides a library's class of the same name.
        if (std::strcmp(runtimeClass->m_lpszClassName, className) == 0)
            return runtimeClass;
    }
    return nullptr;
}
} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* baseClass) const
{
    // The walk starts at this class itself, so a class counts as derived from itself; the chain
    // ends at CObject, whose base is null.
    for (const CRuntimeClass* runtimeClass = this; runtimeClass;
         runtimeClass = runtimeClass->m_pBaseClass)
    {
        if (runtimeClass == baseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    if (CRuntimeClass* found = FindInList(state->m_classList, className))
        return found;
    for (CDynLinkLibrary* library = state->m_libraryList; library; library = library->m_pNextDLL)
    {
        if (CRuntimeClass* found = FindInList(library->m_classList, className))
            return found;
    }
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(const wchar_t* className)
{
    if (!className)
        return nullptr;
    // Wide names are converted to UTF-8 to compare with the narrow registered names, so a name
    // that differs only in case still fails.
    return FromName(QString::fromWCharArray(className).toUtf8().constData());
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    // Null both for an unknown name and for a class registered without a creation function.
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(const wchar_t* className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}
