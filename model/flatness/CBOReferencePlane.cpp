/*
 * Keeps the reference plane's link to its grid. Copies take the grid pointer and the coefficients
 * but start unfitted and unconnected. SetGrid moves the connections from the old grid to the new
 * one, and the grid's signals mark both axes stale or drop the link. Serialize writes only an
 * empty frame, so fitted values never reach a file.
 */
#include "CBOReferencePlane.h"

#include "CBArchive.h"
#include "CBOGrid.h"
#include "ClassIds.h"
#include "EmptyFrame.h"

CBOReferencePlane::CBOReferencePlane(QObject* parent, const char* name) : CBObject(parent, name) {}

CBOReferencePlane::CBOReferencePlane(const CBOReferencePlane* source, QObject* parent,
                                     const char* name)
    : CBOReferencePlane(parent, name)
{
    if (source)
        CopyFit(*source);
}

CBOReferencePlane::~CBOReferencePlane()
{
    Unlisten();
}

CBOReferencePlane& CBOReferencePlane::operator=(const CBOReferencePlane& source)
{
    if (&source == this)
        return *this;
    CopyFit(source);
    emit signalModified();
    return *this;
}

void CBOReferencePlane::CopyFit(const CBOReferencePlane& source)
{
    // Only the link: the copy listens once its owner calls SetGrid.
    m_grid = source.m_grid;
    m_plane = source.m_plane;
    m_line = source.m_line;
    // Both axes are stale in a copy, so its first GetPlaneValue fits again against the grid's
    // current points.
    m_valid[0] = m_valid[1] = false;
}

int CBOReferencePlane::GetClassId()
{
    return ClassId::CBOReferencePlane;
}

bool CBOReferencePlane::Serialize(CBArchive& ar)
{
    return SerializeEmptyFrame(*this, ar, ClassId::CBOReferencePlane);
}

void CBOReferencePlane::Unlisten()
{
    // Passing null for signal and slot drops every connection from the grid to this plane,
    // including the one for destroyed.
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
}

void CBOReferencePlane::SetGrid(CBOGrid* grid)
{
    // Old connections go first, so a plane moved to another grid is no longer invalidated by the
    // previous one.
    Unlisten();
    m_grid = grid;
    if (!grid)
        return;
    connect(grid, &CBObject::signalModified, this, &CBOReferencePlane::slotOnGridModified);
    connect(grid, &QObject::destroyed, this, &CBOReferencePlane::slotOnGridDestroyed);
}

void CBOReferencePlane::slotOnGridModified()
{
    m_valid[0] = m_valid[1] = false;
}

void CBOReferencePlane::slotOnGridDestroyed()
{
    m_grid = nullptr;
}
