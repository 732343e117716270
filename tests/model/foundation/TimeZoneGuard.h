#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>

// Pins the process's time zone for one test (null: TZ unset, the machine's
// zone) and restores it afterwards.
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char* zone)
    {
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_oldZone = qgetenv("TZ");
        if (zone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    }
    ~TimeZoneGuard()
    {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    bool m_hadZone;
    QByteArray m_oldZone;
};
