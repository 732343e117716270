#include "CBQuorvaneAxoFile.h"

#include "CBClock.h"
#include "CodePageTable.h"
#include "SaveWhole.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QTextCodec>

#include <limits>
#include <new>

namespace
{
constexpr quint8 LONG_STRING_MARK = 255;

qint64 FloorSeconds(qint64 msecs)
{
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

// The time field of a time: the UTC wall clock of the instant, taken as a
// local wall clock, in seconds since 1970 (Qt 3's toTime_t, setTime_t
// in UTC, toTime_t). That is the instant's seconds minus the local offset
// from UTC, the offset being the one in force at the stored instant. Qt
// converts every date with the offset of its own instant, before 1970 and
// after 2038 alike; nothing goes through a 32-bit time_t.
qint64 TimeFieldOf(const QDateTime& time)
{
    const qint64 seconds = FloorSeconds(time.toMSecsSinceEpoch());
    const QDateTime utcWall = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const QDateTime asLocal = CBClock::LocalWallClock(utcWall.date(), utcWall.time());
    if (asLocal.isValid())
        return asLocal.toSecsSinceEpoch();
    // The UTC wall clock falls into the hour that the local clock skips: it
    // names no local instant. Take the offset of the time's own instant.
    return seconds - CBClock::ToLocal(utcWall).offsetFromUtc();
}

// The inverse: t = the local wall clock of the field's instant, plus the
// local offset of that instant.
QDateTime TimeOfField(qint32 field)
{
    const QDateTime t = CBClock::ToLocal(QDateTime::fromSecsSinceEpoch(field, Qt::UTC));
    return CBClock::ToLocal(QDateTime::fromSecsSinceEpoch(qint64(field) + t.offsetFromUtc(), Qt::UTC));
}

QByteArray EncodeUtf8(const QString& text)
{
    if (QTextCodec* utf8 = CodePageTable::Utf8Codec())
        return utf8->fromUnicode(text);
    return text.toUtf8();
}
}

void CBQuorvaneAxoFile::SHeader::Clear()
{
    *this = SHeader();
}

void CBQuorvaneAxoFile::SUserStrings::Clear()
{
    *this = SUserStrings();
}

CBQuorvaneAxoFile::CBQuorvaneAxoFile()
    : m_codec(CodePageTable::Utf8Codec())
{
    CBQuorvaneAxoFile::Clear();
}

CBQuorvaneAxoFile::~CBQuorvaneAxoFile() = default;

bool CBQuorvaneAxoFile::ReadHeader(QIODevice* device, bool withUserStrings)
{
    if (!device || !device->isOpen() || !device->isReadable())
        return false;
    QDataStream stream(device);
    // The version matters only to derived files that write float32 fields
    // on this stream (the tolerance-table file): Qt 3.3's floats are 4 bytes.
    stream.setVersion(QDataStream::Qt_3_3);
    stream.setByteOrder(QDataStream::LittleEndian);
    return Read(stream, withUserStrings);
}

bool CBQuorvaneAxoFile::ReadHeader(const QString& fileName, bool withUserStrings)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool ok = ReadHeader(&file, withUserStrings);
    file.close();
    return ok;
}

bool CBQuorvaneAxoFile::WriteHeader(QIODevice* device, bool withUserStrings)
{
    if (!device || !device->isOpen() || !device->isWritable())
        return false;
    QDataStream stream(device);
    stream.setVersion(QDataStream::Qt_3_3);
    stream.setByteOrder(QDataStream::LittleEndian);
    return Write(stream, withUserStrings);
}

bool CBQuorvaneAxoFile::WriteHeader(const QString& fileName, bool withUserStrings)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return WriteHeader(&buffer, withUserStrings) &&
           SaveWhole(fileName, bytes) == ESaveWhole::Saved;
}

