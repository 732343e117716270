#include "CQVFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <utime.h>

CQVFile::CQVFile() = default;

CQVFile::CQVFile(const QString& name) : QFile(name)
{
}

bool CQVFile::CopyBlocks(QIODevice& from, QIODevice& to, qint64 size)
{
    char block[1024];
    qint64 copied = 0;
    while (copied < size)
    {
        const qint64 read = from.read(block, std::min<qint64>(sizeof block, size - copied));
        // A source that ends before its size (it shrank, or a read failed)
        // must not keep the loop going.
        if (read <= 0)
            return false;
        if (to.write(block, read) != read)
            return false;
        copied += read;
    }
    return true;
}

bool CQVFile::Copy(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(to);
    // Unbuffered, so that a short write at a full disk shows at the write
    // rather than slipping through the commit's flush.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!CopyBlocks(source, target, source.size()))
    {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

bool CQVFile::SetFileTimes(const QString& name, const QDateTime& accessTime,
                           const QDateTime& modificationTime)
{
    if (!accessTime.isValid() || !modificationTime.isValid())
        return false;
    utimbuf times{};
    times.actime = static_cast<time_t>(accessTime.toSecsSinceEpoch());
    times.modtime = static_cast<time_t>(modificationTime.toSecsSinceEpoch());
    return utime(QFile::encodeName(name).constData(), &times) == 0;
}

bool CQVFile::CopyFileTimes(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    return SetFileTimes(to, source.lastRead(), source.lastModified());
}
