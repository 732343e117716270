/*
 * Tests how CMVCommTolvaneFiler connects to and disconnects from a SimulatedBus by comparing the
 * bus log, line by line, with expected records built by FailedTry and GoodTry. Each try opens a
 * fresh connection, sets a 5000 timeout, writes a wake-up block, flushes and asks for the bios
 * answer; a failed try closes that connection and logs a restart only when a failure object was
 * given. After fifteen failed tries the filer gives up, notifies reason 6 and reports not
 * connected. Destroying the filer closes whatever connection it holds, which is why several tests
 * keep it in std::optional and call reset. The fixture clears the switch registry around every
 * test so a trace level set in one test never reaches another.
 */
#include "CMVCommTolvaneFiler.h"
#include "CMVCommunicationFailure.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "SimulatedBus.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using Lines = std::vector<std::string>;

// The bus appends the connection id it hands out, or "none" when no instrument matches; ids count
// up by one per open.
const std::string usbOpen = "open 1584:4100 in 82 out 01 index 0 -> ";
// The wake-up write is 64 bytes, logged as 128 hex digits that are all zero.
const std::string wakeUp = " 64 bytes " + std::string(128, '0') + " -> sent";

// The record of one try on connection id whose handshake fails.
Lines FailedTry(int id, bool last, bool restart = true)
{
    const std::string n = std::to_string(id);
    // A failed try ends by closing its connection, and the fifteenth close is marked "last".
    Lines lines = {usbOpen + n,         "timeout " + n + " 5000", "write " + n + wakeUp,
                   "flush " + n,        "bios " + n + " -> no answer",
                   "close " + n + (last ? " last" : "")};
    // The restart line appears only when the filer has a failure object to report to, as
    // WithoutFailureObjectTheSameTriesReportNothing shows.
    if (restart)
        lines.push_back("restart \"\"");
    return lines;
}

// The record of the try on connection id whose handshake succeeds.
Lines GoodTry(int id)
{
    const std::string n = std::to_string(id);
    // A good try sets the timeout again after the bios answer and never closes, because the
    // connection stays open for the filer's lifetime.
    return {usbOpen + n,  "timeout " + n + " 5000",         "write " + n + wakeUp,
            "flush " + n, "bios " + n + " -> \"SIMULATED\"", "timeout " + n + " 5000"};
}

void Append(Lines& lines, const Lines& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

class CMVCommTolvaneFilerTest : public testing::Test
{
protected:
    void SetUp() override { Diagnostics::CSwitchRegistry::Clear(); }
    void TearDown() override { Diagnostics::CSwitchRegistry::Clear(); }

    SimulatedBus m_bus;
    CMVCommunicationFailure m_failure;
};
} // namespace

TEST_F(CMVCommTolvaneFilerTest, HandshakeOnTheFirstTry)
{
    m_bus.Add(0x1584, 0x4100);
    // The constructor arguments are a null first pointer, the failure object, false for the
    // 1584:4100 identity (true selects 0C9F:0001) and the device index.
    std::optional<CMVCommTolvaneFiler> filer(std::in_place, nullptr, &m_failure, false, 0);
    EXPECT_TRUE(filer->IsConnected(false));
    EXPECT_EQ(m_failure.GetReason(), 0);
    EXPECT_EQ(m_bus->GetLog(), GoodTry(1));
    m_bus->ClearLog();
    filer.reset();
    EXPECT_EQ(m_bus->GetLog(), (Lines{"close 1"}));
}

TEST_F(CMVCommTolvaneFilerTest, HandshakeOnlyOnTheFifteenthTry)
{
    // With 14 handshake failures, tries 1 to 14 fail, so the good try runs on connection 15.
    m_bus.Add(0x1584, 0x4100, {}, {.handshakeFailures = 14});
    CMVCommTolvaneFiler filer(nullptr, &m_failure, false, 0);
    EXPECT_TRUE(filer.IsConnected(false));
    EXPECT_EQ(m_failure.GetReason(), 0);
    Lines expected;
    for (int id = 1; id <= 14; ++id)
        Append(expected, FailedTry(id, false));
    Append(expected, GoodTry(15));
    EXPECT_EQ(m_bus->GetLog(), expected);
}

