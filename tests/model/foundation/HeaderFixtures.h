#pragma once

#include "HexBytes.h"

#include <QByteArray>

#include <array>

// Hand-built measurement-file headers: little-endian, strings as UTF-8.

// A header string: the byte count of the UTF-8 text, then the bytes; a null
// or empty string is one byte 0.
inline HexBytes& HeaderString(HexBytes& bytes, const char* utf8)
{
    const QByteArray text(utf8);
    return bytes.u8(unsigned(text.size())).raw(text);
}

// Name, user, company, plant, area, train, comment, url, the ninth string,
// then user.2 to user.8.
using JobHeaderStrings = std::array<const char*, 16>;

// The header of a job file, written by this model: kind 1, code page 151
// (UTF-8), the time field as stored, and the sixteen strings.
inline QByteArray JobHeader(quint32 time, const JobHeaderStrings& strings)
{
    HexBytes bytes;
    bytes.le32(0x14101970); // magic
    bytes.u8(1);            // kind
    bytes.u8(151);          // code page: UTF-8
    bytes.le32(time);
    for (const char* text : strings)
        HeaderString(bytes, text);
    return bytes;
}
