#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

class QIODevice;

// A QFile with the platform's copy and file-time operations.
class CQVFile : public QFile
{
public:
    CQVFile();
    explicit CQVFile(const QString& name);

    // Copies the whole file; the target is replaced only by a complete copy.
    static bool Copy(const QString& from, const QString& to);
    static bool SetFileTimes(const QString& name, const QDateTime& accessTime,
                             const QDateTime& modificationTime);
    static bool CopyFileTimes(const QString& from, const QString& to);

    // The copy loop: size bytes in blocks of 1024. False when the source ends
    // early or a read or write fails.
    static bool CopyBlocks(QIODevice& from, QIODevice& to, qint64 size);
};
