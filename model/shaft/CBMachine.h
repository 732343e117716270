#pragma once

#include "CBTrainElement.h"
#include "CBValue.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class CBArchive;
class CBFixation;
class CBSFFeetState;

// One machine of a shaft train: its type (which also names it), the
// fixations it stands on (feet, a single flange or bearings), its distances
// to the couplings on either side, its angle to the basement, the V-shape of
// its feet, thermal growth, the static flag and its soft-foot states.
//
// Distance left runs from the coupling on the left to the first fixation,
// distance right from the last fixation to the coupling on the right; each
// fixation's own distance is measured from the first fixation.
//
// In a file it is a frame 312000: the train element's frame, the type,
// placement, flags, current soft-foot index, the five values, the static
// flag, the fixation types and frames, then the soft-foot states.
class CBMachine : public CBTrainElement
{
    Q_OBJECT

public:
    // Kinds of machine; the texts come from the language files.
    enum EMachineType : int
    {
        MachineTypeFirst = 0,
        MachineTypeLastListed = 12, // the last type offered in GetMachineTypeList
        MachineTypeLast = 13
    };

    // How a single fixation holds the machine; PlacementNone stands for a
    // machine that has not exactly one fixation.
    enum EFixationPlacement : int
    {
        PlacementNone = -1,
        Placement0 = 0,
        Placement1 = 1, // the placement of a flange
        Placement2 = 2
    };

    // Bits of the flags word.
    enum EFlag : qint32
    {
        FlagVShape = 1,
        FlagThermalGrowth = 2
    };

    // Fixed limits of the model, whatever the settings allow.
    static constexpr int MAX_FIXATIONS = 20;
    static constexpr int MAX_FEET_STATES = 100;

    explicit CBMachine(QObject* parent = nullptr, const char* name = nullptr);
    CBMachine(QObject* train, QObject* parent, const char* name);
    // The copy stands for the same element: it takes other's element id and
    // train link, its fixations, soft-foot states and values.
    CBMachine(const CBMachine* other, QObject* parent, const char* name);
    ~CBMachine() override;

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The machine's error, else the first fixation error, else the first
    // soft-foot state error.
    int GetLastError(bool clear) override;
    using CBTrainElement::operator=;
    double GetLength() override;
    int GetElementType() override;
    int RaiseError(int errorCode, int messageId, const QString& where,
                   const QString& text) override;
    bool CheckBeforeResults(long* elementId) override;
    // Deletes all soft-foot states.
    void DeleteAllMeasurements() override;
    // The flags start false. With one fixation both corrections are
    // acceptable (true); with more the answer is false and the flags tell:
    // defined when the last distance is, ok when first and last differ by
    // less than that distance.
    virtual bool CheckFootCorrections(bool* defined, bool* verticalOk, bool* horizontalOk,
                                      int resultType);
    virtual bool SerializeFixations(CBArchive& ar);
    virtual bool SerializeFeetStates(CBArchive& ar);

    CBMachine& operator=(const CBMachine& other);

    // Values; each setter changes nothing for the same display value and text.
    double GetAngleToBasement() const;
    void SetAngleToBasement(double value, const QString& text);
    CBValue& GetVShapeAngleLeft();
    CBValue& GetVShapeAngleRight();
    void SetVShapeAngleLeft(double value, const QString& text);
    void SetVShapeAngleRight(double value, const QString& text);
    CBValue& GetDistanceLeft();
    CBValue& GetDistanceRight();
    void SetDistanceLeft(double value, const QString& text);
    void SetDistanceRight(double value, const QString& text);

    EMachineType GetMachineType() const;
    // Renames the machine after its type unless the user named it.
    void SetMachineType(EMachineType type);
    QString GetMachineTypeText() const;
    // The stored placement when the machine has exactly one fixation, else -1.
    EFixationPlacement GetFixationPlacement() const;
    // A flange stands only in placement 1: -1 and 2 are stored as 1 then.
    void SetFixationPlacement(EFixationPlacement placement);
    // The V-shape bit, and the machine stands on feet.
    bool IsVShape() const;
    void SetVShape(bool on);
    // The thermal-growth bit, at least one fixation and no flange.
    bool IsThermalGrowth() const;
    void SetThermalGrowth(bool on);
    bool IsStatic() const;
    // A static machine holds all its fixations not fixed. Tells the train
    // through signalStaticMachineChanged only.
    void SetStatic(bool on);
    // A machine that loses its static flag and has no fixations gets two feet.
    bool ClearStatic();

