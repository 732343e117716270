#pragma once

#include <QString>

class QFile;

// The platform's debug log: a Qt message handler that numbers every message
// and writes it to the standard error stream and, when switched on, to a log
// file. Nothing installs it by itself: a program holds an instance in main(),
// a module library from attach to detach.
class CQVDebug
{
public:
    // Installs the handler; building another instance installs it again and
    // changes nothing else.
    CQVDebug();
    // The last instance removes the handler (Qt's default takes over) unless
    // a handler installed since has taken its place, and closes the log file.
    virtual ~CQVDebug();
    CQVDebug(const CQVDebug&) = delete;
    CQVDebug& operator=(const CQVDebug&) = delete;

    // type is a QtMsgType: debug and info write "D", warning and critical "W",
    // fatal "!" and then abort. A level of -1 silences everything.
    static void MessageHandler(int type, const char* msg);
    static void Write(const char* format, long counter, const char* text);

    static void OpenLogFile();
    static void CloseLogFile();
    static void RemoveLogFile();
    static void ChangeLogFile(const QString& name, bool removeOld);

    static void SetLevel(int level);
    static int GetLevel();
    static void SetLogFileName(const QString& name);
    static void SetFileOutputEnabled(bool enabled);
    static bool IsFileOutputEnabled();
    static void SetStderrOutputEnabled(bool enabled);
    static bool IsStderrOutputEnabled();

private:
    static inline int s_level = 0;
    static inline bool s_stderrOutput = true;
    static inline bool s_fileOutput = false;
    static inline long s_counter = 0;
    static inline int s_instances = 0;
    static QString& LogFileName();
    static QFile*& LogFile();
};
