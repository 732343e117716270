#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class CBArchive;
class CBMeasuredPoint;
class CBSFFeetState;

// One foot of a soft-foot measurement: its place (side of the machine and
// index of the fixation), the soft-foot height in mm, the four feeler-gauge
// readings taken at it, and the angle (radians) and displacement computed
// from two laser readings before and after loosening it. The height comes
// from the feeler gauges, from the angle and the state's feet distance, or
// is entered.
//
// In a file it is a frame 350000: side, fixation index, height, angle,
// displacement, measured flag, then the count and the feeler-gauge readings.
class CBSFFoot : public CBObject
{
    Q_OBJECT

public:
    static constexpr int FEELER_GAUGES = 4;
    // Flag bit: the feeler-gauge readings are present.
    static constexpr int FlagFeelerGauges = 1 << 4;

    explicit CBSFFoot(QObject* parent = nullptr, const char* name = nullptr);
    // A foot of state: the state is its parent and its feet state.
    CBSFFoot(CBSFFeetState* state, const char* name);
    // Without parent; a copy of other when it is given.
    explicit CBSFFoot(const CBSFFoot* other);
    ~CBSFFoot() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // Everything but the parent, flags included; the readings keep their
    // type and validator.
    virtual CBSFFoot& operator=(const CBSFFoot& other);
    // Mean of the readings that are defined and not negative; undefined
    // when there is none.
    virtual double GetFeelerGaugeAverage() const;
    // From the readings of first (before loosening) and second (after),
    // taken d mm from the foot; undefined when an input is.
    virtual double CalculateDisplacement(const CBMeasuredPoint& first,
                                         const CBMeasuredPoint& second, double d);
    virtual double CalculateAngle(const CBMeasuredPoint& first, const CBMeasuredPoint& second,
                                  double d);
    // |feet distance x tan(angle)|; marks the foot not measured.
    virtual double CalculateFromAngle();
    // The mean of the four readings when all four are defined; marks the
    // foot not measured.
    virtual bool CalculateFromFeelerGauges();
    virtual bool IsValid() const;
    virtual void ClearFeelerGaugeValues();
    virtual void Clear();
    virtual bool SerializeFeelerGaugeValues(CBArchive& ar);
    // Degrees of the machine's V-shape on this foot's side: negative on
    // side 0, positive on side 1, 0 for a machine without V-shape.
    virtual double GetVShapeAngle() const;
    // An unmeasured foot with an angle follows a new feet distance.
    virtual void UpdateFromAngle();

    double GetMeasuredValue() const;
    CBValue& GetMeasuredValueRef();
    void SetMeasuredValue(double mm);
    // An undefined reading for an index outside 0 .. 3.
    CBValue& GetFeelerGaugeValue(int index);
    void SetFeelerGaugeValue(int index, double value, const QString& text);
    int GetSide() const;
    int GetFixationIndex() const;
    void SetPosition(int side, int fixationIndex);
    bool IsMeasured() const;
    void SetMeasured(bool measured);
    double GetAngle() const;
    // A new angle makes the height undefined until it is computed again.
    void SetAngle(double radians);
    double GetDisplacement() const;
    void SetDisplacement(double displacement);
    int GetFlags() const;
    void SetFlag(int mask, bool on);
    bool TestFlag(int mask) const;
    bool HasMeasuredValue() const;
    int CountFeelerGaugeValues() const;
    // The state's tolerance in mm; 0 without a state.
    double GetToleranceValue() const;
    // A height at or above a defined tolerance.
    bool IsOutOfTolerance() const;
    double GetMinFeelerGaugeValue() const;
    double GetMaxFeelerGaugeValue() const;
    CBSFFeetState* GetFeetState() const;
    void SetFeetState(CBSFFeetState* state);
    // Flags cleared, height, angle and displacement undefined.
    void Reset();
    // Angle, displacement and height from two readings; true when the
    // height is then defined.
    bool CalculateAll(const CBMeasuredPoint& first, const CBMeasuredPoint& second,
                      double angleDistance, double displacementDistance);

protected slots:
    void slotFeetDistanceChanged();

private:
    void Init();
    void CopyFoot(const CBSFFoot& other);
    bool IsReading(int index) const;

    int m_side = 0;
    int m_fixationIndex = 0;
    CBValue m_measuredValue;
    double m_angle;
    double m_displacement;
    bool m_measured = false;
    CBValue m_feelerGauges[FEELER_GAUGES];
    // What GetFeelerGaugeValue answers for an index outside the readings.
    CBValue m_noReading;
    int m_flags = 0;
    QPointer<CBSFFeetState> m_feetState;
    QMetaObject::Connection m_distanceConnection;
};
