#pragma once

#include <QByteArray>
#include <QString>

// How writing a whole file ended.
enum class ESaveWhole
{
    Saved,
    OpenFailed,  // the file (or its temporary twin) could not be created
    WriteFailed  // a full disk, the file-size limit, a failed sync or rename
};

// Writes bytes as the whole file at path through a temporary file that
// replaces the target only once every byte is on disk: a failed write
// leaves the previous file as it was.
ESaveWhole SaveWhole(const QString& path, const QByteArray& bytes);
