#pragma once

#include <QString>

#include <string>

// A file property's value as a page shows it to a reader. The properties
// keep a time as seconds since 1970 ("timeMeas"); a reader gets its local
// date and time in ISO 8601 with the zone's offset. Other values, and a
// time that is no 32-bit number, are shown as they are.
class CHostPropertyText
{
public:
    static QString Of(const std::wstring& key, const std::wstring& value);
};
