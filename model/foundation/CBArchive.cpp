/*
 * Reads and writes the fields and frames of a measurement file in Qt 3.3's big-endian layout,
 * encoding each field by hand and passing raw bytes to GetBytes and PutBytes. When the device is a
 * QBuffer, Attach points m_bytes at its array for the outermost frame so that fields are copied in
 * place through m_cursor. Detach gives the buffer back its size and position. Open frames sit on
 * m_frames: WriteObject puts a head with size 0 that EndOfObjectWrite patches once the fields are
 * written, and ReadObject checks a stored head that EndOfObjectRead skips to the end of. Every
 * reader and writer asks CanRead or CanWrite first, so after the first error the rest of a
 * Serialize does nothing.
 */
#include "CBArchive.h"

#include "CBTranslator.h"
#include "CBValue.h"
#include "ErrorCodes.h"
#include "MessageIds.h"

#include <QBuffer>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QSignalBlocker>
#include <QVarLengthArray>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
// The unsigned integer as wide as T, so that a signed field or a double is swapped as its bit
// pattern; a field of 8 bytes, such as a double or a qint64, takes quint64.
template <typename T>
using BitsOf = std::conditional_t<
    sizeof(T) == 1, quint8,
    std::conditional_t<sizeof(T) == 2, quint16, std::conditional_t<sizeof(T) == 4, quint32, quint64>>>;

// The big-endian bytes of a field, as Qt's stream writes them.
template <typename T> void Encode(T value, char* out)
{
    // Reinterprets the bits, then writes them most significant byte first into out, which must
    // hold sizeof(T) bytes; for example the qint32 258 becomes 00 00 01 02.
    qToBigEndian<BitsOf<T>>(std::bit_cast<BitsOf<T>>(value), out);
}

template <typename T> T Decode(const char* in)
{
    // Reads sizeof(T) bytes from in as a big-endian integer and reinterprets its bits as T, the
    // reverse of Encode.
    return std::bit_cast<T>(qFromBigEndian<BitsOf<T>>(in));
}

// Qt 3 writes a null string as this count and no data.
constexpr quint32 nullStringCount = 0xFFFFFFFF;
// Milliseconds in one day; a stored time of day at or past this cannot be valid.
constexpr quint32 msecsPerDay = 86400000;

// The default of a value field, stored without telling anyone: reading
// restores a value, it does not change it.
void SetReadDefault(CBValue& value)
{
    // The value's signals stay blocked until this scope ends.
    const QSignalBlocker quiet(value);
    value.SetDisplayValue(0.0, QString(QLatin1String("")));
}
}

// m_memory is null unless the device is a QBuffer, and only then can Attach work in place; the
// stream is bound to the device of any kind.
CBArchive::CBArchive(QIODevice* device, int mode)
    : m_mode(mode), m_device(device), m_memory(qobject_cast<QBuffer*>(device)), m_stream(device)
{
    // Pins the stream to Qt 3.3's layout and to big-endian order, the same layout that Encode and
    // Decode write by hand.
    m_stream.setVersion(QDataStream::Qt_3_3);
    m_stream.setByteOrder(QDataStream::BigEndian);
}

CBArchive::~CBArchive()
{
    // Hands a still attached buffer its size and position back, so a frame left open does not
    // leave the buffer stale.
    Detach();
}

const char* CBArchive::className() const
{
    return "CBArchive";
}

QIODevice* CBArchive::GetDevice()
{
    // Detaches first, so the caller sees the buffer's true size and position even inside a frame;
    // later fields then go through the stream until an outermost frame attaches again.
    Detach();
    return m_device;
}

int CBArchive::GetVersion()
{
    return m_version;
}

void CBArchive::SetVersion(int version)
{
    m_version = version;
}

bool CBArchive::HasError()
{
    return GetError(false) != 0;
}

bool CBArchive::IsOk()
{
    return !HasError();
}

bool CBArchive::IsEndOfObject()
{
    // Outside any frame nothing ends, so the readers read on until the device itself runs short.
    if (m_frames.isEmpty())
        return false;
    const SObjDescriptor& frame = m_frames.last();
    // For example, a frame at 100 of size 40 ends at 140; from position 140 on, its further fields
    // read as their defaults.
    return Position() >= frame.start + frame.size;
}

