#pragma once

#include "CBHMeasurementXy.h"
#include "CBValue.h"

#include <array>
#include <cstddef>
#include <utility>

class CBArchive;

// The bore centre typed in by the user (kind 0): either four radial readings
// taken at 0, 90, 180 and 270 degrees (input mode 0) or the centre's X and Y
// themselves (input mode 1, the default).
//
// In a file: frame 800010 around the base frame 800008, then the input mode
// and six value frames: the readings at 0, 90, 180, 270, then X and Y.
class CBHMeasurementXyManual : public CBHMeasurementXy
{
    Q_OBJECT

public:
    enum EInputMode
    {
        InputRadialReadings = 0,
        InputDirectValues = 1
    };

    explicit CBHMeasurementXyManual(QObject* parent = nullptr, const char* name = nullptr);
    // The base parts of other and, when it is a manual measurement, its inputs.
    CBHMeasurementXyManual(const CBHMeasurementXy* other, QObject* parent = nullptr,
                           const char* name = nullptr);
    ~CBHMeasurementXyManual() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetKind() override;
    int GetMeasurementMode() override;
    // Makes the inputs of the current mode undefined and recalculates;
    // selection and date stay.
    void Reset() override;
    // 1 while complete, else 0, whatever the criterion.
    int GetQualityLevel(int criterion) override;
    // Mode 0 first stores a single missing reading, from r0 + r180 = r90 + r270.
    void Calculate() override;
    // The readings, the values and the input mode, then the base parts.
    virtual void Assign(const CBHMeasurementXyManual& other);
    using CBHMeasurementXy::Assign;

    // Index 0 to 3 for 0, 90, 180 and 270 degrees; any other index is the
    // reading at 0.
    CBValue& GetRadialReading(int index);
    const CBValue& GetRadialReading(int index) const;
    // 1 gives Y; any other index X.
    CBValue& GetValue(int index);
    const CBValue& GetValue(int index) const;
    int GetInputMode() const;
    // Not checked: a mode other than 0 and 1 calculates as 1 and grades as 0.
    void SetInputMode(int mode);
    // Mode 1 with both values, or else at most one reading missing.
    bool IsComplete() const;

public slots:
    // Recalculates unless a calculation runs. The values never send the
    // signal it listens to, so a typed value is seen at the next GetResult.
    void slotResultFactorChanged(double value);

private:
    static constexpr int READING_COUNT = 4;
    // The values X and Y follow the readings, as in the file.
    static constexpr int VALUE_X = READING_COUNT;
    static constexpr int VALUE_Y = VALUE_X + 1;
    static constexpr int INPUT_COUNT = VALUE_Y + 1;

    static std::size_t ReadingSlot(int index)
    {
        return std::size_t(index >= 0 && index < READING_COUNT ? index : 0);
    }
    static std::size_t ValueSlot(int index) { return std::size_t(index == 1 ? VALUE_Y : VALUE_X); }

    void Init();
    void CopyInputs(const CBHMeasurementXyManual& other);
    int MissingReadingCount() const;
    void CalculateFromReadings();
    // The readings in mode 0, else the values.
    std::pair<int, int> ModeInputs() const;

    std::array<CBValue, INPUT_COUNT> m_inputs;
    int m_inputMode = InputDirectValues;
    bool m_calculating = false;
};
