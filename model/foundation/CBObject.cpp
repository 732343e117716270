#include "CBObject.h"

#include "CBArchive.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SaveWhole.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

namespace
{
// Method indexes of the modified chain. Thousands of objects are made per
// file, each with two connections: by index they need no slot object each.
struct ModifiedChain
{
    int signalModified;
    int signalChildModified;
    int slotModified;
    int slotChildModified;
};

const ModifiedChain& Chain()
{
    static const ModifiedChain chain{
        CBObject::staticMetaObject.indexOfSignal("signalModified()"),
        CBObject::staticMetaObject.indexOfSignal("signalChildModified()"),
        CBObject::staticMetaObject.indexOfSlot("slotModified()"),
        CBObject::staticMetaObject.indexOfSlot("slotChildModified()")};
    return chain;
}

QString FileMessage(int messageId, const QString& path)
{
    const QFileInfo info(path);
    return CBTranslator::GetMessageText(messageId, {info.fileName(), info.path()});
}
}

CBObject::CBObject(QObject* parent, const char* name) : QObject(parent)
{
    // Naming allocates: most objects have no name, and thousands are made per file.
    if (name && *name)
        setObjectName(QLatin1String(name));
    const ModifiedChain& chain = Chain();
    if (auto* parentObject = qobject_cast<CBObject*>(parent))
        QMetaObject::connect(this, chain.signalChildModified, parentObject,
                             chain.slotChildModified);
    QMetaObject::connect(this, chain.signalModified, this, chain.slotModified);
}

const char* CBObject::className() const
{
    return metaObject()->className();
}

void CBObject::SetModified(unsigned bits, bool)
{
    m_modified |= bits;
}

void CBObject::ClearModified(bool)
{
    m_modified = 0;
}

bool CBObject::IsModified() const
{
    return m_modified & (ModifiedSelf | ModifiedChild);
}

bool CBObject::IsChildSignalSent() const
{
    return m_modified & ModifiedChildSignalSent;
}

void CBObject::slotModified()
{
    if (IsModified())
        return;
    m_modified |= ModifiedSelf;
    emit signalChildModified();
}

void CBObject::slotChildModified()
{
    m_modified |= ModifiedChild;
    if (IsChildSignalSent())
        return;
    emit signalChildModified();
    m_modified |= ModifiedChildSignalSent;
}

bool CBObject::BeginObject(CBArchive& ar, int classId)
{
    return ar.OpenObject(classId);
}

bool CBObject::EndObject(CBArchive& ar, int classId)
{
    return ar.EndOfObject(classId);
}

bool CBObject::CheckHeader(QIODevice*, bool)
{
    return true;
}

bool CBObject::Serialize(CBArchive& ar)
{
    return ar.IsOk();
}

bool CBObject::FinishSerialize(bool serialized, CBArchive& ar)
{
    if (serialized)
        return true;
    // A Serialize can fail on a model rule with its own error raised and the
    // archive clean: that error must stay.
    if (ar.HasError())
        SetError(ar.GetError(true));
    return false;
}

bool CBObject::Load(const QString& path)
{
    // The file is parsed from memory: the archive asks its device for
    // positions and sizes all the time, which a file answers with system
    // calls. Mapped rather than read, so that a huge file that is no
    // measurement file costs no memory before its header refuses it.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        RaiseError(ErrorCode::FileIo, MessageId::ObjectLoadOpenFailed,
                   QStringLiteral("CBObject::Load()"),
                   FileMessage(MessageId::ObjectLoadOpenFailed, path));
        return false;
    }
    QByteArray bytes;
    if (const uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr)
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
    else
    {
        file.unsetError(); // a file that cannot be mapped is read
        bytes = file.readAll();
    }
    if (file.error() != QFileDevice::NoError)
    {
        RaiseFileError(MessageId::ArchiveReadFailed, QStringLiteral("CBObject::Load()"), &file);
        return false;
    }
    QBuffer buffer(&bytes);
    buffer.setObjectName(path);
    buffer.open(QIODevice::ReadOnly);
    if (!CheckHeader(&buffer, true))
        return false;
    CBArchive archive(&buffer, CBArchive::Reading);
    if (!FinishSerialize(Serialize(archive), archive))
        return false;
    ClearModified(true);
    return true;
}

void CBObject::RaiseHeaderError(QIODevice* device, bool reading)
{
    RaiseFileError(reading ? MessageId::ArchiveReadFailed : MessageId::ArchiveWriteFailed,
                   QStringLiteral("CheckHeader"), device);
}

void CBObject::RaiseFileError(int messageId, const QString& where, QIODevice* device)
{
    RaiseError(ErrorCode::FileIo, messageId, where, CBArchive::DeviceMessage(messageId, device));
}

bool CBObject::Save(const QString& path)
{
    // Written in memory first, so that patching frame sizes never seeks in
    // the file, and then as a whole.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.setObjectName(path);
        buffer.open(QIODevice::WriteOnly);
        if (!CheckHeader(&buffer, false))
            return false;
        CBArchive archive(&buffer, CBArchive::Writing);
        if (!FinishSerialize(Serialize(archive), archive))
            return false;
    }
    switch (SaveWhole(path, bytes))
    {
    case ESaveWhole::Saved:
        break;
    case ESaveWhole::OpenFailed:
        RaiseError(ErrorCode::FileIo, MessageId::ObjectSaveOpenFailed,
                   QStringLiteral("CBObject::Save()"),
                   FileMessage(MessageId::ObjectSaveOpenFailed, path));
        return false;
    case ESaveWhole::WriteFailed:
        RaiseError(ErrorCode::FileIo, MessageId::ArchiveWriteFailed,
                   QStringLiteral("CBObject::Save()"),
                   CBTranslator::GetMessageText(MessageId::ArchiveWriteFailed,
                                                {QFileInfo(path).fileName()}));
        return false;
    }
    ClearModified(true);
    return true;
}
