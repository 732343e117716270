/*
 * Gives every measurement kind its shared bookkeeping: an id, the time, the mode, the reference
 * type, the operator name, a selection flag, a set of history links and a link to a coupling
 * object that it does not own. Most setters emit signalModified only when a value changes. The
 * result and quality methods return neutral defaults here. The coupling link is cleared through
 * the coupling's destroyed signal, so GetCoupling gives null once that object is gone.
 */
#include "CBBaseMeasurement.h"

#include "CBArchive.h"
#include "CBClock.h"
#include "CBQuality.h"
#include "CQVDouble.h"
#include "ClassIds.h"
#include "Undefined.h"

namespace
{
// Decimals of the quality text.
constexpr int qualityDecimals = 2;
}

// Each new measurement takes the shared counter's value as its id and advances the counter; for
// example, a counter of 7 gives id 7 and leaves 8.
CBBaseMeasurement::CBBaseMeasurement(QObject* parent, const char* name)
    : CBObject(parent, name), m_measurementId(s_nextMeasurementId++)
{
}

CBBaseMeasurement::CBBaseMeasurement(const CBBaseMeasurement* source, QObject* parent,
                                     const char* name)
    : CBObject(parent, name), m_measurementId(UNDEFINED_INT)
{
    if (!source)
        return;
    m_measurementId = source->m_measurementId;
    m_time = source->m_time;
    m_measurementMode = source->m_measurementMode;
    m_referenceType = source->m_referenceType;
    m_selected = source->m_selected;
    m_historyLink = source->m_historyLink;
    // Going through SetCoupling makes the destroyed connection for the copy as well; the operator
    // name is not among the copied fields.
    SetCoupling(source->m_coupling);
}

int CBBaseMeasurement::GetClassId()
{
    return ClassId::CBBaseMeasurement;
}

CBBaseMeasurement& CBBaseMeasurement::operator=(const CBBaseMeasurement& other)
{
    // On self-assignment each value is copied onto itself and SetCoupling returns early, so only
    // the final signal fires.
    m_measurementId = other.m_measurementId;
    m_time = other.m_time;
    m_measurementMode = other.m_measurementMode;
    m_referenceType = other.m_referenceType;
    m_selected = other.m_selected;
    m_historyLink = other.m_historyLink;
    SetCoupling(other.m_coupling);
    // Emitted on every assignment, even when nothing differed.
    emit signalModified();
    return *this;
}

int CBBaseMeasurement::GetMeasurementId()
{
    return m_measurementId;
}

int CBBaseMeasurement::GetMeasurementType()
{
    // The base kind reports type 0, state 0 and no state flags.
    return 0;
}

int CBBaseMeasurement::GetMeasurementMode()
{
    return m_measurementMode;
}

void CBBaseMeasurement::SetMeasurementMode(int mode)
{
    if (mode == m_measurementMode)
        return;
    m_measurementMode = mode;
    emit signalModified();
}

int CBBaseMeasurement::GetState()
{
    return 0;
}

void CBBaseMeasurement::Reset()
{
    // Only the mode goes back to 0; the id, time, links and coupling stay.
    SetMeasurementMode(0);
}

bool CBBaseMeasurement::IsSensorMeasurement()
{
    return false;
}

bool CBBaseMeasurement::IsEllipseMeasurement()
{
    return false;
}

int CBBaseMeasurement::GetStateFlags(int)
{
    return 0;
}

bool CBBaseMeasurement::GetResults(double orientation0[2], double orientation1[2])
{
    // The base has no results: both orientations get zeros, and false marks them as not available.
    orientation0[0] = orientation0[1] = 0.0;
    orientation1[0] = orientation1[1] = 0.0;
    return false;
}

bool CBBaseMeasurement::GetAngularity(double& value, int)
{
    // Unlike GetResults, these report success with 0.0.
    value = 0.0;
    return true;
}

bool CBBaseMeasurement::GetOffset(double& value, int)
{
    value = 0.0;
    return true;
}

int CBBaseMeasurement::GetQualityClass(int)
{
    return 0;
}

double CBBaseMeasurement::GetQuality(int criterion)
{
    // The quality is the grading threshold of the quality class, so the base's class 0 gives the
    // threshold of class 0.
    return CBQuality::GetQualityThreshold(GetQualityClass(criterion));
}

int CBBaseMeasurement::GetNextMeasurementId()
{
    return s_nextMeasurementId;
}

void CBBaseMeasurement::SetNextMeasurementId(int id)
{
    // Only measurements constructed later are affected; existing ids stay.
    s_nextMeasurementId = id;
}

