#pragma once

#include "CBTolerance.h"
#include "Undefined.h"

#include <QList>
#include <QString>

class CBArchive;

// An angle limit computed from a permitted sliding velocity, the coupling
// diameter and the RPM; no offset limit (0.0). Both levels are the same and
// limits cannot be typed in.
//
// In a file it is a frame 323000: the tolerance frame, the equation and the
// velocity.
class CBToleranceSlidingFriction : public CBTolerance
{
    Q_OBJECT

public:
    enum EEquation : int
    {
        EquationWithoutPi = 0, // 60 v / (2 n D)
        EquationWithPi = 1     // 60 v / (2 pi n D)
    };

    using CBTolerance::CBTolerance;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetToleranceType() override;
    // Equation, velocity, then the tolerance's assignment.
    virtual CBToleranceSlidingFriction& operator=(const CBToleranceSlidingFriction& other);

    using CBBaseCoupling::GetAngle;
    using CBBaseCoupling::GetFirstValue;
    using CBBaseCoupling::GetOffset;
    using CBBaseCoupling::GetSecondValue;
    bool GetFirstValue(double* out, int orientation, int level) override;
    bool GetSecondValue(double* out, int orientation, int level) override;
    bool SetValues(double first, double second, int orientation) override;
    bool GetAngle(double* out, int orientation, int level) override;
    bool GetOffset(double* out, int orientation, int level) override;

    int GetEquation();
    void SetEquation(int equation);
    double GetVelocity();
    void SetVelocity(double velocity);

    static const QList<int>& GetEquations();
    static QString GetEquationText(int equation);

private:
    int m_equation = EquationWithoutPi;
    double m_velocity = UNDEFINED_DOUBLE;
};
