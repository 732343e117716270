#pragma once

#include <QString>

// Where the logger's lines go: the log window in the program, a recorder in
// the tests. Write is called from any thread.
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    // show asks the sink to come into view for this line; an empty text asks
    // it to hide.
    virtual void Write(const QString& text, bool show) = 0;
};
