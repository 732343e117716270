#pragma once

#include "CBOMeasurement.h"
#include "CBValue.h"

class CBArchive;

// Two values keyed in at a flatness point (fine lengths, mm); its result is
// the pair as held.
//
// In a file: frame 911000 holding the measurement's frame 912000 and the
// X and Y value frames.
class CBOManualMeasurement : public CBOMeasurement
{
    Q_OBJECT

public:
    // Both values undefined.
    explicit CBOManualMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // Everything of source, its id included; a new measurement without one.
    CBOManualMeasurement(const CBOManualMeasurement* source, QObject* parent = nullptr,
                         const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetType() const override;
    CBOResultXy GetResult() const override;

    // Everything of other; one signal.
    CBOManualMeasurement& operator=(const CBOManualMeasurement& other);

    // Assigns both; one signal.
    void SetValues(const CBValue& x, const CBValue& y);
    const CBValue& GetXValue() const;
    const CBValue& GetYValue() const;

private:
    CBValue m_x;
    CBValue m_y;
};