bool CBArchive::OpenObject(int classId)
{
    if (HasError())
        return false;
    return IsReading() ? ReadObject(classId) : WriteObject(classId);
}

bool CBArchive::CheckCount(qint64 count, qint64 itemBytes, const char* where)
{
    if (HasError())
        return false;
    // Dividing instead of multiplying keeps a huge count from overflowing; with 30 bytes left and
    // itemBytes 12, a count of 2 passes and 3 fails. An itemBytes of 0 or less checks only the
    // sign.
    if (count < 0 || (itemBytes > 0 && count > BytesLeft() / itemBytes))
    {
        RaiseReadError(where);
        return false;
    }
    return true;
}

void CBArchive::RaiseReadError(const char* where)
{
    // Keeps the first error, so a later one never hides the cause.
    if (IsOk())
        RaiseArchiveError(MessageId::ArchiveReadFailed, where);
}

int CBArchive::GetStreamStatus(QDataStream& stream)
{
    // Qt 3's device status for "no device".
    constexpr int noDevice = 8;
    // Any value other than 0 makes CheckRead and CheckWrite raise an error, so an archive without
    // a device fails at its first streamed field.
    return stream.device() ? static_cast<int>(stream.status()) : noDevice;
}

qint64 CBArchive::Position()
{
    // While attached the device's position is stale, and the cursor holds the true one.
    if (m_bytes)
        return m_cursor;
    return m_device ? m_device->pos() : 0;
}

qint64 CBArchive::BytesLeft()
{
    if (!m_device)
        return 0;
    const qint64 pos = Position();
    qint64 end = DeviceSize();
    // The innermost frame's end limits what a field may claim, so a count cannot reach into the
    // next object.
    if (!m_frames.isEmpty())
        end = std::min(end, m_frames.last().start + m_frames.last().size);
    // Clamped at 0 when the position already stands past the end.
    return std::max<qint64>(0, end - pos);
}

qint64 CBArchive::DeviceSize()
{
    // What is read does not grow while it is read; a file answers its size
    // only through a system call, and counts are checked all the time.
    if (!IsReading())
        return m_bytes ? m_end : m_device->size();
    // -1 marks the size as not asked yet; a writer's size grows, so a writer asks each time.
    if (m_readSize < 0)
        m_readSize = m_device->size();
    return m_readSize;
}

QString CBArchive::DeviceMessage(int messageId, QIODevice* device)
{
    // A file read into or written from memory is named by its buffer's
    // object name.
    const auto* file = qobject_cast<QFileDevice*>(device);
    // A file device is named by its path, any other device by its object name, and no device gives
    // an empty name.
    const QString path = file ? file->fileName() : device ? device->objectName() : QString();
    // Only the last component of the path reaches the message.
    const QString fileName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    return CBTranslator::GetMessageText(messageId, {fileName});
}

void CBArchive::RaiseArchiveError(int messageId, const char* where)
{
    // Detaches before recording, so the buffer's position and size match what was read or written
    // when the error is looked at.
    Detach();
    RaiseError(ErrorCode::FileIo, messageId, QLatin1String(where),
               DeviceMessage(messageId, m_device));
}

bool CBArchive::CheckWrite(const char* where)
{
    // Writes in place cannot fail, so only the stream's status needs checking.
    if (m_bytes || GetStreamStatus(m_stream) == 0)
        return true;
    RaiseArchiveError(MessageId::ArchiveWriteFailed, where);
    return false;
}

bool CBArchive::CanRead()
{
    return IsOk() && !IsEndOfObject();
}

bool CBArchive::CanWrite()
{
    // A writer on a reading archive is a no-op, not an error: a Serialize
    // that writes a field unconditionally must not spoil a load.
    return IsOk() && IsWriting();
}

bool CBArchive::CheckRead(const char* where)
{
    // In place, a short read detaches and sets ReadPastEnd itself, so a failure then shows in the
    // stream's status on the next check.
    if (m_bytes || GetStreamStatus(m_stream) == 0)
        return true;
    RaiseArchiveError(MessageId::ArchiveReadFailed, where);
    return false;
}

