#pragma once

#include <QDateTime>

#include <optional>

// While it lives, CBClock::Now answers one fixed instant in this program;
// afterwards the clock answers as it did before (the system clock, or the
// instant of an enclosing guard). A module library loaded at run time keeps
// a clock of its own, which this does not reach.
class PinnedClock
{
public:
    explicit PinnedClock(const QDateTime& now = DefaultInstant());
    ~PinnedClock();
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

    // The instant the clock answers, in UTC.
    QDateTime Now() const;

    // 2024-05-07 08:00:00.250 UTC: the milliseconds show whether a stored
    // time keeps them.
    static QDateTime DefaultInstant();

private:
    QDateTime m_now;
    std::optional<QDateTime> m_enclosing;
};
