#include "CMVClass.h"

#include "CRuntimeClass.h"

#include <QString>

bool CMVClass::IsClass(const CRuntimeClass* runtimeClass, const wchar_t* className)
{
    if (!runtimeClass || !className)
        return false;
    return QString::fromUtf8(runtimeClass->m_lpszClassName) == QString::fromWCharArray(className);
}