void CBArchive::Attach()
{
    // Attaches only to a buffer whose stream is Ok and that is open for the archive's direction,
    // and never twice; otherwise every field goes through the stream.
    if (m_bytes || !m_memory || m_stream.status() != QDataStream::Ok ||
        !(IsReading() ? m_memory->isReadable() : m_memory->isWritable()))
        return;
    m_bytes = &m_memory->buffer();
    m_cursor = m_memory->pos();
    // m_end starts at the array's size: a reader may read up to it, and a writer overwrites within
    // it and grows it.
    m_end = m_bytes->size();
}

void CBArchive::Detach()
{
    if (!m_bytes)
        return;
    // Cuts off the room PutBytes grew ahead, so the buffer holds exactly the bytes written.
    if (IsWriting())
        m_bytes->resize(m_end);
    m_bytes = nullptr;
    // The buffer's position catches up with what was read or written in place.
    m_memory->seek(m_cursor);
}

bool CBArchive::GetBytes(char* data, qint64 count)
{
    if (m_bytes)
    {
        // Comparing against the remaining room keeps m_cursor + count from being computed for a
        // large count.
        if (count <= m_end - m_cursor)
        {
            std::memcpy(data, m_bytes->constData() + m_cursor, static_cast<size_t>(count));
            m_cursor += count;
            return true;
        }
        // Detaching before setting the status keeps the rule that the status is Ok while attached;
        // ReadPastEnd then fails CheckRead.
        Detach();
        m_stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    // A stream that has failed reads nothing more.
    if (m_stream.status() != QDataStream::Ok)
        return false;
    // Anything shorter than count is treated as reading past the end.
    if (m_stream.readRawData(data, static_cast<int>(count)) == count)
        return true;
    m_stream.setStatus(QDataStream::ReadPastEnd);
    return false;
}

void CBArchive::PutBytes(const char* data, qint64 count)
{
    if (m_bytes)
    {
        const qint64 end = m_cursor + count;
        // Grown ahead, so that a field seldom reallocates.
        if (end > m_bytes->size())
            m_bytes->resize(std::max(end, 2 * m_bytes->size()));
        std::memcpy(m_bytes->data() + m_cursor, data, static_cast<size_t>(count));
        m_cursor = end;
        // m_end stays at the farthest byte written, whatever the cursor does.
        m_end = std::max(m_end, end);
        return;
    }
    if (m_stream.status() != QDataStream::Ok)
        return;
    // A short raw write marks the stream as failed, so CheckWrite raises the error.
    if (m_stream.writeRawData(data, static_cast<int>(count)) != count)
        m_stream.setStatus(QDataStream::WriteFailed);
}

bool CBArchive::PatchBytes(qint64 at, const char* data, qint64 count)
{
    // In place, a patch inside the written bytes is a plain copy, and the cursor does not move.
    if (m_bytes && at >= 0 && at + count <= m_end)
    {
        std::memcpy(m_bytes->data() + at, data, static_cast<size_t>(count));
        return true;
    }
    // Outside memory the device has to seek, so the archive detaches first so that Position and
    // the device agree.
    Detach();
    if (m_stream.status() != QDataStream::Ok)
        return true;
    // Remembered so that writing goes on at the end after the patch.
    const qint64 end = Position();
    if (!m_device || !m_device->seek(at))
        return false;
    PutBytes(data, count);
    // False when the device cannot seek back, which EndOfObjectWrite reports.
    return m_device->seek(end);
}

bool CBArchive::DeviceWriteFailed() const
{
    const auto* file = qobject_cast<const QFileDevice*>(m_device);
    // Only a file device can tell a failed write apart; any other device answers false.
    return file &&
           (file->error() == QFileDevice::WriteError || file->error() == QFileDevice::ResourceError);
}

template <typename T> void CBArchive::Get(T& value)
{
    // On a short read the value stays default-constructed rather than holding part of the bytes.
    value = T();
    std::array<char, sizeof(T)> bytes{};
    if (GetBytes(bytes.data(), sizeof(T)))
        value = Decode<T>(bytes.data());
}

template <typename T> void CBArchive::Put(T value)
{
    std::array<char, sizeof(T)> bytes{};
    Encode(value, bytes.data());
    PutBytes(bytes.data(), sizeof(T));
}

template <typename T> CBArchive& CBArchive::WritePlain(T value, const char* where)
{
    if (CanWrite())
    {
        Put(value);
        CheckWrite(where);
    }
    return *this;
}

template <typename T> CBArchive& CBArchive::ReadPlain(T& value, const char* where)
{
    // Reset first, so a failed or ended archive, or a failed read, leaves the default; CanRead
    // fails at a frame's end, which is how a field past its frame reads as its default.
    value = T();
    if (!CanRead())
        return *this;
    T read;
    Get(read);
    if (CheckRead(where))
        value = read;
    return *this;
}

CBArchive& CBArchive::operator<<(bool value)
{
    // Stored as one byte, 1 for true and 0 for false.
    return WritePlain<qint8>(value ? 1 : 0, "CBArchive::operator<<(const bool&)");
}

CBArchive& CBArchive::operator<<(short value)
{
    return WritePlain<qint16>(value, "CBArchive::operator<<(const short int&)");
}

CBArchive& CBArchive::operator<<(int value)
{
    return WritePlain<qint32>(value, "CBArchive::operator<<(const int&)");
}

CBArchive& CBArchive::operator<<(unsigned int value)
{
    return WritePlain<quint32>(value, "CBArchive::operator<<(const unsigned int&)");
}

CBArchive& CBArchive::operator<<(long value)
{
    constexpr const char* where = "CBArchive::operator<<(const long&)";
    // The file holds 32 bits: a wider value would come back as another number.
    if (CanWrite() &&
        (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()))
    {
        RaiseArchiveError(MessageId::ArchiveWriteFailed, where);
        return *this;
    }
    return WritePlain<qint32>(static_cast<qint32>(value), where);
}

CBArchive& CBArchive::operator<<(unsigned long value)
{
    constexpr const char* where = "CBArchive::operator<<(const unsigned long&)";
    // Same as the signed case: a value above 4294967295 is refused before anything is written.
    if (CanWrite() && value > std::numeric_limits<quint32>::max())
    {
        RaiseArchiveError(MessageId::ArchiveWriteFailed, where);
        return *this;
    }
    return WritePlain<quint32>(static_cast<quint32>(value), where);
}

CBArchive& CBArchive::operator<<(qint64 value)
{
    return WritePlain<qint64>(value, "CBArchive::operator<<(const Q_INT64&)");
}

CBArchive& CBArchive::operator<<(double value)
{
    return WritePlain<double>(value, "CBArchive::operator<<(const DOUBLE&)");
}

CBArchive& CBArchive::operator<<(const QString& value)
{
    constexpr const char* where = "CBArchive::operator<<(const QString&)";
    if (!CanWrite())
        return *this;
    // Checked before anything is written, so a string that is too long leaves no partial field.
    if (value.size() > static_cast<qsizetype>(MAX_STRING_CHARS))
    {
        RaiseArchiveError(MessageId::ArchiveWriteFailed, where);
        return *this;
    }
    if (value.isNull())
    {
        // A null string is only the count, and it reads back as null.
        Put(nullStringCount);
    }
    else
    {
        // The count and the characters as one block.
        const auto bytes = static_cast<quint32>(value.size() * 2);
        QVarLengthArray<char, 512> block(sizeof(bytes) + bytes);
        Encode(bytes, block.data());
        // Swaps each UTF-16 unit into big-endian order, straight into the block after the count.
        qToBigEndian<char16_t>(value.utf16(), value.size(), block.data() + sizeof(bytes));
        PutBytes(block.constData(), block.size());
    }
    CheckWrite(where);
    return *this;
}

CBArchive& CBArchive::operator<<(const QDateTime& value)
{
    constexpr const char* where = "CBArchive::operator<<(const QDateTime&)";
    if (!CanWrite())
        return *this;
    quint32 julianDay = 0;
    quint32 msecs = 0;
    if (value.isValid())
    {
        // Converted to UTC, so the stored instant does not depend on the writer's time zone.
        const QDateTime utc = value.toUTC();
        const qint64 day = utc.date().toJulianDay();
        // Qt 3 keeps the day in 32 unsigned bits, and day 0 means a null date.
        if (day <= 0 || day > std::numeric_limits<quint32>::max())
        {
            RaiseArchiveError(MessageId::ArchiveWriteFailed, where);
            return *this;
        }
        julianDay = static_cast<quint32>(day);
        msecs = static_cast<quint32>(utc.time().msecsSinceStartOfDay());
    }
    // An invalid date-time writes eight zero bytes, which read back as a null QDateTime.
    std::array<char, 8> block{};
    Encode(julianDay, block.data());
    Encode(msecs, block.data() + 4);
    PutBytes(block.data(), block.size());
    CheckWrite(where);
    return *this;
}

CBArchive& CBArchive::operator<<(const CBValue& value)
{
    if (!CanWrite())
        return *this;
    const bool written = value.Write(*this);
    // The value's own steps raise their errors; this one is for a failure
    // they did not report.
    if (IsOk() && (!written || GetStreamStatus(m_stream) != 0))
        RaiseArchiveError(MessageId::ArchiveWriteFailed, "CBArchive::operator<<(const CBValue&)");
    return *this;
}

CBArchive& CBArchive::operator>>(bool& value)
{
    value = false;
    qint8 byte = 0;
    ReadPlain(byte, "CBArchive::operator>>(int&)");
    // Only a stored 1 reads as true; any other byte reads as false.
    value = byte == 1;
    return *this;
}

CBArchive& CBArchive::operator>>(short& value)
{
    qint16 read = 0;
    ReadPlain(read, "CBArchive::operator>>(int&)");
    value = read;
    return *this;
}

CBArchive& CBArchive::operator>>(int& value)
{
    return ReadPlain(value, "CBArchive::operator>>(int&)");
}

CBArchive& CBArchive::operator>>(unsigned int& value)
{
    return ReadPlain(value, "CBArchive::operator>>(unsigned int&)");
}

CBArchive& CBArchive::operator>>(long& value)
{
    // The file holds 32 bits, which are widened into the long.
    qint32 read = 0;
    ReadPlain(read, "CBArchive::operator>>(long&)");
    value = read;
    return *this;
}

CBArchive& CBArchive::operator>>(unsigned long& value)
{
    quint32 read = 0;
    ReadPlain(read, "CBArchive::operator>>(unsigned long&)");
    value = read;
    return *this;
}

CBArchive& CBArchive::operator>>(qint64& value)
{
    return ReadPlain(value, "CBArchive::operator>>(Q_INT64&)");
}

CBArchive& CBArchive::operator>>(double& value)
{
    return ReadPlain(value, "CBArchive::operator>>(DOUBLE&)");
}

CBArchive& CBArchive::operator>>(QString& value)
{
    constexpr const char* where = "CBArchive::operator>>(QString&)";
    // Empty rather than null is the default for a missing or failed field; only the stored null
    // count gives a null string.
    value = QString(QLatin1String(""));
    if (!CanRead())
        return *this;
    quint32 count = 0;
    Get(count);
    if (!CheckRead(where))
        return *this;
    if (count == nullStringCount)
    {
        value = QString();
        return *this;
    }
    // Checked before anything is allocated for it.
    if (count > MAX_STRING_CHARS * 2 || count % 2 != 0 || count > BytesLeft())
    {
        RaiseArchiveError(MessageId::ArchiveReadFailed, where);
        return *this;
    }
    // Left uninitialized, because GetBytes overwrites every unit, or else the string is dropped.
    QString read(static_cast<qsizetype>(count / 2), Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(read.data());
    GetBytes(reinterpret_cast<char*>(units), count);
    // Swaps the units in place from big-endian to host order.
    qFromBigEndian<char16_t>(units, read.size(), units);
    if (CheckRead(where))
        value = read;
    return *this;
}

CBArchive& CBArchive::operator>>(QDateTime& value)
{
    constexpr const char* where = "CBArchive::operator(QDateTime&)";
    value = QDateTime();
    if (!CanRead())
        return *this;
    quint32 julianDay = 0;
    quint32 msecs = 0;
    std::array<char, 8> block{};
    // A short read leaves both at 0 and sets the stream's status, which the next check catches.
    if (GetBytes(block.data(), block.size()))
    {
        julianDay = Decode<quint32>(block.data());
        msecs = Decode<quint32>(block.data() + 4);
    }
    // A short read or a time past the day is a fault of the file, not of a write.
    if (GetStreamStatus(m_stream) != 0 || msecs >= msecsPerDay)
    {
        RaiseArchiveError(MessageId::ArchiveReadFailed, where);
        return *this;
    }
    // Day 0 is Qt 3's null date.
    if (julianDay == 0)
        return *this;
    // The time is below msecsPerDay, 86400000, so the cast to int cannot overflow; the date-time
    // is built in UTC as stored.
    value = QDateTime(QDate::fromJulianDay(julianDay),
                      QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)), Qt::UTC);
    return *this;
}

