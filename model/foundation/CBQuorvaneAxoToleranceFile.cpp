/*
 * Reads and writes the tolerance-table file on top of the measurement-file header. Read and Write
 * run the header without user strings, then the table word and count, then the entries, then the
 * trailer, and stop at the first step whose stream check fails. Both start with ResetError, so an
 * error left from an earlier call does not fail this one. On reading, the count in m_info decides
 * how many entries are taken. On writing, the count is overwritten from the entry list, so the
 * file's count and rows always agree. Floats move as raw 32-bit patterns.
 */
#include "CBQuorvaneAxoToleranceFile.h"

#include <QDataStream>
#include <QIODevice>

#include <bit>

// 24 is 2 × 2 bytes for the reserved words plus 5 × 4 bytes for the floats, the bytes the entry
// loops move per row; a field added to STableEntry stops the build here until ENTRY_BYTES and both
// loops agree.
static_assert(sizeof(CBQuorvaneAxoToleranceFile::STableEntry) ==
                  CBQuorvaneAxoToleranceFile::ENTRY_BYTES,
              "an entry is 24 bytes in memory as on disk");

namespace
{
// Floats go through their bits by hand: Qt 6 streams write a float as 8
// bytes unless the stream is told otherwise, and the file has 4.
void ReadFloat(QDataStream& stream, float& value)
{
    // Starts at 0, so the float is defined (0.0F) even when the stream runs short.
    quint32 bits = 0;
    stream >> bits;
    // bit_cast reinterprets the 32 bits unchanged, so no rounding happens; the byte order is the
    // stream's.
    value = std::bit_cast<float>(bits);
}

void WriteFloat(QDataStream& stream, float value)
{
    stream << std::bit_cast<quint32>(value);
}
}

CBQuorvaneAxoToleranceFile::CBQuorvaneAxoToleranceFile() = default;

CBQuorvaneAxoToleranceFile::~CBQuorvaneAxoToleranceFile() = default;

bool CBQuorvaneAxoToleranceFile::Read(QDataStream& stream, bool)
{
    // Clears the error flag and the stream status first, so a failure left over from an earlier
    // use of the stream does not fail this read.
    ResetError(stream);
    // The caller's flag is ignored: tolerance files never carry user strings.
    if (!CBQuorvaneAxoFile::Read(stream, false))
        return false;
    // Only the table word and count come from disk; SInfo::reserved keeps whatever it held.
    stream >> m_info.tableWord >> m_info.count;
    if (!IsStreamOk(stream))
        return false;
    if (!ReadEntries(stream))
        return false;
    return ReadTrailer(stream);
}

bool CBQuorvaneAxoToleranceFile::Write(QDataStream& stream, bool)
{
    ResetError(stream);
    // Checked before anything is written. For example, 65,536 entries would wrap the 16-bit count
    // to 0, and the file would then claim an empty table.
    if (m_entries.size() > MAX_ENTRIES)
    {
        qWarning("CBQuorvaneAxoToleranceFile::Write - %lld entries do not fit the count word",
                 static_cast<long long>(m_entries.size()));
        // Setting WriteFailed makes the failure visible to the caller through the stream status as
        // well as through the false result.
        stream.setStatus(QDataStream::WriteFailed);
        return false;
    }
    // Any count set through SetInfo is replaced here. m_info keeps the new count even if a later
    // step fails.
    m_info.count = static_cast<quint16>(m_entries.size());
    if (!CBQuorvaneAxoFile::Write(stream, false))
        return false;
    stream << m_info.tableWord << m_info.count;
    if (!IsStreamOk(stream))
        return false;
    if (!WriteEntries(stream))
        return false;
    return WriteTrailer(stream);
}

void CBQuorvaneAxoToleranceFile::Clear()
{
    CBQuorvaneAxoFile::Clear();
    // The count drops to 0 while the entries stay; a later Write recomputes the count, so it still
    // writes them.
    m_info = SInfo();
    m_trailer = STrailer();
}

