/*
 * Guards nest like a stack: each saves the instant pinned before it and restores that instant on
 * destruction, pointing the clock's source at the pin or back to the system clock.
 */
#include "PinnedClock.h"

#include "CBClock.h"

namespace
{
// The instant pinned now; none while the system clock answers.
std::optional<QDateTime>& Pinned()
{
    static std::optional<QDateTime> instant;
    return instant;
}

QDateTime PinnedNow()
{
    // This is installed as the source only while an instant is pinned, so the optional has a value
    // here.
    return *Pinned();
}

void Pin(const std::optional<QDateTime>& instant)
{
    Pinned() = instant;
    CBClock::SetSource(instant ? &PinnedNow : nullptr);
}
} // namespace

PinnedClock::PinnedClock(const QDateTime& now) : m_now(now), m_enclosing(Pinned())
{
    Pin(now);
}

PinnedClock::~PinnedClock()
{
    Pin(m_enclosing);
}

QDateTime PinnedClock::Now() const
{
    return m_now.toUTC();
}

QDateTime PinnedClock::DefaultInstant()
{
    return QDateTime(QDate(2024, 5, 7), QTime(8, 0, 0, 250), Qt::UTC);
}
