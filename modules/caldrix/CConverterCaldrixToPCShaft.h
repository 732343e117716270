#pragma once

#include "CConverterTolvaneToPCShaft.h"

class CAxoWexfoldMeasurement;
class CBWexfoldMeasurement;

// Turns a Caldrix shaft train into the host's train, for display: the
// shared walk, with the instrument's measurement kinds. Wexfold
// measurements arrive with their distances, fit and reading angles; an
// Ostrel measurement is created without its readings; a measurement whose
// mode the host does not know stays behind; each coupling's sensor
// distances become the host coupling's measurement preparation. Nothing is
// reported; the instrument train is only read.
class CConverterCaldrixToPCShaft : public CConverterTolvaneToPCShaft
{
public:
    CConverterCaldrixToPCShaft();
    ~CConverterCaldrixToPCShaft() override;

protected:
    CAxoBaseMeasurement* CreateMeasurement(CBBaseMeasurement& source,
                                           CBCoupling& coupling) override;
    // Only a measurement with a host measurement mode joins the coupling.
    bool KeepMeasurement(const CAxoBaseMeasurement& measurement) const override;
    void FinishCoupling(CBCoupling& source, CAxoCoupling& target) override;

private:
    static CAxoBaseMeasurement* CreateWexfold(CBWexfoldMeasurement& source, CBCoupling& coupling);
    static void ConvertWexfoldEllipse(CBWexfoldMeasurement& source, CAxoWexfoldMeasurement& target);
};
