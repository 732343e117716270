#pragma once

#include "CMVString.h"

#include <vector>

// A storage address built from parts ("CBackupStorage" and a file path),
// joined by "\", and its encoded form for a link.
class CMVUri
{
public:
    // An absolute address begins with the separator.
    explicit CMVUri(bool absolute);

    void AddTail(const CMVString& part);
    CMVString ToString() const;

    // Each UTF-8 byte of the text percent-encoded in upper-case hex, except
    // the unreserved "A-Za-z0-9-_.~".
    static CMVString Encode(const CMVString& text);

private:
    bool m_absolute;
    std::vector<CMVString> m_parts;
};
