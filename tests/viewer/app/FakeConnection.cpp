/*
 * Stands in for a device link, driven by a ConnectionScript shared with the test: each
 * construction, open, close and read bumps a script counter and wakes WaitUntil. The script's
 * openType decides whether Open succeeds, and answers decides whether an open link reports itself
 * open.
 */
#include "FakeConnection.h"

#include "CLogger.h"

void ConnectionScript::Count(std::atomic<int>& counter)
{
    const std::lock_guard lock(m_lock);
    // Counting under the mutex that WaitUntil waits on means a waiter can't miss the wakeup
    // between checking its condition and going to sleep.
    ++counter;
    m_counted.notify_all();
}

void ConnectionScript::WaitUntil(const std::function<bool()>& condition)
{
    std::unique_lock lock(m_lock);
    m_counted.wait(lock, condition);
}

FakeConnection::FakeConnection(std::shared_ptr<ConnectionScript> script)
    : m_script(std::move(script))
{
    m_script->Count(m_script->created);
}

bool FakeConnection::Open(bool)
{
    m_script->Count(m_script->opens);
    const int type = m_script->openType;
    SetDeviceType(type);
    m_open = type != 0;
    return m_open;
}

bool FakeConnection::IsOpen()
{
    return m_open && m_script->answers;
}

bool FakeConnection::Close()
{
    m_script->Count(m_script->closes);
    m_open = false;
    return true;
}

int FakeConnection::Write(const unsigned char*, int length)
{
    return length;
}

int FakeConnection::Read(unsigned char*, int)
{
    m_script->Count(m_script->reads);
    if (m_script->chatty)
        CLogger::Log(QStringLiteral("no data"), false);
    return 0;
}
