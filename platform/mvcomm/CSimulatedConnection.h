#pragma once

#include "CUSBConnection.h"

class CSimulatedInstrument;
class CSimulatedUSB;

// A connection to a simulated instrument: passes each request on to the
// instrument and records it, with its answer, on the simulated bus.
class CSimulatedConnection : public CUSBConnection
{
public:
    CSimulatedConnection(CSimulatedUSB& bus, CSimulatedInstrument& instrument, int id);

    // The connection's number in the bus's record.
    int GetId() const;

    void SetTimeout(DWORD milliseconds) override;
    void SetPacketSize(EDirection direction, int bytes) override;
    bool Write(const BYTE* bytes, int count) override;
    void FlushReceive() override;
    bool GetBiosID(CStringA& text) override;
    bool IsAlive() override;
    EAnswer HasUserHierarchyLevel(bool& hasLevel) override;
    EAnswer ListFiles(std::vector<CMVString>& names) override;
    EAnswer HasFile(const CMVString& name, bool& exists) override;
    EAnswer ReadFile(const CMVString& name, QByteArray& bytes) override;
    EAnswer WriteFile(const CMVString& name, const QByteArray& bytes) override;
    EAnswer DeleteFile(const CMVString& name) override;
    EAnswer GetSlotsInUse(int& count) override;

private:
    // Records "<request> <id><arguments> -> <result>".
    void Record(const char* request, const QString& arguments, const QString& result);
    EAnswer Record(const char* request, const QString& arguments, EAnswer answer,
                   const QString& done);

    CSimulatedUSB& m_bus;
    CSimulatedInstrument& m_instrument;
    const int m_id;
};
