#pragma once

#include "CBOExtend.h"
#include "CBObject.h"
#include "CBValue.h"

class CBArchive;

// How the points of a flatness job were measured: the method and pattern,
// which must suit the type of the work's grid, the measurements per point
// and the job's offset tubes. Setters store any value; the method and
// pattern rules run when the grid type changes, on Reset and after reading.
//
// In a file: frame 903000 holding a reserved int32 (0), option 1 (bool),
// method, pattern, option 2 and measurements per point (int32), the extend's
// frame, the extend flag (bool), the extend value's frame and option 4
// (bool). Option 3, the grid type and the extend-omitted flag are not stored.
class CBOMeasurementParameters : public CBObject
{
    Q_OBJECT

public:
    // Grid type 0, method 0, pattern 2, then Reset.
    explicit CBOMeasurementParameters(QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    // A method read outside 0..13 becomes 0, then the method and pattern
    // rules run for the grid type. While the extend is omitted, writing puts
    // an empty extend, false, a length of 0 and false in place of the last
    // four fields and leaves the object as it is.
    bool Serialize(CBArchive& ar) override;

    // Every member but the grid type and the extend-omitted flag; signals.
    CBOMeasurementParameters& operator=(const CBOMeasurementParameters& other);
    // Options, measurements per point and extend back to their defaults; the
    // method and pattern only as far as the rules for the grid type demand.
    void Reset();

    bool GetOption1() const;
    void SetOption1(bool option);
    int GetMeasurementMethod() const;
    void SetMeasurementMethod(int method);
    int GetMeasurementPattern() const;
    void SetMeasurementPattern(int pattern);
    int GetMeasurementsPerPoint() const;
    // True when n is held or stored; false for n not above 0, and for n above
    // the maximum, which also records the refusal.
    bool SetMeasurementsPerPoint(int n);
    // The settings' answer for the measurements per point; 20 without one.
    static int GetMaxMeasurementsPerPoint();
    int GetOption2() const;
    void SetOption2(int option);
    // Set by the conversion from the host; copied, never stored.
    bool GetOption3() const;
    void SetOption3(bool option);
    const CBValue& GetExtendValue() const;
    // Assigns a different value and signals.
    void SetExtendValue(const CBValue& value);
    bool GetExtendFlag() const;
    void SetExtendFlag(bool flag);
    CBOExtend& GetExtend();
    const CBOExtend& GetExtend() const;
    void SetExtend(const CBOExtend& extend);
    bool GetOption4() const;
    void SetOption4(bool option);

    // 1 rectangular, 2 circular, 3 single line. A changed type is stored
    // and the rules run for it; no signal.
    int GetGridType() const;
    void SetGridType(int type);
    // The method and pattern rules for the grid type; no signal.
    void ValidateMethodAndPattern();
    static int GetDefaultMethod(int type);
    static int GetDefaultPattern(int type);

    // Set with the work's measurements-omitted state; no signal.
    bool IsExtendOmitted() const;
    void SetExtendOmitted(bool omitted);

private:
    // Stores a changed value and signals.
    template <typename T> void Store(T& field, const T& value);
    void WriteExtendPart(CBArchive& ar);

    bool m_option1 = false;
    int m_method = 0;
    int m_pattern = 2;
    int m_measurementsPerPoint = 1;
    int m_option2 = 128;
    bool m_option3 = false;
    CBValue m_extendValue;
    bool m_extendFlag = false;
    CBOExtend m_extend;
    bool m_option4 = false;
    int m_gridType = 0;
    bool m_extendOmitted = false;
};
