// The measurements of a plane, instrument to host.
#include "CConverterOstrelBrevikToPCQuillet.h"

#include "CAxoHollinAbsoluteMeasurement.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinMoveMeasurement.h"
#include "CAxoHollinPlane.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoHollinTurbineMeasurement.h"
#include "CAxoHollinTwoPointMeasurement.h"
#include "CBHMeasurementLaserDrift.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHMeasuringUnit.h"
#include "CBHResultXy.h"
#include "CBHTrendPoint.h"

namespace
{
using Engine = CConverterOstrelBrevikToPCQuillet;

// Input modes of a manual measurement.
constexpr int radialReadings = 0;
// Input mode 1 means two centre values, one per orientation; modes other than 0 and 1 make no
// measurement.
constexpr int centreValues = 1;
// Four positions: the number of radial readings of a dial-indicator measurement and of points of a
// turbine measurement.
constexpr int clockPositions = 4;
// The method number passed to CalcEllipse after the points are loaded.
constexpr int ellipseFitMethod = 3;

// Returns the converted point by value, for setters that take a CAxoMeasPoint.
CAxoMeasPoint PointOf(const CBMeasuredPoint& source)
{
    CAxoMeasPoint point;
    Engine::ToPCPoint(point, source);
    return point;
}

CAxoHollinMeasurement* CreateManual(CBHMeasurementXyManual& source)
{
    // Only radial readings and centre values make a measurement. Any other input mode, such as 2,
    // answers nullptr, and ConvertMeasurements then skips the source.
    switch (source.GetInputMode())
    {
    case radialReadings: {
        auto* dial = CAxoHollinDialIndicatorMeasurement::CreateInstance();
        for (int position = 0; position < clockPositions; ++position)
        {
            dial->SetRadialReading(position,
                                   Engine::ToPCFloat(source.GetRadialReading(position).GetValue()));
        }
        return dial;
    }
    case centreValues: {
        auto* manual = CAxoHollinManualMeasurement::CreateInstance();
        for (int orientation = 0; orientation < 2; ++orientation)
            manual->SetValue(orientation, Engine::ToPCFloat(source.GetValue(orientation).GetValue()));
        return manual;
    }
    default:
        return nullptr;
    }
}

CAxoHollinMeasurement* CreateEllipse(CBHMeasurementXyOval& source)
{
    auto* ellipse = CAxoHollinEllipseMeasurement::CreateInstance();
    // A mode that maps to 0, such as 5, leaves the ellipse's own mode in place.
    if (const int mode = Engine::MapOvalMode(source.GetMeasurementMode()))
        ellipse->SetMeasurementMode(mode);
    // Points are cleared before the loop so the fit sees only the source's points. Each point is
    // created free, and a refused one is released.
    ellipse->GetEllipse().RemoveAllPoints();
    for (int i = 0; i < source.GetPointCount(true); ++i)
    {
        CAxoMeasPoint* point = CAxoMeasPoint::CreateInstance();
        Engine::ToPCPoint(*point, *source.GetPoint(i));
        if (ellipse->GetEllipse().AddPoint(point) != CAxoError::ErrorOK)
            point->ReleaseInstance();
    }
    // The curve approximation is set before CalcEllipse runs, so the fit is computed after it;
    // algorithms outside 0 to 3 become 0.
    ellipse->SetCurveApproximation(Engine::MapCurveApproximation(source.GetAlgorithm()));
    ellipse->CalcEllipse(ellipseFitMethod);
    return ellipse;
}

CAxoHollinMeasurement* CreateMove(CBHMeasurementXyMove& source)
{
    auto* move = CAxoHollinMoveMeasurement::CreateInstance();
    // Direction 0 becomes 9, 1 becomes 10, and anything else becomes 8.
    move->SetMeasurementMode(Engine::MapMoveDirection(source.GetDirection()));
    // Only move mode 1 counts as true; 0, 2 or any other value is false.
    move->SetMoveMode(source.GetMoveMode() == 1);
    move->SetSensorDistance(Engine::ToPCFloat(source.GetSensorDistance()), true);
    move->SetMoveValue(0, Engine::ToPCFloat(source.GetMoveValues().GetX()));
    move->SetMoveValue(1, Engine::ToPCFloat(source.GetMoveValues().GetY()));
    // Both reading points are copied, indices 0 and 1.
    for (int index = 0; index < 2; ++index)
        move->SetReadingPoint(index, PointOf(source.GetReading(index)));
    return move;
}

// Copies points 0 to count-1 by index. Two-point measurements pass 2, and turbine measurements
// pass clockPositions (4).
template <class Target, class Source>
CAxoHollinMeasurement* CreatePoints(const Source& source, int count)
{
    auto* target = Target::CreateInstance();
    for (int index = 0; index < count; ++index)
        target->SetPoint(index, PointOf(source.GetPoint(index)));
    return target;
}
} // namespace

