#pragma once

#include "CBHSpliceManager.h"

#include <QList>

#include <memory>
#include <vector>

class CBArchive;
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

    // -1 outside the lists.
    int GetListSize(int listIndex) const;
    // -1 outside the lists or the list.
    int GetListValue(int valueIndex, int listIndex) const;
    // Without lists, one empty list for each laser setup of the job.
    void InitLists();
    // The edits below take list -1 for every list. False for a negative
    // plane id, without lists or for a list outside them. A change signals.
    // Appends the id where it is missing, after InitLists.
    bool AddPlaneToList(int planeId, int listIndex);
    // Appends the id where it is missing and removes it where it is listed,
    // after InitLists.
    bool TogglePlaneInList(int planeId, int listIndex);
    // Removes every occurrence.
    bool RemovePlaneFromList(int planeId, int listIndex);

private:
    // Edits the list at listIndex, or every list for -1; edit answers
    // whether it changed the list.
    template <typename Edit> bool EditLists(int planeId, int listIndex, Edit edit);
    void CopyState(const CBHSpliceAuto& other);
    bool Read(CBArchive& ar);
    bool ReadPlanes(CBArchive& ar);
    void ReadLists(CBArchive& ar);
    void Write(CBArchive& ar);
    QList<CBHMeasurementPlane*> Planes() const;

    int m_state = StateNotStarted;
    // Children of the splice.
    std::vector<std::unique_ptr<CBHMeasurementPlane>> m_planes;
    QList<QList<qint32>> m_planeLists;
};
