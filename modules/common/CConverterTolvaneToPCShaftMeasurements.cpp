// Measurements of the instrument-to-host shaft engine.
#include "CConverterTolvaneToPCShaft.h"

#include "CAxoCoupling.h"
#include "CAxoDialIndicatorMeasurement.h"
#include "CAxoManualMeasurement.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoSensorMoveMeasurement.h"
#include "CBCoupling.h"
#include "CBDialGaugeMeasurement.h"
#include "CBEllipseMeasurement.h"
#include "CBManualMeasurement.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "Undefined.h"

namespace
{
// Each manual and move measurement is converted for orientations 0 and 1.
constexpr int ORIENTATIONS = 2;
constexpr int GAUGES = 2;
constexpr int SETUP_DISTANCES = 3;

// Splits the value into a real and an imaginary pair, which CBaseConverter::ToPCComplex turns into
// the host's complex type; used for the three ellipse coefficients.
CAxoComplex PCComplex(const std::complex<double>& value)
{
    const double pair[2] = {value.real(), value.imag()};
    CAxoComplex complex;
    CBaseConverter::ToPCComplex(complex, pair);
    return complex;
}
} // namespace

// Walks the coupling's measurements in index order. Null entries and measurements
// CreateMeasurement cannot build are skipped. Each host measurement that was built is either
// handed to the target coupling or released, so none is left without an owner.
void CConverterTolvaneToPCShaft::ConvertMeasurements(CBCoupling& source, CAxoCoupling& target)
{
    for (int i = 0; i < source.GetMeasurementCount(); ++i)
    {
        CBBaseMeasurement* measurement = source.GetMeasurementAt(i);
        if (!measurement)
            continue;
        CAxoBaseMeasurement* hostMeasurement = CreateMeasurement(*measurement, source);
        if (!hostMeasurement)
            continue;
        if (KeepMeasurement(*hostMeasurement))
            target.AddMeasurement(hostMeasurement);
        else
            hostMeasurement->ReleaseInstance();
    }
}

// The lambda's template parameters are deduced from the fill function's pointer type, so each case
// casts the source to the instrument class that its fill function takes. A source whose type code
// names one kind while its object is another gives null. The common data is written before fill,
// so a fill function may overwrite the mode or reference type, as the manual and move fills do.
CAxoBaseMeasurement* CConverterTolvaneToPCShaft::CreateMeasurement(CBBaseMeasurement& source,
                                                                   CBCoupling&)
{
    // The host measurement of the instrument's class, with the common data
    // first and then what the kind adds.
    const auto filled = [&source]<class Instrument, class Host>(
                            void (*fill)(Instrument&, Host&)) -> CAxoBaseMeasurement* {
        auto* measurement = qobject_cast<Instrument*>(&source);
        if (!measurement)
            return nullptr;
        // From here the new host object belongs to the caller: ConvertMeasurements either adds it
        // to the coupling or releases it.
        Host* hostMeasurement = Host::CreateInstance();
        ConvertMeasurementBase(source, *hostMeasurement);
        fill(*measurement, *hostMeasurement);
        return hostMeasurement;
    };
    switch (source.GetMeasurementType())
    {
    case CBCoupling::MeasurementDialGauge:
        return filled(&ConvertDialGauge);
    case CBCoupling::MeasurementManual:
        return filled(&ConvertManual);
    case CBCoupling::MeasurementMove:
        return filled(&ConvertMove);
    case CBCoupling::MeasurementOstrel:
        return filled(&ConvertOstrel);
    // A type without a case gives null, and ConvertMeasurements skips it.
    default:
        return nullptr;
    }
}

// Every built measurement is kept.
bool CConverterTolvaneToPCShaft::KeepMeasurement(const CAxoBaseMeasurement&) const
{
    return true;
}

// Nothing is left to do on the coupling after its measurements.
void CConverterTolvaneToPCShaft::FinishCoupling(CBCoupling&, CAxoCoupling&)
{
}

// Writes the data every kind shares. The mode and reference type go through the Map functions, so
// a kind's fill can still override them.
void CConverterTolvaneToPCShaft::ConvertMeasurementBase(CBBaseMeasurement& source,
                                                        CAxoBaseMeasurement& target)
{
    target.SetMeasurementID(source.GetMeasurementId());
    target.SetTime(ToPCTime(source.GetTime()));
    target.SetMeasurementMode(MapMeasurementMode(source.GetMeasurementMode()));
    target.SetReferenceType(MapReferenceType(source.GetReferenceType()));
    target.Select(source.IsSelected());
    // Only the first id of the history link is kept. With an empty list the host measurement's
    // history link is left as it was.
    const QList<int>& links = source.GetHistoryLink().GetIds();
    if (!links.isEmpty())
        target.SetHistoryLinkID(links.first());
    target.SetOperatorName(ToWString(source.GetOperatorName()));
}

