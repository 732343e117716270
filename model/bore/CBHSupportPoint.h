#pragma once

#include "CBShimmedPoint.h"
#include "CBValue.h"

#include <QString>

class CBArchive;

// An angle (degrees) at which the bore of a plane rests on shims: a shimmed
// point at that angle.
//
// In a file: frame 800038 holding the shimmed point's frame 318000 and the
// angle's value frame.
class CBHSupportPoint : public CBShimmedPoint
{
    Q_OBJECT

public:
    // At 0 degrees.
    explicit CBHSupportPoint(QObject* parent = nullptr, const char* name = nullptr);
    // The shimmed point and the angle of source, when given, without a signal.
    CBHSupportPoint(const CBHSupportPoint* source, QObject* parent = nullptr,
                    const char* name = nullptr);
    // At angle degrees, whatever unit the settings show angles in.
    CBHSupportPoint(double angle, QObject* parent = nullptr, const char* name = nullptr);
    ~CBHSupportPoint() override;

    int GetClassId() override;
    // A shimmed point that fails leaves the frame open.
    bool Serialize(CBArchive& ar) override;
    // The angle, then the shimmed point.
    virtual void Assign(const CBHSupportPoint& other);

    CBValue& GetAngle();
    double GetAngleValue() const;
    // A display value as entered, with the text it was typed as.
    void SetAngle(double value, const QString& text);

private:
    void Init(double angle);

    CBValue m_angle;
};
