#pragma once

#include "CBBaseCoupling.h"
#include "CBObject.h"
#include "CBValue.h"

#include <QString>

class CBTolerance;

// The coupling between two machines: what its tolerances and the grading of
// its results rely on so far. The coupling that owns its target, its three
// tolerances and its measurements supplies GetTolerance and GetResult.
class CBCoupling : public CBObject, public CBBaseCoupling
{
    Q_OBJECT

public:
    explicit CBCoupling(QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    int RaiseError(int errorCode, int messageId, const QString& where,
                   const QString& text) override;
    int GetLastError(bool clear) override;

    CBValue& GetRpm();
    // The current tolerance, chosen by the coupling's tolerance type.
    virtual CBTolerance& GetTolerance() = 0;
    // {offset, angle} of orientation 0 in out0 and of orientation 1 in out1.
    virtual bool GetResult(int resultType, double out0[2], double out1[2]) = 0;

    // Gradings of a result: 0 within level 2, 1 within level 1, 2 outside
    // or not decidable. A vector tolerance judges both orientations together.
    int GetToleranceState(int orientation, int resultType);
    int GetFirstValueToleranceState(int orientation, int resultType);
    int GetSecondValueToleranceState(int orientation, int resultType);
    int GetVectorToleranceState(int orientation, int resultType);
    // Whether the result lies just beyond the acceptable limit, in a band as
    // wide as the two limits lie apart; false for vector tolerances.
    bool IsNearTolerance(int orientation, int resultType);
    // {offset limit, angle limit} of the current tolerance.
    bool GetToleranceLimits(double out[2], int orientation, int level);

private:
    // The orientation's angle and offset of the result; false when there is none.
    bool ResultOf(int orientation, int resultType, double& angle, double& offset);
    // The first and second values of the tolerance's format.
    void FormatPair(CBTolerance& tolerance, double angle, double offset, double& first,
                    double& second);

    CBValue m_rpm;
};
