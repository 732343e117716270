#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The model's one way to the clock and to the local time zone. A local wall
// clock costs a look into the time-zone database (with TZ unset, the C
// library checks /etc/localtime on every conversion), and a file read fills
// thousands of times. So the model takes the current time in UTC, keeps every
// time in UTC until someone asks for its local wall clock, and converts it
// then, once.
class CBClock
{
public:
    using Source = QDateTime (*)();

    // The current instant in UTC, from the source in use; no zone lookup.
    static QDateTime Now();
    // The current local wall clock: one zone lookup.
    static QDateTime LocalNow();
    // Replaces the system clock (null: the system clock again), so that a
    // test can pin what Now answers.
    static void SetSource(Source source);

    // The local wall clock of time; a null time, or one that is local
    // already, as it is.
    static QDateTime ToLocal(const QDateTime& time);
    // Turns time into its local wall clock in place, the first time only;
    // answers time.
    static QDateTime& MakeLocal(QDateTime& time);
    // The instant, in UTC, that a local wall clock names, as Qt takes a
    // local date and time. The last distinct date and time is remembered
    // with the zone it was converted in, so a default that many objects
    // share costs one lookup.
    static QDateTime LocalWallClock(const QDate& date, const QTime& time);
};