bool CBQuorvaneAxoFile::Read(QDataStream& stream, bool withUserStrings)
{
    ResetError(stream);
    if (!ReadMagic(stream))
        return false;
    if (!ReadMainPart(stream))
        return false;
    if (withUserStrings && !ReadUserStrings(stream))
        return false;
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoFile::Write(QDataStream& stream, bool withUserStrings)
{
    ResetError(stream);
    if (!WriteMagic(stream))
        return false;
    if (!WriteMainPart(stream))
        return false;
    if (withUserStrings && !WriteUserStrings(stream))
        return false;
    return IsStreamOk(stream);
}

void CBQuorvaneAxoFile::Clear()
{
    m_header.Clear();
    m_userStrings.Clear();
}

bool CBQuorvaneAxoFile::IsStreamOk(QDataStream& stream) const
{
    return stream.device() && stream.status() == QDataStream::Ok && !m_error;
}

bool CBQuorvaneAxoFile::HasError() const
{
    return m_error;
}

void CBQuorvaneAxoFile::SetError()
{
    m_error = true;
}

void CBQuorvaneAxoFile::ResetError(QDataStream& stream)
{
    m_error = false;
    stream.resetStatus();
}

bool CBQuorvaneAxoFile::ReadMagic(QDataStream& stream)
{
    if (!IsStreamOk(stream))
        return false;
    qint32 magic = 0;
    stream >> magic;
    return IsStreamOk(stream) && magic == MAGIC;
}

bool CBQuorvaneAxoFile::WriteMagic(QDataStream& stream)
{
    stream << MAGIC;
    return IsStreamOk(stream);
}

// Each step stops at the first failure, so that no field is filled from a
// stream that has already failed; fields read so far keep what was read,
// the others keep what they held.
bool CBQuorvaneAxoFile::ReadMainPart(QDataStream& stream)
{
    quint8 byte = 0;
    if (!IsStreamOk(stream))
        return false;
    stream >> byte;
    if (!IsStreamOk(stream))
        return false;
    m_header.kind = byte;

    stream >> byte;
    if (!IsStreamOk(stream))
        return false;
    m_header.codePage = byte;
    SetCodePage(byte);

    if (!ReadTime(stream, m_header.time))
        return false;

    for (QString* string : {&m_header.name, &m_header.user, &m_header.company, &m_header.plant,
                            &m_header.area, &m_header.train, &m_header.comment, &m_header.url,
                            &m_header.string9}) {
        if (!ReadString(stream, *string))
            return false;
    }
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoFile::WriteMainPart(QDataStream& stream)
{
    m_header.codePage = UTF8_CODE_PAGE;
    stream << m_header.kind << m_header.codePage;
    if (!WriteTime(stream, m_header.time))
        return false;
    for (const QString* string :
         {&m_header.name, &m_header.user, &m_header.company, &m_header.plant, &m_header.area,
          &m_header.train, &m_header.comment, &m_header.url, &m_header.string9}) {
        if (!WriteString(stream, *string))
            return false;
    }
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoFile::ReadUserStrings(QDataStream& stream)
{
    for (QString* string : {&m_userStrings.user2, &m_userStrings.user3, &m_userStrings.user4,
                            &m_userStrings.user5, &m_userStrings.user6, &m_userStrings.user7,
                            &m_userStrings.user8}) {
        if (!ReadString(stream, *string))
            return false;
    }
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoFile::WriteUserStrings(QDataStream& stream)
{
    for (const QString* string :
         {&m_userStrings.user2, &m_userStrings.user3, &m_userStrings.user4, &m_userStrings.user5,
          &m_userStrings.user6, &m_userStrings.user7, &m_userStrings.user8}) {
        if (!WriteString(stream, *string))
            return false;
    }
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoFile::ReadTime(QDataStream& stream, QDateTime& time)
{
    if (!IsStreamOk(stream))
        return false;
    qint32 field = 0;
    stream >> field;
    if (!IsStreamOk(stream))
        return false;
    time = field == 0 ? QDateTime() : TimeOfField(field);
    return true;
}

bool CBQuorvaneAxoFile::WriteTime(QDataStream& stream, const QDateTime& time)
{
    qint64 field = 0;
    if (time.isValid()) {
        field = TimeFieldOf(time);
        constexpr qint64 lowest = std::numeric_limits<qint32>::min();
        constexpr qint64 highest = std::numeric_limits<qint32>::max();
        if (field < lowest || field > highest) {
            qWarning("CBQuorvaneAxoFile::WriteTime - %s is outside the header's time range",
                     qPrintable(time.toString(Qt::ISODate)));
            field = field < lowest ? lowest : highest;
        }
    }
    stream << static_cast<qint32>(field);
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoFile::ReadString(QDataStream& stream, QString& string)
{
    string = QString();
    if (!IsStreamOk(stream))
        return false;

    quint8 first = 0;
    stream >> first;
    if (!IsStreamOk(stream))
        return false;
    int count = first;
    if (first == LONG_STRING_MARK) {
        quint16 longCount = 0;
        stream >> longCount;
        if (!IsStreamOk(stream))
            return false;
        count = longCount;
    }
    if (count == 0)
        return IsStreamOk(stream);

    // Nothing is allocated for bytes the device does not hold.
    QIODevice* device = stream.device();
    if (!device->isSequential() && device->bytesAvailable() < count) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    QByteArray bytes;
    try {
        bytes.resize(count + 1);
    } catch (const std::bad_alloc&) {
        SetError();
        return false;
    }
    if (stream.readRawData(bytes.data(), count) != count) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    bytes[count] = '\0';
    const int length = static_cast<int>(qstrnlen(bytes.constData(), static_cast<uint>(count)));
    const QString text = m_codec ? m_codec->toUnicode(bytes.constData(), length)
                                 : QString::fromUtf8(bytes.constData(), length);
    if (!text.isEmpty())
        string = text;
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoFile::WriteString(QDataStream& stream, const QString& string)
{
    QByteArray bytes = EncodeUtf8(string);
    if (bytes.size() > MAX_STRING_BYTES) {
        // Cut before the character that would straddle the limit: a UTF-8
        // continuation byte (10xxxxxx) never starts the part that is dropped.
        qsizetype cut = MAX_STRING_BYTES;
        while (cut > 0 && (static_cast<uchar>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        qWarning("CBQuorvaneAxoFile::WriteString - text of %lld UTF-8 bytes cut to %lld",
                 static_cast<long long>(bytes.size()), static_cast<long long>(cut));
        bytes.truncate(cut);
    }

    const auto count = static_cast<int>(bytes.size());
    if (count < LONG_STRING_MARK) {
        stream << static_cast<quint8>(count);
    } else {
        stream << LONG_STRING_MARK << static_cast<quint16>(count);
    }
    if (count > 0 && IsStreamOk(stream) && stream.writeRawData(bytes.constData(), count) != count)
        return false;
    return IsStreamOk(stream);
}

void CBQuorvaneAxoFile::SetCodePage(int index)
{
    // The index is taken as an unsigned byte, as the file stores it.
    const int row = static_cast<quint8>(index);
    if (row < 1 || row >= CodePageTable::RowCount)
        return;
    if (QTextCodec* codec = CodePageTable::CodecForIndex(row))
        m_codec = codec;
}
