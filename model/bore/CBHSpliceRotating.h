#pragma once

#include "CBHSpliceManager.h"

#include <QList>

// The splice into the rotating reference line that every laser setup of
// type 2 shares: the setups of type 1 are fitted into it from the planes
// they share with it. Its items are derived from the measurements, made
// again whenever results are built, and never stored: neither is this
// splice's state, the last calculation's.
class CBHSpliceRotating : public CBHSpliceManager
{
    Q_OBJECT

public:
    // One laser setup of the job, by its place in the job's setup list.
    struct SLaserSetupInfo
    {
        int laserSetupId = -1;
        bool type2 = false; // a rotating setup
    };

    explicit CBHSpliceRotating(QObject* parent = nullptr, const char* name = nullptr);
    // The working item, plane lists, setup infos and reference of other when
    // given; no links.
    CBHSpliceRotating(const CBHSpliceRotating* other, QObject* parent, const char* name);

    // Plane lists, setup infos and reference of other, then the manager's
    // part.
    CBHSpliceRotating& operator=(const CBHSpliceRotating& other);

    // Its frame is the manager's: the splice container never writes it.
    int GetClassId() override;

    // No reference.
    void Init();
    // The working item reset and no reference; the lists stay. Signals.
    void Reset() override;

    // Deletes the table's rotating items; true.
    bool RemoveRotatingItems();
    // The place of the setup in the last collection; -1 for none and for -1.
    int IndexOfSetup(int setupId) const;
    // One empty plane list and one blank setup info per laser setup of the
    // job, no reference. False without a job.
    bool ResizeLists();
    // Each setup's id and kind, the first rotating setup as the reference,
    // and per setup the measured planes on which it has counting
    // measurements, every rotating setup's going to the reference; setups
    // spliced together pool their planes in the first of them. False
    // without a job, and when the counting measurements stand at one plane
    // position; true without a rotating setup, with no planes collected.
    bool CollectSetups();
    // The list that shares the most planes with the reference's: at least
    // two, the lower index on a tie; -1 for none or without reference.
    int FindBestPartnerOfReference() const;
    // Fits the fixed setup at setupIndex into the reference over the planes
    // their lists share, as its rotating item (made or updated). True,
    // nothing done, for a missing, rotating or already rotating-tied setup.
    // False without job or table, for lists outside or equal to the
    // reference's, and when no fit follows.
    bool SpliceSetup(int setupIndex);
    // The rotating items made again from the measurements: each fixed setup
    // that shares planes with the grown reference, best partner first.
    // False without job, table or reference, and when no setup could be
    // fitted; a failing fit ends it at once.
    bool Calculate();
    // As the automatic splice's, on this splice's plane lists; merging
    // does not signal, the lists being the last calculation's.
    bool MergePlaneLists(int target, int source);
    QList<qint32> GetCommonPlaneIndexes(int listA, int listB) const;

private:
    void CopyState(const CBHSpliceRotating& other);

    // Per setup, the ids of the planes measured with it.
    QList<QList<qint32>> m_planeLists;
    QList<SLaserSetupInfo> m_setupInfos;
    // The place of the first rotating setup; -1 for none.
    int m_referenceIndex = -1;
};
