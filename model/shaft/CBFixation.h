#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QList>
#include <QPointer>
#include <QString>

class CBArchive;
class CBMachine;

// Where a machine stands: a foot, its flange or one of its bearings. Holds
// the thermal growth in both orientations, the distance from the machine's
// first fixation, whether it may be moved, and the computed moves at it.
// The machine that owns a fixation links itself; the distance of a linked
// fixation must keep the machine's fixations in increasing order.
//
// In a file: frame 308000 (whatever the run-time class) with the two thermal
// growths, the distance, the fixed flag and the two corrections.
class CBFixation : public CBObject
{
    Q_OBJECT

public:
    enum EFixationType
    {
        TypeFoot = 0,
        TypeFlange = 1,
        TypeBearing = 2,
        TypeNone = 3 // only to remove every fixation of a machine
    };

    // Orientations of the thermal growth and of the corrections.
    enum EOrientation
    {
        Vertical = 0,
        Horizontal = 1
    };

    explicit CBFixation(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then, when other is given, its values, fixed flag and
    // machine link; the corrections stay 0.
    CBFixation(const CBFixation* other, QObject* parent = nullptr, const char* name = nullptr);
    ~CBFixation() override;

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    virtual int GetFixationType() const = 0;
    virtual bool HasThermalGrowth() const = 0;
    // The first fixation needs no distance; every other one does.
    virtual bool CheckBeforeResults(bool first);

    CBValue& GetThermalGrowthVertical();
    CBValue& GetThermalGrowthHorizontal();
    CBValue& GetDistance();
    // Display values; nothing when value and text are held already.
    void SetThermalGrowthVertical(double value, const QString& text);
    void SetThermalGrowthHorizontal(double value, const QString& text);
    void SetDistance(double value, const QString& text);

    bool IsFixed() const;
    // signalFixationFixed when the fixation becomes fixed.
    void SetFixed(bool fixed);

    // Between the first and the last of more than two fixations of a machine
    // the correction follows the line through the first and the last one
    // (undefined when the distances do not give that line); else the stored
    // one. Undefined for an unknown orientation.
    double GetCorrection(int orientation);
    void SetCorrection(double value, int orientation);
    // The sum is kept to three decimals.
    void AddCorrection(double delta, int orientation);
    void ClearCorrections();

    CBMachine* GetMachine() const;
    // Nothing for null or for the machine already linked.
    void SetMachine(QObject* machine);
    bool IsMachineVShape() const;

    QString GetFixationTypeText() const;
    static QString GetFixationTypeText(int type);
    static const QList<int>& GetFixationTypeList();

    // Values and fixed flag, with one signal; corrections and machine stay.
    CBFixation& operator=(const CBFixation& other);
    // The same for a given fixation; nothing for null.
    void CopyCommonValues(const CBFixation* other);

signals:
    void signalFixationFixed();

protected slots:
    void slotMachineDestroyed();

private:
    // The validator of the distance; context is the fixation.
    static bool CheckDistance(const double* value, void* context, QString* message);
    void Init();
    void CopyValues(const CBFixation& other);
    void SetValue(CBValue& value, double displayValue, const QString& text);
    static bool IsOrientation(int orientation);

    CBValue m_thermalGrowth[2];
    CBValue m_distance;
    bool m_fixed = false;
    double m_correction[2] = {0.0, 0.0};
    QPointer<CBMachine> m_machine;
};
