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

private:
    void CopyState(const CBHSpliceRotating& other);

    // Per setup, the ids of the planes measured with it.
    QList<QList<qint32>> m_planeLists;
    QList<SLaserSetupInfo> m_setupInfos;
    // The place of the first rotating setup; -1 for none.
    int m_referenceIndex = -1;
};
