#pragma once

#include "CBShimmedPoint.h"
#include "CBValue.h"

#include <QPointer>
#include <QString>

class CBArchive;
class CBBearing;

// A point where a bearing supports the shaft: a shimmed point at an angle in
// degrees. While it belongs to a bearing, an entered angle must also suit
// the bearing: within its range and not taken by another point.
//
// In a file: frame 319000 with the shimmed-point frame and the angle.
class CBSupportPoint : public CBShimmedPoint
{
    Q_OBJECT

public:
    explicit CBSupportPoint(QObject* parent = nullptr, const char* name = nullptr);
    CBSupportPoint(double angle, QObject* parent = nullptr, const char* name = nullptr);
    // The shimmed point, angle and bearing link of other, when given.
    CBSupportPoint(const CBSupportPoint* other, QObject* parent = nullptr,
                   const char* name = nullptr);
    ~CBSupportPoint() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // Angle, bearing link, then the shimmed point.
    CBSupportPoint& operator=(const CBSupportPoint& other);

    CBValue& GetAngle();
    double GetAngleValue() const;
    // A display value; signals also when nothing changes.
    void SetAngle(double value, const QString& text);
    CBBearing* GetBearing() const;
    void SetBearing(CBBearing* bearing);

private:
    // The validator of the angle; context is the point.
    static bool CheckAngle(const double* value, void* context, QString* message);
    void Init(double angle);

    CBValue m_angle;
    QPointer<CBBearing> m_bearing;
};
