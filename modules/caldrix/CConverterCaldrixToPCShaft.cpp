/*
 * Reads a Caldrix shaft train into host measurement objects by overriding hooks of
 * CConverterTolvaneToPCShaft. CreateMeasurement picks the host object by measurement type,
 * KeepMeasurement drops measurements without a mode, and FinishCoupling adds a preparation
 * carrying the coupling's sensor distances. Wexfold measurements are built here from their
 * distances, further value, sensor data and fit, and ConvertWexfoldEllipse turns the fit into an
 * ellipse.
 */
#include "CConverterCaldrixToPCShaft.h"

#include "CAxoCoupling.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoWexfoldMeasurement.h"
#include "CBCoupling.h"
#include "CBWexfoldMeasurement.h"

#include <array>

namespace
{
// The readings that hold the fit: a, b and k, each real then imaginary.
constexpr int FIT_READINGS = 6;
// The reading that holds the further value.
constexpr int FURTHER_VALUE = 6;

// A host length from an instrument value: undefined for an undefined one.
float HostLength(const CBValue* value)
{
    CAxoValue host = CAxoValue::DIM_LEN_UNDEF;
    CBaseConverter::ToPCValue(host, value);
    return host.GetValue(true);
}
} // namespace

CConverterCaldrixToPCShaft::CConverterCaldrixToPCShaft() = default;

CConverterCaldrixToPCShaft::~CConverterCaldrixToPCShaft() = default;

CAxoBaseMeasurement* CConverterCaldrixToPCShaft::CreateMeasurement(CBBaseMeasurement& source,
                                                                   CBCoupling& coupling)
{
    // Dial gauge, manual and move measurements keep the base class's conversion; a Wexfold
    // measurement that fails the cast, and any other type, gives null.
    switch (source.GetMeasurementType())
    {
    case CBCoupling::MeasurementDialGauge:
    case CBCoupling::MeasurementManual:
    case CBCoupling::MeasurementMove:
        return CConverterTolvaneToPCShaft::CreateMeasurement(source, coupling);
    case CBCoupling::MeasurementOstrel:
        // The instrument's Ostrel readings are not the host's: the host
        // measurement stays as it is created.
        return CAxoOstrelMeasurement::CreateInstance();
    case CBCoupling::MeasurementWexfold:
        if (auto* wexfold = qobject_cast<CBWexfoldMeasurement*>(&source))
            return CreateWexfold(*wexfold, coupling);
        return nullptr;
    default:
        return nullptr;
    }
}

bool CConverterCaldrixToPCShaft::KeepMeasurement(const CAxoBaseMeasurement& measurement) const
{
    return measurement.GetMeasurementMode() != CAxoBaseMeasurement::MeasurementModeNone;
}

CAxoBaseMeasurement* CConverterCaldrixToPCShaft::CreateWexfold(CBWexfoldMeasurement& source,
                                                               CBCoupling& coupling)
{
    CAxoWexfoldMeasurement* target = CAxoWexfoldMeasurement::CreateInstance();
    // With no instance there is no measurement: null goes back, as for an unknown type.
    if (!target)
        return nullptr;
    ConvertMeasurementBase(source, *target);
    target->SetDistanceLaserPrism(HostLength(source.GetDistFromSensorToLaser()), true);
    // A spacer shaft's sensor is set up against the spacer.
    const CBValue* reference = coupling.GetCouplingType() == CBBaseCoupling::TypeSpacerShaft
                                   ? &coupling.GetDistFromSensorToSpacer()
                                   : source.GetDistFromSensorToCoupling();
    target->SetDistanceLaserReference(HostLength(reference), true);
    // The further value is reading 6, just past the six fit readings.
    target->SetDistanceTerm(ToPCFloat(source.GetReading(FURTHER_VALUE)));
    ConvertSensorData(source, *target);
    ConvertWexfoldEllipse(source, *target);
    return target;
}

void CConverterCaldrixToPCShaft::ConvertWexfoldEllipse(CBWexfoldMeasurement& source,
                                                       CAxoWexfoldMeasurement& target)
{
    // All six readings must be defined; the first undefined one returns with no ellipse set on the
    // target.
    std::array<float, FIT_READINGS> fit{};
    for (int i = 0; i < FIT_READINGS; ++i)
    {
        fit[i] = ToPCFloat(source.GetReading(i));
        if (CAxoSettings::IsUndefined(fit[i]))
            return;
    }
    CAxoEllipse ellipse;
    constexpr float none = CAxoSettings::UNDEFINED;
    // Each reading angle becomes an ellipse point with undefined coordinates, its degrees turned
    // to radians.
    for (const double angle : source.GetAngles())
        ellipse.Add(none, none, none, none, CAxoUnit::Degree2Rad(ToPCFloat(angle), true), true);
    // Readings pair up as real and imaginary parts: reading values 1, 2, 3, 4, 5, 6 in order give
    // a = 1+2i, b = 3+4i, k = 5+6i.
    ellipse.SetABK(CAxoComplex(fit[0], fit[1]), CAxoComplex(fit[2], fit[3]),
                   CAxoComplex(fit[4], fit[5]));
    target.SetEllipse(ellipse);
}

void CConverterCaldrixToPCShaft::FinishCoupling(CBCoupling& source, CAxoCoupling& target)
{
    const CBValue& toCoupling = source.GetDistFromSensorToCoupling();
    const CBValue& toLaser = source.GetDistFromSensorToLaser();
    // With neither distance defined, the coupling gets no preparation at all.
    if (!toCoupling.IsDefined() && !toLaser.IsDefined())
        return;
    CAxoValue reference = CAxoValue::DIM_LEN_UNDEF;
    CAxoValue prism = CAxoValue::DIM_LEN_UNDEF;
    ToPCValue(reference, &toCoupling);
    ToPCValue(prism, &toLaser);
    CAxoWexfoldMeasurement* preparation = CAxoWexfoldMeasurement::CreateInstance();
    if (!preparation)
        return;
    // Only the defined distances are set, so an undefined one is left as the fresh measurement has
    // it.
    if (toCoupling.IsDefined())
        preparation->SetDistanceLaserReference(reference, false);
    if (toLaser.IsDefined())
        preparation->SetDistanceLaserPrism(prism, false);
    // The preparation is a Wexfold measurement carrying just these distances.
    target.SetMeasurementPreparation(preparation);
}
