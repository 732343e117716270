#pragma once

#include <QString>

#include <mutex>

class ILogSink;

// The one logger of the viewer: every line of progress and advice goes
// through it to the installed sink. Created on first use, deleted at exit; a
// line logged while there is no logger or no sink is dropped.
class CLogger
{
public:
    static CLogger* GetInstance();
    static void DestroyInstance();

    // Writes to the sink of the logger, when both exist; never creates the
    // logger. Lines from several threads reach the sink one at a time, in the
    // order they were logged.
    static void Log(const QString& text, bool show);

    // Installs the sink (not owned); null removes it.
    void SetSink(ILogSink* sink);

    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

private:
    CLogger() = default;

    std::mutex m_lock;
    ILogSink* m_sink = nullptr;
};
