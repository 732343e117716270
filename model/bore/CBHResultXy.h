#pragma once

#include "CBObject.h"

#include <QString>

class CBArchive;

// The centre of a bore in one plane: X (horizontal) and Y (vertical) in mm,
// and a third value, the deviation of a fit. Each is -999.666 while
// undefined; a result is defined when X and Y are.
//
// In a file: frame 800014 holding X, Y and the deviation as doubles.
class CBHResultXy : public CBObject
{
    Q_OBJECT

public:
    // "No result": all three values undefined, shared and never changed.
    static const CBHResultXy UNDEFINED;

    explicit CBHResultXy(QObject* parent = nullptr, const char* name = nullptr);
    // The three values, without parent or name.
    CBHResultXy(const CBHResultXy& other);
    // The values of other when given, else undefined.
    CBHResultXy(const CBHResultXy* other, QObject* parent, const char* name);
    // The deviation stays undefined.
    CBHResultXy(double x, double y);

    int GetClassId() override;
    // Reading stores the values without a signal; a missing value reads 0.
    bool Serialize(CBArchive& ar) override;

    double GetX() const;
    void SetX(double x);
    double GetY() const;
    void SetY(double y);
    double GetDeviation() const;
    void SetDeviation(double deviation);

    bool IsDefined() const;
    // All three undefined; signals in any case.
    void SetUndefined();

    // Copies the three values and signals in any case.
    CBHResultXy& operator=(const CBHResultXy& other);
    // Exact comparison of all three values.
    bool operator==(const CBHResultXy& other) const;

    // Index 0: Y when y, else X; index 1: the deviation; else undefined.
    double GetValue(int index, bool y) const;
    // Distance of the centre from the laser line; undefined unless defined.
    double GetLength() const;

    // With both operands defined X and Y add (subtract) and the deviation is
    // the larger of the two; otherwise all three become undefined. The
    // assigning forms signal.
    CBHResultXy& operator+=(const CBHResultXy& other);
    CBHResultXy& operator-=(const CBHResultXy& other);
    CBHResultXy operator+(const CBHResultXy& other) const;
    CBHResultXy operator-(const CBHResultXy& other) const;
    // X and Y negated where defined; the deviation stays.
    CBHResultXy operator-() const;
    // Divides X and Y where defined; a divisor of 0 makes all three
    // undefined. The assigning form signals.
    CBHResultXy& operator/=(double divisor);
    CBHResultXy operator/(double divisor) const;

    // GetValue(index, y) as shown: "---" while undefined, else in mm for the
    // metric unit system (and without a settings model), in mils or
    // thousandths for the inch systems, with GetDecimals decimals. The text
    // is that of printf's "%.*f" in the "C" locale, of any length.
    QString GetText(int index, bool y) const;

    // The fine-length decimals of unit systems 1 to 3, one more while the
    // high resolution is on; 0 for any other system.
    static int GetDecimals(int unitSystem);
    // Class-wide: every result text gets one more decimal (or not). The job's
    // properties switch it.
    static void SetHighResolution();
    static void SetLowResolution();

private:
    // Stores value and signals when it differs.
    void SetIfChanged(double& field, double value);
    // Sum or difference of this and other into this, without a signal.
    void Combine(const CBHResultXy& other, double sign);
    // Quotient into this, without a signal.
    void Divide(double divisor);
    void MakeUndefined();

    double m_x;
    double m_y;
    double m_deviation;

    static inline bool s_highResolution = false;
};
