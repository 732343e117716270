/*
 * Names a class by its dotted absolute name and creates objects through the runtime class
 * registered under the last part.
 */
#include "CMVClass.h"

#include "CRuntimeClass.h"

#include <QString>

CMVClass::CMVClass(const CMVString& absoluteName) : m_absoluteName(absoluteName) {}

const CMVString& CMVClass::GetClassAbsName() const
{
    return m_absoluteName;
}

CMVString CMVClass::GetClassName() const
{
    const std::size_t dot = m_absoluteName.rfind(L'.');
    // "Namespace.Class" gives "Class"; a name ending in a dot gives an empty one.
    return dot == std::wstring::npos ? m_absoluteName : CMVString(m_absoluteName.substr(dot + 1));
}

CObject* CMVClass::CreateInstance(bool aggregate) const
{
    const CMVString name = GetClassName();
    // An empty name creates nothing, without asking the registry.
    if (name.empty())
        return nullptr;
    return CRuntimeClass::CreateObject(name.c_str());
}

bool CMVClass::IsClass(const CRuntimeClass* runtimeClass, const wchar_t* className)
{
    if (!runtimeClass || !className)
        return false;
    // Compares the runtime class's UTF-8 name with the wide name, exactly and in case.
    return QString::fromUtf8(runtimeClass->m_lpszClassName) == QString::fromWCharArray(className);
}
