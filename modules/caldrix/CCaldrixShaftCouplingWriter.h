#pragma once

#include "CShaftCouplingWriter.h"

class CAxoWexfoldMeasurement;
class CBToleranceTable;
class CBWexfoldMeasurement;

// Writes a host coupling into a Caldrix coupling: the shared writer with the
// instrument's measurement kinds (sensor move and Wexfold), without the
// sliding-friction tolerance the instrument cannot hold (the coupling keeps
// its own), with the undefined values of a tolerance table kept undefined,
// and with the sensor distances of the coupling last.
class CCaldrixShaftCouplingWriter : public CShaftCouplingWriter
{
public:
    explicit CCaldrixShaftCouplingWriter(const CDeviceValues& values);
    ~CCaldrixShaftCouplingWriter() override;

    void Write(const CAxoCoupling& source, CBCoupling& target) override;

    // The instrument kind of a host measurement kind; 0 for a kind the
    // instrument does not hold.
    static int DeviceKind(int hostKind);

protected:
    void WriteTolerance(const CAxoTolerance& source, CBCoupling& target) const override;
    int DeviceKindOf(int hostKind) const override;
    void FillMeasurement(const CAxoBaseMeasurement& source, CBBaseMeasurement& target,
                         const CAxoCoupling& coupling) const override;

private:
    // A row value the host holds undefined is written as -999.666.
    static void KeepUndefinedRows(const CAxoTolerance& source, CBToleranceTable& target);
    void FillWexfold(const CAxoWexfoldMeasurement& source, CBWexfoldMeasurement& target) const;
    // From the host's measurement preparation, or else from the
    // instrument coupling's first measurement. Both distances are stored
    // together: neither is tested against the other's old value.
    void WriteSensorDistances(const CAxoCoupling& source, CBCoupling& target) const;
};
