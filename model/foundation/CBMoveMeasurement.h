#pragma once

#include "CBMeasuredPoint.h"
#include "CBSensorBaseMeasurement.h"
#include "Undefined.h"

#include <array>
#include <initializer_list>

class CBCoupling;

// The live "move" measurement (kind 3): the coupling results of both
// orientations at the start of a machine move and the current ones while the
// machine is moved. The current results are what GetAngularity and
// GetOffset answer. Orientation 0 or 1; other orientations have no results.
//
// In a file: frame 339000 with the sensor-base frame 316000, the current
// angularity, current offset, start angularity and start offset (each an int
// count, then the doubles), the move word, the move double and the two
// stored points. Move coupling and index are not stored.
class CBMoveMeasurement : public CBSensorBaseMeasurement
{
    Q_OBJECT

public:
    explicit CBMoveMeasurement(QObject* parent = nullptr, const char* name = nullptr);
    // The sensor-base copy and the eight results of source; every other move
    // field at its default.
    CBMoveMeasurement(const CBMoveMeasurement* source, QObject* parent = nullptr,
                      const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    int GetMeasurementType() override;
    // False, raising nothing, while a current result is undefined; then the
    // distance check of the sensor base.
    bool Check() override;
    bool GetAngularity(double& value, int orientation) override;
    bool GetOffset(double& value, int orientation) override;

    // The eight results, then the sensor base's part; signals a change.
    virtual CBMoveMeasurement& operator=(const CBMoveMeasurement& other);

    // Start and current value.
    void SetAngularity(int orientation, double value);
    void SetOffset(int orientation, double value);
    void SetCurrentAngularity(int orientation, double value);
    void SetCurrentOffset(int orientation, double value);
    // Current = start + delta; undefined while the start is. False for an
    // orientation other than 0 or 1.
    bool MoveAngularity(int orientation, double delta);
    bool MoveOffset(int orientation, double delta);
    // -999.666 for an orientation other than 0 or 1.
    double GetCurrentAngularity(int orientation) const;
    double GetCurrentOffset(int orientation) const;
    double GetStartAngularity(int orientation) const;
    double GetStartOffset(int orientation) const;

    // The coupling that created the measurement; not owned, no change.
    void SetMoveCoupling(CBCoupling* coupling);
    CBCoupling* GetMoveCoupling() const;
    void SetIndex(int index);
    int GetIndex() const;
    // Kept for the instrument, which alone gives them meaning; no change.
    void SetMoveDouble(double value);
    void SetMoveWord(unsigned value);
    unsigned GetMoveWord() const;

private:
    using Pair = std::array<double, 2>;

    void CopyResults(const CBMoveMeasurement& other);
    // Stores value at orientation of each pair and signals; nothing for
    // another orientation.
    void SetPairs(int orientation, double value, std::initializer_list<Pair*> pairs);
    static double At(const Pair& pair, int orientation);
    static void SerializePair(CBArchive& ar, Pair& pair);

    Pair m_currentAngularity{UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    Pair m_currentOffset{UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    Pair m_startAngularity{UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    Pair m_startOffset{UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    double m_moveDouble = UNDEFINED_DOUBLE;
    unsigned m_moveWord = 0;
    CBMeasuredPoint m_firstPoint;
    CBMeasuredPoint m_secondPoint;
    CBCoupling* m_moveCoupling = nullptr;
    int m_index = -1;
};
