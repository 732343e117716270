#pragma once

#include "CBObject.h"

#include <memory>

class CBArchive;

// The pair in which the flatness model carries every result: x and y, each
// -999.666 while undefined. The arithmetic works per component and keeps an
// undefined component undefined, so that a missing reading never turns into
// a number.
//
// In a file: frame 800014 holding x and y as doubles.
class CBOResultXy : public CBObject
{
    Q_OBJECT

public:
    // Both components undefined; shared and never changed.
    static const CBOResultXy UNDEFINED;

    explicit CBOResultXy(QObject* parent = nullptr, const char* name = nullptr);
    // The components of other when given, else undefined.
    CBOResultXy(const CBOResultXy* other, QObject* parent = nullptr, const char* name = nullptr);
    // The components, without parent or name.
    CBOResultXy(const CBOResultXy& other);
    CBOResultXy(double x, double y);

    // A new copy, owned by the caller.
    virtual std::unique_ptr<CBOResultXy> Clone() const;

    int GetClassId() override;
    // Reading stores the components without a signal; a component beyond
    // the frame's end reads 0.0.
    bool Serialize(CBArchive& ar) override;

    // Copies both components without a signal.
    CBOResultXy& operator=(const CBOResultXy& other);
    bool operator==(const CBOResultXy& other) const;

    double GetX() const;
    double GetY() const;
    // Store a different value and signal.
    void SetX(double x);
    void SetY(double y);

    // Both components undefined, without a signal.
    void SetUndefined();
    // Both components are defined.
    bool IsDefined() const;
    // sqrt(x² + y²); undefined unless both are defined.
    double GetMagnitude() const;

    // Per component; undefined where either operand is.
    CBOResultXy& operator+=(const CBOResultXy& other);
    CBOResultXy& operator-=(const CBOResultXy& other);
    CBOResultXy operator+(const CBOResultXy& other) const;
    CBOResultXy operator-(const CBOResultXy& other) const;
    // A divisor of 0 makes both undefined; else each defined component is
    // divided.
    CBOResultXy& operator/=(double divisor);
    CBOResultXy operator/(double divisor) const;
    // Each defined component negated.
    CBOResultXy operator-() const;

private:
    double m_x;
    double m_y;
};
