#pragma once

#include "CFrameDecoder.h"

#include <cstddef>

// The decoder of the instrument's screen stream: "HDR" records and bare
// screens. Each record handled is removed whole from the input; a record
// whose bytes have not all arrived waits for the next data.
class CScreenDecoder : public CFrameDecoder
{
public:
    void Parse() override;

    // The firmware version in the four characters of a "VER" record:
    // leading blanks skipped, then the longest decimal number, read in the C
    // locale; 0.0 when there is none.
    static double ParseVersion(const char* text, std::size_t length);

private:
    // Handles the record at pos; false when it must wait for more data.
    bool HandleRecord(std::size_t pos);
};
