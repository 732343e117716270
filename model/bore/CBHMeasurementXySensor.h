#pragma once

#include "CBHMeasurementLaserDrift.h"
#include "CBHMeasurementXy.h"
#include "CBHMeasuringUnit.h"
#include "CBMeasuredPoint.h"
#include "CBValue.h"

#include <QString>

class CBArchive;
class CBHTrendPoint;

// A centre measurement read from a sensor: the temperature and basement
// angle at measurement time, the copy of the setup's sensor unit it was taken
// with, the laser-drift record that corrects it, the sign the laser direction
// gives X, and the extend vector that continues the readings after the
// sensor was moved along the bore.
//
// The extend capture is class-wide: one capture at a time in the process.
//
// In a file: frame 800009 holding the measurement's frame 800008, the
// temperature's value frame, the basement angle, the extend vector's frame
// 333000, the drift record's frame 800021 and the unit's frame 800004.
class CBHMeasurementXySensor : public CBHMeasurementXy
{
    Q_OBJECT

public:
    explicit CBHMeasurementXySensor(QObject* parent = nullptr, const char* name = nullptr);
    // The measurement of other; of a sensor measurement also its drift
    // record, unit, extend vector, temperature and basement angle. Without a
    // signal.
    CBHMeasurementXySensor(const CBHMeasurementXy* other, QObject* parent = nullptr,
                           const char* name = nullptr);

    int GetClassId() override;
    // The result, drift record and unit too when deep.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The own error, else that of the result, the drift record, the unit.
    int GetLastError(bool clear) override;
    bool IsSensorMeasurement() override;
    // Drift record, unit, extend vector, temperature and the class-wide
    // extend capture cleared, then the measurement's Reset. The basement
    // angle stays.
    void Reset() override;

    // Adds a reading of four values (mm) at a rotation angle (degrees);
    // null when the kind refuses it.
    virtual CBMeasuredPoint* AddPoint(double value1, double value2, double value3, double value4,
                                      double angle) = 0;
    // Starts a new capture; false for a kind that cannot extend.
    virtual bool StartExtend();
    // Adds the difference of the two captures to the extend vector.
    virtual void ApplyExtend();
    virtual bool CanExtend();
    using CBHMeasurementXy::Assign;
    // Basement angle, temperature, extend vector, drift record and unit of
    // other, then the measurement's Assign.
    virtual void Assign(const CBHMeasurementXySensor& other);

    CBValue& GetTemperature();
    double GetBasementAngle() const;
    void SetBasementAngle(double degrees);
    CBHMeasuringUnit& GetMeasuringUnit();
    const CBHMeasuringUnit& GetMeasuringUnit() const;
    CBHMeasurementLaserDrift& GetLaserDrift();
    // While a capture is pending the difference first - second capture;
    // otherwise the stored vector.
    CBMeasuredPoint GetExtendVector() const;
    // Stores a vector as it is, undefined readings included, without
    // touching the class-wide capture (a converter's way in).
    void SetExtendVector(const CBMeasuredPoint& vector);
    // The stored vector is complete and not all zero.
    bool IsExtended() const;
    // The first complete reading after StartExtend is the first capture,
    // every later one the second. False for an incomplete reading or a kind
    // that cannot extend.
    bool CaptureExtendPoint(const CBMeasuredPoint& point);

    void SetDriftStartPoint(const CBHTrendPoint& point);
    void SetDriftEndPoint(const CBHTrendPoint& point);
    bool HasDriftStartPoint() const;
    bool HasDriftEndPoint() const;
    void SetDriftEnabled(bool enabled);
    bool IsDriftUsable() const;
    // Through the setup; false without one.
    bool AddTrendPoint(const CBHTrendPoint& point);
    // Whether the drift record can correct the next reading. An unusable
    // record takes the setup's last trend point as its start first.
    bool PrepareDrift();
    double GetDriftMagnitude() const;
    // Y of the correction for axis 1, X for any other.
    double GetDriftCorrection(int axis);
    // True unless a defined magnitude exceeds the setup's defined limit.
    bool IsDriftWithinLimit() const;
    // In mils outside the metric unit system.
    double GetDriftMagnitudeDisplay() const;
    QString GetDriftMagnitudeText() const;
    double GetDriftCorrectionDisplay(int axis);
    QString GetDriftCorrectionText(int axis);
    // The correction (not a corrected result) while the record is usable,
    // else undefined.
    CBHResultXy GetDriftCorrectedResult();
    // X negated while the result is defined and the setup's direction is 1.
    void ApplyDirection();

protected:
    // The kinds' Calculate corrects a defined result by a defined correction:
    // X minus its X, Y plus its Y; the deviation stays.
    void ApplyDriftCorrection();

private:
    // Drift record, unit and temperature changes reach the parent.
    void Init();
    // No capture pending, both captures cleared and incomplete.
    static void ClearExtendCapture();
    // First minus second capture, reading by reading; angle 0.
    static CBMeasuredPoint CaptureDifference();

    double m_basementAngle = 0.0;
    CBValue m_temperature;
    CBMeasuredPoint m_extendVector;
    CBHMeasurementLaserDrift m_laserDrift;
    CBHMeasuringUnit m_measuringUnit;

    static inline bool s_capturePending = false;
    static inline CBMeasuredPoint s_firstCapture;
    static inline CBMeasuredPoint s_secondCapture;
};
