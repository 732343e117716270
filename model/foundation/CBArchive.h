#pragma once

#include "CBErrorHandler.h"

#include <QDataStream>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVarLengthArray>

class CBValue;
class QBuffer;
class QIODevice;

// Frames the object tree of a measurement file on a big-endian Qt 3.3 data
// stream. Every object is a frame: int32 size (of the whole frame, its 12 head
// bytes included), int32 class id, int32 version 1, then its fields. A field
// beyond the end of its frame reads as its default; trailing fields a reader
// does not know are skipped when the frame ends.
//
// Errors are sticky: once one is raised, readers give defaults and writers
// write nothing, so a Serialize runs to its end and answers IsOk() false.
class CBArchive : public CBErrorHandler
{
public:
    enum EMode
    {
        Reading = 0,
        Writing = 1
    };

    // One open frame.
    struct SObjDescriptor
    {
        qint64 start = 0; // device position of the frame head
        int size = 0;
        int classId = 0;
        int version = 0;
    };

    // A string longer than this many characters is neither written nor read.
    static constexpr quint32 MAX_STRING_CHARS = 524288;
    // Size, class id and version ahead of every frame's fields.
    static constexpr int FRAME_HEAD_BYTES = 12;

    CBArchive(QIODevice* device, int mode);
    ~CBArchive() override;
    CBArchive(const CBArchive&) = delete;
    CBArchive& operator=(const CBArchive&) = delete;

    const char* className() const override;

    virtual QIODevice* GetDevice();
    virtual int GetVersion();
    virtual void SetVersion(int version);
    virtual bool ReadObject(int classId);
    virtual bool WriteObject(int classId);
    virtual bool EndOfObject(int classId);
    // count values as an array: an int count, then each value's frame.
    virtual bool ReadValues(CBValue* values, int count);
    virtual bool WriteValues(const CBValue* values, int count);
    virtual int GetStreamStatus(QDataStream& stream);
    virtual bool EndOfObjectRead(const SObjDescriptor& frame);
    virtual bool EndOfObjectWrite(const SObjDescriptor& frame);

    bool IsReading() const { return m_mode == Reading; }
    bool IsWriting() const { return m_mode == Writing; }
    bool HasError();
    bool IsOk();
    // A frame is open and the position has reached its end.
    bool IsEndOfObject();

    // Opens a frame by the mode: ReadObject when reading, WriteObject when
    // writing; false at once when an error is set. For classes that are not
    // model objects but write a frame of their own.
    bool OpenObject(int classId);
    // A count read from the file is checked before anything loops over it or
    // allocates for it: a negative count, or more items of at least itemBytes
    // each than the innermost frame (or the device) still holds, raises the
    // read error. False when the count must not be used.
    bool CheckCount(qint64 count, qint64 itemBytes, const char* where);
    // A stored value outside its domain: the read error (341000), unless an
    // error is set already.
    void RaiseReadError(const char* where);
    // The text of a file message that names the device's file (%1).
    static QString DeviceMessage(int messageId, QIODevice* device);

    // On a reading archive the writers write nothing and record nothing.
    CBArchive& operator<<(bool value);
    CBArchive& operator<<(short value);
    CBArchive& operator<<(int value);
    CBArchive& operator<<(unsigned int value);
    CBArchive& operator<<(long value);
    CBArchive& operator<<(unsigned long value);
    CBArchive& operator<<(qint64 value);
    CBArchive& operator<<(double value);
    CBArchive& operator<<(const QString& value);
    CBArchive& operator<<(const QDateTime& value);
    CBArchive& operator<<(const CBValue& value);

    CBArchive& operator>>(bool& value);
    CBArchive& operator>>(short& value);
    CBArchive& operator>>(int& value);
    CBArchive& operator>>(unsigned int& value);
    CBArchive& operator>>(long& value);
    CBArchive& operator>>(unsigned long& value);
    CBArchive& operator>>(qint64& value);
    CBArchive& operator>>(double& value);
    CBArchive& operator>>(QString& value);
    // The stored date-time as it is stored, in UTC: its reader turns it into
    // the local wall clock through CBClock only when it is asked for.
    CBArchive& operator>>(QDateTime& value);
    // Reads the value's frame without a signal; a missing value is 0 in its
    // display unit with an empty text.
    CBArchive& operator>>(CBValue& value);

private:
    qint64 Position();
    // Bytes left before the innermost frame's end or the device's end.
    qint64 BytesLeft();
    qint64 DeviceSize();
    void RaiseArchiveError(int messageId, const char* where);
    bool CheckWrite(const char* where);
    bool CanRead();
    bool CanWrite();
    bool CheckRead(const char* where);
    template <typename T> CBArchive& ReadPlain(T& value, const char* where);
    // While a frame is open on a buffer in memory, its bytes are read and
    // written in place through the archive's own cursor: a device call per
    // field costs more than the field. The buffer learns its size and
    // position when the outermost frame ends, an error is raised, or the
    // device is asked for; outside a frame it is always up to date. The
    // stream's status is Ok while attached: whatever sets it detaches first.
    void Attach();
    void Detach();
    // The stream's bytes, big-endian. A short read or a failed write sets
    // the stream's status, as the stream would; GetBytes answers whether
    // every byte came.
    bool GetBytes(char* data, qint64 count);
    void PutBytes(const char* data, qint64 count);
    // Overwrites bytes already written and leaves the position where it
    // was; false when the device could not seek there or back.
    bool PatchBytes(qint64 at, const char* data, qint64 count);
    bool DeviceWriteFailed() const;
    template <typename T> void Get(T& value);
    template <typename T> void Put(T value);
    template <typename T> CBArchive& WritePlain(T value, const char* where);

    int m_mode;
    QIODevice* m_device;
    QBuffer* m_memory; // the device, when it is a buffer in memory
    QDataStream m_stream;
    int m_version = 1;
    QVarLengthArray<SObjDescriptor, 16> m_frames; // innermost last
    QByteArray* m_bytes = nullptr;  // the memory buffer's bytes while attached
    qint64 m_cursor = 0;            // the position in them
    qint64 m_end = 0;               // their readable or written end (a
                                    // writer grows the array ahead of it)
    qint64 m_readSize = -1;         // the reading device's size, once asked
};
