/*
 * Exercises the communication failure record, its reason texts, and the USB channel and file
 * protocol when no instrument connection exists. Tests that touch the USB manager first create a
 * SimulatedBus. Its log lists the failure record's notify and restart calls in the order they
 * happened. The third test builds a channel over a null connection and then a protocol over that
 * channel. Every call is expected to fail and to leave its reason and detail in the shared failure
 * record.
 */
#include "CMVCommunicationFailure.h"
#include "COlbrinFiler.h"
#include "SimulatedBus.h"
#include "USBComEx.h"

#include <gtest/gtest.h>

namespace
{
using Lines = std::vector<std::string>;
}

TEST(CommunicationTest, FailureIsRestartedAndNotifiedOnTheRecord)
{
    SimulatedBus bus;
    CMVCommunicationFailure failure;
    EXPECT_EQ(failure.GetReason(), CMVCommunicationFailure::ReasonNone);
    failure.Notify(6, L"CMVCommTolvaneFiler::CMVCommTolvaneFiler", L"");
    EXPECT_EQ(failure.GetReason(), 6);
    EXPECT_EQ(failure.GetSource(), L"CMVCommTolvaneFiler::CMVCommTolvaneFiler");
    failure.Restart(L"TOLVANE on USB");
    EXPECT_EQ(failure.GetReason(), 0);
    EXPECT_EQ(failure.GetSource(), L"");
    // A Restart without a text is still logged, as a restart with an empty quoted text.
    failure.Restart();
    EXPECT_EQ(bus->GetLog(),
              (Lines{"notify 6 \"CMVCommTolvaneFiler::CMVCommTolvaneFiler\" \"\"",
                     "restart \"TOLVANE on USB\"", "restart \"\""}));
}

TEST(CommunicationTest, EveryReasonIsASentence)
{
    EXPECT_EQ(CMVCommunicationFailure::Describe(0), L"");
    // Reason 0 describes as empty text, but each listed reason, 99 included, must give a sentence
    // ending in a full stop.
    for (int reason : {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 99})
    {
        const std::wstring text = CMVCommunicationFailure::Describe(reason);
        EXPECT_FALSE(text.empty()) << reason;
        EXPECT_EQ(text.back(), L'.') << reason;
    }
}

TEST(CommunicationTest, ChannelAndProtocolWithoutConnectionFailCleanly)
{
    SimulatedBus bus;
    CMVCommunicationFailure failure;
    USBComEx channel(&failure, nullptr);
    channel.setTimeout(5000);
    channel.flushReceive();
    const BYTE zero = 0;
    EXPECT_FALSE(channel.Write(&zero, 1));
    EXPECT_EQ(failure.GetReason(), CMVCommunicationFailure::ReasonLost);

    COlbrinFiler protocol(&failure, &channel, false, false);
    // The old value shows that a failed GetBiosID clears the caller's text instead of leaving it
    // as it was.
    CStringA biosId = "old";
    EXPECT_FALSE(protocol.GetBiosID(biosId, true));
    EXPECT_EQ(biosId, "");
    EXPECT_FALSE(protocol.IsAlive());
    EXPECT_TRUE(protocol.IsLost());
    std::vector<CMVString> names;
    EXPECT_FALSE(protocol.ListFiles(names));
    QByteArray bytes;
    EXPECT_FALSE(protocol.ReadFile(L"Pump.abc", bytes));
    // The detail is the reason's sentence followed by the name of the file that failed.
    EXPECT_EQ(failure.GetDetail(), L"The instrument was disconnected. File: \"Pump.abc\".");

    // With no failure record and no channel, the calls are still expected to return false.
    COlbrinFiler noChannel(nullptr, nullptr, false, false);
    EXPECT_FALSE(noChannel.GetBiosID(biosId, true));
    EXPECT_FALSE(noChannel.WriteFile(L"Pump.abc", "x"));
}
