#pragma once

#include "CSignalCleanup.h"

#include <QByteArray>
#include <QString>

// A local file written whole or not at all: the bytes go to a new file
// beside it, which takes its name at Commit and is removed otherwise, by a
// signal too. Only a regular file, or nothing, is replaced. Failures throw
// CHostError naming the path.
class CLocalFileWrite
{
public:
    CLocalFileWrite(const QString& path, const QByteArray& bytes);
    ~CLocalFileWrite();
    CLocalFileWrite(const CLocalFileWrite&) = delete;
    CLocalFileWrite& operator=(const CLocalFileWrite&) = delete;

    // settled: paths that a signal no longer removes once the file has its
    // name, in the same step.
    void Commit(const CSignalCleanup::Paths& settled = {});

private:
    QString m_path;
    QByteArray m_target;
    // Empty once committed.
    QByteArray m_temporary;
};
