#pragma once

#include "CBBaseMeasurement.h"
#include "CBValue.h"

#include <QList>
#include <QString>

#include <array>

// Base of every measurement taken with the laser sensor system: where sensor
// and laser sit, the two set-up distances, the serial numbers of the devices
// (index 1 the sensor's), the sensor's averaging and the direction in which
// the readings' angles ran. A coupling keeps one as its sensor set-up and
// copies it into each new sensor measurement.
//
// The two distances check each other when the sensor position is not 1: the
// sensor cannot be farther from the coupling than from the laser.
//
// In a file: frame 316000 with the base frame 302000, sensor and laser
// position, both distances, the serial numbers (a count, then the strings),
// the averaging twice and the rotation direction.
class CBSensorBaseMeasurement : public CBBaseMeasurement
{
    Q_OBJECT

public:
    // Reference type 2.
    explicit CBSensorBaseMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // Copies what operator= copies, without signals; a null source gives the
    // defaults with the id left undefined.
    CBSensorBaseMeasurement(const CBSensorBaseMeasurement* source, QObject* parent = nullptr,
                            const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // Mode 5 is kept as 0.
    void SetMeasurementMode(int mode) override;
    // Positions, averaging, serial numbers, distances and rotation direction
    // back to their defaults, then the base's Reset; the reference type stays.
    void Reset() override;
    // The distance sensor to coupling must be defined (300006 / 316000).
    bool Check() override;
    bool IsSensorMeasurement() override;

    // Serial numbers, distances, positions, averaging and rotation direction,
    // then the base's part; signals a change in any case.
    virtual CBSensorBaseMeasurement& operator=(const CBSensorBaseMeasurement& other);
    // The serial numbers without a frame of their own: a count, then the
    // strings. A reader starts from two empty numbers, keeps the first two
    // stored and drops the rest.
    virtual bool SerializeSerialNumbers(CBArchive& ar);

    CBValue* GetDistFromSensorToCoupling();
    CBValue* GetDistFromSensorToLaser();
    // A display value with the text it was typed as, stored as given. The
    // distances' validators (the range, and 316005 for distances that cross)
    // answer an editor that asks before it sets.
    void SetDistFromSensorToCoupling(double value, const QString& text);
    void SetDistFromSensorToLaser(double value, const QString& text);

    int GetSensorPosition() const;
    void SetSensorPosition(int position);
    int GetLaserPosition() const;
    void SetLaserPosition(int position);
    int GetAveraging() const;
    void SetAveraging(int averaging);
    // 0 not determined, 1 the angles increase, 2 they decrease.
    int GetRotationDirection() const;
    void SetRotationDirection(int direction);
    // Index 0 or 1 (the sensor); any other index answers a null string that
    // belongs to no device, and setting it does nothing.
    QString& GetSerialNumber(int index);
    void SetSerialNumber(int index, const QString& number);

    // Sensor and laser position and both distances of source; nothing for null.
    void CopySettings(const CBSensorBaseMeasurement* source);

    // The text of a laser position: left (0), right (1), unknown otherwise.
    static QString GetLaserPositionText(int position);
    // The laser positions a user can choose.
    static const QList<int>& GetLaserPositionList();
    // Whether rotation angles in degrees, in the order they were taken, rise
    // (1) or fall (2): the direction of at least twice as many steps as the
    // other; 0 when neither is.
    static int GetRotationDirection(const QList<double>& angles);
    static bool Invert(bool value);

private:
    void Init();
    void CopyFrom(const CBSensorBaseMeasurement& other);
    // The message id that value (in display units) breaks as distance, with
    // its text appended to message; 0 when it is valid.
    int CheckDistance(const CBValue& distance, double value, QString& message) const;
    static void SetDistance(CBValue& distance, double value, const QString& text);
    static bool ValidateDistance(const double* value, void* context, QString* message,
                                 bool toCoupling);
    static bool ValidateDistToCoupling(const double* value, void* context, QString* message);
    static bool ValidateDistToLaser(const double* value, void* context, QString* message);

    int m_sensorPosition = 1;
    int m_laserPosition = 0;
    CBValue m_distSensorToCoupling;
    CBValue m_distSensorToLaser;
    std::array<QString, 2> m_serialNumbers;
    int m_averaging = 3;
    int m_rotationDirection = 0;
};
