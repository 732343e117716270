#pragma once

#include "CBHSpliceTableItem.h"
#include "CBObject.h"
#include "Undefined.h"

#include <QList>
#include <QPointer>

#include <functional>

class CBArchive;
class CBHLaserSetup;
class CBHLineTransformation;
class CBHMeasurementPlane;
class CBHMeasurementXy;
class CBHOverhaul;
class CBHOverhaulStructure;
class CBHSpliceTable;

// The common part of the splice methods: the job and the splice table they
// work on, and the splice being built. A finished splice is copied into the
// table.
//
// Neither link is owned: both are guarded and become null when their object
// goes, so that the methods answer as for a missing job or table.
//
// The geometry the methods share works on the measured (type-1) planes of
// the job's structure: where two setups overlap along the axis, which planes
// both measured, and the line transformations that bring one setup's results
// into another's line, fitted over such planes. A plane's result in a setup
// is its mean result spliced into that setup.
//
// In a file: frame 800036 with the working item's frame; each method writes
// it inside its own frame.
class CBHSpliceManager : public CBObject
{
    Q_OBJECT

public:
    explicit CBHSpliceManager(QObject* parent = nullptr, const char* name = nullptr);
    // The working item of other when given; no links.
    CBHSpliceManager(const CBHSpliceManager* other, QObject* parent, const char* name);

    // Other's job and working item. The table link stays: a method works on
    // the table of the splice it belongs to, never on another splice's.
    CBHSpliceManager& operator=(const CBHSpliceManager& other);

    int GetClassId() override;
    // Deep: the working item too.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the working item's.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;

    // The working item reset.
    virtual void Reset();

    // The job (a CBHOverhaul) or null.
    QObject* GetOverhaul() const;
    // Signals a change.
    void SetOverhaul(QObject* overhaul);
    // Null unless a CBHSpliceTable is linked.
    CBHSpliceTable* GetSpliceTable() const;
    // Signals a change.
    void SetSpliceTable(QObject* table);

    CBHSpliceTableItem& GetItem();
    const CBHSpliceTableItem& GetItem() const;

    // The stretch of the axis both setups cover: the first from its laser
    // on, the other from its laser to its control sensor when that is
    // enabled, each in its laser's direction. False, with minimum 1 and
    // maximum 0, without job or table, when a setup or its laser is missing,
    // a laser has no position, or the stretches do not meet.
    bool GetCommonRange(int firstId, int currentId, double& minimum, double& maximum) const;
    // The lines that bring b's results into a's line from the two planes:
    // through the differences of their results at the planes' positions.
    // False, both undefined, for planes without or at the same position and
    // where a difference is undefined. Y comes before X.
    bool CalculateTwoPlaneTransformation(const CBHLaserSetup* a, const CBHLaserSetup* b,
                                         const CBHMeasurementPlane* p1,
                                         const CBHMeasurementPlane* p2, CBHLineTransformation& y,
                                         CBHLineTransformation& x) const;
    // The planes on which counting measurements of both setups' chains lie;
    // empty when all counting measurements of the job lie at one position.
    QList<qint32> GetCommonPlanes(int firstId, int secondId) const;
    // More than one common plane.
    bool HasCommonPlanes(int firstId, int secondId) const;
    // The planes inside the common range whose newest usable measurement
    // before a Move was taken with the setup's chain.
    QList<qint32> GetPlanesInCommonRange(int setupId, int otherId) const;
    // The position and value pairs of a's and b's results at the planes of
    // the structure's plane list at planeIndexes where both are defined;
    // usedPlaneIds lists those planes. False without a job.
    bool CollectFitPoints(const CBHLaserSetup* a, const CBHLaserSetup* b,
                          const QList<qint32>& planeIndexes, QList<qint32>& usedPlaneIds);
    bool CollectFitPoints(const CBHLaserSetup* a, const CBHLaserSetup* b,
                          const QList<qint32>& planeIndexes);
    // The difference of a's and b's lines over those planes (through two
    // points, least squares over more), so that b's value plus the line at
    // its position is a's. False, both undefined, for fewer than two usable
    // planes or when they all stand at one position.
    bool CalculateBestFit(const CBHLaserSetup* a, const CBHLaserSetup* b,
                          const QList<qint32>& planeIndexes, CBHLineTransformation& y,
                          CBHLineTransformation& x, QList<qint32>& usedPlaneIds);
    bool CalculateBestFit(const CBHLaserSetup* a, const CBHLaserSetup* b,
                          const QList<qint32>& planeIndexes, CBHLineTransformation& y,
                          CBHLineTransformation& x);
    // The setup before setupId in the job's list whose rotating kind is its
    // own and that is selected; for -1 the last selected fixed setup. -1 for
    // none, without a job, or for an id the job does not have.
    int GetPreviousSetupId(int setupId) const;

protected:
    // Counts changes of plane position along a walk over planes.
    class CPositionChanges
    {
    public:
        void See(double position)
        {
            if (position != m_last)
                ++m_count;
            m_last = position;
        }
        int Count() const { return m_count; }

    private:
        double m_last = UNDEFINED_DOUBLE;
        int m_count = 0;
    };

    // The job's structure, or null without a job.
    CBHOverhaulStructure* Structure() const;
    // The measured (type-1) planes of the structure in list order; none
    // without a job.
    QList<CBHMeasurementPlane*> MeasuredPlanes() const;
    // The setup's chain in the table (with the rotating items for a
    // rotating setup), then the setup itself.
    QList<qint32> ChainOf(const CBHLaserSetup& setup) const;
    // Selected, of a selected setup, with a defined result.
    static bool Counts(CBHMeasurementXy& measurement);
    // Some measurement of the plane, looked at from the newest and before
    // the first Move, is usable: Move results are not in any setup's line.
    static bool HasUsableBeforeMove(const CBHMeasurementPlane& plane,
                                    const std::function<bool(CBHMeasurementXy&)>& usable);

    // Of the indexes below count but except, the first that shares the most
    // planes (as shared counts them): at least two, a later index only with
    // more. -1 for none.
    static int MostShared(int count, int except, const std::function<qsizetype(int)>& shared);
    // Appends to the target list every id of the source list it lacks, in
    // the source's order, and empties the source. False with fewer than two
    // lists, an index outside them or equal indexes.
    static bool MergeIdLists(QList<QList<qint32>>& lists, int target, int source);
    // The plane-list indexes of the ids of list a that list b holds too,
    // each once. Empty without a job, with fewer than two lists, an index
    // outside them or equal indexes.
    QList<qint32> CommonPlaneIndexes(const QList<QList<qint32>>& lists, int a, int b) const;

    // Runs a copy constructor's copying without the method's signals and
    // leaves the method unmodified: a new copy is no change.
    void CopyQuietly(const std::function<void()>& copy);
    // The linked job, when the link is one.
    CBHOverhaul* GetJob() const;
    // Links each plane copy to the element of its stored element id in the
    // job's structure; a copy whose element the structure lacks keeps its
    // link. False without a job.
    bool RelinkPlanes(const QList<CBHMeasurementPlane*>& copies) const;

private:
    // Stores link and signals when it differs.
    void SetLink(QPointer<QObject>& link, QObject* object);

    CBHSpliceTableItem m_item;
    QPointer<QObject> m_overhaul;
    QPointer<QObject> m_spliceTable;
    // Setup a's X and Y, setup b's X and Y; not copied with the manager.
    QList<double> m_ax;
    QList<double> m_ay;
    QList<double> m_bx;
    QList<double> m_by;
};
