#pragma once

#include "CBDialGaugeBase.h"
#include "CBObject.h"
#include "CBValue.h"

#include <array>

// The computation of the double reversed indicator method: from the readings
// of both indicators, their sags and the two distances to the angle and
// offset of both orientations (H orientation 0, V orientation 1), and back.
// Not stored in a file.
class CBDialGaugeDoubleReversed : public CBObject, public CBDialGaugeBase
{
    Q_OBJECT

public:
    // One bit per field, for SetValue, GetValue and AreDefined.
    enum EValueFlag
    {
        FirstReading0 = 0x1, // first indicator, positions 0 to 3
        FirstReading1 = 0x2,
        FirstReading2 = 0x4,
        FirstReading3 = 0x8,
        SecondReading0 = 0x10, // second indicator, positions 0 to 3
        SecondReading1 = 0x20,
        SecondReading2 = 0x40,
        SecondReading3 = 0x80,
        SagA = 0x100, // bracket sag of the first indicator
        SagB = 0x200, // bracket sag of the second indicator
        D1 = 0x400,
        D2 = 0x800, // the distance the angles are divided by
        OffsetV = 0x1000,
        OffsetH = 0x2000,
        AngleV = 0x4000,
        AngleH = 0x8000,
        FirstReadings = 0xF,
        SecondReadings = 0xF0,
        Results = 0xF000
    };

    explicit CBDialGaugeDoubleReversed(QObject* parent = nullptr, const char* name = nullptr);

    // The id of the dial-gauge measurement it computes for.
    int GetClassId() override;

    virtual void SetParameters(double sagA, double sagB, double d1, double d2);
    // Angles and offsets from the readings, which are normalised first. False
    // while a reading, D1 or D2 is undefined; a D2 of 0 answers true with
    // undefined results.
    virtual bool Calculate();
    // The readings that give the current results; readings that already give
    // them are kept. False while D1, D2 or a result is undefined.
    virtual bool CalculateReadings();

    // Sets every flagged field (readings in the base unit).
    void SetValue(int flags, double value);
    // The field of one flag; undefined for anything else.
    double GetValue(int flag) const;
    bool AreDefined(int mask) const;

    // Four values each.
    void SetFirstReadings(const CBValue* values);
    void SetSecondReadings(const CBValue* values);
    void GetFirstReadings(CBValue* values) const;
    void GetSecondReadings(CBValue* values) const;

    bool SetParametersAndCalculate(double sagA, double sagB, double d1, double d2);
    bool SetParametersAndCalculateReadings(double sagA, double sagB, double d1, double d2);

private:
    // The number field or the reading of a single flag; null for any other.
    template <typename Self> static auto NumberField(Self* self, int flag);
    template <typename Self> static auto Reading(Self* self, int flag);

    std::array<CBValue, POSITIONS> m_first;
    std::array<CBValue, POSITIONS> m_second;
    double m_sagA;
    double m_sagB;
    double m_d1;
    double m_d2;
    double m_angleH;
    double m_offsetH;
    double m_angleV;
    double m_offsetV;
};