CBArchive& CBArchive::operator>>(CBValue& value)
{
    // A value read whole replaces every field, so the default is stored
    // only where the read did not come through.
    if (!CanRead())
    {
        // The value still gets its default when nothing can be read, so no earlier value survives
        // a failed load.
        SetReadDefault(value);
        return *this;
    }
    const bool read = value.Read(*this);
    if (!read)
        SetReadDefault(value);
    // Raised only when the value's own steps left no error, so the first cause stays.
    if (IsOk() && (!read || GetStreamStatus(m_stream) != 0))
        RaiseArchiveError(MessageId::ArchiveReadFailed, "CBArchive::operator>>(CBValue&)");
    return *this;
}

bool CBArchive::ReadValues(CBValue* values, int count)
{
    // Stays 0 when the archive cannot read, so every value then takes its default.
    int stored = 0;
    if (CanRead())
    {
        *this >> stored;
        // Every stored value is a frame of at least its head.
        if (IsOk() && !CheckCount(stored, FRAME_HEAD_BYTES, "CBArchive::ReadValues()"))
            stored = 0;
    }
    CBValue extra; // values stored beyond count are read and thrown away
    int tried = 0;
    // Stops at the first error, because the frames after it cannot be located.
    for (; tried < stored && IsOk(); ++tried)
        *this >> (tried < count ? values[tried] : extra);
    // Those not stored, and those after a failed one, keep the default.
    for (int j = std::min(tried, count); j < count; ++j)
        SetReadDefault(values[j]);
    return IsOk();
}

