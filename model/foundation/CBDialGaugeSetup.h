#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QString>

#include <array>

// The geometry of a dial-gauge set-up and the method it is read by: method 5
// is the double reversed indicator set-up, 1 to 4 the rim-and-face methods.
//
// In a file: frame 349000 holding the method (int32), then the three
// distances and the two sags, each group as a value array.
class CBDialGaugeSetup : public CBObject
{
    Q_OBJECT

public:
    // Indexes of the distances.
    enum EDistance
    {
        DistanceToCoupling = 0,   // indicator to coupling, axial
        DistanceToCentreLine = 1, // indicator to centre line, radial
        DistanceReverse = 2,      // between the reverse indicators (method 5)
        DISTANCE_COUNT = 3
    };
    static constexpr int SAG_COUNT = 2;
    static constexpr int DEFAULT_METHOD = 1;
    static constexpr int DOUBLE_REVERSED = 5;

    explicit CBDialGaugeSetup(QObject* parent = nullptr, const char* name = nullptr);
    // Method, distances and sags of source (which may be null), without a signal.
    CBDialGaugeSetup(const CBDialGaugeSetup* source, QObject* parent = nullptr,
                     const char* name = nullptr);

    int GetClassId() override;
    // Reading stores the fields without signals.
    bool Serialize(CBArchive& ar) override;
    // Copies method, distances and sags and signals in any case; a null
    // other changes nothing.
    virtual CBDialGaugeSetup& operator=(const CBDialGaugeSetup* other);

    int GetMethod() const;
    // Null for an index outside 0 to 2; the setter then does nothing.
    CBValue* GetDistance(int index);
    void SetDistance(int index, double value, const QString& text);
    // Bracket sag of indicator 1 (index 0) and 2 (index 1).
    CBValue* GetSag(int index);
    void SetSag(int index, double value, const QString& text);

    // A method, the distance to the coupling and the distance the method
    // divides by.
    bool IsComplete() const;
    // The distance to the coupling, the method's second distance or a sag is
    // defined; with ignoreMethod any method but 0 is enough on its own.
    bool HasValues(bool ignoreMethod) const;
    // Each undefined distance takes other's.
    void FillUndefinedDistances(const CBDialGaugeSetup* other);
    // Method 1, every distance and sag undefined; signals in any case.
    void Reset();

private:
    // The measurement sets the method through its own setter.
    friend class CBDialGaugeMeasurement;

    // The distance that method divides by besides the distance to the coupling.
    static int SecondDistance(int method);
    // Value types and checks; the values are connected after any copying.
    void InitValues();
    void ConnectValues();
    void SetIfChanged(CBValue* value, double displayValue, const QString& text);

    int m_method = DEFAULT_METHOD;
    std::array<CBValue, DISTANCE_COUNT> m_distances;
    std::array<CBValue, SAG_COUNT> m_sags;
};
