#include "CAxoDump.h"

#include "CAxoComplex.h"
#include "CAxoKind.h"
#include "CAxoObject.h"
#include "CAxoSettings.h"
#include "CAxoValue.h"
#include "CUnitFormat.h"

namespace
{
std::wstring NumberText(float value)
{
    if (CAxoSettings::IsUndefined(value))
        return L"undefined";
    return CUnitFormat::FormatNumber(value, 0, L'.');
}

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}
} // namespace

std::wstring CAxoDump::Of(const CAxoObject& root)
{
    CAxoDump dump;
    dump.Object(root);
    return dump.GetText();
}

void CAxoDump::Object(const CAxoObject& object, const wchar_t* role)
{
    const wchar_t* name = CAxoKind::GetName(object.GetKindId());
    m_text.append(static_cast<std::size_t>(m_depth) * 2, L' ');
    if (role)
        m_text += std::wstring(role) + L": ";
    m_text += name ? std::wstring(name) : L"kind " + std::to_wstring(object.GetKindId());
    m_text += L'\n';
    ++m_depth;
    object.Dump(*this);
    --m_depth;
}

void CAxoDump::Flag(const std::wstring& name, bool value)
{
    Line(name, value ? L"true" : L"false");
}

void CAxoDump::Integer(const std::wstring& name, std::int64_t value)
{
    Line(name, std::to_wstring(value));
}

void CAxoDump::Number(const std::wstring& name, float value)
{
    Line(name, NumberText(value));
}

void CAxoDump::Text(const std::wstring& name, const std::wstring& value)
{
    Line(name, Quoted(value));
}

void CAxoDump::Value(const std::wstring& name, const CAxoValue& value)
{
    Line(name, NumberText(value.GetValue(true)) + L" " + Quoted(value.GetText()) + L" type " +
                   std::to_wstring(value.GetType()) + L" size " + std::to_wstring(value.GetSize()) +
                   L" string " + std::to_wstring(value.GetStringType()));
}

void CAxoDump::Complex(const std::wstring& name, const CAxoComplex& value)
{
    Line(name, NumberText(value.Real()) + L" " + NumberText(value.Imag()) + L"i");
}

std::wstring CAxoDump::Indexed(const wchar_t* name, int index)
{
    return std::wstring(name) + L"[" + std::to_wstring(index) + L"]";
}

std::wstring CAxoDump::Indexed(const wchar_t* name, int first, int second)
{
    return Indexed(name, first) + L"[" + std::to_wstring(second) + L"]";
}

const std::wstring& CAxoDump::GetText() const
{
    return m_text;
}

void CAxoDump::Line(const std::wstring& name, const std::wstring& value)
{
    m_text.append(static_cast<std::size_t>(m_depth) * 2, L' ');
    m_text += name + L": " + value + L'\n';
}
