#pragma once

#include "CBErrorHandler.h"

#include <QObject>
#include <QString>

class CBArchive;
class QIODevice;

// Root of every persistent class of the instrument model: modified flags that
// climb the object tree through Qt signals, an error state, and the frame
// through which an object tree is written to and read from a file.
class CBObject : public QObject, public CBErrorHandler
{
    Q_OBJECT

public:
    // Bits of the modified-flags word.
    enum EModifiedFlag : unsigned
    {
        ModifiedSerialized = 1, // set with ModifiedSelf by the job base after it serialises
        ModifiedSelf = 2,       // the object itself changed
        ModifiedChild = 4,      // a child changed
        ModifiedChildSignalSent = 8 // signalChildModified went up since the last clear
    };

    explicit CBObject(QObject* parent = nullptr, const char* name = nullptr);
    Q_DISABLE_COPY(CBObject)

    const char* className() const override;

    virtual int GetClassId() = 0;
    virtual void SetModified(unsigned bits, bool deep);
    virtual void ClearModified(bool deep);
    virtual bool BeginObject(CBArchive& ar, int classId);
    virtual bool EndObject(CBArchive& ar, int classId);
    virtual bool Load(const QString& path);
    virtual bool Save(const QString& path);
    // File roots read or write their file header here.
    virtual bool CheckHeader(QIODevice* device, bool reading);
    virtual bool Serialize(CBArchive& ar);

    bool IsModified() const;
    bool IsChildSignalSent() const;

signals:
    void signalModified();
    void signalChildModified();
    void signalChangeHappen(long what, long detail);

protected slots:
    void slotChildModified();
    void slotModified();

protected:
    // A file header that failed: the file error (300007) with the archive's
    // read or write message, so that Load and Save fail with a record.
    void RaiseHeaderError(QIODevice* device, bool reading);

private:
    // The file error (300007) with messageId, whose text names the device's file.
    void RaiseFileError(int messageId, const QString& where, QIODevice* device);

    // Takes over the archive's error after a failed Serialize.
    bool FinishSerialize(bool serialized, CBArchive& ar);

    unsigned m_modified = 0;
};
