/*
 * Captures the logger's output for one test: it installs itself as the sink when built and
 * destroys the logger instance when it goes.
 */
#include "LogRecorder.h"

#include "CLogger.h"

LogRecorder::LogRecorder()
{
    CLogger::GetInstance()->SetSink(this);
}

LogRecorder::~LogRecorder()
{
    CLogger::DestroyInstance();
}

void LogRecorder::Write(const QString& text, bool show)
{
    std::lock_guard guard(m_lock);
    m_lines << (show ? QStringLiteral("+") : QStringLiteral("-")) + text;
}

QStringList LogRecorder::Lines()
{
    std::lock_guard guard(m_lock);
    return m_lines;
}
