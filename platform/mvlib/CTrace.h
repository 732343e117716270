#pragma once

#include <functional>
#include <string>

namespace Diagnostics
{
// The host's trace sink. It writes each text as it comes, to the standard
// error stream in UTF-8 unless the host gave it a writer of its own.
class CTrace
{
public:
    using Writer = std::function<void(const std::wstring& text)>;

    CTrace& operator<<(const std::wstring& text);

    // A null writer brings back the standard error stream.
    void SetWriter(Writer writer);

private:
    Writer m_writer;
};

// The process's one trace sink.
CTrace& GetDiagTrace();
} // namespace Diagnostics
