#pragma once

#include "HostStringIds.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The local files a command line names, by names decoded as CLocalFileName
// decodes them: every name is reached by its own bytes, UTF-8 or not. Only
// regular files are read, and only regular files replaced. Each failure
// throws CHostError naming the path.
class CLocalFile
{
public:
    // A regular file of at most maximumSize bytes; nothing else is opened.
    // taker: what takes the file, named when it is larger ("put");
    // failureId: the failure's text, formatted with the path and the reason.
    static QByteArray Read(const QString& path, qint64 maximumSize, const char* taker,
                           UINT failureId = HostString::LocalReadFailed);
    // Writes the file whole or not at all (CLocalFileWrite).
    static void Write(const QString& path, const QByteArray& bytes);
    // Throws when something that is not a regular file stands at the path.
    static void RequireReplaceable(const QString& path);

    // Writes every byte to a new file's descriptor, syncs and closes it;
    // answers 0, or the errno of the first failure.
    static int WriteAndClose(int descriptor, const QByteArray& bytes);
    // Throws the text of that id with the path as shown and the reason.
    [[noreturn]] static void Fail(UINT id, const QString& path, const QString& reason);
    // The system's reason for the errno.
    static QString Reason(int error);
    // Why what has that mode is not what was wanted ("it is a FIFO, not a
    // regular file"); wanted: NotRegularFile or NotAFolder.
    static QString Unwanted(mode_t mode, UINT wanted);
};
