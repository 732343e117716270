/*
 * Pins the CAxoDump listing of the small flat train from FlatTrain.h. The train has three flat
 * train elements, each with a position plane, its grid of points and the points' measurements,
 * plus a device compatibility record in the first element. Because the listing fixes the order and
 * form of every field, a change in what the flat classes write, or in what SmallFlatTrain sets,
 * shows up as a text difference. A second test checks that Clone copies everything the elements
 * own.
 */
#include "CAxoDump.h"
#include "CAxoFlatTrainElement.h"
#include "FlatTrain.h"

#include <gtest/gtest.h>

#include <memory>

// Every field of the three planes, their points and measurements and of the
// instrument's record, in order.
TEST(CAxoFlatDumpTest, TheSmallTrain)
{
    // The train's own fields come first, then each element two spaces deeper. Points are named
    // point[row][column] and follow rowCount and columnCount: one row of two columns in the first
    // plane, two rows of one column in the second. rowDimension and columnDimension hold one entry
    // for each row and column. Measurement values print as plain numbers without quoted text,
    // unlike value fields. Only the first element's listing has a deviceCompatibility block, and
    // the third plane's firstExtent and second column dimension carry type 2 where the others
    // carry type 1.
    EXPECT_EQ(CAxoDump::Of(*SmallFlatTrain()), LR"(CAxoTrain
  orientation: 0
  shimMode: 0
  resultType: 0
  CAxoFlatTrainElement
    positionPlane: CAxoFlatPositionPlane
      referenceType: 6
      type: 0
      description: "Rail A"
      rowCount: 1
      columnCount: 2
      firstExtent: 1200 "1200" type 1 size 1 string 0
      secondExtent: 0 "0" type 1 size 1 string 0
      rowOffset: 0
      columnOffset: 70000
      tolerance[0]: 0.05 "0.05" type 1 size 2 string 0
      maximumResult[0]: undefined "" type 1 size 2 string 0
      tolerance[1]: 0.05 "0.05" type 1 size 2 string 0
      maximumResult[1]: 0.125 "0.125" type 1 size 2 string 0
      rowDimension[0]: undefined "" type 1 size 1 string 0
      columnDimension[0]: 0 "0" type 1 size 1 string 0
      columnDimension[1]: 1200 "1200" type 1 size 1 string 0
      point[0][0]: CAxoFlatPoint
        fixed: true
        visible: true
        description: "A1"
        targetOffset: 0 "0" type 1 size 2 string 0
        CAxoFlatMeasurement
          valid: false
          manual: false
          moved: true
          tube[0]: 50 "50" type 1 size 2 string 0
          tube[1]: 25.5 "25.5" type 1 size 2 string 0
          manualOffset: -1.25 "-1.25" type 1 size 2 string 0
          value[0][0]: 0.01
          value[0][1]: -0.02
          value[1][0]: 0.03
          value[1][1]: undefined
          sensorPhi: 1.5707964
          temperature: 21.5
          count: -7
          sensorNumber: 42
          time: 2024-03-05T07:08:09Z
        CAxoFlatMeasurement
          valid: true
          manual: true
          moved: false
          manualOffset: 0 "0" type 1 size 2 string 0
          value[0][0]: 5
          value[0][1]: 7
          value[1][0]: 5
          value[1][1]: 7
          sensorPhi: 0
          temperature: 0
          count: 0
          sensorNumber: 0
          time: 1970-01-01T00:00:00Z
      point[0][1]: CAxoFlatPoint
        fixed: false
        visible: false
        description: ""
        targetOffset: 0.5 "0.5" type 1 size 2 string 0
    deviceCompatibility: CAxoFlatDeviceCompatibility
      measurementOption1: true
      measurementMethod: 13
      measurementPattern: 14
      measurementsPerPoint: 3
      measurementOption2: 200
      measurementOption3: true
      extendValue: 12.5
      extendFlag: true
      tubeLength[0]: 100
      tubeLength[1]: 250.25
      zeroMode: 3
      referenceMode: 2
      resultsOption1: 4
      axisSelection: 0
      resultsOption2: 1
  CAxoFlatTrainElement
    positionPlane: CAxoFlatPositionPlane
      referenceType: 2
      type: 1
      description: ""
      rowCount: 2
      columnCount: 1
      firstExtent: 800 "800" type 1 size 1 string 0
      secondExtent: 400 "400" type 1 size 1 string 0
      rowOffset: -3
      columnOffset: 1
      tolerance[0]: undefined "" type 1 size 2 string 0
      maximumResult[0]: undefined "" type 1 size 2 string 0
      tolerance[1]: undefined "" type 1 size 2 string 0
      maximumResult[1]: undefined "" type 1 size 2 string 0
      rowDimension[0]: -10 "-10" type 1 size 1 string 0
      rowDimension[1]: 390 "390" type 1 size 1 string 0
      columnDimension[0]: undefined "" type 1 size 1 string 0
      point[0][0]: CAxoFlatPoint
        fixed: false
        visible: true
        description: ""
        targetOffset: 0 "0" type 1 size 2 string 0
      point[1][0]: CAxoFlatPoint
        fixed: false
        visible: true
        description: ""
        targetOffset: undefined "" type 1 size 2 string 0
  CAxoFlatTrainElement
    positionPlane: CAxoFlatPositionPlane
      referenceType: 0
      type: 2
      description: ""
      rowCount: 1
      columnCount: 2
      firstExtent: 3141 "3141" type 2 size 1 string 0
      secondExtent: 300 "300" type 1 size 1 string 0
      rowOffset: 0
      columnOffset: 0
      tolerance[0]: undefined "" type 1 size 2 string 0
      maximumResult[0]: undefined "" type 1 size 2 string 0
      tolerance[1]: undefined "" type 1 size 2 string 0
      maximumResult[1]: undefined "" type 1 size 2 string 0
      rowDimension[0]: 300 "300" type 1 size 1 string 0
      columnDimension[0]: undefined "" type 1 size 1 string 0
      columnDimension[1]: 1.5707964 "1.5707964" type 2 size 1 string 0
      point[0][0]: CAxoFlatPoint
        fixed: false
        visible: true
        description: ""
        targetOffset: 0 "0" type 1 size 2 string 0
      point[0][1]: CAxoFlatPoint
        fixed: false
        visible: true
        description: ""
        targetOffset: 0 "0" type 1 size 2 string 0
)");
}

// A copy of the train is a copy of everything the elements own.
TEST(CAxoFlatDumpTest, ACopyListsTheSame)
{
    // The unique_ptr owns the original, which is freed when the test ends.
    const std::unique_ptr<CAxoTrain> train = SmallFlatTrain();
    // The copy comes back as a raw CAxoObject that the test owns.
    CAxoObject* copy = train->Clone();
    // Comparing whole listings covers every plane, point and measurement at once, including fields
    // left undefined.
    EXPECT_EQ(CAxoDump::Of(*copy), CAxoDump::Of(*train));
    // The copy is released even when the comparison fails, because EXPECT does not leave the test.
    copy->ReleaseInstance();
}