TEST_F(CMVCommTolvaneFilerTest, NoHandshakeInFifteenTries)
{
    m_bus.Add(0x1584, 0x4100, {}, {.handshakeFailures = SSimulatedInstrument::NEVER});
    std::optional<CMVCommTolvaneFiler> filer(std::in_place, nullptr, &m_failure, false, 0);
    EXPECT_FALSE(filer->IsConnected(false));
    EXPECT_FALSE(filer->IsConnected(true));
    EXPECT_EQ(m_failure.GetReason(), CMVCommunicationFailure::ReasonNoAnswer);
    Lines expected;
    for (int id = 1; id <= 15; ++id)
        Append(expected, FailedTry(id, id == 15));
    // The notify line comes once, after the last failed try, and carries reason 6 with the
    // constructor's name.
    expected.push_back("notify 6 \"CMVCommTolvaneFiler::CMVCommTolvaneFiler\" \"\"");
    EXPECT_EQ(m_bus->GetLog(), expected);
    // Without a connection the filer's operations fail as not connected.
    m_bus->ClearLog();
    std::vector<CMVString> names;
    EXPECT_FALSE(filer->ListFiles(names));
    EXPECT_EQ(m_failure.GetReason(), CMVCommunicationFailure::ReasonNotConnected);
    filer.reset();
    // GetLog with a word keeps only lines starting with it; a filer with no connection still logs
    // "close none" when destroyed.
    EXPECT_EQ(m_bus->GetLog("close"), (Lines{"close none"}));
}

TEST_F(CMVCommTolvaneFilerTest, MissingConnectionIsAFailedTryWithNothingBuiltOnIt)
{
    // No instrument is on the bus, so every open returns none and no timeout, write, flush or bios
    // step is built on it, yet each try still closes and restarts.
    CMVCommTolvaneFiler filer(nullptr, &m_failure, false, 0);
    EXPECT_FALSE(filer.IsConnected(false));
    Lines expected;
    for (int attempt = 1; attempt <= 15; ++attempt)
        Append(expected, {usbOpen + "none", attempt == 15 ? "close none last" : "close none",
                          "restart \"\""});
    expected.push_back("notify 6 \"CMVCommTolvaneFiler::CMVCommTolvaneFiler\" \"\"");
    EXPECT_EQ(m_bus->GetLog(), expected);
}

TEST_F(CMVCommTolvaneFilerTest, IdentitiesEndpointsAndDeviceIndex)
{
    m_bus.Add(0x0C9F, 0x0001);
    // Two instruments share this identity, so index 1 selects the second one.
    m_bus.Add(0x0C9F, 0x0001);
    m_bus.Add(0x1584, 0x4100);
    const CMVCommTolvaneFiler usbl(nullptr, &m_failure, true, 1);
    const CMVCommTolvaneFiler usb(nullptr, &m_failure, false, 0);
    // Ids 1 and 2 follow construction order, and the USB filer with index 0 opens only the
    // 1584:4100 instrument.
    EXPECT_EQ(m_bus->GetLog("open"), (Lines{"open 0C9F:0001 in 82 out 01 index 1 -> 1",
                                            "open 1584:4100 in 82 out 01 index 0 -> 2"}));
}

TEST_F(CMVCommTolvaneFilerTest, WithoutFailureObjectTheSameTriesReportNothing)
{
    m_bus.Add(0x1584, 0x4100, {}, {.handshakeFailures = SSimulatedInstrument::NEVER});
    // With no failure object, the fifteen tries log no restart and no notify.
    CMVCommTolvaneFiler filer(nullptr, nullptr, false, 0);
    EXPECT_FALSE(filer.IsConnected(false));
    Lines expected;
    for (int id = 1; id <= 15; ++id)
        Append(expected, FailedTry(id, id == 15, false));
    EXPECT_EQ(m_bus->GetLog(), expected);
}

TEST_F(CMVCommTolvaneFilerTest, TraceLinesWhenTheSwitchLetsInfoThrough)
{
    m_bus.Add(0x1584, 0x4100);
    std::wstring trace;
    Diagnostics::GetDiagTrace().SetWriter([&trace](const std::wstring& text) { trace += text; });
    // Level 2 keeps Info lines out of the trace, so creating the filer writes nothing.
    Diagnostics::CSwitchRegistry::SetLevel(L"CMVCommTolvaneFiler", 2);
    std::optional<CMVCommTolvaneFiler> filer(std::in_place, nullptr, &m_failure, false, 0);
    EXPECT_EQ(trace, L"");
    Diagnostics::CSwitchRegistry::SetLevel(L"CMVCommTolvaneFiler", 3);
    filer.reset();
    // After raising the level to 3, a second filer is built and destroyed so both its creation and
    // its removal are traced.
    filer.emplace(nullptr, &m_failure, false, 0);
    filer.reset();
    Diagnostics::GetDiagTrace().SetWriter(nullptr);
    EXPECT_NE(trace.find(L": Info: CMVCommTolvaneFiler: Removing the usb driver!\n"),
              std::wstring::npos);
    const std::size_t creating = trace.find(L": Info: CMVCommTolvaneFiler: Creating the usb driver!\n");
    ASSERT_NE(creating, std::wstring::npos);
    // rfind is used so creation is checked against the last removal, which belongs to the filer
    // built at level 3.
    EXPECT_LT(creating, trace.rfind(L"Removing the usb driver!"));
}
