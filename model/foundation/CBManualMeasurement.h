#pragma once

#include "CBBaseMeasurement.h"
#include "CBValue.h"

#include <array>

class CBBaseCoupling;

// The manual measurement (kind 2): results typed in by the user, kept as
// angularity and offset of each orientation. It is always complete.
//
// In a file: frame 334000 with the base frame 302000, then the angularity
// pair and the offset pair, each a count and the value frames.
class CBManualMeasurement : public CBBaseMeasurement
{
    Q_OBJECT

public:
    // Measurement mode 5, four zero values.
    explicit CBManualMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // The base copy and the four values of source, without signals.
    CBManualMeasurement(const CBManualMeasurement* source, QObject* parent = nullptr,
                        const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetMeasurementType() override;
    int GetState() override;
    bool Check() override;
    // The stored values; false for an orientation other than 0 or 1.
    bool GetAngularity(double& value, int orientation) override;
    bool GetOffset(double& value, int orientation) override;
    // Four zeros; the mode stays.
    void Reset() override;

    // The four values, then the base's part; signals a change.
    virtual CBManualMeasurement& operator=(const CBManualMeasurement& other);

    // Lets the coupling turn a typed-in pair of its format into angle and
    // offset of the orientation and keeps those (undefined as 0). When the
    // coupling refuses, its last error becomes the measurement's.
    bool SetFromCoupling(double first, double second, int orientation, CBBaseCoupling* coupling);

private:
    static constexpr int ORIENTATION_COUNT = 2;

    void Init();
    void CopyValues(const CBManualMeasurement& other);

    std::array<CBValue, ORIENTATION_COUNT> m_angularity;
    std::array<CBValue, ORIENTATION_COUNT> m_offset;
};
