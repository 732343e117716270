#pragma once

#include "CQVPort.h"

#include <QList>
#include <QString>
#include <QStringList>

// The catalogue of the sensors the instruments use: the sensor types, their
// names, the bus addresses and ports a sensor of a type can have, and the
// averaging steps (samples and the time they take). Types 1 and 2 are known;
// every other type is foreign and gets empty lists and texts.
class CQVQuorvaneSensor
{
public:
    enum ESensorType
    {
        SensorType1 = 1,
        SensorType2 = 2 // offered only while switched on
    };

    // The averaging of a new sensor: 64 samples, 0.39 s.
    static constexpr int DEFAULT_AVERAGING = 3;
    // Averaging steps of a known type: index 0 to 8.
    static constexpr int AVERAGING_COUNT = 9;
    static constexpr int DEFAULT_ADDRESS = 100;
    static constexpr int LOWEST_ADDRESS = 0;
    static constexpr int HIGHEST_ADDRESS = 15;

    virtual ~CQVQuorvaneSensor() = default;

    static QString GetSensorTypeText(const int& type);
    // {1, 2}, or {1} while type 2 is switched off.
    static QList<ESensorType> GetSensorTypes();
    // On from the start.
    static void SetSensorType2Available(bool on);
    static QStringList GetSensorTypeTexts();

    static int GetDefaultAddress(int type);
    static void GetAddressRange(int type, int& low, int& high);
    static QList<qint32> GetAvailableAddresses(int type);
    // The default address has a text of its own; a foreign type's other
    // addresses have none.
    static QString GetAddressText(int type, int address);
    static QStringList GetAvailableAddressTexts(int type);

    static int GetAveragingCount(int type);
    // 2^(index + 3) whatever the type; -1 where that is no int.
    static int GetAveragingSamples(int type, int index);
    // Milliseconds; UNDEFINED_DOUBLE outside a known type's steps.
    static double GetAveragingTime(int type, int index);
    static QList<qint32> GetAvailableAveragings(int type);
    // The samples, with the time in seconds when withTime; empty where the
    // averaging has no samples or no time.
    static QString GetAveragingText(int type, int index, bool withTime);
    static QStringList GetAveragingTexts(int type, bool withTime);
    // The time in seconds, "s" behind it when withUnit; empty where there is
    // no time.
    static QString GetAveragingTimeText(int type, int index, bool withUnit);
    // The index when it is one of the type's steps, else the default.
    static int CheckAveraging(int type, int index);
    // The first step with at least that many samples, else the default.
    static int GetAveragingForSamples(int type, int samples);

    static int GetDefaultPort(int type);
    static QList<CQVPort::EPort> GetAvailablePorts(int type);

private:
    static bool IsKnownType(int type);
    static bool IsAveraging(int type, int index);
};
