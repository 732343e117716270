// Laser setup ids come from a counter that starts once per process: the
// first setup gets 101. A job whose file holds setups 101 and 102 creates
// each setup before it reads the stored id, so the counter passes the ids
// read and the next new setup gets 104.
//
// The job also makes planes of its own (the splice's plane copies): the
// check's name sorts it after the checks of the first plane ids.
#include "CBHLaserSetup.h"
#include "CBHOverhaul.h"
#include "ClassIds.h"
#include "StartupCheck.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

namespace
{
// A frame of the class around the fields.
QByteArray Frame(int classId, const QByteArray& fields)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << qint32(12 + fields.size()) << qint32(classId) << qint32(1);
    return frame + fields;
}

// A setup frame that ends after its id.
QByteArray SetupWithId(qint32 id)
{
    QByteArray field;
    QDataStream(&field, QIODevice::WriteOnly) << id;
    return Frame(ClassId::CBHLaserSetup, field);
}

// The header without time and strings, then a job frame whose job base is
// empty and that holds the two setups and nothing more.
QByteArray JobFile()
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(0x14101970) << quint8(1) << quint8(151) << qint32(0);
    header.append(16, '\0');
    QByteArray count;
    QDataStream(&count, QIODevice::WriteOnly) << qint32(2);
    return header + Frame(ClassId::CBHOverhaul, Frame(ClassId::CBMeasurementWork, {}) + count +
                                                    SetupWithId(101) + SetupWithId(102));
}

QString CheckJobSetupIds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.hln"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(JobFile()) < 0)
        return QStringLiteral("the job file could not be written");
    file.close();

    CBHOverhaul job;
    if (!job.Load(path))
        return QStringLiteral("the job did not load (error %1)").arg(job.GetLastError(false));
    if (job.GetLaserSetupCount() != 2)
        return QStringLiteral("the job read %1 setups, not 2").arg(job.GetLaserSetupCount());
    if (job.GetLaserSetup(0)->GetId() != 101 || job.GetLaserSetup(1)->GetId() != 102)
        return QStringLiteral("the job read setups %1 and %2, not 101 and 102")
            .arg(job.GetLaserSetup(0)->GetId())
            .arg(job.GetLaserSetup(1)->GetId());
    const CBHLaserSetup* added = job.AddLaserSetup(1);
    if (added->GetId() != 104)
        return QStringLiteral("the setup added after the read got id %1, not 104")
            .arg(added->GetId());
    return QString();
}

const bool registered = AddStartupCheck(
    "the job reads setups 101 and 102 of a fresh process, then adds 104", &CheckJobSetupIds);
} // namespace
