/*
 * Plain storage for a measurement's identity, time, mode, reference type, selection, history link
 * and operator name. Angularity and offset per orientation live in CAxoArrayT arrays that read
 * UNDEFINED outside 0 and 1. Mode and reference type are stored as given, with no range check.
 */
#include "CAxoBaseMeasurement.h"

#include "CAxoDump.h"

void CAxoBaseMeasurement::SetMeasurementID(int id)
{
    m_id = id;
}

int CAxoBaseMeasurement::GetMeasurementID() const
{
    return m_id;
}

void CAxoBaseMeasurement::SetTime(std::time_t time)
{
    m_time = time;
}

std::time_t CAxoBaseMeasurement::GetTime() const
{
    return m_time;
}

void CAxoBaseMeasurement::SetMeasurementMode(int mode)
{
    m_mode = mode;
}

int CAxoBaseMeasurement::GetMeasurementMode() const
{
    return m_mode;
}

// Any int is kept; CAxoBaseCoupling::OffsetCorrectionRef2Mid applies no correction for values
// other than end A and end B.
void CAxoBaseMeasurement::SetReferenceType(int type)
{
    m_referenceType = type;
}

int CAxoBaseMeasurement::GetReferenceType() const
{
    return m_referenceType;
}

void CAxoBaseMeasurement::Select(bool selected)
{
    m_selected = selected;
}

bool CAxoBaseMeasurement::IsSelected() const
{
    return m_selected;
}

void CAxoBaseMeasurement::SetHistoryLinkID(int id)
{
    m_historyLinkId = id;
}

int CAxoBaseMeasurement::GetHistoryLinkID() const
{
    return m_historyLinkId;
}

void CAxoBaseMeasurement::SetOperatorName(const std::wstring& name)
{
    m_operatorName = name;
}

const std::wstring& CAxoBaseMeasurement::GetOperatorName() const
{
    return m_operatorName;
}

// The orientation comes first here, the reverse of CAxoBaseCoupling::SetAngle and SetOffset.
void CAxoBaseMeasurement::SetAngularity(int orientation, float mrad)
{
    m_angularity[orientation] = mrad;
}

float CAxoBaseMeasurement::GetAngularity(int orientation) const
{
    return m_angularity[orientation];
}

void CAxoBaseMeasurement::SetOffset(int orientation, float mm)
{
    m_offset[orientation] = mm;
}

float CAxoBaseMeasurement::GetOffset(int orientation) const
{
    return m_offset[orientation];
}

void CAxoBaseMeasurement::Dump(CAxoDump& dump) const
{
    dump.Integer(L"measurementId", m_id);
    dump.Integer(L"time", m_time);
    dump.Integer(L"measurementMode", m_mode);
    dump.Integer(L"referenceType", m_referenceType);
    dump.Flag(L"selected", m_selected);
    dump.Integer(L"historyLinkId", m_historyLinkId);
    dump.Text(L"operatorName", m_operatorName);
    // Both arrays have the same size, so one loop dumps angularity and offset per orientation, 0
    // then 1.
    for (int o = 0; o < m_angularity.Size(); ++o)
    {
        dump.Number(CAxoDump::Indexed(L"angularity", o), m_angularity[o]);
        dump.Number(CAxoDump::Indexed(L"offset", o), m_offset[o]);
    }
}
