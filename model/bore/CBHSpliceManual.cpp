/*
 * Keeps the manual two-plane splice's progress: a state, one set flag per plane and two plane
 * copies held by value. Init resets the state and flags and ties both copies' change signals to
 * the splice, so every constructor calls it first. Setting a plane assigns it into its copy and
 * sets the flag; clearing resets the copy and drops the flag. In a file the manager's frame comes
 * first, then the state and flags, then both plane frames, in the same order for reading and
 * writing.
 */
#include "CBHSpliceManual.h"

#include "CBArchive.h"
#include "ChangeField.h"
#include "ClassIds.h"

CBHSpliceManual::CBHSpliceManual(QObject* parent, const char* name) : CBHSpliceManager(parent, name)
{
    Init();
}

// The plane copies are assigned, not copied: a copied plane would take a
// new id and no longer name the plane the user chose.
CBHSpliceManual::CBHSpliceManual(const CBHSpliceManual* other, QObject* parent, const char* name)
    : CBHSpliceManager(other, parent, name)
{
    // Init runs before the copying, so the new object's copies are tied to it even when other is
    // null.
    Init();
    if (!other)
        return;
    CopyQuietly(
        [&]
        {
            CopyState(*other);
            // The plane copies take no part in the splice's flags.
            m_firstPlane.ClearModified(true);
            m_secondPlane.ClearModified(true);
        });
}

CBHSpliceManual& CBHSpliceManual::operator=(const CBHSpliceManual& other)
{
    if (this == &other)
        return *this;
    CopyState(other);
    CBHSpliceManager::operator=(other);
    return *this;
}

void CBHSpliceManual::CopyState(const CBHSpliceManual& other)
{
    m_state = other.m_state;
    m_firstPlaneSet = other.m_firstPlaneSet;
    m_secondPlaneSet = other.m_secondPlaneSet;
    m_firstPlane.Assign(other.m_firstPlane);
    m_secondPlane.Assign(other.m_secondPlane);
}

int CBHSpliceManual::GetClassId()
{
    return ClassId::CBHSpliceManual;
}

bool CBHSpliceManual::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHSpliceManual))
        return ar.IsOk();
    CBHSpliceManager::Serialize(ar);
    // Reading goes through Read to bound the state; writing puts the three fields out as they are.
    if (ar.IsReading())
        Read(ar);
    else
        ar << m_state << m_firstPlaneSet << m_secondPlaneSet;
    m_firstPlane.Serialize(ar);
    m_secondPlane.Serialize(ar);
    EndObject(ar, ClassId::CBHSpliceManual);
    return ar.IsOk();
}

void CBHSpliceManual::Read(CBArchive& ar)
{
    int state = StateNotStarted;
    ar >> state >> m_firstPlaneSet >> m_secondPlaneSet;
    // Example: a stored 2 stays 2, while 7 or -1 becomes 0.
    m_state = state > StateNotStarted && state <= StateFinished ? state : StateNotStarted;
}

void CBHSpliceManual::Init()
{
    m_state = StateNotStarted;
    m_firstPlaneSet = false;
    m_secondPlaneSet = false;
    for (CBHMeasurementPlane* copy : {&m_firstPlane, &m_secondPlane})
    {
        // Disconnecting first keeps a repeated Init from adding a second connection, which would
        // report each change twice.
        disconnect(copy, &CBObject::signalModified, this, &CBHSpliceManual::slotChildModified);
        connect(copy, &CBObject::signalModified, this, &CBHSpliceManual::slotChildModified);
    }
}

void CBHSpliceManual::Reset()
{
    CBHSpliceManager::Reset();
    m_state = StateNotStarted;
    ClearFirstPlane();
    ClearSecondPlane();
}

bool CBHSpliceManual::IsStarted() const
{
    return m_state != StateNotStarted;
}

bool CBHSpliceManual::RelinkAfterLoad()
{
    return RelinkPlanes({&m_firstPlane, &m_secondPlane});
}

int CBHSpliceManual::GetState() const
{
    return m_state;
}

void CBHSpliceManual::SetState(int state)
{
    // Only a value that ChangeField takes as a change emits a signal; setting the same state again
    // is silent.
    if (ChangeField(m_state, state))
        emit signalModified();
}

bool CBHSpliceManual::IsFinished() const
{
    return m_state == StateFinished;
}

bool CBHSpliceManual::IsFirstPlaneSet() const
{
    return m_firstPlaneSet;
}

CBHMeasurementPlane& CBHSpliceManual::GetFirstPlane()
{
    return m_firstPlane;
}

void CBHSpliceManual::SetFirstPlane(const CBHMeasurementPlane& plane)
{
    SetPlane(m_firstPlane, m_firstPlaneSet, plane);
}

void CBHSpliceManual::ClearFirstPlane()
{
    ClearPlane(m_firstPlane, m_firstPlaneSet);
}

bool CBHSpliceManual::IsSecondPlaneSet() const
{
    return m_secondPlaneSet;
}

CBHMeasurementPlane& CBHSpliceManual::GetSecondPlane()
{
    return m_secondPlane;
}

void CBHSpliceManual::SetSecondPlane(const CBHMeasurementPlane& plane)
{
    SetPlane(m_secondPlane, m_secondPlaneSet, plane);
}

void CBHSpliceManual::ClearSecondPlane()
{
    ClearPlane(m_secondPlane, m_secondPlaneSet);
}

void CBHSpliceManual::SetPlane(CBHMeasurementPlane& copy, bool& set,
                               const CBHMeasurementPlane& plane)
{
    copy.ClearError(true);
    copy.Assign(plane);
    // The flag is set whatever the assigned plane holds.
    set = true;
}

void CBHSpliceManual::ClearPlane(CBHMeasurementPlane& copy, bool& set)
{
    // The copy keeps its element link and id: a measurement plane ignores
    // an element taken away.
    copy.Reset();
    set = false;
}
