#pragma once

#include <string>

// A name of the host's bore / centerline model: its text and whether the host
// names the item itself (automatic). The two are set apart: a new text keeps
// the flag, a new flag keeps the text.
class CAxoNameValue
{
public:
    // An empty text, not automatic.
    CAxoNameValue() = default;
    CAxoNameValue(const std::wstring& name, bool autoName);

    void SetName(const std::wstring& name);
    const std::wstring& GetName() const;
    void SetAutoName(bool autoName);
    bool IsAutoName() const;

    bool operator==(const CAxoNameValue&) const = default;

private:
    std::wstring m_name;
    bool m_autoName = false;
};
