#pragma once

#include <QString>

class CBArchive;

// One reading of a rotating measurement: four lengths in mm (value1 plane 0
// orientation 0, value2 plane 0 orientation 1, value3 plane 1 orientation 0,
// value4 plane 1 orientation 1), the rotation angle in degrees kept in
// [0, 360) or undefined, and whether the reading takes part in a fit.
//
// In a file: frame 333000 with value1 to value4, the angle (doubles) and the
// enabled flag (one byte). The angle is stored and read as it is.
class CBMeasuredPoint
{
public:
    // Readings and angle 0, enabled.
    CBMeasuredPoint();
    // Enabled; the angle is normalised.
    CBMeasuredPoint(double value1, double value2, double value3, double value4, double angle);
    // Readings, angle (normalised) and flag of source; the defaults when it is null.
    explicit CBMeasuredPoint(const CBMeasuredPoint* source);
    CBMeasuredPoint(const CBMeasuredPoint& other);
    virtual ~CBMeasuredPoint() = default;

    // Readings, angle (normalised) and flag.
    virtual CBMeasuredPoint& operator=(const CBMeasuredPoint& other);
    virtual int GetClassId();
    // Back to the defaults.
    virtual void Clear();
    virtual bool Serialize(CBArchive& ar);
    virtual void Reset();

    double GetValue1() const;
    double GetValue2() const;
    double GetValue3() const;
    double GetValue4() const;
    void SetValue1(double value);
    void SetValue2(double value);
    void SetValue3(double value);
    void SetValue4(double value);
    bool IsEnabled() const;
    void SetEnabled(bool enabled);
    double GetAngle() const;
    // Normalised into [0, 360); the undefined angle is kept.
    void SetAngle(double degrees);

    // Readings and angle undefined; the flag stays.
    void SetUndefined();
    // No reading (and, when asked, not the angle) is undefined.
    bool IsDefined(bool withAngle) const;

    // Each result is undefined when either operand is. Adding leaves the
    // angle alone; subtracting subtracts the angles too and normalises.
    CBMeasuredPoint& operator+=(const CBMeasuredPoint& other);
    CBMeasuredPoint& operator-=(const CBMeasuredPoint& other);

    // A reading minus its partner of the other plane: 0 value1 - value3,
    // 1 value3 - value1, 2 value2 - value4, 3 value4 - value2; undefined
    // for another index or an undefined reading.
    double GetDifference(int index) const;

    // A reading as a fine length in the units of the settings: mm with 2
    // decimals, or mils with 1; "---" when undefined.
    QString GetValue1Text() const;
    QString GetValue2Text(bool negate) const;
    QString GetValue3Text() const;
    QString GetValue4Text(bool negate) const;
    QString GetDifferenceText(int index, bool negate) const;
    // The angle in the settings' angle unit with that unit's decimals; "---"
    // when it is undefined or no settings model is installed.
    QString GetAngleText() const;

private:
    double m_value1 = 0.0;
    double m_value2 = 0.0;
    double m_value3 = 0.0;
    double m_value4 = 0.0;
    double m_angle = 0.0;
    bool m_enabled = true;
};
