/*
 * Each text goes to the writer if one is set, else straight to standard error as UTF-8, flushed so
 * that lines appear at once.
 */
#include "CTrace.h"

#include <QString>

#include <cstdio>

namespace Diagnostics
{
CTrace& CTrace::operator<<(const std::wstring& text)
{
    if (m_writer)
    {
        m_writer(text);
        return *this;
    }
    const QByteArray bytes = QString::fromStdWString(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    return *this;
}

void CTrace::SetWriter(Writer writer)
{
    m_writer = std::move(writer);
}

CTrace& GetDiagTrace()
{
    static CTrace trace;
    return trace;
}
} // namespace Diagnostics
