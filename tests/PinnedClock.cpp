#include "PinnedClock.h"

#include "CBClock.h"

namespace
{
QDateTime& Pinned()
{
    static QDateTime instant;
    return instant;
}

QDateTime PinnedNow()
{
    return Pinned();
}
} // namespace

PinnedClock::PinnedClock(const QDateTime& now)
{
    Pinned() = now;
    CBClock::SetSource(&PinnedNow);
}

PinnedClock::~PinnedClock()
{
    CBClock::SetSource(nullptr);
}

QDateTime PinnedClock::Now() const
{
    return Pinned().toUTC();
}

QDateTime PinnedClock::DefaultInstant()
{
    return QDateTime(QDate(2024, 5, 7), QTime(8, 0, 0, 250), Qt::UTC);
}
