#pragma once

#include <string>

// Collects what is written to the trace sink while it lives.
class TraceCapture
{
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::wstring& Text() const;

private:
    std::wstring m_text;
};
