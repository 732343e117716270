/*
 * Builds the listing by walking an object tree. Of starts a fresh dump, and Object writes an
 * object's header line and then lets the object's own Dump call back into the field writers one
 * level deeper. Each writer turns its value into text and hands it to Line, which adds the current
 * indentation and the name. m_depth is state shared by all writers; Object raises it around each
 * child and lowers it afterwards, so calls must nest.
 */
#include "CAxoDump.h"

#include "CAxoComplex.h"
#include "CAxoHollinElement.h"
#include "CAxoKind.h"
#include "CAxoNameValue.h"
#include "CAxoObject.h"
#include "CAxoSettings.h"
#include "CAxoValue.h"
#include "CUnitFormat.h"

#include <QDateTime>

namespace
{
std::wstring NumberText(float value)
{
    if (CAxoSettings::IsUndefined(value))
        return L"undefined";
    return CUnitFormat::FormatNumber(value, 0, L'.');
}

std::wstring TimeText(std::int64_t time)
{
    // NULL_TIME is tested before the range, so it reads null even if it lies within the years 1 to
    // 9999.
    if (time == CAxoSettings::NULL_TIME)
        return L"null";
    // Seconds of the years 1 to 9999, where the date reads as ISO 8601 does.
    constexpr std::int64_t first = -62135596800;
    constexpr std::int64_t last = 253402300799;
    if (time < first || time > last)
        return std::to_wstring(time);
    return QDateTime::fromSecsSinceEpoch(time, Qt::UTC).toString(Qt::ISODate).toStdWString();
}
} // namespace

std::wstring CAxoDump::Of(const CAxoObject& root, TextFunction shown)
{
    CAxoDump dump;
    dump.m_shown = shown;
    dump.Object(root);
    return dump.GetText();
}

void CAxoDump::Object(const CAxoObject& object, const wchar_t* role)
{
    const wchar_t* name = CAxoKind::GetName(object.GetKindId());
    m_text.append(static_cast<std::size_t>(m_depth) * 2, L' ');
    if (role)
        m_text += std::wstring(role) + L": ";
    // A kind that CAxoKind has no name for still gets a line, written as kind followed by its
    // number.
    m_text += name ? std::wstring(name) : L"kind " + std::to_wstring(object.GetKindId());
    m_text += L'\n';
    // The object's own fields land one level deeper; the decrement restores the depth for the
    // object's siblings.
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
    // The line holds the base value as a number, the quoted text, and then the type, size and
    // string type.
    Line(name, NumberText(value.GetValue(true)) + L" " + Quoted(value.GetText()) + L" type " +
                   std::to_wstring(value.GetType()) + L" size " + std::to_wstring(value.GetSize()) +
                   L" string " + std::to_wstring(value.GetStringType()));
}

void CAxoDump::Complex(const std::wstring& name, const CAxoComplex& value)
{
    Line(name, NumberText(value.Real()) + L" " + NumberText(value.Imag()) + L"i");
}

void CAxoDump::Name(const std::wstring& name, const CAxoNameValue& value)
{
    Line(name, Quoted(value.GetName()) + (value.IsAutoName() ? L" auto" : L""));
}

void CAxoDump::Time(const std::wstring& name, std::int64_t time)
{
    Line(name, TimeText(time));
}

void CAxoDump::Link(const std::wstring& name, const CAxoHollinElement* target)
{
    Line(name, target ? L"id " + std::to_wstring(target->GetID()) : L"none");
}

std::wstring CAxoDump::Indexed(const wchar_t* name, int index)
{
    return std::wstring(name) + L"[" + std::to_wstring(index) + L"]";
}

std::wstring CAxoDump::Indexed(const wchar_t* name, int first, int second)
{
    // For name reading with indexes 1 and 0 this gives reading[1][0].
    return Indexed(name, first) + L"[" + std::to_wstring(second) + L"]";
}

const std::wstring& CAxoDump::GetText() const
{
    return m_text;
}

void CAxoDump::Line(const std::wstring& name, const std::wstring& value)
{
    // Two blanks per level, the same indentation Object uses for an object's own line.
    m_text.append(static_cast<std::size_t>(m_depth) * 2, L' ');
    m_text += name + L": " + value + L'\n';
}

std::wstring CAxoDump::Quoted(const std::wstring& text) const
{
    return L"\"" + (m_shown ? m_shown(text) : text) + L"\"";
}