bool CBArchive::WriteValues(const CBValue* values, int count)
{
    if (!IsOk())
        return false;
    // A negative count would make the file unreadable.
    if (count < 0)
    {
        RaiseArchiveError(MessageId::ArchiveWriteFailed, "CBArchive::WriteValues()");
        return false;
    }
    *this << count;
    // A value that fails stops the loop, and the answer is then false.
    for (int j = 0; j < count && IsOk(); ++j)
        *this << values[j];
    return IsOk();
}

bool CBArchive::WriteObject(int classId)
{
    if (!IsOk())
        return false;
    // Only the outermost frame attaches; inner frames write through the same cursor.
    if (m_frames.isEmpty())
        Attach();
    const qint64 start = Position();
    std::array<char, FRAME_HEAD_BYTES> head{};
    // Size 0 is a placeholder that EndOfObjectWrite overwrites once the frame's length is known;
    // class id and version 1 follow.
    Encode(qint32(0), head.data());
    Encode(qint32(classId), head.data() + 4);
    Encode(qint32(1), head.data() + 8);
    PutBytes(head.data(), head.size());
    if (!CheckWrite("CBArchive::WriteObject"))
        return false;
    // The frame's recorded size stays 0; EndOfObjectWrite measures it from start.
    m_frames.append({start, 0, classId, 1});
    return true;
}

