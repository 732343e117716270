/*
 * Simulates the USB backend over a list of plugged-in instruments. The device counts, the unusable
 * list and Open all pick instruments through Find, which keeps present ones only and, for a usable
 * query, only those whose settings allow use while the driver is present. Every backend call
 * appends one text line to the log, so a test can read the calls back in order. Open gives each
 * connection a number from a counter that starts at 1 and grows only when a connection is made.
 * Instruments come from a test through AddInstrument or from the JSON description that an
 * environment variable names.
 */
#include "CSimulatedUSB.h"

#include "CSimulatedConnection.h"
#include "CSimulatorConfig.h"

#include <QtGlobal>

namespace
{
// Each id becomes four uppercase hexadecimal digits, zero-padded: vendor 0x12 and product 0xAB
// give "0012:00AB".
QString Identity(WORD vendor, WORD product)
{
    return QString::asprintf("%04X:%04X", vendor, product);
}

// Converts the wide text and wraps it in double quotes for a log line.
QString Quoted(const std::wstring& text)
{
    return QStringLiteral("\"%1\"").arg(QString::fromStdWString(text));
}
} // namespace

// An unset or empty variable and a description that fails to load both give an empty bus with the
// driver present. Instruments are added in the file's order, so the first one listed has index 0.
std::unique_ptr<CSimulatedUSB> CSimulatedUSB::FromEnvironment(const char* variable)
{
    auto bus = std::make_unique<CSimulatedUSB>();
    const QString path = qEnvironmentVariable(variable);
    if (path.isEmpty())
        return bus;
    CSimulatorConfig config;
    QString error;
    if (!config.Load(path, error))
    {
        qWarning("%s", qUtf8Printable(error));
        return bus;
    }
    bus->SetDriver(config.driver);
    for (const SSimulatedInstrument& instrument : config.instruments)
        bus->AddInstrument(instrument);
    return bus;
}

// Each instrument sits behind its own unique_ptr, so the returned reference stays valid when later
// additions grow the vector.
CSimulatedInstrument& CSimulatedUSB::AddInstrument(const SSimulatedInstrument& settings)
{
    m_instruments.push_back(std::make_unique<CSimulatedInstrument>(settings));
    return *m_instruments.back();
}

CSimulatedInstrument& CSimulatedUSB::GetInstrument(int index)
{
    // at() throws std::out_of_range for an index past the end; a negative index turns into a huge
    // size and throws too.
    return *m_instruments.at(static_cast<std::size_t>(index));
}

void CSimulatedUSB::SetDriver(bool present)
{
    m_driver = present;
}

const std::vector<std::string>& CSimulatedUSB::GetLog() const
{
    return m_log;
}

// A line matches only when it starts with the word followed by a space, so "read" does not pick up
// a line starting with "ready".
std::vector<std::string> CSimulatedUSB::GetLog(const std::string& word) const
{
    std::vector<std::string> lines;
    for (const std::string& line : m_log)
    {
        if (line.compare(0, word.size() + 1, word + " ") == 0)
            lines.push_back(line);
    }
    return lines;
}

void CSimulatedUSB::ClearLog()
{
    m_log.clear();
}

void CSimulatedUSB::Record(const QString& line)
{
    // Stored as UTF-8 bytes.
    m_log.push_back(line.toStdString());
}

int CSimulatedUSB::GetDeviceCount(WORD vendor, WORD product, bool usable)
{
    // Logs, for example, "count 0012:00AB usable -> 2". With usable false, every present
    // instrument of the identity is counted, whatever its settings or the driver.
    const int count = static_cast<int>(Find(vendor, product, usable).size());
    Record(QStringLiteral("count %1 %2 -> %3")
               .arg(Identity(vendor, product),
                    usable ? QStringLiteral("usable") : QStringLiteral("all"))
               .arg(count));
    return count;
}

std::vector<std::pair<WORD, WORD>> CSimulatedUSB::GetUnusableDevices()
{
    std::vector<std::pair<WORD, WORD>> unusable;
    for (const std::unique_ptr<CSimulatedInstrument>& instrument : m_instruments)
    {
        const SSimulatedInstrument& settings = instrument->GetSettings();
        // An instrument counts as unusable when its settings say so or when the driver is missing;
        // one that has vanished or was unplugged is left out.
        if (instrument->IsPresent() && !(settings.usable && m_driver))
            unusable.emplace_back(settings.vendor, settings.product);
    }
    Record(QStringLiteral("unusable -> %1").arg(unusable.size()));
    return unusable;
}

bool CSimulatedUSB::HasDriver()
{
    Record(m_driver ? QStringLiteral("driver -> yes") : QStringLiteral("driver -> no"));
    return m_driver;
}

std::unique_ptr<CUSBConnection> CSimulatedUSB::Open(WORD vendor, WORD product, BYTE inEndpoint,
                                                    BYTE outEndpoint, int deviceIndex)
{
    // deviceIndex counts only the present, usable instruments of the identity, in plug-in order.
    // An index out of that range gives no connection and leaves the counter as it was.
    const std::vector<CSimulatedInstrument*> found = Find(vendor, product, true);
    std::unique_ptr<CUSBConnection> connection;
    if (deviceIndex >= 0 && deviceIndex < static_cast<int>(found.size()))
        connection = std::make_unique<CSimulatedConnection>(
            *this, *found[static_cast<std::size_t>(deviceIndex)], m_nextConnection++);
    // The log names the new connection's number, which is the counter's value before the
    // increment, or "none".
    Record(QString::asprintf("open %s in %02X out %02X index %d -> ",
                             qUtf8Printable(Identity(vendor, product)), inEndpoint, outEndpoint,
                             deviceIndex) +
           (connection ? QString::number(m_nextConnection - 1) : QStringLiteral("none")));
    return connection;
}

void CSimulatedUSB::Closing(const CUSBConnection* connection, bool last)
{
    // A null connection, or one this bus did not make, logs as "close none"; nothing is closed
    // here, only recorded.
    const auto* simulated = dynamic_cast<const CSimulatedConnection*>(connection);
    Record(QStringLiteral("close ") +
           (simulated ? QString::number(simulated->GetId()) : QStringLiteral("none")) +
           (last ? QStringLiteral(" last") : QString()));
}

void CSimulatedUSB::FailureRestarted(const std::wstring& text)
{
    Record(QStringLiteral("restart ") + Quoted(text));
}

void CSimulatedUSB::FailureNotified(int reason, const std::wstring& source,
                                    const std::wstring& detail)
{
    Record(QStringLiteral("notify %1 ").arg(reason) + Quoted(source) + QStringLiteral(" ") +
           Quoted(detail));
}

void CSimulatedUSB::UserHierarchyCheckReset()
{
    Record(QStringLiteral("levels reset"));
}

std::vector<CSimulatedInstrument*> CSimulatedUSB::Find(WORD vendor, WORD product,
                                                       bool usable) const
{
    // The returned pointers stay owned by m_instruments.
    std::vector<CSimulatedInstrument*> found;
    for (const auto& instrument : m_instruments)
    {
        const SSimulatedInstrument& settings = instrument->GetSettings();
        // Without the driver an instrument is seen on the bus but cannot be used.
        if (instrument->IsPresent() && settings.vendor == vendor && settings.product == product &&
            ((settings.usable && m_driver) || !usable))
            found.push_back(instrument.get());
    }
    return found;
}
