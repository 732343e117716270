#pragma once

#include "CBObject.h"

#include <QPointer>

#include <array>

class CBArchive;
class CBOGrid;

// The plane (or, for points on one line, the line) that a grid's results
// are taken against, per result axis: height = a x + b y + c. It is fitted
// lazily and forgotten whenever the grid changes; nothing of it is stored.
//
// In a file: an empty frame 918000.
class CBOReferencePlane : public CBObject
{
    Q_OBJECT

public:
    explicit CBOReferencePlane(QObject* parent = nullptr, const char* name = nullptr);
    // The grid (without listening to it) and the coefficients of source
    // (which may be null); both axes are to be fitted again.
    CBOReferencePlane(const CBOReferencePlane* source, QObject* parent = nullptr,
                      const char* name = nullptr);
    // Stops listening to the grid.
    ~CBOReferencePlane() override;
    // As the copy constructor, then signals.
    CBOReferencePlane& operator=(const CBOReferencePlane& source);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    // Listens to grid's changes and destruction instead of the previous grid's.
    void SetGrid(CBOGrid* grid);
    CBOGrid* GetGrid() const { return m_grid.data(); }
    // Whether the plane of the axis (0 or 1) is up to date.
    bool IsValid(int axis) const { return m_valid[axis == 0 ? 0 : 1]; }

protected slots:
    void slotOnGridModified();
    void slotOnGridDestroyed();

private:
    static constexpr int AXES = 2;

    void CopyFit(const CBOReferencePlane& source);
    void Unlisten();

    // A copy holds its source's grid without listening to it: the guard
    // forgets a grid that goes meanwhile.
    QPointer<CBOGrid> m_grid;
    std::array<std::array<double, 3>, AXES> m_plane{}; // a, b, c per axis
    std::array<std::array<double, 2>, AXES> m_line{};  // slope, intercept per axis
    bool m_valid[AXES] = {};
};