    int GetFixationCount() const;
    // Null for a bad index.
    CBFixation* GetFixation(int index) const;
    int CountFixationsOfType(int type) const;
    // Type is a CBFixation fixation type.
    CBFixation* AddFixation(int index, int type);
    // With check the machine's rules and limits apply: a flange stands
    // alone, all fixations are of one type, the settings limit (key 7) and 20.
    CBFixation* AddFixation(int index, int type, bool check);
    // Turns the fixations into count fixations of type (count -1: as many as
    // now); a smaller count of the same type leaves the list as it is.
    bool SetFixations(int type, int count);
    bool DeleteFixation(int index);
    // to -1 or beyond the end: up to the last fixation.
    void DeleteFixations(int from, int to);
    void DeleteAllFixations();
    // Replaces the fixations by copies of other's.
    bool CopyListOfShims(const CBMachine* other);
    void SetFixationsFixed(bool fixed);
    void ClearFixationCorrections();
    // Shim-list mode of both shim points of every foot.
    void SetUseShimList(bool on);
    // From the first fixation, or, with fromFirstFixation false, from the
    // coupling on the left; undefined without a train.
    double GetFixationPosition(int index, bool fromFirstFixation);
    // Whether value (display units) may become fixation's distance: at
    // least 0, greater than the nearest defined distance before it and
    // smaller than the nearest defined distance after it. When not, message
    // says why; a missing value is refused.
    bool CheckFixationDistance(const double* value, const CBFixation* fixation,
                               QString* message) const;

    int GetFeetStateCount() const;
    // Null for a bad index.
    CBSFFeetState* GetFeetState(int index) const;
    CBSFFeetState* GetCurrentFeetState() const;
    // Whether one more soft-foot state may be added: below the settings
    // limit (key 9) and below 100.
    bool CheckLimits();
    bool IsFeetStateListFull() const;
    // Appends a copy of source for this machine and makes it current.
    bool AddSoftFoot(const CBSFFeetState& source);
    bool DeleteFeetStateAt(int index);
    void DeleteAllFeetStates();
    // Drops states from the front, or adds default states, until count remain.
    bool SetFeetStateCount(int count);
    void CopyFeetStates(const CBMachine* other);

    // Number of fixations; the first and last fixation's thermal growth
    // and / or corrections by result type, summed where defined.
    int GetFixationCorrections(int resultType, double* firstVertical, double* firstHorizontal,
                               double* lastVertical, double* lastHorizontal);
    // The fixation corrections as offset [0] and slope [1] at the coupling
    // on one side.
    void GetCorrectionAtCoupling(bool leftSide, double vertical[2], double horizontal[2],
                                 int resultType);

    static QString GetMachineTypeText(int type);
    static const QList<int>& GetMachineTypeList();
    static QString GetFixationPlacementText(int placement);
    static const QList<int>& GetFixationPlacementList();

signals:
    void signalStaticMachineChanged(const bool isStatic, const long elementId);
    void signalFixationFixed();

private:
    void InitMachine();
    // "<type text> <n>", n counting the machines of the type in the train.
    QString DefaultName() const;
    void SetValue(CBValue& value, double displayValue, const QString& text);
    bool IsFixationIndex(int index) const;
    bool IsFeetStateIndex(int index) const;
    // Position in the train, -1 without one.
    int TrainPosition() const;
    int TrainElementCount() const;
    CBFixation* CreateFixation(int type, const CBFixation* source);
    void Adopt(CBFixation* fixation);
    void RemoveFixation(int index);
    void DeleteFeetStates();
    CBFixation* FirstFixation() const;
    CBFixation* LastFixation() const;
    bool HasFlange() const;

    EMachineType m_machineType = MachineTypeFirst;
    EFixationPlacement m_fixationPlacement = Placement2;
    qint32 m_flags = 0;
    qint32 m_currentFeetState = 0;
    CBValue m_angleToBasement;
    CBValue m_vShapeAngleLeft;
    CBValue m_vShapeAngleRight;
    CBValue m_distanceLeft;
    CBValue m_distanceRight;
    bool m_static = false;
    // Owned; the fixations and states also have the machine as Qt parent.
    std::vector<std::unique_ptr<CBFixation>> m_fixations;
    std::vector<std::unique_ptr<CBSFFeetState>> m_feetStates;
};