bool CBArchive::ReadObject(int classId)
{
    constexpr const char* where = "CBArchive::ReadObject()";
    if (!IsOk())
        return false;
    if (m_frames.isEmpty())
        Attach();
    const qint64 start = Position();
    // The enclosing frame is used up: the object is absent and keeps its defaults.
    if (IsEndOfObject())
    {
        // Size 0 puts the frame's end at its start, so each of its fields reads as a default, and
        // EndOfObjectRead has nothing to skip.
        m_frames.append({start, 0, classId, 0});
        return true;
    }
    // Measured before the head is read, because a frame's size counts its own head: with 12 bytes
    // left only a frame of size 12 fits.
    const qint64 room = BytesLeft();
    qint32 size = 0;
    qint32 storedClassId = 0;
    qint32 version = 0;
    std::array<char, FRAME_HEAD_BYTES> head{};
    GetBytes(head.data(), head.size());
    if (!CheckRead(where))
        return false;
    size = Decode<qint32>(head.data());
    storedClassId = Decode<qint32>(head.data() + 4);
    version = Decode<qint32>(head.data() + 8);
    m_frames.append({start, size, storedClassId, version});
    // A frame must hold its own head and fit into what encloses it.
    if (size < FRAME_HEAD_BYTES || size > room)
    {
        RaiseArchiveError(MessageId::ArchiveBadFrameSize, where);
        return false;
    }
    if (storedClassId != classId)
    {
        RaiseArchiveError(MessageId::ArchiveWrongClassId, where);
        return false;
    }
    return true;
}

