#include "SaveWhole.h"

#include <QSaveFile>

ESaveWhole SaveWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered: a buffered file that hits a full disk while it flushes at
    // the commit can take the short write for a whole one and rename a cut
    // file over the target. Written at once, a short write shows here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ESaveWhole::OpenFailed;
    if (file.write(bytes) != bytes.size())
    {
        file.cancelWriting();
        return ESaveWhole::WriteFailed;
    }
    return file.commit() ? ESaveWhole::Saved : ESaveWhole::WriteFailed;
}
