/*
 * Tests how the two filers connect through a simulated bus and compares the bus log line by line
 * with one built by Try and Expected. Each filer opens the device with its own product id and
 * tries the handshake up to fifteen times, closing and restarting after each failure. When it
 * gives up, it reports reason 6 through the communication failure. The Caldrix filer also sets
 * packet sizes before each handshake. The slot tests check GetFreeSlots against a capacity of ten
 * across writes, refused writes and deletes.
 */
#include "CMVCommBrevikFiler.h"
#include "CMVCommCaldrixFiler.h"
#include "CMVCommunicationFailure.h"
#include "CSwitchRegistry.h"
#include "SimulatedBus.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Lines = std::vector<std::string>;

// These ids must match both the devices added to the bus and the text Open writes into the
// expected log.
constexpr WORD vendor = 0x1584;
constexpr WORD brevikProduct = 0x4200;
constexpr WORD caldrixProduct = 0x4020;

enum class EKind
{
    Brevik,
    Caldrix
};

enum class EInstrument
{
    AnswersAtOnce,
    AnswersOnlyInTheLastTry,
    NeverAnswers,
    Missing
};

// The log line of an open call, as the bus records it, ending with the connection id or "none".
std::string Open(EKind kind, const std::string& result)
{
    return std::string("open 1584:") + (kind == EKind::Brevik ? "4200" : "4020") +
           " in 81 out 02 index 0 -> " + result;
}

// The record of one try on connection id, up to the handshake's answer.
Lines Try(EKind kind, int id, const std::string& answer)
{
    // In one try, Caldrix first sets send and receive packets of 64, then both kinds set a timeout
    // of 100, write four zero bytes and read the handshake answer.
    const std::string n = std::to_string(id);
    Lines lines = {Open(kind, n)};
    if (kind == EKind::Caldrix)
        lines.insert(lines.end(), {"packets " + n + " send 64", "packets " + n + " receive 64"});
    lines.insert(lines.end(), {"timeout " + n + " 100", "write " + n + " 4 bytes 00000000 -> sent",
                               "bios " + n + " -> " + answer});
    return lines;
}

// Failed tries 1 to 14 each close and restart; a good try raises the timeout to 5000. A missing
// device logs only fifteen opens that return "none", followed by the notification.
Lines Expected(EKind kind, EInstrument instrument)
{
    Lines lines;
    const auto failedTry = [&](int id) {
        const Lines tried = Try(kind, id, "no answer");
        lines.insert(lines.end(), tried.begin(), tried.end());
        // The fifteenth close is marked "last", and after it the filer gives up.
        lines.push_back("close " + std::to_string(id) + (id == 15 ? " last" : ""));
        lines.push_back("restart \"\"");
    };
    const auto goodTry = [&](int id) {
        const Lines tried = Try(kind, id, "\"SIMULATED\"");
        lines.insert(lines.end(), tried.begin(), tried.end());
        lines.push_back("timeout " + std::to_string(id) + " 5000");
    };
    switch (instrument)
    {
    case EInstrument::AnswersAtOnce:
        goodTry(1);
        break;
    case EInstrument::AnswersOnlyInTheLastTry:
        for (int id = 1; id <= 14; ++id)
            failedTry(id);
        goodTry(15);
        break;
    case EInstrument::NeverAnswers:
        for (int id = 1; id <= 15; ++id)
            failedTry(id);
        // Code 6 in the notification is the same reason the failure object is expected to hold.
        lines.push_back(R"(notify 6 "CMVCommBrevikFiler::CMVCommBrevikFiler" "")");
        break;
    case EInstrument::Missing:
        // Nothing is built on a connection that did not open.
        for (int attempt = 1; attempt <= 15; ++attempt)
            lines.push_back(Open(kind, "none"));
        lines.push_back(R"(notify 6 "CMVCommBrevikFiler::CMVCommBrevikFiler" "")");
        break;
    }
    return lines;
}

struct FilerCase
{
    const char* name;
    EKind kind;
    EInstrument instrument;
    bool connected;
    int reason;
};

// Lets gtest print a case by its name.
void PrintTo(const FilerCase& c, std::ostream* out)
{
    *out << c.name;
}

const FilerCase filerCases[] = {
    {"BrevikAnswersAtOnce", EKind::Brevik, EInstrument::AnswersAtOnce, true, 0},
    {"BrevikAnswersInTheFifteenthTry", EKind::Brevik, EInstrument::AnswersOnlyInTheLastTry, true,
     0},
    {"BrevikNeverAnswers", EKind::Brevik, EInstrument::NeverAnswers, false, 6},
    {"BrevikNotConnected", EKind::Brevik, EInstrument::Missing, false, 6},
    {"CaldrixAnswersAtOnce", EKind::Caldrix, EInstrument::AnswersAtOnce, true, 0},
    {"CaldrixAnswersInTheFifteenthTry", EKind::Caldrix, EInstrument::AnswersOnlyInTheLastTry,
     true, 0},
    {"CaldrixNeverAnswers", EKind::Caldrix, EInstrument::NeverAnswers, false, 6},
    {"CaldrixNotConnected", EKind::Caldrix, EInstrument::Missing, false, 6},
};

