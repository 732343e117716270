#pragma once

#include "CBHMeasurementPlane.h"
#include "SortedList.h"

class CBArchive;

// The measurement planes of a bore structure, kept in axis order (each
// plane's position is its element's position plus its inner distance): a
// change of a plane's inner distance re-sorts the list. The list owns its
// planes: what leaves it is deleted. Planes it creates are its children.
//
// In a file: frame 800018 holding the plane count and each plane's frame.
class CBHPlaneList : public SortedList<CBHMeasurementPlane>
{
    Q_OBJECT

public:
    explicit CBHPlaneList(QObject* parent = nullptr);
    // Copies of other's planes (each with a new id), and other's switch
    // that stops sorting.
    CBHPlaneList(const CBHPlaneList* other, QObject* parent = nullptr);
    ~CBHPlaneList() override;

    // Other's switch that stops sorting, then CopyListOfPlanes.
    CBHPlaneList& operator=(const CBHPlaneList& other);

    int GetClassId() override;
    // Reading appends the stored planes without sorting; then, also after a
    // plane that failed, the list is sorted with signalSorted.
    bool Serialize(CBArchive& ar) override;
    // The own error; the planes' errors only when clear is set.
    int GetLastError(bool clear) override;

    // A copy of model, or a new plane without one, at the end; null when it
    // cannot be created.
    CBHMeasurementPlane* AddPlane(const CBHMeasurementPlane* model);
    // Takes plane over, as Append does, and puts it before the plane at
    // index, then signals; false for null or an index outside the list.
    bool InsertAt(int index, CBHMeasurementPlane* plane);
    // Deletes the plane at index, then signals; false outside the list.
    bool RemoveAt(int index);
    // Deletes every plane; signals when there were any.
    void Clear();
    // Planes that take everything of other's planes, their ids included,
    // replace the own ones; nothing for the list itself. False, with the
    // list empty, when a copy cannot be made.
    bool CopyListOfPlanes(const CBHPlaneList& other);
    // Every plane loses its measurements and becomes measurable again.
    void ResetAllPlanes();

public slots:
    // Sorts unless sorting is off or the list is empty; then signalSorted.
    void slotSort();

signals:
    void signalSorted();
};
