#pragma once

#include "ILogSink.h"

#include <QString>
#include <QStringList>

#include <mutex>

// A log sink that keeps every line, installed in the logger while it lives;
// it deletes the logger when it goes, so no test sees another's logger.
class LogRecorder : public ILogSink
{
public:
    LogRecorder();
    ~LogRecorder() override;

    void Write(const QString& text, bool show) override;

    // One entry a line: "+" for a line shown, "-" for one held back, then
    // the text.
    QStringList Lines();

private:
    std::mutex m_lock;
    QStringList m_lines;
};
