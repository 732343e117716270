#pragma once

class CAxoBaseCoupling;
class CAxoBaseMeasurement;
class CAxoCoupling;
class CAxoDialIndicatorMeasurement;
class CAxoOstrelMeasurement;
class CAxoSensorBaseMeasurement;
class CAxoTarget;
class CAxoTolerance;
class CBBaseCoupling;
class CBBaseMeasurement;
class CBCoupling;
class CBDialGaugeMeasurement;
class CBManualMeasurement;
class CBMoveMeasurement;
class CBOstrelMeasurement;
class CBSensorBaseMeasurement;
class CBTarget;
class CBToleranceTable;
class CDeviceValues;

// Writes a host coupling into an instrument coupling: its geometry, the
// target and tolerance flags, the targets, the tolerance, the measurements
// and the coupling's result, with the values brought into the limits of the
// values given.
// Host angles reach the instrument's pair setters as the host keeps them
// (mrad, the unit those setters read) and the setters of single angles in
// rad. Measurement kinds the instrument does not hold are dropped. An
// engine whose instrument holds other measurement kinds or tolerances
// derives from it.
class CShaftCouplingWriter
{
public:
    explicit CShaftCouplingWriter(const CDeviceValues& values);
    CShaftCouplingWriter(const CShaftCouplingWriter&) = delete;
    CShaftCouplingWriter& operator=(const CShaftCouplingWriter&) = delete;
    virtual ~CShaftCouplingWriter();

    virtual void Write(const CAxoCoupling& source, CBCoupling& target);
    // Name, comment and rows of the host table, in place of the rows target
    // had; false, and nothing written, when source is no table.
    bool WriteToleranceTable(const CAxoTolerance& source, CBToleranceTable& target) const;

protected:
    // Type, format, diameter (limit 1) and length (limit 2).
    void WriteBaseValues(const CAxoBaseCoupling& source, CBBaseCoupling& target) const;
    // Type and RPM, then the tolerance of that type.
    virtual void WriteTolerance(const CAxoTolerance& source, CBCoupling& target) const;
    // The instrument kind a host measurement kind becomes; 0 drops it.
    virtual int DeviceKindOf(int hostKind) const;
    // Fills a new instrument measurement of kind DeviceKindOf(source's kind).
    virtual void FillMeasurement(const CAxoBaseMeasurement& source, CBBaseMeasurement& target,
                                 const CAxoCoupling& coupling) const;
    // Time, mode, reference type, operator name, selection and the link to
    // a history label the train holds.
    void FillCommon(const CAxoBaseMeasurement& source, CBBaseMeasurement& target,
                    int deviceKind) const;
    void FillDialGauge(const CAxoDialIndicatorMeasurement& source,
                       CBDialGaugeMeasurement& target) const;
    // Through a coupling of the host coupling's geometry, whose pair the
    // instrument turns into the measurement's angle and offset.
    void FillManual(const CAxoBaseMeasurement& source, CBManualMeasurement& target,
                    const CAxoCoupling& coupling) const;
    // The sensor's serial number and the averaging.
    static void FillSensorIdentity(const CAxoSensorBaseMeasurement& source,
                                   CBSensorBaseMeasurement& target);
    void FillMove(const CAxoSensorBaseMeasurement& source, CBMoveMeasurement& target) const;
    void FillOstrel(const CAxoOstrelMeasurement& source, CBOstrelMeasurement& target) const;
    const CDeviceValues& Values() const;

private:
    void WriteTargets(const CAxoTarget& source, CBTarget& target) const;
    void WriteMaxValue(const CAxoTolerance& source, CBCoupling& target) const;
    void WriteMeasurements(const CAxoCoupling& source, CBCoupling& target) const;
    // The coupling's own angle (rad) and offset of each orientation, which
    // the host shows as its result.
    void WriteResults(const CAxoCoupling& source, CBCoupling& target) const;

    const CDeviceValues& m_values;
};
