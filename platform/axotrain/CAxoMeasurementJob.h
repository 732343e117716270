#pragma once

#include "CAxoKindT.h"
#include "CAxoSettings.h"

#include <cstdint>
#include <string>

// The job data of a host file: its id, who made and who last changed it and
// on which devices, and when (seconds since 1970 UTC, CAxoSettings::NULL_TIME
// until set).
class CAxoMeasurementJob
    : public CAxoKindT<CAxoMeasurementJob, CAxoObject, CAxoKind::MeasurementJob>
{
public:
    void SetID(const std::wstring& id);
    const std::wstring& GetID() const;
    void SetCreatorName(const std::wstring& name);
    const std::wstring& GetCreatorName() const;
    void SetModifierName(const std::wstring& name);
    const std::wstring& GetModifierName() const;
    void SetCreatingDeviceID(const std::wstring& id);
    const std::wstring& GetCreatingDeviceID() const;
    void SetModifingDeviceID(const std::wstring& id);
    const std::wstring& GetModifingDeviceID() const;
    void SetCreationDate(std::int64_t time);
    std::int64_t GetCreationDate() const;
    void SetModifiedDate(std::int64_t time);
    std::int64_t GetModifiedDate() const;

    void Dump(CAxoDump& dump) const override;

private:
    std::wstring m_id;
    std::wstring m_creatorName;
    std::wstring m_modifierName;
    std::wstring m_creatingDeviceId;
    std::wstring m_modifyingDeviceId;
    std::int64_t m_creationDate = CAxoSettings::NULL_TIME;
    std::int64_t m_modifiedDate = CAxoSettings::NULL_TIME;
};
