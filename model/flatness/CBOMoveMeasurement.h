#pragma once

#include "CBMeasuredPoint.h"
#include "CBOResultXy.h"
#include "CBOSensorMeasurement.h"

class CBArchive;

// A sensor measurement taken after the instrument was moved: a second
// reading and the result of the move besides. Its result is the sensor
// result.
//
// In a file: frame 929000 holding the sensor measurement's frame 924000,
// the second reading's frame 333000 and the move result's frame 800014.
class CBOMoveMeasurement : public CBOSensorMeasurement
{
    Q_OBJECT

public:
    // Second reading 0, enabled; move result undefined.
    explicit CBOMoveMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // Everything of source, its id included; a new measurement without one.
    CBOMoveMeasurement(const CBOMoveMeasurement* source, QObject* parent = nullptr,
                       const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetType() const override;

    // Everything of other; one signal.
    CBOMoveMeasurement& operator=(const CBOMoveMeasurement& other);

    CBMeasuredPoint& GetSecondReading();
    const CBMeasuredPoint& GetSecondReading() const;
    const CBOResultXy& GetMoveResult() const;
    // Copies and signals.
    void SetMoveResult(const CBOResultXy& result);

private:
    CBMeasuredPoint m_secondReading;
    CBOResultXy m_moveResult;
};
