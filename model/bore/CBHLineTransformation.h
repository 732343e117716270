#pragma once

#include "CBObject.h"

class CBArchive;

// A straight line over the axial position z: slope × z + offset. A splice
// brings a value measured with one laser setup into another setup's line by
// adding the line at the value's position. Both fields are -999.666 while
// undefined; the line is defined when neither is.
//
// In a file: frame 800023 holding slope and offset as doubles.
class CBHLineTransformation : public CBObject
{
    Q_OBJECT

public:
    explicit CBHLineTransformation(QObject* parent = nullptr, const char* name = nullptr);
    // Undefined unless both are defined.
    CBHLineTransformation(double slope, double offset);
    // Slope and offset, without parent or name.
    CBHLineTransformation(const CBHLineTransformation& other);
    // Slope and offset of other when given, else undefined.
    CBHLineTransformation(const CBHLineTransformation* other, QObject* parent, const char* name);

    int GetClassId() override;
    // Reading stores without a signal; a field missing from the frame, or a
    // frame missing altogether, reads 0.0, not the undefined value.
    bool Serialize(CBArchive& ar) override;

    double GetSlope() const;
    double GetOffset() const;
    void SetSlope(double slope);
    void SetOffset(double offset);

    bool IsDefined() const;
    // Both fields undefined; signals in any case.
    void SetUndefined();

    // x × slope + offset; undefined for an undefined x or line.
    double Apply(double x) const;
    // value + Apply(position); undefined when either is.
    double ApplyToValue(double position, double value) const;
    // The line through (x1, y1) and (x2, y2); level at y1 when x1 = x2;
    // undefined when any of the four is. Signals in any case.
    void SetFromTwoPoints(double x1, double y1, double x2, double y2);

    // With both lines defined slope and offset add; otherwise both fields
    // become undefined. The assigning form signals.
    CBHLineTransformation& operator+=(const CBHLineTransformation& other);
    CBHLineTransformation operator+(const CBHLineTransformation& other) const;
    // Each defined field negated; undefined fields stay undefined.
    CBHLineTransformation operator-() const;
    // Copies slope and offset and signals in any case.
    CBHLineTransformation& operator=(const CBHLineTransformation& other);
    // Exact comparison of both fields.
    bool operator==(const CBHLineTransformation& other) const;
    bool operator!=(const CBHLineTransformation& other) const;

    // Slope 1 and offset 0 within 1e-50. Nothing in the model asks it.
    bool IsIdentity() const;

private:
    void SetIfChanged(double& field, double value);
    // The sum into this, without a signal.
    void Add(const CBHLineTransformation& other);

    double m_slope;
    double m_offset;
};
