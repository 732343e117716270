/*
 * Creates one object of each of 20 flatness classes from a factory table. It checks that the Qt
 * class name matches the table name, that the class id matches the listed id, and that a new
 * object is not marked modified. It then checks that the move measurement inherits from the sensor
 * measurement and from the measurement class. The ids are compared exactly as listed.
 */
#include "CBOCircularGrid.h"
#include "CBOCircularPoint.h"
#include "CBOExtend.h"
#include "CBOGeneralParameters.h"
#include "CBOManualMeasurement.h"
#include "CBOMeasurementParameters.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelParameters.h"
#include "CBOOmbrelWork.h"
#include "CBOOrientation.h"
#include "CBORectangularGrid.h"
#include "CBORectangularPoint.h"
#include "CBOReferencePlane.h"
#include "CBOReferencePoint.h"
#include "CBOResultXy.h"
#include "CBOResultsParameters.h"
#include "CBOSensorMeasurement.h"
#include "CBOSingleLineGrid.h"
#include "CBOTolerance.h"
#include "CBOToleranceTable.h"
#include "NextIdGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// One row of the table: the expected class name, the expected id, and a factory for a new object.
struct SClassCase
{
    const char* name;
    int classId;
    std::function<std::unique_ptr<CBObject>()> make;
};

// Factory for the classes that have a default constructor.
template <typename T> std::unique_ptr<CBObject> Make()
{
    return std::make_unique<T>();
}

// The two point classes are built by lambdas that pass nullptr to their constructors instead of
// going through Make.
const SClassCase classCases[] = {
    {"CBOResultXy", 800014, Make<CBOResultXy>},
    {"CBOOrientation", 914000, Make<CBOOrientation>},
    {"CBOReferencePoint", 919000, Make<CBOReferencePoint>},
    {"CBOResultsParameters", 900000, Make<CBOResultsParameters>},
    {"CBOMeasurementParameters", 903000, Make<CBOMeasurementParameters>},
    {"CBOExtend", 904000, Make<CBOExtend>},
    {"CBOOmbrelParameters", 909000, Make<CBOOmbrelParameters>},
    {"CBOGeneralParameters", 922000, Make<CBOGeneralParameters>},
    {"CBOSensorMeasurement", 924000, Make<CBOSensorMeasurement>},
    {"CBOManualMeasurement", 911000, Make<CBOManualMeasurement>},
    {"CBOMoveMeasurement", 929000, Make<CBOMoveMeasurement>},
    {"CBORectangularPoint", 917000, [] { return std::make_unique<CBORectangularPoint>(nullptr); }},
    {"CBOCircularPoint", 902000, [] { return std::make_unique<CBOCircularPoint>(nullptr); }},
    {"CBOTolerance", 925000, Make<CBOTolerance>},
    {"CBOToleranceTable", 926000, Make<CBOToleranceTable>},
    {"CBOReferencePlane", 918000, Make<CBOReferencePlane>},
    {"CBORectangularGrid", 916000, Make<CBORectangularGrid>},
    {"CBOOmbrelWork", 910000, Make<CBOOmbrelWork>},
    {"CBOCircularGrid", 901000, Make<CBOCircularGrid>},
    {"CBOSingleLineGrid", 928000, Make<CBOSingleLineGrid>},
};
} // namespace

TEST(FlatnessClassesTest, EachClassHasItsNameAndId)
{
    // The guard spans every construction in the loop and the move measurement made after it.
    NextIdGuard nextId;
    for (const SClassCase& c : classCases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CBObject> object = c.make();
        // EXPECT_STREQ compares the text, not the pointers.
        EXPECT_STREQ(object->className(), c.name);
        EXPECT_EQ(object->GetClassId(), c.classId);
        EXPECT_FALSE(object->IsModified());
    }
    CBOMoveMeasurement move;
    // inherits walks the Qt meta-object chain, so this checks both the direct base and the base
    // above it.
    EXPECT_TRUE(move.inherits("CBOSensorMeasurement"));
    EXPECT_TRUE(move.inherits("CBOMeasurement"));
}