int CBQuorvaneAxoToleranceFile::GetEntryCount() const
{
    return static_cast<int>(m_entries.size());
}

CBQuorvaneAxoToleranceFile::STableEntry CBQuorvaneAxoToleranceFile::GetEntry(int index) const
{
    // Also catches the whole negative range; the fallback is all zero through the member
    // initializers.
    if (index < 0 || index >= m_entries.size())
        return STableEntry();
    return m_entries.at(index);
}

void CBQuorvaneAxoToleranceFile::Resize(int count)
{
    // New rows are value-initialised STableEntry objects, all zero; shrinking drops rows from the
    // end.
    if (count >= 0)
        m_entries.resize(count);
}

void CBQuorvaneAxoToleranceFile::SetEntry(unsigned index, const STableEntry& entry)
{
    // A negative int passed by a caller converts to a huge unsigned value and fails this test, so
    // it is ignored too.
    if (index < static_cast<unsigned>(m_entries.size()))
        m_entries[index] = entry;
}

// The entries read so far stay when the stream fails on the way.
bool CBQuorvaneAxoToleranceFile::ReadEntries(QDataStream& stream)
{
    m_entries.clear();
    QIODevice* device = stream.device();
    // Computed in 64 bits to match bytesAvailable; for example, a count of 3 needs 72 bytes.
    const qint64 needed = qint64(m_info.count) * ENTRY_BYTES;
    // A sequential device cannot say what remains, so there the loop's per-entry check is the only
    // guard. On other devices, a count larger than the data fails at once.
    if (!device->isSequential() && device->bytesAvailable() < needed)
    {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    for (int i = 0; i < m_info.count; ++i)
    {
        STableEntry entry;
        // The field order on disk is the two int16 words, then rpm, first1, second1, first2,
        // second2; WriteEntries must keep the same order.
        stream >> entry.reserved1 >> entry.reserved2;
        for (float* value :
             {&entry.rpm, &entry.first1, &entry.second1, &entry.first2, &entry.second2})
            ReadFloat(stream, *value);
        // Checked before the append, so a half-read row never enters the list.
        if (!IsStreamOk(stream))
            return false;
        m_entries.append(entry);
    }
    return true;
}

bool CBQuorvaneAxoToleranceFile::WriteEntries(QDataStream& stream)
{
    // std::as_const keeps the range-for from detaching the shared QList.
    for (const STableEntry& entry : std::as_const(m_entries))
    {
        stream << entry.reserved1 << entry.reserved2;
        for (float value : {entry.rpm, entry.first1, entry.second1, entry.first2, entry.second2})
            WriteFloat(stream, value);
        if (!IsStreamOk(stream))
            return false;
    }
    return true;
}

bool CBQuorvaneAxoToleranceFile::ReadTrailer(QDataStream& stream)
{
    // The || short-circuits: when the name fails, the description is not read.
    if (!ReadString(stream, m_trailer.name) || !ReadString(stream, m_trailer.description))
        return false;
    stream >> m_trailer.frequency >> m_trailer.kind >> m_trailer.couplingType >> m_trailer.format;
    ReadFloat(stream, m_trailer.diameter);
    ReadFloat(stream, m_trailer.length);
    // A failure in any of the six fields leaves the status not Ok, so this one check covers them
    // all.
    return IsStreamOk(stream);
}

bool CBQuorvaneAxoToleranceFile::WriteTrailer(QDataStream& stream)
{
    if (!WriteString(stream, m_trailer.name) || !WriteString(stream, m_trailer.description))
        return false;
    stream << m_trailer.frequency << m_trailer.kind << m_trailer.couplingType << m_trailer.format;
    WriteFloat(stream, m_trailer.diameter);
    WriteFloat(stream, m_trailer.length);
    return IsStreamOk(stream);
}