// Clears the plane's measurements, then converts each one in source order.
bool CConverterOstrelBrevikToPCQuillet::ConvertMeasurements(CBHMeasurementPlane& source,
                                                            CAxoHollinPlane& plane,
                                                            const CAxoHollinTrainElement& te)
{
    plane.RemoveAllMeasurements();
    for (int i = 0; i < source.GetMeasurementCount(); ++i)
    {
        CBHMeasurementXy& measurement = *source.GetMeasurement(i);
        CAxoHollinLaserSetup* setup = te.FindLaserSetup(measurement.GetLaserSetupId());
        // Example: a setup id that te does not know resolves to the only setup when te has exactly
        // one. With two or more setups, that measurement is skipped.
        if (!setup && te.GetLaserSetupCount() == 1)
            setup = te.GetLaserSetup(0);
        if (!setup)
            continue;
        // Kinds CreateMeasurement does not know give nullptr and are skipped without failing the
        // plane.
        CAxoHollinMeasurement* target = CreateMeasurement(measurement);
        if (!target)
            continue;
        target->SetLaserSetup(setup);
        target->Select(measurement.IsSelected());
        target->SetTime(ToPCTime(measurement.GetDateTime()));
        // Sensor data crosses only when the source is a sensor measurement and the host object is
        // of the sensor kind. Otherwise that data is left out.
        auto* sensor = qobject_cast<CBHMeasurementXySensor*>(&measurement);
        if (sensor && target->IsKind(CAxoHollinSensorMeasurement::GetKind()))
            ConvertSensorData(*sensor, static_cast<CAxoHollinSensorMeasurement&>(*target));
        // A refused measurement is released and ends the plane with false; those added before it
        // stay.
        if (plane.AddMeasurement(target) != CAxoError::ErrorOK)
        {
            target->ReleaseInstance();
            return false;
        }
    }
    return true;
}

CAxoHollinMeasurement* CConverterOstrelBrevikToPCQuillet::CreateMeasurement(CBHMeasurementXy& source)
{
    // Casts are tried in this order and the first match wins; a kind that derives from two of
    // these goes to the earlier one.
    if (auto* manual = qobject_cast<CBHMeasurementXyManual*>(&source))
        return CreateManual(*manual);
    if (auto* oval = qobject_cast<CBHMeasurementXyOval*>(&source))
        return CreateEllipse(*oval);
    if (auto* move = qobject_cast<CBHMeasurementXyMove*>(&source))
        return CreateMove(*move);
    if (auto* absolute = qobject_cast<CBHMeasurementXyAbsolute*>(&source))
    {
        auto* target = CAxoHollinAbsoluteMeasurement::CreateInstance();
        target->SetPoint(PointOf(absolute->GetPoint()));
        return target;
    }
    if (auto* two = qobject_cast<CBHMeasurementXyTwoPoints*>(&source))
        return CreatePoints<CAxoHollinTwoPointMeasurement>(*two, 2);
    if (auto* turbine = qobject_cast<CBHMeasurementXyOrthodoxTurbine*>(&source))
        return CreatePoints<CAxoHollinTurbineMeasurement>(*turbine, clockPositions);
    // Any other measurement kind gives nullptr.
    return nullptr;
}

void CConverterOstrelBrevikToPCQuillet::ConvertSensorData(CBHMeasurementXySensor& source,
                                                          CAxoHollinSensorMeasurement& target)
{
    target.SetTemperature(ToPCFloat(source.GetTemperature().GetValue()), true);
    target.SetTrainBasementAngle(ToPCFloat(source.GetBasementAngle()), true);
    target.SetExtend(source.IsExtended());
    target.SetExtendVector(PointOf(source.GetExtendVector()));
    CBHMeasurementLaserDrift& drift = source.GetLaserDrift();
    // The start point comes before the end point, and each is included only when the drift has it.
    // A refused point is released.
    const CBHTrendPoint* ends[] = {drift.HasStartPoint() ? &drift.GetStartPoint() : nullptr,
                                   drift.HasEndPoint() ? &drift.GetEndPoint() : nullptr};
    for (const CBHTrendPoint* end : ends)
    {
        if (!end)
            continue;
        CAxoHollinTrendPoint* point = CreateTrendPoint(*end);
        if (target.AddTrendPoint(point) != CAxoError::ErrorOK)
            point->ReleaseInstance();
    }
    // Averaging and the sensor serial come from the measurement's own unit, not from the laser
    // setup.
    const CBHMeasuringUnit& unit = source.GetMeasuringUnit();
    target.SetAveraging(unit.GetAveraging());
    target.SetSerialNumber(ToWString(unit.GetSensorSerialNumber()));
}
