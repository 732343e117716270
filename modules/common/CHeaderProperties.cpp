/*
 * Copies the header of a measurement file to and from the host's file properties. Two tables pair
 * each property key with a pointer to its QString member, so each direction walks the same fields
 * in the same order. The four public entry points differ only in the flags they pass to the two
 * helpers: whether empty string properties overwrite fields, what time a missing "timeMeas" gives,
 * and whether an empty name is written back.
 */
#include "CHeaderProperties.h"

#include "CBClock.h"
#include "CBQuorvaneAxoFile.h"
#include "CBaseConverter.h"
#include "CMVProperties.h"

#include <QDateTime>

#include <limits>

namespace
{
using SHeader = CBQuorvaneAxoFile::SHeader;
using SUserStrings = CBQuorvaneAxoFile::SUserStrings;

// HeaderToProperties compares keys by address with nameKey, so the name entry of mainFields must
// use this array itself; a separate L"name" literal would not match.
const wchar_t nameKey[] = L"name";
const wchar_t timeKey[] = L"timeMeas";
constexpr int timeRadix = 10;

// A property key paired with a pointer to the QString member it fills, so one loop serves every
// field of SHeader; SUserField does the same for SUserStrings.
struct SMainField
{
    const wchar_t* key;
    QString SHeader::*field;
};

struct SUserField
{
    const wchar_t* key;
    QString SUserStrings::*field;
};

// The ninth main string has no property.
constexpr SMainField mainFields[] = {
    {nameKey, &SHeader::name},       {L"user", &SHeader::user},   {L"company", &SHeader::company},
    {L"plant", &SHeader::plant},     {L"area", &SHeader::area},   {L"train", &SHeader::train},
    {L"comment", &SHeader::comment}, {L"url", &SHeader::url}};

constexpr SUserField userFields[] = {
    {L"user.2", &SUserStrings::user2}, {L"user.3", &SUserStrings::user3},
    {L"user.4", &SUserStrings::user4}, {L"user.5", &SUserStrings::user5},
    {L"user.6", &SUserStrings::user6}, {L"user.7", &SUserStrings::user7},
    {L"user.8", &SUserStrings::user8}};

void Assign(QString& field, const CMVProperties& properties, const wchar_t* key, bool empty)
{
    // A missing property reads as empty. So with empty false, missing and empty properties both
    // leave field untouched, and with empty true both clear it.
    const CMVString text = properties.GetStringProperty(key, L"");
    if (empty || !text.empty())
        field = CBaseConverter::ToQString(text);
}

// The strings, each also when empty when empty is true, and the time from
// "timeMeas" with that default.
void PropertiesToHeader(const CMVProperties& properties, CBQuorvaneAxoFile& header, bool empty,
                        LONG defaultSeconds)
{
    for (const SMainField& main : mainFields)
        Assign(header.GetHeader().*main.field, properties, main.key, empty);
    // A missing "timeMeas" gives defaultSeconds; a result of 0, read or defaulted, stores an
    // invalid QDateTime, which is the header's form of no time.
    const LONG seconds = properties.GetLongProperty(timeKey, defaultSeconds, timeRadix);
    header.SetTime(seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds));
    for (const SUserField& user : userFields)
        Assign(header.GetUserStrings().*user.field, properties, user.key, empty);
}

// Every string into its property (the name also when empty when emptyName
// is true), and "timeMeas" from a header with a time.
void HeaderToProperties(const CBQuorvaneAxoFile& header, CMVProperties& properties, bool emptyName)
{
    for (const SMainField& main : mainFields)
    {
        const QString& text = header.GetHeader().*main.field;
        // The entry is written unless it is the name entry, its text is empty and emptyName is
        // false; every other main string is written even when empty.
        if (emptyName || main.key != nameKey || !text.isEmpty())
            properties.SetStringProperty(main.key, CBaseConverter::ToWString(text));
    }
    const QDateTime& time = header.GetHeader().time;
    if (time.isValid())
    {
        // The property is a 32-bit long; a time beyond it has no property.
        const qint64 seconds = time.toSecsSinceEpoch();
        // For example, a 32-bit LONG tops out at 2147483647, so a time of 2147483648 seconds
        // leaves any existing "timeMeas" unchanged.
        if (seconds >= std::numeric_limits<LONG>::min() &&
            seconds <= std::numeric_limits<LONG>::max())
            properties.SetLongProperty(timeKey, static_cast<LONG>(seconds), timeRadix);
    }
    for (const SUserField& user : userFields)
        properties.SetStringProperty(
            user.key, CBaseConverter::ToWString(header.GetUserStrings().*user.field));
}
} // namespace

void CHeaderProperties::ToHeader(const CMVProperties& properties, CBQuorvaneAxoFile& header)
{
    PropertiesToHeader(properties, header, false, 0);
}

void CHeaderProperties::AllToHeader(const CMVProperties& properties, CBQuorvaneAxoFile& header)
{
    PropertiesToHeader(properties, header, true,
                       static_cast<LONG>(CBClock::Now().toSecsSinceEpoch()));
}

void CHeaderProperties::FromHeader(const CBQuorvaneAxoFile& header, CMVProperties& properties)
{
    HeaderToProperties(header, properties, true);
}

void CHeaderProperties::TableFromHeader(const CBQuorvaneAxoFile& header, CMVProperties& properties)
{
    HeaderToProperties(header, properties, false);
}
