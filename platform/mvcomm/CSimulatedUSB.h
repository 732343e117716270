#pragma once

#include "CSimulatedInstrument.h"
#include "CUSBBackend.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

// The simulated USB bus: instruments given by a test or read from a JSON file
// (see CSimulatorConfig), and the record of every call made on the bus, one
// line a call, in order:
//
//   count 1584:4100 usable -> 1           open 1584:4100 in 82 out 01 index 0 -> 1
//   driver -> yes                         timeout 1 5000
//   write 1 64 bytes 0000…00 -> sent      flush 1
//   bios 1 -> "TOLVANE 2.10"              bios 1 -> no answer
//   alive 1 -> yes                        levels 1 -> no
//   list 1 -> 3 files                     has 1 "Pump.abc" -> no
//   read 1 "Pump.abc" -> 120 bytes        store 1 "Pump.abc" 120 bytes -> done
//   delete 1 "Pump.abc" -> refused        close 1 last / close 1 / close none
//   store 1 "Fan.abc" 9 bytes -> full     store 1 "Fan.abc" 9 bytes -> taken
//   restart "TOLVANE on USB"              notify 6 "source" "detail"
//   packets 1 send 64                     slots 1 -> 4
//   levels reset                          unusable -> 1
//
// A file request that fails ends in "refused" or "lost". Nothing waits.
class CSimulatedUSB : public CUSBBackend
{
public:
    CSimulatedUSB() = default;

    // The bus that the JSON file named by the variable describes; an empty
    // bus when the variable is not set, and also, after a warning that gives
    // the file's error, when the file cannot be used.
    static std::unique_ptr<CSimulatedUSB> FromEnvironment(const char* variable);

    // Plugs in an instrument; the first plugged in has index 0.
    CSimulatedInstrument& AddInstrument(const SSimulatedInstrument& settings);
    CSimulatedInstrument& GetInstrument(int index);
    void SetDriver(bool present);

    const std::vector<std::string>& GetLog() const;
    // The lines that begin with the word, in order.
    std::vector<std::string> GetLog(const std::string& word) const;
    void ClearLog();
    void Record(const QString& line);

    int GetDeviceCount(WORD vendor, WORD product, bool usable) override;
    std::vector<std::pair<WORD, WORD>> GetUnusableDevices() override;
    bool HasDriver() override;
    std::unique_ptr<CUSBConnection> Open(WORD vendor, WORD product, BYTE inEndpoint,
                                         BYTE outEndpoint, int deviceIndex) override;
    void Closing(const CUSBConnection* connection, bool last) override;
    void FailureRestarted(const std::wstring& text) override;
    void FailureNotified(int reason, const std::wstring& source,
                         const std::wstring& detail) override;
    void UserHierarchyCheckReset() override;

private:
    // The present instruments of that identity, usable ones only or all.
    std::vector<CSimulatedInstrument*> Find(WORD vendor, WORD product, bool usable) const;

    std::vector<std::unique_ptr<CSimulatedInstrument>> m_instruments;
    bool m_driver = true;
    int m_nextConnection = 1;
    std::vector<std::string> m_log;
};
