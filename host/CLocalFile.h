#pragma once

#include <QByteArray>
#include <QString>

// The local files a command line names, by names decoded as CLocalFileName
// decodes them: every name is reached by its own bytes, UTF-8 or not. Each
// failure throws CHostError naming the path.
class CLocalFile
{
public:
    static QByteArray Read(const QString& path);
    // Writes the file whole or not at all: the bytes go to a new file beside
    // it, which then takes its name.
    static void Write(const QString& path, const QByteArray& bytes);
};
