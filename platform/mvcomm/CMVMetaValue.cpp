/*
 * Keeps a named value as text with a display format; numbers are turned into decimal text, and a
 * format of -1 leaves the current one.
 */
#include "CMVMetaValue.h"

#include <string>

CMVMetaValue::CMVMetaValue(const CMVString& name) : m_name(name) {}

CMVMetaValue::~CMVMetaValue() = default;

const CMVString& CMVMetaValue::GetName() const
{
    return m_name;
}

int CMVMetaValue::GetFormat() const
{
    return m_format;
}

void CMVMetaValue::SetText(const CMVString& text, int format)
{
    m_text = text;
    SetFormat(format);
}

void CMVMetaValue::SetNumber(std::int64_t value, int format)
{
    // For example, -42 is stored as "-42".
    m_text = std::to_wstring(value);
    SetFormat(format);
}

CMVString CMVMetaValue::ToString(bool withName) const
{
    return withName ? CMVString(m_name + L"=" + m_text) : m_text;
}

void CMVMetaValue::SetFormat(int format)
{
    if (format != -1)
        m_format = format;
}
