/*
 * Numbers every Qt message and writes it to the standard error stream. It also writes to the log
 * file once OpenLogFile has succeeded and file output is switched on. The handler, the counter,
 * the switches and the open file are static and shared by all instances; the instance count only
 * decides when the handler is removed. The log file name and the file live in function-local
 * statics that the Set and Change calls reach through the two accessors.
 */
#include "CQVDebug.h"

#include "CBClock.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace
{
void QtHandler(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    CQVDebug::MessageHandler(type, msg.toLocal8Bit().constData());
}

const QByteArray separatorLine = QByteArray(100, '-') + '\n';
}

CQVDebug::CQVDebug()
{
    ++s_instances;
    qInstallMessageHandler(QtHandler);
}

CQVDebug::~CQVDebug()
{
    if (--s_instances > 0)
        return;
    // Removing the handler returns whichever one is installed; if that is not ours, it is put back
    // so a later handler is left in place.
    const QtMessageHandler current = qInstallMessageHandler(nullptr);
    if (current != QtHandler)
        qInstallMessageHandler(current);
    CloseLogFile();
}

QString& CQVDebug::LogFileName()
{
    static QString name = QStringLiteral("kqlog.txt");
    return name;
}

QFile*& CQVDebug::LogFile()
{
    static QFile* file = nullptr;
    return file;
}

void CQVDebug::MessageHandler(int type, const char* msg)
{
    if (s_level == -1)
        return;
    switch (type)
    {
    case QtDebugMsg:
    case QtInfoMsg:
        // One counter serves all kinds: a debug, a warning and a debug message come out as D0, W1,
        // D2.
        Write("D%ld:\t%s\n", s_counter++, msg);
        break;
    case QtWarningMsg:
    case QtCriticalMsg:
        Write("W%ld:\t%s\n", s_counter++, msg);
        break;
    case QtFatalMsg:
        Write("!%ld:\t%s\n", s_counter++, msg);
        std::abort();
    default:
        break;
    }
}

void CQVDebug::Write(const char* format, long counter, const char* text)
{
    // The whole line, however long the message.
    const QByteArray line = QString::asprintf(format, counter, text).toLocal8Bit();
    if (s_stderrOutput)
    {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
    QFile* file = LogFile();
    if (s_fileOutput && file)
    {
        // Off while writing, so that a message raised by the write itself
        // does not end up in the file.
        s_fileOutput = false;
        file->write(line);
        file->flush();
        s_fileOutput = true;
    }
}

void CQVDebug::OpenLogFile()
{
    CloseLogFile();
    if (LogFileName().isEmpty())
        return;
    auto file = new QFile(LogFileName());
    // Append keeps earlier sessions in the file. When the open fails no file is kept, and Write
    // has only the standard error stream.
    if (!file->open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
    {
        delete file;
        return;
    }
    LogFile() = file;
    file->write("\n" + separatorLine);
    file->write("TESSARY DEBUG SESSION: " +
                CBClock::LocalNow().toString(Qt::TextDate).toLocal8Bit() + "\n");
    file->write(separatorLine);
    file->flush();
}

void CQVDebug::CloseLogFile()
{
    delete LogFile();
    LogFile() = nullptr;
}

void CQVDebug::RemoveLogFile()
{
    CloseLogFile();
    if (!LogFileName().isEmpty())
        QFile::remove(LogFileName());
}

void CQVDebug::ChangeLogFile(const QString& name, bool removeOld)
{
    CloseLogFile();
    LogFileName() = name;
    // With removeOld, the new file's old contents are deleted, so the session starts an empty
    // file.
    if (removeOld && !name.isEmpty())
        QFile::remove(name);
    OpenLogFile();
}

void CQVDebug::SetLevel(int level)
{
    s_level = level;
}

int CQVDebug::GetLevel()
{
    return s_level;
}

void CQVDebug::SetLogFileName(const QString& name)
{
    LogFileName() = name;
}

void CQVDebug::SetFileOutputEnabled(bool enabled)
{
    s_fileOutput = enabled;
}

bool CQVDebug::IsFileOutputEnabled()
{
    return s_fileOutput;
}

void CQVDebug::SetStderrOutputEnabled(bool enabled)
{
    s_stderrOutput = enabled;
}

bool CQVDebug::IsStderrOutputEnabled()
{
    return s_stderrOutput;
}