// Only sensor 1's serial number is copied. The distance from sensor to coupling is written into
// the host's reference value in place.
void CConverterTolvaneToPCShaft::ConvertSensorData(CBSensorBaseMeasurement& source,
                                                   CAxoSensorBaseMeasurement& target)
{
    constexpr int SENSOR = 1;
    target.SetSerialNumber(SENSOR, ToWString(source.GetSerialNumber(SENSOR)));
    target.SetAveraging(source.GetAveraging());
    ToPCValue(target.GetDistanceSensorReference(), source.GetDistFromSensorToCoupling());
}

// For each position, reading index 0 takes the first gauge and index 1 the second. Then come the
// method, the three setup distances and one sag per gauge.
void CConverterTolvaneToPCShaft::ConvertDialGauge(CBDialGaugeMeasurement& source,
                                                  CAxoDialIndicatorMeasurement& target)
{
    for (int position = 0; position < CBDialGaugeBase::POSITIONS; ++position)
    {
        ToPCValue(target.GetReading(position, 0), source.GetFirstGaugeReading(position));
        ToPCValue(target.GetReading(position, 1), source.GetSecondGaugeReading(position));
    }
    target.SetMethod(MapDialGaugeMethod(source.GetMethod()));
    for (int distance = 0; distance < SETUP_DISTANCES; ++distance)
        ToPCValue(target.GetDistance(distance), source.GetSetupDistance(distance));
    for (int gauge = 0; gauge < GAUGES; ++gauge)
        ToPCValue(target.GetSag(gauge), source.GetSag(gauge));
}

void CConverterTolvaneToPCShaft::ConvertManual(CBManualMeasurement& source,
                                               CAxoManualMeasurement& target)
{
    // Forced to manual, whatever mode the base mapping gave.
    target.SetMeasurementMode(CAxoBaseMeasurement::MeasurementModeManual);
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        // Angularity is written only when the getter succeeds and gives a defined value; otherwise
        // the host keeps its own. The offset getter's result is not checked: a value left at
        // UNDEFINED_DOUBLE becomes 0.0f.
        double angularity = UNDEFINED_DOUBLE;
        if (source.GetAngularity(angularity, orientation) && angularity != UNDEFINED_DOUBLE)
            target.SetAngularity(orientation, ToPCAngle(angularity));
        double offset = UNDEFINED_DOUBLE;
        source.GetOffset(offset, orientation);
        target.SetOffset(orientation, offset == UNDEFINED_DOUBLE ? 0.0f : ToPCFloat(offset));
    }
}

void CConverterTolvaneToPCShaft::ConvertMove(CBMoveMeasurement& source,
                                             CAxoSensorMoveMeasurement& target)
{
    // Move measurements always become move mode with reference end A, overriding the mapped
    // values.
    target.SetMeasurementMode(CAxoBaseMeasurement::MeasurementModeMove);
    target.SetReferenceType(CAxoBaseMeasurement::ReferenceTypeEndA);
    ConvertSensorData(source, target);
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        target.SetAngularity(orientation, ToPCAngle(source.GetCurrentAngularity(orientation)));
        target.SetOffset(orientation, ToPCFloat(source.GetCurrentOffset(orientation)));
    }
}

void CConverterTolvaneToPCShaft::ConvertOstrel(CBOstrelMeasurement& source,
                                               CAxoOstrelMeasurement& target)
{
    // A laser position of 1 maps to reversed; every other value maps to standard.
    target.SetLaserPosition(source.GetLaserPosition() == 1
                                ? CAxoSensorBaseMeasurement::LaserPositionReversed
                                : CAxoSensorBaseMeasurement::LaserPositionStandard);
    ConvertSensorData(source, target);
    target.SetTrainBasementAngle(ToPCFloat(source.GetTrainBasementAngle()));
    const CBEllipse& fit = source.GetEllipse();
    target.SetSensorConstant(ToPCFloat(fit.GetSensorConstant()));
    CAxoEllipse ellipse;
    // The standard deviation is set on the host ellipse before its points.
    ellipse.SetSD(ToPCFloat(fit.GetStandardDeviation()));
    for (int i = 0; i < fit.GetPointCount(true); ++i)
    {
        const CBMeasuredPoint* point = fit.GetMeasuredPoint(i);
        // Each point's four values and its angle are converted to float. The angle is then turned
        // from degrees to radians, and the enabled flag is copied.
        ellipse.Add(ToPCFloat(point->GetValue1()), ToPCFloat(point->GetValue2()),
                    ToPCFloat(point->GetValue3()), ToPCFloat(point->GetValue4()),
                    CAxoUnit::Degree2Rad(ToPCFloat(point->GetAngle()), true), point->IsEnabled());
    }
    // The fit's a, b and centre coefficients are converted through PCComplex. The finished ellipse
    // is handed to the target only after all points are added.
    CBBaseEllipse::Complex a;
    CBBaseEllipse::Complex b;
    CBBaseEllipse::Complex centre;
    fit.GetCoefficients(a, b, centre);
    ellipse.SetABK(PCComplex(a), PCComplex(b), PCComplex(centre));
    target.SetEllipse(ellipse);
}