// The Caldrix filer is returned through a CMVCommBrevikFiler pointer, which the conversion allows
// only because it derives from it publicly.
std::unique_ptr<CMVCommBrevikFiler> MakeFiler(EKind kind, CMVCommunicationFailure* failure)
{
    if (kind == EKind::Brevik)
        return std::make_unique<CMVCommBrevikFiler>(nullptr, failure, vendor, brevikProduct, 0);
    return std::make_unique<CMVCommCaldrixFiler>(nullptr, failure, vendor, caldrixProduct, 0);
}

class CaldrixFilersTest : public testing::TestWithParam<FilerCase>
{
protected:
    // Clears switches a previous test may have set, so they cannot change how the filer behaves.
    void SetUp() override { Diagnostics::CSwitchRegistry::Clear(); }

    SimulatedBus m_bus;
    CMVCommunicationFailure m_failure;
};
} // namespace

TEST_P(CaldrixFilersTest, ConnectsAsTheInstrumentAnswers)
{
    const FilerCase& c = GetParam();
    const WORD product = c.kind == EKind::Brevik ? brevikProduct : caldrixProduct;
    // 14 failed handshakes make the device answer on the fifteenth try; NEVER makes it fail every
    // try.
    const int failures = c.instrument == EInstrument::AnswersOnlyInTheLastTry ? 14
                         : c.instrument == EInstrument::NeverAnswers      ? SSimulatedInstrument::NEVER
                                                                          : 0;
    // An instrument of the other kind is never opened.
    m_bus.Add(vendor, c.kind == EKind::Brevik ? caldrixProduct : brevikProduct);
    // In the Missing case, only the device of the other kind is on the bus.
    if (c.instrument != EInstrument::Missing)
        m_bus.Add(vendor, product, {}, {.handshakeFailures = failures});
    std::unique_ptr<CMVCommBrevikFiler> filer = MakeFiler(c.kind, &m_failure);
    EXPECT_EQ(filer->IsConnected(false), c.connected);
    EXPECT_EQ(m_failure.GetReason(), c.reason);
    EXPECT_EQ(m_bus->GetLog(), Expected(c.kind, c.instrument));
    // The log is cleared so that only what the destructor does is checked below.
    m_bus->ClearLog();
    filer.reset();
    // Destroying the filer closes the connection that answered, id 1 or 15; "close none" is logged
    // when nothing was connected.
    EXPECT_EQ(m_bus->GetLog(), (Lines{c.connected ? (c.instrument == EInstrument::AnswersAtOnce
                                                         ? "close 1"
                                                         : "close 15")
                                                  : "close none"}));
}

INSTANTIATE_TEST_SUITE_P(Filers, CaldrixFilersTest, testing::ValuesIn(filerCases),
                         [](const testing::TestParamInfo<FilerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CaldrixFilerSlotsTest, FreeSlotsFollowTheSlotsInUse)
{
    struct Case
    {
        const char* name;
        SimulatedBus::Files files;
        int slotsInUse;
        int free;
        int freeAfterAWrite;
    };
    // Capacity is ten. A slotsInUse value is taken as given, while -1 counts the files instead, so
    // three files leave 7. Twelve in use gives -2, since the value is not clamped at zero.
    const Case cases[] = {
        {"four set in use", {{"a.shaft", "1"}}, 4, 6, 5},
        {"three files", {{"a.shaft", "1"}, {"b.shaft", "2"}, {"c.shaft", "3"}}, -1, 7, 6},
        {"more in use than the capacity", {}, 12, -2, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SimulatedBus bus;
        bus.Add(vendor, caldrixProduct, c.files, {.slotsInUse = c.slotsInUse});
        CMVCommCaldrixFiler filer(nullptr, nullptr, vendor, caldrixProduct, 0);
        EXPECT_EQ(filer.GetFreeSlots(), c.free);
        // The bus logs the slots in use, that is 10 minus the free count.
        EXPECT_EQ(bus->GetLog("slots"), (Lines{"slots 1 -> " + std::to_string(10 - c.free)}));
        ASSERT_TRUE(filer.WriteFile(L"new.shaft", "bytes"));
        EXPECT_EQ(filer.GetFreeSlots(), c.freeAfterAWrite);
        // Writing to an existing name fails and leaves the file as it was.
        EXPECT_FALSE(filer.WriteFile(L"new.shaft", "other bytes")) << "a taken name stays";
        EXPECT_EQ(filer.GetFreeSlots(), c.freeAfterAWrite) << "a refused write takes no slot";
        // Deleting the new file gives its slot back.
        ASSERT_TRUE(filer.DeleteFile(L"new.shaft"));
        EXPECT_EQ(filer.GetFreeSlots(), c.free);
    }
}

TEST(CaldrixFilerSlotsTest, WithoutAConnectionNoSlotIsInUse)
{
    SimulatedBus bus;
    CMVCommCaldrixFiler filer(nullptr, nullptr, vendor, caldrixProduct, 0);
    // With no device on the bus, all ten slots are free.
    EXPECT_EQ(filer.GetFreeSlots(), 10);
}
