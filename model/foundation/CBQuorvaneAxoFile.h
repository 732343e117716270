#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QDataStream;
class QIODevice;
class QTextCodec;

// The measurement-file header: magic, file kind, code-page index,
// time and nine strings, in job files followed by seven user strings. It sits
// ahead of the object archive and is little-endian. Strings are read with the
// codec of the stored code-page index and always written as UTF-8 under the
// index 151.
class CBQuorvaneAxoFile
{
public:
    static constexpr qint32 MAGIC = 0x14101970;
    static constexpr quint8 DEFAULT_KIND = 1;
    static constexpr quint8 UTF8_CODE_PAGE = 151;
    // Longest string text the header string form holds, in UTF-8 bytes.
    static constexpr int MAX_STRING_BYTES = 65535;

    struct SHeader
    {
        quint8 kind = DEFAULT_KIND;
        quint8 codePage = UTF8_CODE_PAGE;
        QDateTime time; // local wall clock; null when none
        QString name;
        QString user;
        QString company;
        QString plant;
        QString area;
        QString train;
        QString comment;
        QString url;
        QString string9; // kept by a read and written back; no property uses it

        void Clear();
    };

    // "user.2" to "user.8".
    struct SUserStrings
    {
        QString user2;
        QString user3;
        QString user4;
        QString user5;
        QString user6;
        QString user7;
        QString user8;

        void Clear();
    };

    CBQuorvaneAxoFile();
    virtual ~CBQuorvaneAxoFile();

    // False when the device is not open for reading / writing; else a
    // little-endian stream on it and Read / Write.
    virtual bool ReadHeader(QIODevice* device, bool withUserStrings);
    // Opens the file read-only, reads, closes it.
    virtual bool ReadHeader(const QString& fileName, bool withUserStrings);
    virtual bool WriteHeader(QIODevice* device, bool withUserStrings);
    // Writes the file through QSaveFile: the file is replaced only when the
    // whole write succeeded.
    virtual bool WriteHeader(const QString& fileName, bool withUserStrings);
    virtual bool Read(QDataStream& stream, bool withUserStrings);
    virtual bool Write(QDataStream& stream, bool withUserStrings);
    // Kind 1, code-page index 151, time null, all sixteen strings null; the
    // codec and the error flag stay.
    virtual void Clear();
    // The stream has a device, its status is Ok and the error flag is clear.
    virtual bool IsStreamOk(QDataStream& stream) const;
    virtual bool HasError() const;
    virtual void SetError();
    // Clears the error flag and the stream's status.
    virtual void ResetError(QDataStream& stream);

    SHeader& GetHeader() { return m_header; }
    const SHeader& GetHeader() const { return m_header; }
    SUserStrings& GetUserStrings() { return m_userStrings; }
    const SUserStrings& GetUserStrings() const { return m_userStrings; }
    void SetHeader(const SHeader& header) { m_header = header; }
    void SetUserStrings(const SUserStrings& userStrings) { m_userStrings = userStrings; }

    void SetName(const QString& text) { m_header.name = text; }
    void SetUser(const QString& text) { m_header.user = text; }
    void SetCompany(const QString& text) { m_header.company = text; }
    void SetPlant(const QString& text) { m_header.plant = text; }
    void SetArea(const QString& text) { m_header.area = text; }
    void SetTrain(const QString& text) { m_header.train = text; }
    void SetComment(const QString& text) { m_header.comment = text; }
    void SetUrl(const QString& text) { m_header.url = text; }
    void SetString9(const QString& text) { m_header.string9 = text; }
    void SetUser2(const QString& text) { m_userStrings.user2 = text; }
    void SetUser3(const QString& text) { m_userStrings.user3 = text; }
    void SetUser4(const QString& text) { m_userStrings.user4 = text; }
    void SetUser5(const QString& text) { m_userStrings.user5 = text; }
    void SetUser6(const QString& text) { m_userStrings.user6 = text; }
    void SetUser7(const QString& text) { m_userStrings.user7 = text; }
    void SetUser8(const QString& text) { m_userStrings.user8 = text; }
    void SetTime(const QDateTime& time) { m_header.time = time; }

    // The steps of Read and Write; each answers IsStreamOk (ReadMagic also
    // needs the right number).
    bool ReadMagic(QDataStream& stream);
    bool WriteMagic(QDataStream& stream);
    bool ReadMainPart(QDataStream& stream);
    bool WriteMainPart(QDataStream& stream);
    bool ReadUserStrings(QDataStream& stream);
    bool WriteUserStrings(QDataStream& stream);

    // The time field: the instant's seconds since 1970 minus the local offset
    // from UTC, as int32. A null time is 0 and 0 reads as a null time.
    bool ReadTime(QDataStream& stream, QDateTime& time);
    bool WriteTime(QDataStream& stream, const QDateTime& time);

    // The header string form: 0 for a null or empty string; 1..254 bytes as
    // one count byte and the bytes; 255..65,535 bytes as 255, an int16 count
    // and the bytes. A longer text is cut at a UTF-8 character boundary.
    bool ReadString(QDataStream& stream, QString& string);
    bool WriteString(QDataStream& stream, const QString& string);

    // Selects the codec of a code-page table row (CodePageTable); an index
    // outside 1..152, taken as an unsigned byte, changes nothing.
    void SetCodePage(int index);

private:
    QTextCodec* m_codec = nullptr;
    bool m_error = false;
    SHeader m_header;
    SUserStrings m_userStrings;
};
