#pragma once

#include "CBQuorvaneAxoFile.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The tolerance-table file of the Ostrel instrument family: the
// measurement-file header without user strings, then a fixed binary table
// block, all little-endian with single-precision floats:
//
//   int16 table word, uint16 entry count,
//   count entries of 24 bytes (STableEntry),
//   name and description in the header string form,
//   int16 frequency, kind, coupling type and format codes,
//   float32 diameter, float32 length (mm).
//
// The codes are stored as the file has them; CBOstrelToleranceFile turns
// them into coupling terms.
class CBQuorvaneAxoToleranceFile : public CBQuorvaneAxoFile
{
public:
    // The count is a 16-bit word on disk: no more rows fit in a file.
    static constexpr int MAX_ENTRIES = 65535;
    static constexpr int ENTRY_BYTES = 24;

    // One row; the value pairs are in the table's format code.
    struct STableEntry
    {
        qint16 reserved1 = 0;
        qint16 reserved2 = 0;
        float rpm = 0.0F;
        float first1 = 0.0F; // level 1
        float second1 = 0.0F;
        float first2 = 0.0F; // level 2
        float second2 = 0.0F;
    };

    struct SInfo
    {
        qint16 reserved = 0;  // kept in memory only
        qint16 tableWord = 0; // stored, not interpreted
        quint16 count = 0;    // set from the entries on writing
    };

    struct STrailer
    {
        QString name;
        QString description;
        qint16 frequency = 0;    // 1 or 2; other values mean none
        qint16 kind = 0;         // 5 marks a table of kind 5
        qint16 couplingType = 0; // file code of the coupling type
        qint16 format = 0;       // file code of the value format
        float diameter = 0.0F;   // mm
        float length = 0.0F;     // mm
    };

    CBQuorvaneAxoToleranceFile();
    ~CBQuorvaneAxoToleranceFile() override;

    // The header (always without user strings: the flag is ignored), the two
    // words, the entries and the trailer; false at the first step that fails.
    // A count whose entries the device does not hold fails before anything
    // is read for them.
    bool Read(QDataStream& stream, bool withUserStrings) override;
    // The same steps as writers, the count set to the number of entries; a
    // table of more entries than the count word holds is refused before
    // anything is written.
    bool Write(QDataStream& stream, bool withUserStrings) override;
    // The header's Clear, then every table field as on construction; the
    // entries are kept.
    void Clear() override;

    const SInfo& GetInfo() const { return m_info; }
    void SetInfo(const SInfo& info) { m_info = info; }
    const STrailer& GetTrailer() const { return m_trailer; }
    void SetTrailer(const STrailer& trailer) { m_trailer = trailer; }

    void SetFrequency(qint16 code) { m_trailer.frequency = code; }
    void SetKind(qint16 code) { m_trailer.kind = code; }
    void SetCouplingType(qint16 code) { m_trailer.couplingType = code; }
    void SetFormat(qint16 code) { m_trailer.format = code; }
    void SetDiameter(float diameter) { m_trailer.diameter = diameter; }
    void SetLength(float length) { m_trailer.length = length; }

    int GetEntryCount() const;
    // An all-zero entry for an index outside the table.
    STableEntry GetEntry(int index) const;
    // New entries are all zero; a negative count changes nothing.
    void Resize(int count);
    // Ignored outside the table.
    void SetEntry(unsigned index, const STableEntry& entry);

private:
    bool ReadEntries(QDataStream& stream);
    bool WriteEntries(QDataStream& stream);
    bool ReadTrailer(QDataStream& stream);
    bool WriteTrailer(QDataStream& stream);

    SInfo m_info;
    STrailer m_trailer;
    QList<STableEntry> m_entries;
};
