/*
 * Maps file names between their raw bytes and a QString that keeps every byte. Decode reads
 * well-formed UTF-8 as characters and turns every other byte into a character of the range U+F780
 * to U+F7FF. Encode writes those characters back as their bytes and all others as UTF-8, so
 * Encode(Decode(b)) gives b again.
 */
#include "CLocalFileName.h"

namespace
{
constexpr char16_t rawBase = 0xF700;
constexpr char16_t rawFirst = rawBase + 0x80;
constexpr char16_t rawLast = rawBase + 0xFF;

// The length of the well-formed UTF-8 sequence at the start of the bytes,
// with its code point; 0 when the bytes start with none.
int Sequence(const unsigned char* bytes, int available, char32_t& codePoint)
{
    const unsigned char lead = bytes[0];
    int length = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    }
    else
        return 0;
    if (length > available)
        return 0;
    for (int i = 1; i < length; ++i)
    {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no
    // UTF-8; nor is a raw-byte character, which the name could not carry.
    const bool valid = codePoint >= minimum && codePoint <= 0x10FFFF &&
                       (codePoint < 0xD800 || codePoint > 0xDFFF) &&
                       (codePoint < rawFirst || codePoint > rawLast);
    return valid ? length : 0;
}
} // namespace

QString CLocalFileName::Decode(const QByteArray& bytes)
{
    QString name;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = static_cast<int>(bytes.size());
    for (int at = 0; at < size;)
    {
        char32_t codePoint = 0;
        const int length = Sequence(data + at, size - at, codePoint);
        // A byte that starts no sequence is always 0x80 or more, so its character falls in
        // rawFirst..rawLast. A character of that range written as UTF-8, such as U+F780 as EF 9E
        // 80, is rejected by Sequence and so becomes three raw characters, which Encode turns back
        // into EF 9E 80.
        if (length == 0)
        {
            name += QChar(char16_t(rawBase + data[at]));
            ++at;
            continue;
        }
        // A code point beyond U+FFFF becomes a surrogate pair here.
        name += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return name;
}

QByteArray CLocalFileName::Encode(const QString& name)
{
    QByteArray bytes;
    for (qsizetype at = 0; at < name.size(); ++at)
    {
        unsigned char byte = 0;
        if (IsRawByte(name.at(at), byte))
        {
            bytes += char(byte);
            continue;
        }
        // A surrogate pair is encoded as one code point, so a character outside the basic plane
        // yields its four-byte UTF-8 form.
        const qsizetype length = name.at(at).isHighSurrogate() && at + 1 < name.size() &&
                                         name.at(at + 1).isLowSurrogate()
                                     ? 2
                                     : 1;
        bytes += name.mid(at, length).toUtf8();
        at += length - 1;
    }
    return bytes;
}

bool CLocalFileName::IsRawByte(QChar character, unsigned char& byte)
{
    if (character.unicode() < rawFirst || character.unicode() > rawLast)
        return false;
    byte = static_cast<unsigned char>(character.unicode() - rawBase);
    return true;
}
