#pragma once

#include "CBHSpliceManager.h"

#include <QList>

#include <memory>
#include <vector>

class CBArchive;
class CBHLaserSetup;
class CBHMeasurementPlane;

// The splice that pairs laser setups over the planes they share: the
// progress of the user's dialogue, copies of the planes it works with (one
// per plane id) and, per laser setup by its place in the job's setup list,
// the ids of the planes to use. Each pair found becomes a best-fit item of
// the table.
//
// In a file: frame 800040 holding the manager's frame, the state, the count
// and frames of the plane copies, the count of plane lists and each list as
// its length and its plane ids.
class CBHSpliceAuto : public CBHSpliceManager
{
    Q_OBJECT

public:
    // The instrument's dialogue steps through 1 to 3; the model only stores
    // them.
    enum EState
    {
        StateNotStarted = 0,
        StateFinished = 4
    };

    explicit CBHSpliceAuto(QObject* parent = nullptr, const char* name = nullptr);
    // Working item, state, plane lists and plane copies of other when given,
    // without a signal; no links.
    CBHSpliceAuto(const CBHSpliceAuto* other, QObject* parent, const char* name);

    // State, plane lists and plane copies of other, then the manager's part.
    CBHSpliceAuto& operator=(const CBHSpliceAuto& other);

    int GetClassId() override;
    // Deep: the working item, then the plane copies.
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the working item's, else the first plane copy's.
    int GetLastError(bool clear) override;
    // Reading replaces copies and lists and keeps the states 1 to 4, turning
    // every other into 0. A plane copy that cannot be read leaves none.
    bool Serialize(CBArchive& ar) override;

    void Init();
    // The working item reset to a best fit without setups, not started, no
    // plane copies, no plane lists.
    void Reset() override;
    // The copies' elements by their stored ids; false without a job.
    virtual bool RelinkAfterLoad();
    // Reset; true.
    bool ResetAll();

    int GetState() const;
    void SetState(int state);
    bool IsStarted() const;
    bool IsFinished() const;

    // Deletes every copy; signals.
    void ClearPlanes();
    bool HasPlane(int planeId) const;
    // The copy of the plane with that id, or null.
    CBHMeasurementPlane* FindPlane(int planeId) const;
    // Deletes the copy; signals. False when there is none.
    bool RemovePlane(int planeId);
    // plane assigned into its copy, made when there is none yet; false only
    // when a copy cannot be made.
    bool AddPlane(const CBHMeasurementPlane& plane);
    // Copies of other's copies replace the own ones. When one cannot be
    // made: the creation error, no copies, false.
    bool CopyListOfPlanes(const CBHSpliceAuto& other);

    // One empty list per laser setup of the job, when there are no lists
    // yet and a job is linked.
    void InitLists();
    // -1 outside the lists.
    int GetListSize(int listIndex) const;
    // -1 outside the lists or the list.
    int GetListValue(int valueIndex, int listIndex) const;
    // The edits below take list -1 for every list. Adding and toggling first
    // make the lists when there are none. False for a negative plane id,
    // without lists or for a list outside them. A change signals.
    // Appends the id where it is missing.
    bool AddPlaneToList(int planeId, int listIndex);
    // Appends the id where it is missing and removes it where it is listed.
    bool TogglePlaneInList(int planeId, int listIndex);
    // Removes every occurrence.
    bool RemovePlaneFromList(int planeId, int listIndex);
    // The list (every list for -1) becomes the ids of all measured planes of
    // the structure, in its order; the lists are made when there are none.
    // False without a job or lists, or for a list outside them.
    bool SetAllPlanes(int listIndex);
    // Appends to the target list the ids of the source list it lacks and
    // empties the source; signals. False with fewer than two lists, an
    // index outside them or equal indexes.
    bool MergeLists(int target, int source);
    // The plane-list indexes of the planes listed in both lists, in list a's
    // order.
    QList<qint32> GetCommonPlaneIndexes(int listA, int listB) const;

    // The measured planes with a defined result in the setup, when they
    // stand at more than one position; else none.
    QList<qint32> GetMeasuredPlanes(int setupId) const;
    // More than one such plane.
    bool HasMeasuredPlanes(int setupId) const;
    // The list of another setup that shares the most of the list's planes
    // that have a result in both setups: at least two, the lower index on a
    // tie. -1 for none, and when the list's usable planes stand at fewer
    // than two positions.
    int FindBestPartner(int listIndex) const;
    // The best fit of the setup at setupIndex into the far end of the
    // reference's chain over the planes their lists share, stored as a
    // best-fit item that lists the planes of that fit only. True, nothing
    // added, when the setup is spliced into the reference already. False
    // without job or table, for lists or setups that are missing or the same,
    // and when no fit follows.
    bool SpliceSetups(int referenceIndex, int setupIndex);
    // Splices every setup with its best partner, merging the partner's list
    // into its own, until no list has a partner; then Reset. Answers whether
    // a splice was made; a failing splice ends it at once, without Reset.
    bool Calculate();

private:
    // Edits the list at listIndex, or every list for -1; edit answers
    // whether it changed the list. A change signals. False without lists or
    // for a list outside them.
    template <typename Edit> bool EditLists(int listIndex, Edit edit);
    void CopyState(const CBHSpliceAuto& other);
    bool Read(CBArchive& ar);
    bool ReadPlanes(CBArchive& ar);
    void ReadLists(CBArchive& ar);
    void Write(CBArchive& ar);
    QList<CBHMeasurementPlane*> Planes() const;
    // The measured plane of that id when it has a result in the setup; null
    // otherwise.
    CBHMeasurementPlane* PlaneWithResult(qint32 planeId, const CBHLaserSetup& setup) const;

    int m_state = StateNotStarted;
    // Children of the splice.
    std::vector<std::unique_ptr<CBHMeasurementPlane>> m_planes;
    QList<QList<qint32>> m_planeLists;
};
