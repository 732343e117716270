/*
 * Reports coupling results from the ellipse fit inherited from CBEllipseMeasurement. IsEvaluable
 * runs the fit when it has not yet been calculated and then calls Check. GetResults, GetAngularity
 * and GetOffset each gate on IsEvaluable, and then read the fit's offset and angularity per
 * orientation. The offset is combined with the sensor-to-coupling distance plus a fixed
 * correction. Serialize only wraps the base frame in its own frame.
 */
#include "CBOstrelMeasurement.h"

#include "CBArchive.h"
#include "CBBaseCoupling.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <initializer_list>

namespace
{
constexpr int ostrelKind = 4;
constexpr int orientationCount = 2;
// mm between the sensor's reference point and its measuring plane.
constexpr double sensorDistanceCorrection = 18.48;
// Laser position value for which GetAngularity reports the angle with its sign flipped.
constexpr int laserPositionNegated = 1;
constexpr int leastPointCount = 3;
constexpr int fullPointCount = 5;
// Measurement mode 2 needs one point less for state 3.
constexpr int fewerPointsMode = 2;

bool AllDefined(std::initializer_list<double> values)
{
    for (const double value : values)
    {
        if (value == UNDEFINED_DOUBLE)
            return false;
    }
    return true;
}
}

CBOstrelMeasurement::CBOstrelMeasurement(QObject* parent, const char* name)
    : CBEllipseMeasurement(parent, name)
{
}

CBOstrelMeasurement::CBOstrelMeasurement(const CBOstrelMeasurement* source, QObject* parent,
                                         const char* name)
    : CBEllipseMeasurement(source, parent, name)
{
}

int CBOstrelMeasurement::GetClassId()
{
    return ClassId::CBOstrelMeasurement;
}

bool CBOstrelMeasurement::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBOstrelMeasurement))
        return false;
    const bool ellipse = CBEllipseMeasurement::Serialize(ar);
    EndObject(ar, ClassId::CBOstrelMeasurement);
    return ellipse && ar.IsOk();
}

int CBOstrelMeasurement::GetMeasurementType()
{
    return ostrelKind;
}

int CBOstrelMeasurement::GetState()
{
    // Worked cases: 2 points give 1 regardless of range; 4 points over enough range give 3 in mode
    // 2 but 2 in any other mode.
    const int count = GetMeasuredPointCount(false);
    if (count < leastPointCount)
        return 1;
    const int needed = GetMeasurementMode() == fewerPointsMode ? fullPointCount - 1
                                                               : fullPointCount;
    // The angle range must strictly exceed the required one; equal gives state 2.
    if (count >= needed && GetAngleRange(false) > GetRequiredAngleRange())
        return 3;
    return 2;
}

bool CBOstrelMeasurement::IsEvaluable()
{
    // The fit is computed only when not yet calculated, so repeated getters reuse it.
    if (!m_ellipse.IsCalculated())
        Calculate(false);
    return Check();
}

bool CBOstrelMeasurement::GetResults(double orientation0[2], double orientation1[2])
{
    double* results[orientationCount] = {orientation0, orientation1};
    // Both outputs are zeroed first, so every false return leaves zeros.
    for (double* result : results)
        result[0] = result[1] = 0.0;
    if (!IsEvaluable())
        return false;
    const double distance = GetDistFromSensorToCoupling()->GetValue();
    double offsets[orientationCount];
    double angularities[orientationCount];
    for (int o = 0; o < orientationCount; ++o)
    {
        offsets[o] = m_ellipse.GetOffset(o);
        angularities[o] = m_ellipse.GetAngularity(o);
    }
    // Any undefined input fails both orientations; no partial results are written.
    if (!AllDefined({distance, offsets[0], offsets[1], angularities[0], angularities[1]}))
        return false;
    const double corrected = distance + GetSensorDistanceCorrection();
    for (int o = 0; o < orientationCount; ++o)
    {
        // Offset is carried over the corrected distance: distance 100 gives 118.48, and offset 0.1
        // with angularity 0.002 gives 0.1 + 0.23696 = 0.33696.
        results[o][0] = offsets[o] + angularities[o] * corrected;
        results[o][1] = angularities[o];
    }
    return true;
}

bool CBOstrelMeasurement::GetAngularity(double& value, int orientation)
{
    value = 0.0;
    if (!IsEvaluable())
        return false;
    value = m_ellipse.GetAngularity(orientation);
    // This failure leaves the undefined marker in value, not the zero set above.
    if (value == UNDEFINED_DOUBLE)
        return false;
    // The flip applies only here; GetResults and GetOffset use the unnegated angularity.
    if (GetLaserPosition() == laserPositionNegated)
        value = -value;
    return true;
}

bool CBOstrelMeasurement::GetOffset(double& value, int orientation)
{
    value = 0.0;
    if (!IsEvaluable())
        return false;
    const double offset = m_ellipse.GetOffset(orientation);
    const double angularity = m_ellipse.GetAngularity(orientation);
    const double distance = GetDistFromSensorToCoupling()->GetValue();
    // The owning coupling must be a CBBaseCoupling; otherwise false with value 0.
    auto* coupling = dynamic_cast<CBBaseCoupling*>(GetCoupling());
    if (!coupling || !AllDefined({offset, angularity, distance}))
        return false;
    // The distance is corrected as in GetResults; the coupling's length and type decide how the
    // offset is carried.
    value = CBBaseCoupling::CalcOffset(offset, angularity, GetSensorDistanceCorrection() + distance,
                                       coupling->GetCouplingLength().GetValue(),
                                       coupling->GetCouplingType());
    return true;
}

double CBOstrelMeasurement::GetSensorDistanceCorrection()
{
    return sensorDistanceCorrection;
}

CBOstrelMeasurement& CBOstrelMeasurement::operator=(const CBOstrelMeasurement& other)
{
    CBEllipseMeasurement::operator=(other);
    return *this;
}

bool CBOstrelMeasurement::SetSensorConstant(double constant)
{
    return m_ellipse.SetSensorConstant(constant);
}
