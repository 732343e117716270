#pragma once

#include "CMVString.h"

#include <cstdint>

// One named value of a storage or of one of its files ("fileName", "name",
// "settings", ...), kept as text; a number is kept in decimal. The format is
// the host's display format of the value.
class CMVMetaValue
{
public:
    explicit CMVMetaValue(const CMVString& name);
    virtual ~CMVMetaValue();
    CMVMetaValue(const CMVMetaValue&) = default;
    CMVMetaValue& operator=(const CMVMetaValue&) = default;

    const CMVString& GetName() const;
    int GetFormat() const;

    // A format of -1 keeps the value's format.
    void SetText(const CMVString& text, int format);
    void SetNumber(std::int64_t value, int format);

    // The value's text; with the name, "name=text".
    CMVString ToString(bool withName) const;

private:
    void SetFormat(int format);

    CMVString m_name;
    CMVString m_text;
    int m_format = 0;
};
