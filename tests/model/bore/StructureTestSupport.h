#pragma once

#include "BoreTestModel.h"
#include "BoreTextsTest.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaulStructure.h"
#include "CQVUnit.h"
#include "PlaneFixtures.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Tests of a bore structure: the shipped texts and the bore settings layer
// in a unit system of the test's choice (metric unless it says otherwise).
class BoreStructureTestBase : public BoreTextsTest
{
protected:
    void SetUp() override
    {
        BoreTextsTest::SetUp();
        UseUnitSystem(CQVUnit::UnitMetric);
    }
    void TearDown() override
    {
        settings.reset();
        BoreTextsTest::TearDown();
    }
    void UseUnitSystem(int unitSystem)
    {
        settings.reset();
        settings = std::make_unique<BoreSettingsScope>(unitSystem);
    }
    std::unique_ptr<BoreSettingsScope> settings;
};

// A structure with an owner that stands for its job: the structure needs one
// to walk its items along the axis. The job's own group and setups are not
// reached through such an owner.
struct SStructureInJob
{
    SStructureInJob() { structure.SetOverhaul(&job); }

    QObject job;
    CBHOverhaulStructure structure;
};

// An element of type at position (mm) that the structure must accept.
inline CBHElement* AddElementAt(CBHOverhaulStructure& structure, int type, double position,
                                const QString& name = QString())
{
    CBHElement* element = structure.AddElement(type, position, name);
    EXPECT_NE(element, nullptr) << "type " << type << " at " << position;
    return element;
}

inline std::vector<int> PlaneIdsOf(const QList<CBHMeasurementPlane*>& planes)
{
    std::vector<int> ids;
    for (const CBHMeasurementPlane* plane : planes)
        ids.push_back(plane->GetId());
    return ids;
}

inline QByteArray NameGeneratorFrame(qint32 schema)
{
    return Frame(ClassId::CBHNameGenerator, HexBytes().be32(quint32(schema)));
}

// The structure frame around its four list frames and the name generator.
inline QByteArray StructureFrame(const QByteArray& upperGroups, const QByteArray& lowerGroups,
                                 const QByteArray& elements, const QByteArray& planes,
                                 const QByteArray& nameGenerator = NameGeneratorFrame(3))
{
    return Frame(
        ClassId::CBHOverhaulStructure,
        HexBytes().raw(upperGroups).raw(lowerGroups).raw(elements).raw(planes).raw(nameGenerator));
}

inline QByteArray EmptyStructureFrame()
{
    return StructureFrame(ListFrame(ClassId::CBHGroupList, 0), ListFrame(ClassId::CBHGroupList, 0),
                          ListFrame(ClassId::CBHElementList, 0),
                          ListFrame(ClassId::CBHPlaneList, 0));
}