bool CBArchive::EndOfObject(int classId)
{
    if (!IsOk())
        return false;
    // The class id must match the innermost frame; closing a frame that was not opened raises the
    // frame-end error.
    if (m_frames.isEmpty() || m_frames.last().classId != classId)
    {
        RaiseArchiveError(MessageId::ArchiveBadFrameEnd, "CBArchive::EndOfObject()");
        return false;
    }
    const bool ended = IsReading() ? EndOfObjectRead(m_frames.last())
                                   : EndOfObjectWrite(m_frames.last());
    // A failed end keeps the frame listed, and the sticky error stops the rest.
    if (ended)
        m_frames.removeLast();
    // Ending the outermost frame gives the buffer back its size and position.
    if (m_frames.isEmpty())
        Detach();
    return ended;
}

bool CBArchive::EndOfObjectRead(const SObjDescriptor& frame)
{
    constexpr const char* where = "CBArchive::EndOfObject()";
    if (!IsReading())
        return false;
    const qint64 end = frame.start + frame.size;
    const qint64 pos = Position();
    if (pos == end)
        return true;
    // Short of the end, the unread trailing fields are skipped by moving to the end; past it, the
    // fields overran the frame. In memory, the end must lie within the bytes.
    if (pos > end || (m_bytes ? end > m_end : !m_device->seek(end)))
    {
        RaiseArchiveError(MessageId::ArchiveBadFrameEnd, where);
        return false;
    }
    if (m_bytes)
        m_cursor = end;
    return true;
}

bool CBArchive::EndOfObjectWrite(const SObjDescriptor& frame)
{
    constexpr const char* where = "CBArchive::EndOfObject()";
    if (!IsWriting())
        return false;
    const qint64 end = Position();
    // For example, a frame started at 100 and ending at 160 is 60 bytes, its head included.
    const qint64 size = end - frame.start;
    // A size that does not fit the int32 field cannot be patched in.
    if (size <= 0 || size > std::numeric_limits<qint32>::max())
    {
        RaiseArchiveError(MessageId::ArchiveBadFrameSize, where);
        return false;
    }
    std::array<char, 4> sizeWord{};
    Encode(qint32(size), sizeWord.data());
    if (!PatchBytes(frame.start, sizeWord.data(), sizeWord.size()))
    {
        // A file seeks only after it has flushed what it holds: a full disk
        // shows here, and that is a failed write, not a damaged frame.
        RaiseArchiveError(DeviceWriteFailed() ? MessageId::ArchiveWriteFailed
                                              : MessageId::ArchiveBadFrameEnd,
                          where);
        return false;
    }
    return CheckWrite("CBArchive::WriteObject");
}
