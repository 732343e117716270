#pragma once

#include <QByteArray>
#include <QString>

// Local file names as the file system holds them: bytes, mostly UTF-8. A
// name decodes to a text that carries every byte, so that it comes back
// whole through wide strings and QString: UTF-8 sequences become their
// characters, and every other byte b becomes the private-use character
// U+F700 + b (b is 0x80 or more). Such a character in the name itself is
// carried as its bytes too, so that no two names decode alike.
class CLocalFileName
{
public:
    static QString Decode(const QByteArray& bytes);
    // The bytes of a decoded name; a text from elsewhere is UTF-8.
    static QByteArray Encode(const QString& name);
    // Whether the character stands for a byte that is not UTF-8, and which.
    static bool IsRawByte(QChar character, unsigned char& byte);
};
