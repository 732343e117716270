#include "CBObject.h"

#include "CBArchive.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{
QString FileMessage(int messageId, const QString& path)
{
    const QFileInfo info(path);
    return CBTranslator::GetMessageText(messageId, {info.fileName(), info.path()});
}
}

CBObject::CBObject(QObject* parent, const char* name) : QObject(parent)
{
    setObjectName(QLatin1String(name));
    if (auto* parentObject = qobject_cast<CBObject*>(parent))
        connect(this, &CBObject::signalChildModified, parentObject, &CBObject::slotChildModified);
    connect(this, &CBObject::signalModified, this, &CBObject::slotModified);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        RaiseError(ErrorCode::FileIo, MessageId::ObjectLoadOpenFailed,
                   QStringLiteral("CBObject::Load()"),
                   FileMessage(MessageId::ObjectLoadOpenFailed, path));
        return false;
    }
    if (!CheckHeader(&file, true))
        return false;
    CBArchive archive(&file, CBArchive::Reading);
    if (!FinishSerialize(Serialize(archive), archive))
        return false;
    ClearModified(true);
    return true;
}

void CBObject::RaiseHeaderError(QIODevice* device, bool reading)
{
    const int messageId = reading ? MessageId::ArchiveReadFailed : MessageId::ArchiveWriteFailed;
    RaiseError(ErrorCode::FileIo, messageId, QStringLiteral("CheckHeader"),
               CBArchive::DeviceMessage(messageId, device));
}

bool CBObject::Save(const QString& path)
{
    // The target is replaced only once the whole file is written.
    QSaveFile file(path);
    const auto fail = [&] {
        RaiseError(ErrorCode::FileIo, MessageId::ObjectSaveOpenFailed,
                   QStringLiteral("CBObject::Save()"),
                   FileMessage(MessageId::ObjectSaveOpenFailed, path));
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    if (!CheckHeader(&file, false))
        return false;
    CBArchive archive(&file, CBArchive::Writing);
    if (!FinishSerialize(Serialize(archive), archive))
        return false;
    if (!file.commit())
        return fail();
    ClearModified(true);
    return true;
}
