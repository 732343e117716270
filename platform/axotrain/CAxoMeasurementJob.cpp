/*
 * Holds a job's texts and two times as plain fields. Each setter overwrites its field whole and
 * checks nothing against the others. Dump writes the texts first and then the times.
 */
#include "CAxoMeasurementJob.h"

#include "CAxoDump.h"

void CAxoMeasurementJob::SetID(const std::wstring& id)
{
    m_id = id;
}

const std::wstring& CAxoMeasurementJob::GetID() const
{
    return m_id;
}

void CAxoMeasurementJob::SetCreatorName(const std::wstring& name)
{
    m_creatorName = name;
}

const std::wstring& CAxoMeasurementJob::GetCreatorName() const
{
    return m_creatorName;
}

void CAxoMeasurementJob::SetModifierName(const std::wstring& name)
{
    m_modifierName = name;
}

const std::wstring& CAxoMeasurementJob::GetModifierName() const
{
    return m_modifierName;
}

void CAxoMeasurementJob::SetCreatingDeviceID(const std::wstring& id)
{
    m_creatingDeviceId = id;
}

const std::wstring& CAxoMeasurementJob::GetCreatingDeviceID() const
{
    return m_creatingDeviceId;
}

void CAxoMeasurementJob::SetModifingDeviceID(const std::wstring& id)
{
    m_modifyingDeviceId = id;
}

const std::wstring& CAxoMeasurementJob::GetModifingDeviceID() const
{
    return m_modifyingDeviceId;
}

// Stored as given: nothing keeps it earlier than the modified date, and NULL_TIME can be set again
// to clear it.
void CAxoMeasurementJob::SetCreationDate(std::int64_t time)
{
    m_creationDate = time;
}

std::int64_t CAxoMeasurementJob::GetCreationDate() const
{
    return m_creationDate;
}

// No other setter updates this time, so callers must set it themselves when they change the job.
void CAxoMeasurementJob::SetModifiedDate(std::int64_t time)
{
    m_modifiedDate = time;
}

std::int64_t CAxoMeasurementJob::GetModifiedDate() const
{
    return m_modifiedDate;
}

void CAxoMeasurementJob::Dump(CAxoDump& dump) const
{
    dump.Text(L"id", m_id);
    dump.Text(L"creatorName", m_creatorName);
    dump.Text(L"modifierName", m_modifierName);
    dump.Text(L"creatingDeviceId", m_creatingDeviceId);
    dump.Text(L"modifyingDeviceId", m_modifyingDeviceId);
    // Both dates go through dump.Time, which is handed NULL_TIME unchanged for a date never set.
    dump.Time(L"creationDate", m_creationDate);
    dump.Time(L"modifiedDate", m_modifiedDate);
}
