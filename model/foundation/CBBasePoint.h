#pragma once

// A bare pair of doubles for computing with points. Either coordinate may be
// undefined (-999.666); arithmetic keeps an undefined coordinate undefined
// instead of turning the mark into an ordinary number.
class CBBasePoint
{
public:
    // Both coordinates undefined.
    CBBasePoint();
    CBBasePoint(double x, double y);
    // The coordinates of source; undefined when source is null.
    explicit CBBasePoint(const CBBasePoint* source);
    CBBasePoint(const CBBasePoint& other) = default;
    CBBasePoint& operator=(const CBBasePoint& other) = default;
    virtual ~CBBasePoint() = default;

    virtual int GetClassId();

    double GetX() const;
    void SetX(double x);
    double GetY() const;
    void SetY(double y);
    void Set(double x, double y);
    // Both coordinates undefined.
    void Clear();

    // Exact comparison of both coordinates.
    bool operator==(const CBBasePoint& other) const;
    bool operator!=(const CBBasePoint& other) const;
    // A divisor of 0 or undefined makes both coordinates undefined.
    CBBasePoint& operator/=(double divisor);
    // An undefined factor makes both coordinates undefined.
    CBBasePoint& operator*=(double factor);
    CBBasePoint& operator+=(const CBBasePoint& other);
    CBBasePoint& operator-=(const CBBasePoint& other);

private:
    double m_x;
    double m_y;
};
