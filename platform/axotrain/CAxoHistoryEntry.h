#pragma once

#include "CAxoKindT.h"

#include <ctime>
#include <string>

// A history label of a train: its name, time (seconds since 1970) and the id
// that links measurements to it.
class CAxoHistoryEntry : public CAxoKindT<CAxoHistoryEntry, CAxoObject, CAxoKind::HistoryEntry>
{
public:
    void SetName(const std::wstring& name);
    const std::wstring& GetName() const;
    void SetTime(std::time_t time);
    std::time_t GetTime() const;
    void SetLinkID(int id);
    int GetLinkID() const;

    void Dump(CAxoDump& dump) const override;

private:
    std::wstring m_name;
    std::time_t m_time = 0;
    int m_linkId = -1;
};
