/*
 * Stores a name's text and its automatic flag; each is set separately.
 */
#include "CAxoNameValue.h"

// Sets both parts at once, which the setters do one at a time.
CAxoNameValue::CAxoNameValue(const std::wstring& name, bool autoName)
    : m_name(name), m_autoName(autoName)
{
}

void CAxoNameValue::SetName(const std::wstring& name)
{
    m_name = name;
}

const std::wstring& CAxoNameValue::GetName() const
{
    return m_name;
}

void CAxoNameValue::SetAutoName(bool autoName)
{
    m_autoName = autoName;
}

bool CAxoNameValue::IsAutoName() const
{
    return m_autoName;
}
