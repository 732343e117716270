#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CBArchive;
class CBMachine;
class CBSFFoot;

// One soft-foot measurement of a machine: a foot record per foot position,
// the tolerance the feet are judged by, and the distance between the front
// and back feet that turns an angle into a height (the distance of the
// machine's last fixation).
//
// In a file it is a frame 351000: the tolerance, the feet (count and
// frames) and the time. The feet distance is not stored: the machine that
// reads its states gives each the distance of its last fixation.
class CBSFFeetState : public CBObject
{
    Q_OBJECT

public:
    // The most feet a layout gives: two sides of five fixations.
    static constexpr int MAX_LAYOUT_FEET = 10;

    explicit CBSFFeetState(QObject* parent = nullptr, const char* name = nullptr);
    // A state for machine: enabled, taken now, with four feet when the
    // machine stands on exactly two fixations.
    CBSFFeetState(CBMachine* machine, QObject* parent, const char* name);
    // Without parent; a copy of other when it is given.
    explicit CBSFFeetState(const CBSFFeetState* other);
    ~CBSFFeetState() override;

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    bool Serialize(CBArchive& ar) override;
    void ClearError(bool deep) override;
    // The state's error, else the first foot error.
    int GetLastError(bool clear) override;
    // Tolerance, feet distance, enabled flag, copies of the feet and time.
    virtual CBSFFeetState& operator=(const CBSFFeetState& other);
    // Null for a bad index.
    virtual CBSFFoot* GetFootAt(int index) const;
    // The first foot at that place; null when there is none.
    virtual CBSFFoot* GetFoot(int side, int fixationIndex) const;
    // The foot with the n-th largest height (n = 0 the largest); undefined
    // heights rank last, and of equal heights the later foot ranks higher.
    virtual CBSFFoot* GetFootByRank(int n) const;
    virtual bool IsAvailable() const;
    // Mean of the feeler-gauge averages of the two highest feet.
    virtual double GetMeanOfLargest() const;
    // The largest height when it is 0 or more.
    virtual double GetMaxMeasuredValue() const;
    // Every foot has a height within the tolerance.
    virtual bool IsComplete() const;
    virtual double GetAverageMeasuredValue() const;
    // In mm.
    virtual void SetTolerance(double mm);
    // A display value.
    virtual void SetTolerance(double value, const QString& text);
    virtual void SetMachine(QObject* machine);
    virtual bool HasFeelerGaugeValues() const;
    virtual void SetTimeNow();
    virtual const QDateTime& GetTime() const;
    // The time the state was measured at, for a state taken elsewhere.
    void SetTime(const QDateTime& time);
    virtual void ClearFeet();
    virtual bool SerializeFeet(CBArchive& ar);

    int GetFootCount() const;
    bool SetMeasuredValue(int side, int fixationIndex, double mm);
    CBValue& GetTolerance();
    double GetToleranceValue() const;
    CBValue& GetFeetDistance();
    void SetFeetDistance(const CBValue& distance);
    void SetFeetDistance(double value, const QString& text);
    CBMachine* GetMachine() const;
    bool GetEnabled() const;
    void SetEnabled(bool enabled);
    // 2 x fixations feet, at most 10: foot j stands on side j mod 2 of
    // fixation j / 2.
    void SetFootLayout(int fixations);
    int CountFeetWithValues() const;
    int CountFeetInRange(double low, double high) const;
    int CountFeetWithAllFeelerGauges() const;
    bool AllFeetHaveValues() const;
    void SetFlagOnAllFeet(int mask, bool on);
    void DeleteAllFeet();
    // Replaces the feet by copies of other's, linked to this state.
    bool CopyListOfFeetStates(const CBSFFeetState* other);

protected slots:
    void slotDestroyMachine(QObject* machine);

private:
    void Init();
    // A distance the machine's last fixation could take.
    static bool CheckFeetDistance(const double* value, void* context, QString* message);
    CBSFFoot* AppendFoot();
    template <typename Predicate> int CountFeet(Predicate predicate) const;

    CBValue m_tolerance;
    CBValue m_feetDistance;
    QPointer<CBMachine> m_machine;
    bool m_enabled = false;
    // In UTC until asked for (see CBClock).
    mutable QDateTime m_time;
    std::vector<std::unique_ptr<CBSFFoot>> m_feet;
};