int CBBaseMeasurement::GetReferenceType() const
{
    return m_referenceType;
}

void CBBaseMeasurement::SetReferenceType(int type)
{
    if (type == m_referenceType)
        return;
    m_referenceType = type;
    emit signalModified();
}

QDateTime& CBBaseMeasurement::GetTime()
{
    return CBClock::MakeLocal(m_time);
}

bool CBBaseMeasurement::SetTime(const QDateTime& time)
{
    if (time != m_time)
    {
        m_time = time;
        emit signalModified();
    }
    // Always true; signalModified is emitted only when the time differs.
    return true;
}

void CBBaseMeasurement::SetTimeToNow()
{
    SetTime(CBClock::Now());
}

bool CBBaseMeasurement::IsSelected() const
{
    return m_selected;
}

void CBBaseMeasurement::SetSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit signalModified();
}

QString& CBBaseMeasurement::GetOperatorName()
{
    return m_operatorName;
}

void CBBaseMeasurement::SetOperatorName(const QString& name)
{
    // Unlike the other setters, this emits no signalModified.
    m_operatorName = name;
}

void CBBaseMeasurement::AddHistoryLink(int labelId)
{
    // No duplicates: a label already present changes nothing and emits nothing.
    if (m_historyLink.Contains(labelId))
        return;
    m_historyLink.Add(labelId);
    emit signalModified();
}

void CBBaseMeasurement::RemoveHistoryLink(int labelId)
{
    if (!m_historyLink.Contains(labelId))
        return;
    m_historyLink.Remove(labelId);
    emit signalModified();
}

void CBBaseMeasurement::UpdateHistoryLink(int labelId)
{
    // Makes the link to labelId follow the selection flag; SelectByHistoryLink goes the other way.
    if (m_selected)
        AddHistoryLink(labelId);
    else
        RemoveHistoryLink(labelId);
}

void CBBaseMeasurement::SelectByHistoryLink(int labelId)
{
    SetSelected(HasHistoryLink(labelId));
}

bool CBBaseMeasurement::HasHistoryLink(int labelId) const
{
    return m_historyLink.Contains(labelId);
}

const CBHistoryLink& CBBaseMeasurement::GetHistoryLink() const
{
    return m_historyLink;
}

bool CBBaseMeasurement::HasHistoryLinks() const
{
    return m_historyLink.HasLinks();
}

void CBBaseMeasurement::SetCoupling(QObject* coupling)
{
    if (coupling == m_coupling)
        return;
    if (m_coupling)
    {
        // Removes every connection from this measurement's signals to the old coupling, then the
        // destroyed connection, which runs the other way.
        disconnect(this, nullptr, m_coupling, nullptr);
        // The old coupling's end of the link goes too: its destruction must
        // not clear the new one.
        disconnect(m_coupling, &QObject::destroyed, this,
                   &CBBaseMeasurement::slotCouplingDestroyed);
    }
    // A null coupling only disconnects; a non-null one is watched for destruction, not owned.
    if (coupling)
        connect(coupling, &QObject::destroyed, this, &CBBaseMeasurement::slotCouplingDestroyed);
    m_coupling = coupling;
    // Also emitted when null replaces a set coupling.
    emit signalModified();
}

QObject* CBBaseMeasurement::GetCoupling() const
{
    return m_coupling;
}

void CBBaseMeasurement::slotCouplingDestroyed()
{
    // No signalModified; Qt itself drops the connections to a destroyed object.
    m_coupling = nullptr;
}

QString CBBaseMeasurement::GetQualityText(int criterion)
{
    const double quality = GetQuality(criterion);
    // An undefined quality shows the undefined text instead of a number.
    if (quality == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    return CQVDouble::ToString(quality, qualityDecimals);
}

bool CBBaseMeasurement::Serialize(CBArchive& ar)
{
    // The base frame of every kind carries this class's id.
    if (!BeginObject(ar, ClassId::CBBaseMeasurement))
        return false;
    if (ar.IsReading())
    {
        // The fields are read in exactly the order they are written; the coupling is not part of
        // the frame, and a read id does not move the counter.
        ar >> m_measurementId >> m_time >> m_measurementMode >> m_referenceType >> m_operatorName >> m_selected;
    }
    else
    {
        ar << m_measurementId << m_time << m_measurementMode << m_referenceType << m_operatorName
           << m_selected;
    }
    // The history links follow inside the same frame, before it is closed.
    m_historyLink.Serialize(ar);
    EndObject(ar, ClassId::CBBaseMeasurement);
    return ar.IsOk();
}
