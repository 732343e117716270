#pragma once

#include "CBHResultXy.h"
#include "CBHSpliceAuto.h"
#include "CBHSpliceManual.h"
#include "CBHSpliceRotating.h"
#include "CBHSpliceTable.h"
#include "CBObject.h"

#include <QList>
#include <QPointer>

class CBArchive;
class CBHLaserSetup;
class CBHMeasurementXy;
class CBHOverhaul;

// The splices of a bore job: the splice table and the three methods that
// fill it (manual, automatic, rotating), all working on that table. It
// answers what a measurement's result is in the line of a reference laser
// setup.
//
// The job (a CBHOverhaul) is not owned: the link is guarded, and every
// answer that needs the job is the one for a missing job once it is gone.
//
// In a file: frame 800028 holding the manual splice's frame 800029, the
// table's frame 800026 and the automatic splice's frame 800040. The rotating
// splice is derived from the measurements and not stored.
class CBHSplice : public CBObject
{
    Q_OBJECT

public:
    // Linked to its own table; no job.
    explicit CBHSplice(QObject* parent = nullptr, const char* name = nullptr);
    // Copies of other's table and methods when given, without a signal,
    // linked to the own table; no job.
    CBHSplice(const CBHSplice* other, QObject* parent, const char* name);

    // Other's job, table and methods; the methods stay on the own table.
    CBHSplice& operator=(const CBHSplice& other);

    int GetClassId() override;
    // Deep: table, manual, automatic and rotating splice, in that order.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the first of table, manual, automatic and
    // rotating splice.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;

    // After the job has read its file: the methods' plane copies find their
    // elements again. False without a job.
    virtual bool RelinkAfterLoad();
    // An empty table and every method reset.
    virtual void Reset();
    // Deletes the table's rotating items, which are not stored.
    virtual void RemoveRotatingItems();

    // No job; every method works on the own table.
    void Init();
    // The job (a CBHOverhaul) or null.
    QObject* GetOverhaul() const;
    // The job for the splice and its methods; nothing when unchanged.
    void SetOverhaul(QObject* overhaul);

    CBHSpliceTable& GetSpliceTable();
    const CBHSpliceTable& GetSpliceTable() const;
    CBHSpliceManual& GetManual();
    const CBHSpliceManual& GetManual() const;
    CBHSpliceAuto& GetAuto();
    const CBHSpliceAuto& GetAuto() const;
    CBHSpliceRotating& GetRotating();
    const CBHSpliceRotating& GetRotating() const;

    // The setup at the far end of the setup's references; -1 when it refers
    // to none.
    int GetReferenceChainEnd(int setupId) const;
    // The setup whose line the setup's results end up in: the end of its
    // references, or itself when it refers to none. Null for null, and
    // without a job for a setup that refers to another.
    const CBHLaserSetup* GetEffectiveReference(const CBHLaserSetup* setup) const;
    bool IsSplicedInto(int referenceSetupId, int setupId) const;
    bool IsInRotatingChain(int setupId) const;

    // The measurement's result in the line of reference (of the job's
    // reference setup for null). Undefined without a job, measurement,
    // effective reference, setup, defined result or plane position, and
    // wherever no splice leads from the measurement's setup to the
    // reference. A rotating reference takes the results of rotating setups
    // as they are and those of fixed setups through their composed
    // transformation; any other reference takes Move results as they are,
    // the reference's own results too, and others through their splice into
    // it.
    CBHResultXy GetSplicedResult(CBHMeasurementXy* measurement,
                                 const CBHLaserSetup* reference) const;
    // The setups whose results count with the setup's: its chain of splices
    // and, for a rotating setup, every rotating setup of the job. Empty
    // without a job or for a setup the job does not have.
    void GetConnectedSetups(int setupId, QList<qint32>& out) const;

private:
    // The linked job, when the link is one.
    const CBHOverhaul* Job() const;
    // Init without the methods' signals: a new splice is unmodified.
    void InitQuietly();
    QList<CBObject*> Members();

    QPointer<QObject> m_overhaul;
    CBHSpliceTable m_table;
    CBHSpliceManual m_manual;
    CBHSpliceAuto m_auto;
    CBHSpliceRotating m_rotating;
};
