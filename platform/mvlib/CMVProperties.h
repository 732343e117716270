#pragma once

#include "CMVString.h"

#include <map>
#include <vector>

// A set of text properties by key (a host file's properties, for one). Numbers
// are kept as text in the radix they are written with.
class CMVProperties
{
public:
    CMVString GetStringProperty(const std::wstring& key, const std::wstring& defaultValue) const;
    void SetStringProperty(const std::wstring& key, const std::wstring& text);

    // The property read in the radix (2 to 36), or the default when it is
    // missing, is not a number in that radix or does not fit in 32 bits.
    // Radix 10 is signed; other radixes read the 32 bits as unsigned.
    LONG GetLongProperty(const std::wstring& key, LONG defaultValue, int radix) const;
    // Writes the value in the radix (2 to 36, lower-case digits); radix 10
    // with its sign, other radixes as the unsigned 32 bits. Nothing is written
    // for a radix outside that range.
    void SetLongProperty(const std::wstring& key, LONG value, int radix);

    // Every key, in key order.
    std::vector<std::wstring> GetKeys() const;
    bool HasKey(const std::wstring& key) const;
    // The distinct names that follow "parent." in the keys below it, up to
    // the next dot, in key order.
    std::vector<CMVString> GetChildKeys(const std::wstring& parent) const;
    // The property's parts between the separators, empty parts left out;
    // empty for a missing property.
    std::vector<CMVString> GetListProperty(const std::wstring& key, wchar_t separator) const;

    // A property set as text: "key=value" items between the separators.
    // Reading replaces the properties with the text's; an item without "="
    // is a key with an empty value, empty items are skipped.
    void ReadPropertySet(const std::wstring& text, wchar_t separator);
    CMVString WritePropertySet(wchar_t separator) const;

    // One "key=value" line a property, in key order, to the trace sink.
    void Dump() const;

private:
    std::map<std::wstring, std::wstring> m_properties;
};
