#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>

// Expected file bytes, built by hand so that no reader or writer of the
// model takes part in making them.
class HexBytes
{
public:
    HexBytes& u8(unsigned v)
    {
        m_bytes.append(static_cast<char>(v & 0xFF));
        return *this;
    }
    HexBytes& be16(unsigned v) { return u8(v >> 8).u8(v); }
    HexBytes& be32(quint32 v) { return be16(v >> 16).be16(v & 0xFFFF); }
    HexBytes& be64(quint64 v) { return be32(quint32(v >> 32)).be32(quint32(v)); }
    HexBytes& le16(unsigned v) { return u8(v).u8(v >> 8); }
    HexBytes& le32(quint32 v) { return le16(v & 0xFFFF).le16(v >> 16); }
    // A Qt 3 string: byte count, then UTF-16 big-endian units.
    HexBytes& qstr(const char16_t* text)
    {
        const std::u16string_view view(text);
        be32(quint32(view.size() * 2));
        for (char16_t unit : view)
            be16(unit);
        return *this;
    }
    HexBytes& raw(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    HexBytes& bytes(std::initializer_list<unsigned> values)
    {
        for (unsigned v : values)
            u8(v);
        return *this;
    }

    QByteArray data() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// One line of hex, so that a failed comparison shows where the bytes differ.
inline std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}
