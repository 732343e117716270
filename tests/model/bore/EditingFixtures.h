#pragma once

#include "CBHLaserSetup.h"
#include "CBHMeasuringUnit.h"
#include "CBHOverhaul.h"
#include "StructureTestSupport.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// A bore job whose structure a test edits, with shorthands that build it.
struct SEditedJob
{
    CBHElement* Add(int type, double position) { return AddElementAt(structure, type, position); }
    // An upper group over first to last.
    CBHGroup* Upper(CBHElement* first, CBHElement* last)
    {
        CBHGroup* group = structure.AddGroup(CBHGroup::TypeUpper, first, last, QString());
        EXPECT_NE(group, nullptr);
        return group;
    }
    // A lower group over first to last, inside the upper group of first.
    CBHGroup* Lower(CBHElement* first, CBHElement* last)
    {
        CBHGroup* group = structure.AddGroup(CBHGroup::TypeLower, first, last, QString());
        EXPECT_NE(group, nullptr);
        return group;
    }
    // Groups without elements at position (mm).
    CBHGroup* EmptyUpper(double position)
    {
        CBHGroup* group = structure.AddUpperGroup(nullptr, nullptr, position, QString());
        EXPECT_NE(group, nullptr);
        return group;
    }
    CBHGroup* EmptyLower(const CBHGroup* parent, double position)
    {
        CBHGroup* group =
            structure.AddLowerGroup(parent->GetId(), nullptr, nullptr, position, QString());
        EXPECT_NE(group, nullptr);
        return group;
    }
    // The job's laser setup, with its laser and control sensor at the
    // positions (mm).
    CBHLaserSetup* Setup(double laser, double control)
    {
        CBHLaserSetup* setup = job.AddLaserSetup(CBHLaserSetup::Type1);
        setup->CreateLaser();
        setup->CreateControlSensor();
        setup->GetLaser()->GetPosition().SetValue(laser);
        setup->GetControlSensor()->GetPosition().SetValue(control);
        return setup;
    }

    CBHOverhaul job;
    CBHOverhaulStructure& structure = job.GetStructure();
};

// The groups the element's first plane names; -1 for none.
inline int UpperIdOf(const CBHElement* element)
{
    const QList<CBHMeasurementPlane*> planes = element->GetPlanes();
    return planes.isEmpty() ? -1 : planes.constFirst()->GetUpperGroupId();
}

inline int LowerIdOf(const CBHElement* element)
{
    const QList<CBHMeasurementPlane*> planes = element->GetPlanes();
    return planes.isEmpty() ? -1 : planes.constFirst()->GetLowerGroupId();
}

inline int IdOf(const CBHGroup* group)
{
    return group ? group->GetId() : -1;
}

// The inner distances of the element's planes in list order.
inline std::vector<double> InnerDistancesOf(const CBHElement* element)
{
    std::vector<double> distances;
    for (CBHMeasurementPlane* plane : element->GetPlanes())
        distances.push_back(plane->GetInnerDistance().GetValue());
    return distances;
}
