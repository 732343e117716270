#pragma once

#include "CAxoHollinTrainElement.h"
#include "CAxoTrain.h"

#include <memory>

// The smallest host bore / centerline train the instrument holds: one bore of
// type 3 with one plane of host type 2 (the instrument's plane of such a
// bore), one laser setup of type 2. Items are named by the user with empty
// names. Tests add what their case needs.
struct SHollinHostTrain
{
    std::unique_ptr<CAxoTrain> train{CAxoTrain::CreateInstance()};
    CAxoHollinTrainElement* element = CAxoHollinTrainElement::CreateInstance();
    CAxoHollinBore* bore = CAxoHollinBore::CreateInstance();
    CAxoHollinPlane* plane = CAxoHollinPlane::CreateInstance();
    CAxoHollinLaserSetup* setup = CAxoHollinLaserSetup::CreateInstance();

    SHollinHostTrain()
    {
        train->AddTrainElement(element, 1);
        bore->SetType(3);
        plane->SetType(2);
        bore->AddPlane(plane);
        element->AddBore(bore);
        element->AddLaserSetup(setup);
    }

    CAxoHollinBore* AddBore()
    {
        auto* added = CAxoHollinBore::CreateInstance();
        added->SetType(3);
        element->AddBore(added);
        return added;
    }

    CAxoHollinGroup* AddGroup(int type)
    {
        auto* group = CAxoHollinGroup::CreateInstance();
        group->SetType(type);
        element->AddGroup(group);
        return group;
    }

    // A measurement of that mode on the plane, taken with the setup.
    template <class T>
    T* AddMeasurement(int mode)
    {
        T* measurement = T::CreateInstance();
        measurement->SetMeasurementMode(mode);
        measurement->SetLaserSetup(setup);
        plane->AddMeasurement(measurement);
        return measurement;
    }
};
