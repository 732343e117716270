/*
 * Builds the small flatness train declared in the header and returns it as the sole owner through
 * unique_ptr. Each builder creates a plane with CreateInstance and sizes it with Create. It then
 * sets dimensions, points and measurements, and wraps the plane in a flat train element. Objects
 * go to their parents by raw pointer and are neither kept nor freed here afterwards.
 */
#include "FlatTrain.h"

#include "CAxoFlatTrainElement.h"
#include "CAxoUnit.h"

namespace
{
// Length of dimension size with place 0, for plane geometry.
CAxoValue Length(float value)
{
    return CAxoValue(value, CAxoUnit::TypeLength, CAxoValue::SizeDimension, 0);
}

// Length of result size with place 0, for tolerances, offsets and measurement values.
CAxoValue Result(float value)
{
    return CAxoValue(value, CAxoUnit::TypeLength, CAxoValue::SizeResult, 0);
}

// Moves fields off their defaults: not valid, moved, two tubes, a manual offset, and raw values
// whose fourth slot is the undefined marker.
CAxoFlatMeasurement* SensorMeasurement()
{
    CAxoFlatMeasurement* measurement = CAxoFlatMeasurement::CreateInstance();
    measurement->SetValid(false);
    measurement->SetMoved(true);
    measurement->AddTube(Result(50.0f));
    measurement->AddTube(Result(25.5f));
    measurement->SetManualOffset(Result(-1.25f));
    measurement->SetRawValues(0.01f, -0.02f, 0.03f, CAxoSettings::UNDEFINED, 1.5707964f, 21.5f, -7,
                              1709622489, 42);
    return measurement;
}

// Manual counterpart with only the manual flag and four raw values set; every other raw value is
// zero.
CAxoFlatMeasurement* ManualMeasurement()
{
    CAxoFlatMeasurement* measurement = CAxoFlatMeasurement::CreateInstance();
    measurement->SetManual(true);
    measurement->SetRawValues(5.0f, 7.0f, 5.0f, 7.0f, 0.0f, 0.0f, 0, 0, 0);
    return measurement;
}

CAxoFlatDeviceCompatibility* Record()
{
    CAxoFlatDeviceCompatibility* record = CAxoFlatDeviceCompatibility::CreateInstance();
    // Every field of the record gets a value.
    record->measurementOption1 = true;
    record->measurementMethod = 13;
    record->measurementPattern = 14;
    record->measurementsPerPoint = 3;
    record->measurementOption2 = 200;
    record->measurementOption3 = true;
    record->extendValue = 12.5f;
    record->extendFlag = true;
    record->tubeLengths = {100.0f, 250.25f};
    record->zeroMode = 3;
    record->referenceMode = 2;
    record->resultsOption1 = 4;
    record->axisSelection = 0;
    record->resultsOption2 = 1;
    return record;
}

CAxoFlatTrainElement* SingleLine()
{
    CAxoFlatPositionPlane* plane = CAxoFlatPositionPlane::CreateInstance();
    plane->SetType(CAxoFlatPositionPlane::PlaneTypeSingleLine);
    // Create takes columns, rows, then the column and row measures: 2 columns in 1 row here.
    // GetPoint takes the row first, so (0, 1) below is the line's second point.
    plane->Create(2, 1, Length(1200.0f), CAxoValue::DIM_LEN_ZERO);
    plane->SetColumnDimension(0, Length(0.0f), true);
    plane->SetColumnDimension(1, Length(1200.0f), true);
    plane->SetColumnOffset(70000);
    plane->SetDescription(L"Rail A");
    plane->SetTolerance(false, Result(0.05f));
    plane->SetTolerance(true, Result(0.05f));
    plane->SetMaximumResult(true, Result(0.125f));
    plane->SetReferenceType(6);
    // The first point is fixed and carries both measurements. The second point is hidden and has a
    // target offset.
    CAxoFlatPoint* first = plane->GetPoint(0, 0);
    first->SetFixed(true);
    first->SetDescription(L"A1");
    first->AddMeasurement(SensorMeasurement());
    first->AddMeasurement(ManualMeasurement());
    CAxoFlatPoint* second = plane->GetPoint(0, 1);
    second->SetVisible(false);
    second->SetTargetOffset(Result(0.5f), false);

    CAxoFlatTrainElement* element = CAxoFlatTrainElement::CreateInstance();
    element->SetPositionPlane(plane);
    element->SetDeviceCompatibility(Record());
    return element;
}

CAxoFlatTrainElement* Rectangle()
{
    CAxoFlatPositionPlane* plane = CAxoFlatPositionPlane::CreateInstance();
    plane->SetType(CAxoFlatPositionPlane::PlaneTypeRectangular);
    // 1 column and 2 rows, so GetPoint(1, 0) below is the second row's point, whose target offset
    // is set undefined.
    plane->Create(1, 2, Length(800.0f), Length(400.0f));
    plane->SetRowDimension(0, Length(0.0f), true);
    plane->SetRowDimension(1, Length(400.0f), true);
    plane->AddRowDimensionOffset(Length(-10.0f));
    plane->AddColumnDimensionOffset(Length(5.0f));
    plane->SetRowOffset(-3);
    plane->SetColumnOffset(1);
    plane->SetReferenceType(2);
    plane->GetPoint(1, 0)->SetTargetOffset(CAxoValue::RES_LEN_UNDEF, false);

    CAxoFlatTrainElement* element = CAxoFlatTrainElement::CreateInstance();
    element->SetPositionPlane(plane);
    return element;
}

CAxoFlatTrainElement* Circle()
{
    CAxoFlatPositionPlane* plane = CAxoFlatPositionPlane::CreateInstance();
    plane->SetType(CAxoFlatPositionPlane::PlaneTypeCircular);
    CAxoValue angle = CAxoValue::DIM_ANG_ZERO;
    angle.SetValue(3141.0f, false);
    // 2 rays in 1 ring, so column dimension 1 is the second ray and row dimension 0 belongs to the
    // ring.
    plane->Create(2, 1, angle, Length(300.0f));
    CAxoValue ray = CAxoValue::DIM_ANG_UNDEF;
    // 90 degrees converted to radians. The true flag only matters for an undefined input.
    ray.SetValue(CAxoUnit::Degree2Rad(90.0f, true), true);
    plane->SetColumnDimension(1, ray, true);
    plane->SetRowDimension(0, Length(300.0f), true);

    CAxoFlatTrainElement* element = CAxoFlatTrainElement::CreateInstance();
    element->SetPositionPlane(plane);
    return element;
}
} // namespace

std::unique_ptr<CAxoTrain> SmallFlatTrain()
{
    auto train = std::make_unique<CAxoTrain>();
    // Elements go in the order line, rectangle, circle, each with side argument 1.
    train->AddTrainElement(SingleLine(), 1);
    train->AddTrainElement(Rectangle(), 1);
    train->AddTrainElement(Circle(), 1);
    return train;
}
