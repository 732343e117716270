/*
 * Holds two expected wide raw texts, the job header and the train, in the format
 * DeviceTrainListing describes. Each level nests two blanks deeper, and a value shows seven
 * significant digits, "undefined" for the undefined marker and its text in quotes. Each literal
 * ends with a newline kept before the closing delimiter. These are literal texts, so a change in
 * FullBoreJob, in the conversion maps or in the listing format needs the matching lines edited
 * here.
 */
#pragma once

// The host listing of FullBoreJob converted: every value as the instrument
// job holds it, through the engine's maps. Setups, planes and groups are
// named by their place in the job ({S1}, {P1}, {G1}): the model counts ids
// for the whole process.
namespace FullBoreJobListing
{
// The ids and names come straight from SetFullJobProperties; the creation time shows in UTC with a
// Z suffix, and the default QDateTime given as modification time reads null.
inline constexpr const wchar_t* job = LR"(CAxoMeasurementJob
  id: "JOB-7"
  creatorName: "Ann"
  modifierName: "Bo"
  creatingDeviceId: "TV-0001"
  modifyingDeviceId: "TV-0042"
  creationDate: 2024-05-06T10:00:00Z
  modifiedDate: null
)";

// Elements follow in the order they were added, each with its planes and their measurements, then
// the groups, the job's line as presetLine, and the splice table. Angles of trend and measured
// points print in radians as floats: 90, 180 and 270 degrees read 1.5707964, 3.1415927 and
// 4.712389. Element and group angles stay in degrees. The Bluetooth address is the decimal of the
// value set on the sensor. The values the job never set, such as the rotating setup's drift limit
// 0.05 and the diameter 100 of most planes, are what the conversion writes by default.
inline constexpr const wchar_t* train = LR"(CAxoTrain
  orientation: 0
  shimMode: 0
  resultType: 1
  CAxoHollinTrainElement
    name: "Stern line"
    serialNumber: "SN-77"
    namingSchema: 4
    referenceType: 5
    viewType: 3
    coordinateSystem: 1
    axisNameMode: 4
    userAxisLabel[0]: "Up"
    userAxisLabel[1]: "Port"
    devCompatibility: CAxoHollinDeviceCompatibility
      visibleDistances: 0
      viewType: 1
      optionA: false
      optionB: true
      scaling: 2
      firstScale: 2.5
      secondScale: 0.5
      optionI: 3
      optionJ: 10
      optionD: 2
      optionC: 4
      firstAveraging: 5
      secondAveraging: 7
      optionE: 2
      optionF: 1
      optionG: true
      optionH: true
      lowResolution: false
      version: 3
    CAxoHollinLaserSetup
      id: {S1}
      name: "Main laser"
      type: 2
      selected: true
      time: 2024-05-06T08:00:00Z
      controlSensorEnabled: true
      direction: 2
      driftErrorLimit: 0.03 "0.03" type 1 size 2 string 0
      laser: CAxoMeasuringUnit
        position: 0 "0" type 1 size 1 string 0
        serialNumber: "L-100"
        address: 0
        port: 1
        bluetoothAddress: 0
        bluetoothDeviceName: ""
        laserInfo: CAxoLaserInfo
          type: 4
      sensor: CAxoMeasuringUnit
        position: 100 "100" type 1 size 1 string 0
        serialNumber: "S-200"
        address: 3
        port: 1
        bluetoothAddress: 177789161760246
        bluetoothDeviceName: "Sensor S-200"
        sensorInfo: CAxoSensorInfo
          type: 2
          averaging: 5
      controlSensor: CAxoMeasuringUnit
        position: -200 "-200" type 1 size 1 string 0
        serialNumber: ""
        address: 100
        port: 2
        bluetoothAddress: 0
        bluetoothDeviceName: ""
        sensorInfo: CAxoSensorInfo
          type: 1
          averaging: 6
      CAxoHollinTrendPoint
        value[0][0]: 0.01
        value[0][1]: -0.02
        value[1][0]: 0
        value[1][1]: 0
        angle: 0
        enabled: true
        time: 2024-05-06T09:00:00Z
        collectedInTrendScreen: true
      CAxoHollinTrendPoint
        value[0][0]: 0.02
        value[0][1]: -0.01
        value[1][0]: 0
        value[1][1]: 0
        angle: 1.5707964
        enabled: true
        time: 2024-05-07T09:00:00Z
        collectedInTrendScreen: false
    CAxoHollinLaserSetup
      id: {S2}
      name: "Rotor"
      type: 1
      selected: false
      time: 2024-05-07T08:00:00Z
      controlSensorEnabled: false
      direction: 1
      driftErrorLimit: 0.05 "0.05" type 1 size 2 string 0
    CAxoHollinBore
      id: -1
      name: "A9" auto
      type: 1
      position: 100 "100" type 1 size 1 string 0
      angle: 30 "30" type 2 size 1 string 0
      presetEnabled: true
      referencePlane[0]: id {P1}
      preset[0][0]: 0.1
      preset[0][1]: -0.2
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 1
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P1}
        name: ""
        type: 2
        position: 100 "100" type 1 size 1 string 0
        diameter: 250 "250" type 1 size 1 string 0
        correctionMethod: 1
        included: true
        CAxoBearingPoint
          value: 90 "90" type 7 size 1 string 0
          shimCount: 0
        CAxoBearingPoint
          value: 135 "135" type 7 size 1 string 0
          shimCount: 0
        CAxoBearingPoint
          value: 180 "180" type 7 size 1 string 0
          shimCount: 0
        CAxoBearingPoint
          value: 225 "225" type 7 size 1 string 0
          shimCount: 0
        CAxoBearingPoint
          value: 270 "270" type 7 size 1 string 0
          shimCount: 0
        CAxoHollinDialIndicatorMeasurement
          measurementMode: 6
          time: 2024-05-08T12:00:00Z
          selected: false
          laserSetup: id {S1}
          radialReading[0]: 0.1 "0.1" type 1 size 2 string 0
          radialReading[1]: 0.2 "0.2" type 1 size 2 string 0
          radialReading[2]: 0.3 "0.3" type 1 size 2 string 0
          radialReading[3]: 0.4 "0.4" type 1 size 2 string 0
          radialReading[4]: undefined "" type 1 size 2 string 0
        CAxoHollinManualMeasurement
          measurementMode: 7
          time: 2024-05-08T12:00:00Z
          selected: true
          laserSetup: id {S1}
          value[0]: 0.02 "0.02" type 1 size 2 string 0
          value[1]: -0.01 "-0.01" type 1 size 2 string 0
    CAxoHollinBore
      id: -1
      name: "B8" auto
      type: 2
      position: 300 "300" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P2}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P2}
        name: ""
        type: 2
        position: 300 "300" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
        CAxoHollinTurbineMeasurement
          measurementMode: 14
          time: 2024-05-12T12:00:00Z
          selected: true
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          point[0]: CAxoMeasPoint
            value[0][0]: 0.1
            value[0][1]: 0.2
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          point[1]: CAxoMeasPoint
            value[0][0]: undefined
            value[0][1]: undefined
            value[1][0]: undefined
            value[1][1]: undefined
            angle: undefined
            enabled: true
          point[2]: CAxoMeasPoint
            value[0][0]: 0.3
            value[0][1]: 0.4
            value[1][0]: 0
            value[1][1]: 0
            angle: 3.1415927
            enabled: true
          point[3]: CAxoMeasPoint
            value[0][0]: undefined
            value[0][1]: undefined
            value[1][0]: undefined
            value[1][1]: undefined
            angle: undefined
            enabled: true
    CAxoHollinBore
      id: -1
      name: "Stern tube"
      type: 3
      position: 500 "500" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P3}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P3}
        name: ""
        type: 2
        position: 500 "500" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 3
        included: false
        CAxoHollinEllipseMeasurement
          measurementMode: 4
          time: 2024-05-09T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: 21.5 "21.5" type 3 size 2 string 0
          trainBasementAngle: 2 "2" type 2 size 1 string 0
          extend: true
          extendVector: CAxoMeasPoint
            value[0][0]: 0.25
            value[0][1]: -0.25
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          CAxoHollinTrendPoint
            value[0][0]: 0.01
            value[0][1]: -0.02
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
            time: 2024-05-06T09:00:00Z
            collectedInTrendScreen: true
          CAxoHollinTrendPoint
            value[0][0]: 0.03
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
            time: 2024-05-09T09:00:00Z
            collectedInTrendScreen: false
          curveApproximation: 0
          ellipse: CAxoEllipse
            sd: undefined
            a: 0 0i
            b: 0 0i
            k: 0 0i
            CAxoMeasPoint
              value[0][0]: 0.1
              value[0][1]: 0.2
              value[1][0]: 0
              value[1][1]: 0
              angle: 0
              enabled: true
            CAxoMeasPoint
              value[0][0]: -0.1
              value[0][1]: 0.1
              value[1][0]: 0
              value[1][1]: 0
              angle: 3.1415927
              enabled: true
        CAxoHollinEllipseMeasurement
          measurementMode: 12
          time: 2024-05-09T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          curveApproximation: 1
          ellipse: CAxoEllipse
            sd: undefined
            a: 0 0i
            b: 0 0i
            k: 0 0i
            CAxoMeasPoint
              value[0][0]: 0.2
              value[0][1]: 0.2
              value[1][0]: 0
              value[1][1]: 0
              angle: 0
              enabled: true
            CAxoMeasPoint
              value[0][0]: -0.2
              value[0][1]: 0.1
              value[1][0]: 0
              value[1][1]: 0
              angle: 3.1415927
              enabled: true
        CAxoHollinEllipseMeasurement
          measurementMode: 1
          time: 2024-05-09T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          curveApproximation: 2
          ellipse: CAxoEllipse
            sd: undefined
            a: 0 0i
            b: 0 0i
            k: 0 0i
            CAxoMeasPoint
              value[0][0]: 0.3
              value[0][1]: 0.2
              value[1][0]: 0
              value[1][1]: 0
              angle: 0
              enabled: true
            CAxoMeasPoint
              value[0][0]: -0.3
              value[0][1]: 0.1
              value[1][0]: 0
              value[1][1]: 0
              angle: 3.1415927
              enabled: true
        CAxoHollinEllipseMeasurement
          measurementMode: 2
          time: 2024-05-09T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          curveApproximation: 3
          ellipse: CAxoEllipse
            sd: undefined
            a: 0 0i
            b: 0 0i
            k: 0 0i
            CAxoMeasPoint
              value[0][0]: 0.4
              value[0][1]: 0.2
              value[1][0]: 0
              value[1][1]: 0
              angle: 0
              enabled: true
            CAxoMeasPoint
              value[0][0]: -0.4
              value[0][1]: 0.1
              value[1][0]: 0
              value[1][1]: 0
              angle: 3.1415927
              enabled: true
    CAxoHollinBore
      id: -1
      name: "E6" auto
      type: 5
      position: 700 "700" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P4}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: id {P6}
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P4}
        name: ""
        type: 2
        position: 700 "700" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
      CAxoHollinPlane
        id: {P5}
        name: ""
        type: 1
        position: 710 "710" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
      CAxoHollinPlane
        id: {P6}
        name: ""
        type: 2
        position: 720 "720" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
    CAxoHollinBore
      id: -1
      name: "E5" auto
      type: 6
      position: 1000 "1000" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P7}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: id {P10}
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P7}
        name: ""
        type: 2
        position: 1000 "1000" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
        CAxoHollinMoveMeasurement
          measurementMode: 9
          time: 2024-05-10T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          moveMode: false
          sensorDistance: 350 "350" type 1 size 1 string 0
          moveValue[0]: 0.1 "0.1" type 1 size 2 string 0
          moveValue[1]: -0.05 "-0.05" type 1 size 2 string 0
          readingPoint[0]: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          readingPoint[1]: CAxoMeasPoint
            value[0][0]: 1
            value[0][1]: 2
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
      CAxoHollinPlane
        id: {P8}
        name: ""
        type: 1
        position: 1010 "1010" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
        CAxoHollinMoveMeasurement
          measurementMode: 10
          time: 2024-05-10T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          moveMode: false
          sensorDistance: 350 "350" type 1 size 1 string 0
          moveValue[0]: 0.1 "0.1" type 1 size 2 string 0
          moveValue[1]: -0.1 "-0.1" type 1 size 2 string 0
          readingPoint[0]: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          readingPoint[1]: CAxoMeasPoint
            value[0][0]: 1
            value[0][1]: 2
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
      CAxoHollinPlane
        id: {P9}
        name: ""
        type: 1
        position: 1020 "1020" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
        CAxoHollinMoveMeasurement
          measurementMode: 8
          time: 2024-05-10T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          moveMode: true
          sensorDistance: 350 "350" type 1 size 1 string 0
          moveValue[0]: 0.1 "0.1" type 1 size 2 string 0
          moveValue[1]: -0.15 "-0.15" type 1 size 2 string 0
          readingPoint[0]: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          readingPoint[1]: CAxoMeasPoint
            value[0][0]: 1
            value[0][1]: 2
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
      CAxoHollinPlane
        id: {P10}
        name: ""
        type: 2
        position: 1030 "1030" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
    CAxoHollinBore
      id: -1
      name: "F4" auto
      type: 7
      position: 1400 "1400" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: none
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P11}
        name: ""
        type: 3
        position: 1400 "1400" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
    CAxoHollinBore
      id: -1
      name: "G3" auto
      type: 8
      position: 1600 "1600" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P12}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P12}
        name: ""
        type: 2
        position: 1600 "1600" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
    CAxoHollinBore
      id: -1
      name: "H2" auto
      type: 9
      position: 1800 "1800" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P13}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: none
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P13}
        name: ""
        type: 2
        position: 1800 "1800" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
    CAxoHollinBore
      id: -1
      name: "D1" auto
      type: 4
      position: 2000 "2000" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P14}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: id {P15}
      preset[1][0]: undefined
      preset[1][1]: undefined
      gaugeOrientation: 2
      shape: 0
      diameter: undefined "" type 1 size 1 string 0
      length: undefined "" type 1 size 1 string 0
      CAxoHollinPlane
        id: {P14}
        name: ""
        type: 2
        position: 2000 "2000" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
        CAxoHollinAbsoluteMeasurement
          measurementMode: 11
          time: 2024-05-11T12:00:00Z
          selected: false
          laserSetup: id {S1}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          point: CAxoMeasPoint
            value[0][0]: 0.3
            value[0][1]: 0.4
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
      CAxoHollinPlane
        id: {P15}
        name: ""
        type: 2
        position: 2010 "2010" type 1 size 1 string 0
        diameter: 100 "100" type 1 size 1 string 0
        correctionMethod: 2
        included: false
        CAxoHollinTwoPointMeasurement
          measurementMode: 13
          time: 2024-05-11T12:00:00Z
          selected: false
          laserSetup: id {S2}
          temperature: undefined "" type 3 size 2 string 0
          trainBasementAngle: 0 "0" type 2 size 1 string 0
          extend: false
          extendVector: CAxoMeasPoint
            value[0][0]: 0
            value[0][1]: 0
            value[1][0]: 0
            value[1][1]: 0
            angle: 0
            enabled: true
          averaging: 3
          serialNumber: ""
          point[0]: CAxoMeasPoint
            value[0][0]: 0.1
            value[0][1]: 0.2
            value[1][0]: 0
            value[1][1]: 0
            angle: 1.5707964
            enabled: true
          point[1]: CAxoMeasPoint
            value[0][0]: 0.3
            value[0][1]: 0.4
            value[1][0]: 0
            value[1][1]: 0
            angle: 4.712389
            enabled: true
    CAxoHollinGroup
      id: {G1}
      name: "B" auto
      type: 2
      position: 90 "90" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P1}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: id {P10}
      preset[1][0]: undefined
      preset[1][1]: undefined
      prefix: "" auto
      plane[0]: id {P1}
      plane[1]: id {P2}
      plane[2]: id {P3}
      plane[3]: id {P4}
      plane[4]: id {P5}
      plane[5]: id {P6}
      plane[6]: id {P7}
      plane[7]: id {P8}
      plane[8]: id {P9}
      plane[9]: id {P10}
    CAxoHollinGroup
      id: {G2}
      name: "A" auto
      type: 2
      position: 1400 "1400" type 1 size 1 string 0
      angle: 15 "15" type 2 size 1 string 0
      presetEnabled: true
      referencePlane[0]: id {P12}
      preset[0][0]: 0.05
      preset[0][1]: 0.06
      referencePlane[1]: id {P15}
      preset[1][0]: undefined
      preset[1][1]: undefined
      prefix: "S"
      plane[0]: id {P11}
      plane[1]: id {P12}
      plane[2]: id {P13}
      plane[3]: id {P14}
      plane[4]: id {P15}
    CAxoHollinGroup
      id: {G3}
      name: "Aft"
      type: 3
      position: 700 "700" type 1 size 1 string 0
      angle: 0 "0" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P4}
      preset[0][0]: undefined
      preset[0][1]: undefined
      referencePlane[1]: id {P10}
      preset[1][0]: undefined
      preset[1][1]: undefined
      prefix: "" auto
      plane[0]: id {P4}
      plane[1]: id {P5}
      plane[2]: id {P6}
      plane[3]: id {P7}
      plane[4]: id {P8}
      plane[5]: id {P9}
      plane[6]: id {P10}
    presetLine: CAxoHollinGroup
      id: -1
      name: "" auto
      type: 1
      position: undefined "" type 1 size 1 string 0
      angle: undefined "" type 2 size 1 string 0
      presetEnabled: false
      referencePlane[0]: id {P1}
      preset[0][0]: 0
      preset[0][1]: undefined
      referencePlane[1]: id {P15}
      preset[1][0]: undefined
      preset[1][1]: 0.5
      prefix: "" auto
      plane[0]: id {P1}
      plane[1]: id {P2}
      plane[2]: id {P3}
      plane[3]: id {P4}
      plane[4]: id {P5}
      plane[5]: id {P6}
      plane[6]: id {P7}
      plane[7]: id {P8}
      plane[8]: id {P9}
      plane[9]: id {P10}
      plane[10]: id {P11}
      plane[11]: id {P12}
      plane[12]: id {P13}
      plane[13]: id {P14}
      plane[14]: id {P15}
    spliceTable: CAxoHollinSpliceTable
      type: 0
      CAxoHollinSpliceTableItem
        referenceSetup: id {S1}
        laserSetup: id {S2}
        method: 2
        slope[0]: 0.001
        offset[0]: 0.2
        slope[1]: -0.002
        offset[1]: 0.1
        plane[0]: id {P1}
        plane[1]: id {P15}
      CAxoHollinSpliceTableItem
        referenceSetup: id {S2}
        laserSetup: id {S1}
        method: 1
        slope[0]: undefined
        offset[0]: undefined
        slope[1]: undefined
        offset[1]: undefined
        plane[0]: id {P3}
)";
} // namespace FullBoreJobListing
