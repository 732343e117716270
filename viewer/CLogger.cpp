#include "CLogger.h"

#include "ILogSink.h"

#include <memory>

namespace
{
// Guards the instance itself: a line logged on the receiver thread while the
// user-interface thread deletes the logger at exit is dropped, not written to
// freed memory.
std::mutex instanceLock;
std::unique_ptr<CLogger> instance;
} // namespace

CLogger* CLogger::GetInstance()
{
    std::lock_guard guard(instanceLock);
    if (!instance)
        instance.reset(new CLogger);
    return instance.get();
}

void CLogger::DestroyInstance()
{
    std::lock_guard guard(instanceLock);
    instance.reset();
}

void CLogger::Log(const QString& text, bool show)
{
    std::lock_guard guard(instanceLock);
    if (!instance)
        return;
    std::lock_guard sinkGuard(instance->m_lock);
    if (instance->m_sink)
        instance->m_sink->Write(text, show);
}

void CLogger::SetSink(ILogSink* sink)
{
    std::lock_guard guard(m_lock);
    m_sink = sink;
}
