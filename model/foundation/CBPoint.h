#pragma once

#include "CBValue.h"

class CBArchive;

// A stored point of two values, held cartesian (x, y in mm) or polar (angle
// in degrees, radius in mm) and converted when the other form is asked for.
// Every change ends with OnChanged, which a derived class uses to report it.
//
// In a file: frame 315000 with the flag (one byte) and the two value frames.
class CBPoint
{
public:
    // Cartesian, both values undefined lengths with the length check.
    CBPoint();
    CBPoint(const CBPoint& other);
    // The defaults, then a copy of source when it is not null.
    explicit CBPoint(const CBPoint* source);
    virtual ~CBPoint();

    // Polar from cartesian values (angle in (-180, 180]); both undefined
    // when either was. Ends polar with OnChanged, also when it was polar.
    virtual void ToPolar();
    // Nothing when cartesian; else cartesian values from the polar ones,
    // both undefined when either was, and OnChanged.
    virtual void ToCartesian();
    virtual int GetClassId();
    // Each acts only on an archive of its own direction.
    virtual bool Read(CBArchive& ar);
    virtual bool Write(CBArchive& ar) const;
    virtual void OnChanged();

    bool IsCartesian() const;
    // Converts on a change of form.
    void SetCartesian(bool cartesian);

    // The cartesian accessors convert to cartesian first, the polar ones to
    // polar, each only when the point is in the other form; the setters take
    // display values with the text they were typed as.
    void SetX(double value, const QString& text);
    void SetY(double value, const QString& text);
    CBValue& GetX();
    CBValue& GetY();
    void SetAngle(double value, const QString& text);
    void SetRadius(double value, const QString& text);
    CBValue& GetAngle();
    CBValue& GetRadius();

    // Display values of both, in the form the point is in.
    void SetValues(double first, double second, const QString& firstText,
                   const QString& secondText);
    // Cartesian, from values in mm.
    void SetXY(double x, double y);
    // The first value becomes a length with the length check (cartesian) or
    // an angle with the 0..360 check (polar); nothing when cartesian is the
    // current form unless forced.
    void UpdateValueTypes(bool cartesian, bool force);

    bool operator==(const CBPoint& other) const;
    bool operator!=(const CBPoint& other) const;
    // A divisor of 0 or undefined makes both values undefined; else the
    // radius, or both cartesian values, are divided.
    CBPoint& operator/=(double divisor);
    // Both cartesian values, or the radius, are multiplied.
    CBPoint& operator*=(int factor);
    // Only between two cartesian points; otherwise nothing but OnChanged.
    CBPoint& operator+=(const CBPoint& other);
    CBPoint& operator-=(const CBPoint& other);
    // Both values and the form.
    CBPoint& operator=(const CBPoint& other);

private:
    // A number in mm or degrees; the undefined mark makes the value undefined.
    static void Store(CBValue& value, double number);
    // ToPolar when cartesian: reading a polar value is no change.
    void ConvertToPolar();
    void Init();

    bool m_cartesian = true;
    CBValue m_first;
    CBValue m_second;
};
