#pragma once

#include "CAxoFlange.h"
#include "HostTrainFixture.h"

#include <memory>

// Host trains the Caldrix instrument takes, for the conversion into it.
namespace CaldrixHostTrain
{
using namespace HostTrainFixture;

// A round flange, true to shape, with bolts in a circle.
inline CAxoFlange* RoundFlange(int bolts)
{
    CAxoFlange* flange = Flange(bolts);
    flange->SetFlangeShape(0);
    flange->SetBoltPattern(0);
    return flange;
}

// A passes every check:
// - A "Motor": on two fixed feet, with thermal growth;
// - B "Pump": on a round flange of four bolts, not fixed;
// - C "Fan": on two feet;
// - coupling A-B (element 1): short flexible, a table tolerance at 1500
//   RPM, a move measurement and a Wexfold measurement;
// - coupling B-C (element 2): spacer shaft, a max-value tolerance and the
//   Wexfold preparation of the sensor distances.
inline std::unique_ptr<CAxoTrain> Passing()
{
    auto train = std::make_unique<CAxoTrain>();
    CAxoMachine a = FootMachine(L"Motor", {0.0f, 400.0f}, true);
    a.SetThermalGrowthLF(0.1f, 0, true);
    a.SetThermalGrowthRF(0.2f, 0, true);
    train->AddTrainElement(Element(a, nullptr, CAxoSettings::UNDEFINED, 100.0f), 1);

    CAxoMachine b = Machine(L"Pump", 1, 0, CAxoMachine::MountingFlange);
    b.AddFixation(RoundFlange(4));
    CAxoCoupling* ab = CAxoCoupling::CreateInstance();
    FillCouplingPart(*ab, CAxoBaseCoupling::CplTypeShortFlexible,
                     CAxoBaseCoupling::CplModeAngleOffset, 200.0f, 100.0f);
    ab->GetTolerance().SetRPM(1500.0f, true);
    ab->AddMeasurement(Move());
    ab->AddMeasurement(Wexfold());
    train->AddTrainElement(Element(b, ab, 120.0f, 130.0f), 1);

    CAxoMachine c = FootMachine(L"Fan", {0.0f, 250.0f}, false);
    CAxoCoupling* bc = CAxoCoupling::CreateInstance();
    FillCouplingPart(*bc, CAxoBaseCoupling::CplTypeSpacerShaft,
                     CAxoBaseCoupling::CplModeAngleOffset, 150.0f, 300.0f);
    bc->GetTolerance().SetToleranceType(CAxoTolerance::ToleranceMaxValue);
    bc->GetTolerance().SetRPM(3000.0f, true);
    CAxoWexfoldMeasurement* preparation = CAxoWexfoldMeasurement::CreateInstance();
    preparation->SetDistanceLaserReference(Length(120.0f), false);
    preparation->SetDistanceLaserPrism(Length(250.0f), false);
    bc->SetMeasurementPreparation(preparation);
    train->AddTrainElement(Element(c, bc, 160.0f, CAxoSettings::UNDEFINED), 1);
    return train;
}

inline CAxoShaftTrainElement& ElementAt(CAxoTrain& train, int index)
{
    return *KindCast<CAxoShaftTrainElement>(train.GetTrainElement(index));
}
} // namespace CaldrixHostTrain
