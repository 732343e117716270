#pragma once

#include "CBObject.h"

class CBArchive;

// How a flatness job presents its results. Setters store any value; ranges
// are applied when a file is read.
//
// In a file: frame 900000 holding seven int32: option 1, zero mode,
// reference mode, option 2, option 3, point-result mode, axis selection.
class CBOResultsParameters : public CBObject
{
    Q_OBJECT

public:
    explicit CBOResultsParameters(QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    // A value read outside its range takes that field's replacement.
    bool Serialize(CBArchive& ar) override;

    // Copies all seven and signals.
    CBOResultsParameters& operator=(const CBOResultsParameters& other);
    // The defaults, without a signal.
    void Reset();

    // 1 results as computed, 2 the minimum becomes 0, 3 the maximum becomes 0.
    int GetZeroMode() const;
    void SetZeroMode(int mode);
    // 2: results are deviations from the reference plane.
    int GetReferenceMode() const;
    void SetReferenceMode(int mode);
    // Stored and exchanged only (1..4).
    int GetOption1() const;
    void SetOption1(int option);
    // The result axis of a single-line grid: 0 x, 1 y, 2 both.
    int GetAxisSelection() const;
    void SetAxisSelection(int axis);
    // Stored and exchanged only (1..2).
    int GetOption2() const;
    void SetOption2(int option);
    // Stored and exchanged only (1..3).
    int GetOption3() const;
    void SetOption3(int option);
    // 1..3, read by the results calculation.
    int GetPointResultMode() const;
    void SetPointResultMode(int mode);

private:
    // Stores a changed value and signals.
    void Store(int& field, int value);

    int m_zeroMode;
    int m_referenceMode;
    int m_option1;
    int m_axisSelection;
    int m_option2;
    int m_option3;
    int m_pointResultMode;
};
