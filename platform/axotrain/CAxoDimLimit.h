#pragma once

// One limit of a CAxoTrainLimits table: the range a quantity must keep, in
// millimetres (the range every check uses) and, where given, in inches; a
// threshold and whether the lower and the upper bound are tested; and the
// value type and size of the quantity, for showing the bounds.
class CAxoDimLimit
{
public:
    CAxoDimLimit(int id, float minimum, float maximum, float minimumInch, float maximumInch,
                 float threshold, bool checkMinimum, bool checkMaximum);

    int GetId() const;
    float GetMin() const;
    float GetMax() const;
    // Undefined when the limit was added with one range.
    float GetMinInch() const;
    float GetMaxInch() const;
    float GetThreshold() const;
    bool IsMinChecked() const;
    bool IsMaxChecked() const;

    // CAxoUnit::EValueType and CAxoValue::EValueSize; 0 and 0 until set.
    void SetValueInfo(int valueType, int valueSize);
    int GetValueType() const;
    int GetValueSize() const;

    // 0 within the range (bounds included), 12 below, 13 above; out, when
    // given, the value brought into the range. An undefined value answers 0
    // and stays as it is; so does a bound that is not tested.
    int Check(float value, float* out) const;

private:
    int m_id;
    float m_min;
    float m_max;
    float m_minInch;
    float m_maxInch;
    float m_threshold;
    bool m_checkMin;
    bool m_checkMax;
    int m_valueType = 0;
    int m_valueSize = 0;
};
