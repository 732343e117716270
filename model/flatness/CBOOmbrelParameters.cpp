/*
 * Keeps the results, measurement and general parameters as three owned parts and passes each
 * part's change signal on as its own. Deep modified and error calls are handed down to the parts
 * after the object's own. Serialization writes or reads the process-wide next measurement id
 * before the three parts, in a fixed order. Copying, by constructor or assignment, never lets the
 * parts' signals out one by one.
 */
#include "CBOOmbrelParameters.h"

#include "CBArchive.h"
#include "CBOMeasurement.h"
#include "ClassIds.h"

#include <QSignalBlocker>

CBOOmbrelParameters::CBOOmbrelParameters(QObject* parent, const char* name) : CBObject(parent, name)
{
    ConnectParts();
}

CBOOmbrelParameters::CBOOmbrelParameters(const CBOOmbrelParameters* other, QObject* parent,
                                         const char* name)
    : CBObject(parent, name)
{
    // The parts are copied before ConnectParts runs, so their assignments cannot reach this
    // object's signal.
    if (other)
    {
        m_results = other->m_results;
        m_measurement = other->m_measurement;
        m_general = other->m_general;
        // A new object is not a changed one.
        ClearModified(true);
    }
    ConnectParts();
}

// Signal-to-signal connections: a part's signalModified emits this object's signalModified, so a
// blocker on this object also silences the parts.
void CBOOmbrelParameters::ConnectParts()
{
    connect(&m_results, &CBObject::signalModified, this, &CBObject::signalModified);
    connect(&m_measurement, &CBObject::signalModified, this, &CBObject::signalModified);
    connect(&m_general, &CBObject::signalModified, this, &CBObject::signalModified);
}

int CBOOmbrelParameters::GetClassId()
{
    return ClassId::CBOOmbrelParameters;
}

void CBOOmbrelParameters::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    m_results.SetModified(bits, deep);
    m_measurement.SetModified(bits, deep);
    m_general.SetModified(bits, deep);
}

void CBOOmbrelParameters::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    m_results.ClearModified(deep);
    m_measurement.ClearModified(deep);
    m_general.ClearModified(deep);
}

void CBOOmbrelParameters::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (!deep)
        return;
    m_results.ClearError(deep);
    m_measurement.ClearError(deep);
    m_general.ClearError(deep);
}

int CBOOmbrelParameters::GetLastError(bool clear)
{
    // The first nonzero error ends the search; with clear true, the parts after it keep theirs.
    // Example: own 0, results 5 gives 5, and measurement and general are not asked.
    if (const int error = CBObject::GetLastError(clear))
        return error;
    if (const int error = m_results.GetLastError(clear))
        return error;
    if (const int error = m_measurement.GetLastError(clear))
        return error;
    return m_general.GetLastError(clear);
}

bool CBOOmbrelParameters::Serialize(CBArchive& ar)
{
    // A frame that does not begin writes or reads nothing, and the result is only the archive's
    // state.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    // Writing stores the counter as it stands; reading overwrites this local only. Example:
    // counter 17 at save, so a load sets it to 17 and the next measurement continues from there.
    int nextId = CBOMeasurement::GetNextId();
    if (ar.IsReading())
        ar >> nextId;
    else
        ar << nextId;
    // Short-circuit: a failing part stops the rest, and the frame is left unended and the counter
    // untouched.
    if (!m_results.Serialize(ar) || !m_measurement.Serialize(ar) || !m_general.Serialize(ar))
        return false;
    EndObject(ar, GetClassId());
    // Only a frame read whole moves the counter.
    if (ar.IsReading() && ar.IsOk())
        CBOMeasurement::SetNextId(nextId);
    return ar.IsOk();
}

CBOOmbrelParameters& CBOOmbrelParameters::operator=(const CBOOmbrelParameters& other)
{
    {
        // One signal for the whole copy.
        const QSignalBlocker quiet(this);
        // The blocker's scope ends before the emit, so the three assignments give exactly the one
        // signal below.
        m_measurement = other.m_measurement;
        m_results = other.m_results;
        m_general = other.m_general;
    }
    emit signalModified();
    return *this;
}

void CBOOmbrelParameters::Reset()
{
    m_measurement.Reset();
    m_results.Reset();
    m_general.SetFactor(1.0f);
}

CBOResultsParameters& CBOOmbrelParameters::GetResultsParameters()
{
    return m_results;
}

const CBOResultsParameters& CBOOmbrelParameters::GetResultsParameters() const
{
    return m_results;
}

CBOMeasurementParameters& CBOOmbrelParameters::GetMeasurementParameters()
{
    return m_measurement;
}

const CBOMeasurementParameters& CBOOmbrelParameters::GetMeasurementParameters() const
{
    return m_measurement;
}

CBOGeneralParameters& CBOOmbrelParameters::GetGeneralParameters()
{
    return m_general;
}

const CBOGeneralParameters& CBOOmbrelParameters::GetGeneralParameters() const
{
    return m_general;
}
