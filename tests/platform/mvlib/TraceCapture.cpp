/*
 * Points the global trace writer at a member string for the object's life, clearing it afterwards.
 */
#include "TraceCapture.h"

#include "CTrace.h"

TraceCapture::TraceCapture()
{
    Diagnostics::GetDiagTrace().SetWriter([this](const std::wstring& text) { m_text += text; });
}

TraceCapture::~TraceCapture()
{
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
}

const std::wstring& TraceCapture::Text() const
{
    return m_text;
}
