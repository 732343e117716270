/*
 * Splits the incoming byte stream into records. Parse looks for the record header first and hands
 * each one to HandleRecord, which reads screen, LED, palette, version and key records and consumes
 * their bytes. Without a header, Parse falls back to a bare screen marked only by its screen tag.
 * An incomplete record keeps its bytes from its start on and waits for more input. Input with
 * neither a header nor a screen tag is dropped.
 */
#include "CScreenDecoder.h"

#include "StreamRecords.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace
{
using namespace StreamRecord;

bool TagIs(std::string_view data, std::size_t pos, const char* tag)
{
    return data.compare(pos, tagLength, tag) == 0;
}
} // namespace

// Reads a fixed-point number such as " 1.25" within length: blanks and a sign first, then digits
// with an optional fraction. "3." reads as 3, ".5" as 0.5, and anything without a digit gives 0.
double CScreenDecoder::ParseVersion(const char* text, std::size_t length)
{
    std::size_t start = 0;
    while (start < length && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    std::size_t end = start;
    if (end < length && (text[end] == '+' || text[end] == '-'))
        ++end;
    const std::size_t digitsStart = end;
    while (end < length && text[end] >= '0' && text[end] <= '9')
        ++end;
    bool digits = end > digitsStart;
    if (end < length && text[end] == '.')
    {
        std::size_t fraction = end + 1;
        while (fraction < length && text[fraction] >= '0' && text[fraction] <= '9')
            ++fraction;
        if (fraction > end + 1)
        {
            end = fraction;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // from_chars takes no plus sign; the number is read without it.
    const std::size_t first = text[start] == '+' ? start + 1 : start;
    double value = 0.0;
    const auto result = std::from_chars(text + first, text + end, value, std::chars_format::fixed);
    // A failed conversion, such as a value out of range, also reads as 0.
    return result.ec == std::errc() ? value : 0.0;
}

void CScreenDecoder::Parse()
{
    // Each pass reads the buffer again, since Consume and ClearInput change it; parsing stops once
    // no more than minimumInput bytes remain.
    while (InputCount() > minimumInput)
    {
        const std::string_view data(reinterpret_cast<const char*>(InputData()), InputCount());
        const std::size_t screenBytes = static_cast<std::size_t>(GetScreenByteCount());
        std::size_t pos = data.find(header, 0, tagLength);
        if (pos != std::string_view::npos)
        {
            // Too little after the header to read the record: the bytes before the header go, and
            // the rest waits.
            if (pos + minimumTail >= data.size())
            {
                Consume(pos);
                return;
            }
            // An incomplete record leaves the input as it is and ends the parse until more bytes
            // arrive.
            if (!HandleRecord(pos))
                return;
            continue;
        }
        // A bare screen tag is looked for only when no header is anywhere in the buffer.
        pos = data.find(screenTag, 0, tagLength);
        if (pos == std::string_view::npos)
        {
            // Neither the header nor the screen tag was found, so the whole buffer is dropped.
            ClearInput();
            return;
        }
        // A bare screen: wait from its "SCR" on until all of it is there.
        if (data.size() < pos + bareScreenBodyOffset + screenBytes)
        {
            Consume(pos);
            return;
        }
        // The size check above makes sure that all screenBytes of the body are in the buffer.
        ShowScreen(InputData() + pos + bareScreenBodyOffset);
        Consume(pos + bareScreenBodyOffset + screenBytes);
    }
}

bool CScreenDecoder::HandleRecord(std::size_t pos)
{
    const std::string_view data(reinterpret_cast<const char*>(InputData()), InputCount());
    const unsigned char* record = InputData() + pos;
    const std::size_t available = data.size() - pos;
    const std::size_t tag = pos + tagOffset;
    if (TagIs(data, tag, screenTag))
    {
        const std::size_t length = bodyOffset + static_cast<std::size_t>(GetScreenByteCount());
        if (available < length)
            return false;
        ShowScreen(record + bodyOffset);
        Consume(pos + length);
    }
    else if (TagIs(data, tag, ledTag))
    {
        // The states are copied out before Consume, since afterwards the record pointer may no
        // longer hold them, and the listeners are told only after that.
        unsigned char states[ledCount];
        for (int led = 0; led < ledCount; ++led)
            states[led] = record[LedStateOffset(led)];
        Consume(pos + ledRecordLength);
        for (int led = 0; led < ledCount; ++led)
            NotifyLed(led, states[led]);
    }
    else if (TagIs(data, tag, paletteTag))
    {
        if (available < paletteRecordLength)
            return false;
        SetPalette(record + bodyOffset);
        Consume(pos + paletteRecordLength);
    }
    else if (TagIs(data, tag, versionTag))
    {
        // Waits for tagOffset + versionWait bytes from the record's start, then reads
        // versionTextLength characters of text from the body.
        if (available < tagOffset + versionWait)
            return false;
        const double version =
            ParseVersion(reinterpret_cast<const char*>(record + bodyOffset), versionTextLength);
        Consume(pos + versionRecordLength);
        // The version is set only after its bytes are consumed, as with LEDs and keys.
        SetVersion(version);
    }
    else if (TagIs(data, tag, keyTag))
    {
        const unsigned char code = record[bodyOffset];
        const unsigned char state = record[bodyOffset + 1];
        Consume(pos + keyRecordLength);
        // A key code equal to noKey is consumed without telling anyone.
        if (code != noKey)
            NotifyKey(code, state);
    }
    else
    {
        // Unknown tag: only the bytes up to the tag are dropped, so the next pass searches beyond
        // this header's start.
        Consume(pos + tagOffset);
    }
    // Every branch that gets here has consumed bytes, so Parse looks again.
    return true;
}
