/*
 * Drives the CUSBManager singleton, and the connections it opens, against a simulated bus, with a
 * fresh bus for each test. Each test first adds instruments with their files and settings, then
 * asks for counts, lists, connections or file requests, and checks both the answers and the call
 * log the bus keeps. In that log a request appears as one line with the connection number, its
 * arguments and its result. Unplugging an instrument or switching the driver off through the bus
 * changes what later calls see. Folders are read back at the end to show which requests really
 * changed files.
 */
#include "CSimulatedConnection.h"
#include "CUSBManager.h"
#include "SimulatedBus.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Lines = std::vector<std::string>;
using Answer = CUSBConnection::EAnswer;

// Several tests compare the folder with this map at the end, to show that refused or lost requests
// left both files as they were.
const SimulatedBus::Files pumpAndFan = {{"Fan.abc", "fan"}, {"Pump.abc", "pump"}};

class CSimulatedUSBTest : public testing::Test
{
protected:
    // A connection of our own to the first usable instrument of 1584:4100.
    std::unique_ptr<CUSBConnection> Open(int index = 0)
    {
        // The endpoints show up in the log as "in 82 out 01". The index counts only usable
        // instruments, as OpensTheUsableDeviceWithThatIndex shows with an unusable one added
        // first.
        return m_bus->Open(0x1584, 0x4100, 0x82, 0x01, index);
    }

    // Tests use its dot form to add instruments and folders, and its arrow form to unplug
    // instruments, switch the driver and read the call log.
    SimulatedBus m_bus;
};
} // namespace

TEST_F(CSimulatedUSBTest, CountsPresentDevicesOfOneIdentity)
{
    m_bus.Add(0x1584, 0x4100);
    // An unusable instrument counts only when the count includes all devices, which gives 1 usable
    // and 2 in all below.
    m_bus.Add(0x1584, 0x4100, {}, {.usable = false});
    m_bus.Add(0x0C9F, 0x0001);
    CUSBManager& usb = CUSBManager::GetInstance();
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, true), 1);
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, false), 2);
    EXPECT_EQ(usb.GetDeviceCount(0x0C9F, 0x0001, true), 1);
    // Matching the vendor is not enough: a product that was never added gives 0.
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4200, false), 0);
    // Instrument 0 is the usable one, so after the unplug the usable count drops to 0 and the full
    // count drops to 1.
    m_bus->GetInstrument(0).Unplug();
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, true), 0);
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, false), 1);
    // Given a word, GetLog keeps only the lines that start with it. A count line holds the
    // identity in upper-case hex, whether only usable devices were counted, and the result.
    EXPECT_EQ(m_bus->GetLog("count"), (Lines{"count 1584:4100 usable -> 1",
                                             "count 1584:4100 all -> 2",
                                             "count 0C9F:0001 usable -> 1",
                                             "count 1584:4200 all -> 0",
                                             "count 1584:4100 usable -> 0",
                                             "count 1584:4100 all -> 1"}));
}

TEST_F(CSimulatedUSBTest, ListsTheIdentitiesOfPresentDevicesThatCannotBeUsed)
{
    using Identities = std::vector<std::pair<WORD, WORD>>;
    m_bus.Add(0x1584, 0x4100);
    m_bus.Add(0x1584, 0x4200, {}, {.usable = false});
    m_bus.Add(0x1584, 0x4020, {}, {.usable = false});
    CUSBManager& usb = CUSBManager::GetInstance();
    // Only unusable devices are listed, in the order they were added; the usable 4100 is left out.
    EXPECT_EQ(usb.GetUnusableDevices(), (Identities{{0x1584, 0x4200}, {0x1584, 0x4020}}));
    m_bus->GetInstrument(1).Unplug();
    EXPECT_EQ(usb.GetUnusableDevices(), (Identities{{0x1584, 0x4020}}));
    m_bus->SetDriver(false);
    // With the driver off, the usable 4100 joins the list as well, still in the order of adding.
    EXPECT_EQ(usb.GetUnusableDevices(), (Identities{{0x1584, 0x4100}, {0x1584, 0x4020}}));
    EXPECT_EQ(m_bus->GetLog("unusable"),
              (Lines{"unusable -> 2", "unusable -> 1", "unusable -> 2"}));
}

TEST_F(CSimulatedUSBTest, WithoutDriverNoDeviceIsUsable)
{
    m_bus.Add(0x1584, 0x4100);
    m_bus->SetDriver(false);
    CUSBManager& usb = CUSBManager::GetInstance();
    EXPECT_FALSE(usb.HasDriver());
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, true), 0);
    // Without a driver the device is still present, so it counts among all devices even though
    // none is usable.
    EXPECT_EQ(usb.GetDeviceCount(0x1584, 0x4100, false), 1);
    EXPECT_EQ(usb.CreateConnection(0x1584, 0x4100, 0x82, 0x01, 0), nullptr);
}

TEST_F(CSimulatedUSBTest, OpensTheUsableDeviceWithThatIndex)
{
    m_bus.Add(0x1584, 0x4100, {}, {.usable = false});
    m_bus.Add(0x1584, 0x4100, {}, {.biosId = "first"});
    m_bus.Add(0x1584, 0x4100, {}, {.biosId = "second"});
    CUSBManager& usb = CUSBManager::GetInstance();
    // Among the usable instruments "first" has index 0 and "second" has index 1; the log line "->
    // 1" is the new connection's number.
    CUSBConnection* connection = usb.CreateConnection(0x1584, 0x4100, 0x82, 0x01, 1);
    ASSERT_NE(connection, nullptr);
    CStringA biosId;
    EXPECT_TRUE(connection->GetBiosID(biosId));
    EXPECT_EQ(biosId, "second");
    // Only two instruments are usable, so index 2 finds none; like the negative index below, it
    // returns null and is logged as "none" without using up a connection number.
    EXPECT_EQ(usb.CreateConnection(0x1584, 0x4100, 0x81, 0x02, 2), nullptr);
    EXPECT_EQ(usb.CreateConnection(0x1584, 0x4100, 0x82, 0x01, -1), nullptr);
    usb.CloseConnection(connection, true);
    // Closing null is accepted and logged as "close none".
    usb.CloseConnection(nullptr, false);
    EXPECT_EQ(m_bus->GetLog(), (Lines{"open 1584:4100 in 82 out 01 index 1 -> 1",
                                      "bios 1 -> \"second\"",
                                      "open 1584:4100 in 81 out 02 index 2 -> none",
                                      "open 1584:4100 in 82 out 01 index -1 -> none",
                                      "close 1 last", "close none"}));
}

TEST_F(CSimulatedUSBTest, HandshakeFailsAsOftenAsTold)
{
    // The first instrument fails two handshakes and then keeps succeeding; the second is set never
    // to succeed.
    m_bus.Add(0x1584, 0x4100, {}, {.handshakeFailures = 2});
    m_bus.Add(0x1584, 0x4100, {}, {.handshakeFailures = SSimulatedInstrument::NEVER});
    std::unique_ptr<CUSBConnection> connection = Open(0);
    CStringA biosId;
    EXPECT_FALSE(connection->GetBiosID(biosId));
    EXPECT_FALSE(connection->GetBiosID(biosId));
    EXPECT_TRUE(connection->GetBiosID(biosId));
    // Without a biosId setting the instrument answers "SIMULATED".
    EXPECT_EQ(biosId, "SIMULATED");
    EXPECT_TRUE(connection->GetBiosID(biosId));
    std::unique_ptr<CUSBConnection> silent = Open(1);
    // Twenty tries stand for "never": a NEVER instrument fails every one of them.
    for (int attempt = 0; attempt < 20; ++attempt)
        EXPECT_FALSE(silent->GetBiosID(biosId));
}

TEST_F(CSimulatedUSBTest, TransfersAreRecorded)
{
    m_bus.Add(0x1584, 0x4100);
    std::unique_ptr<CUSBConnection> connection = Open();
    connection->SetTimeout(5000);
    // The log writes these bytes as lower-case hex, "001fa0".
    const BYTE bytes[] = {0x00, 0x1F, 0xA0};
    EXPECT_TRUE(connection->Write(bytes, 3));
    connection->FlushReceive();
    EXPECT_TRUE(connection->IsAlive());
    m_bus->GetInstrument(0).Unplug();
    // After the unplug a write answers "lost" in the log and IsAlive turns false; the connection
    // object itself stays usable to call.
    EXPECT_FALSE(connection->Write(bytes, 1));
    EXPECT_FALSE(connection->IsAlive());
    EXPECT_EQ(m_bus->GetLog(),
              (Lines{"open 1584:4100 in 82 out 01 index 0 -> 1", "timeout 1 5000",
                     "write 1 3 bytes 001fa0 -> sent", "flush 1", "alive 1 -> yes",
                     "write 1 1 bytes 00 -> lost", "alive 1 -> no"}));
}

TEST_F(CSimulatedUSBTest, FilesOfTheFolder)
{
    const QString folder = m_bus.Add(0x1584, 0x4100, pumpAndFan, {.userHierarchyLevel = true})
                               .GetSettings()
                               .folder;
    // Neither a folder nor a link is a file of the instrument.
    QDir(folder).mkdir("Sub.abc");
    // The link points at a real file, yet HasFile says no, and reading or deleting it is refused,
    // because only regular files of the folder count.
    QFile::link(QDir(folder).filePath("Pump.abc"), QDir(folder).filePath("Link.abc"));
    std::unique_ptr<CUSBConnection> connection = Open();

    bool hasLevel = false;
    EXPECT_EQ(connection->HasUserHierarchyLevel(hasLevel), CUSBConnection::Done);
    EXPECT_TRUE(hasLevel);
    std::vector<CMVString> names;
    EXPECT_EQ(connection->ListFiles(names), CUSBConnection::Done);
    EXPECT_EQ(names, (std::vector<CMVString>{L"Fan.abc", L"Pump.abc"}));
    bool exists = false;
    EXPECT_EQ(connection->HasFile(L"Pump.abc", exists), CUSBConnection::Done);
    EXPECT_TRUE(exists);
    EXPECT_EQ(connection->HasFile(L"Link.abc", exists), CUSBConnection::Done);
    EXPECT_FALSE(exists);
    QByteArray bytes;
    EXPECT_EQ(connection->ReadFile(L"Pump.abc", bytes), CUSBConnection::Done);
    EXPECT_EQ(bytes, "pump");
    EXPECT_EQ(connection->ReadFile(L"Link.abc", bytes), CUSBConnection::Refused);
    // "#" and "%" are plain characters of the name, which is stored unchanged.
    EXPECT_EQ(connection->WriteFile(L"U1#%Works#%Pump.abc", "new"), CUSBConnection::Done);
    // A file is created only under a free name, and no longer than its folder holds.
    EXPECT_EQ(connection->WriteFile(L"Fan.abc", "fan 2"), CUSBConnection::Taken);
    // A name of 256 characters is too long, while 255 is still accepted and stored.
    EXPECT_EQ(connection->WriteFile(CMVString(std::wstring(256, L'x')), "long"), CUSBConnection::TooLong);
    EXPECT_EQ(connection->WriteFile(CMVString(std::wstring(255, L'x')), "longest"), CUSBConnection::Done);
    // A name held by a folder is refused rather than answered as taken.
    EXPECT_EQ(connection->WriteFile(L"Sub.abc", "folder"), CUSBConnection::Refused);
    EXPECT_EQ(connection->DeleteFile(L"Pump.abc"), CUSBConnection::Done);
    // The second delete is refused because the file is already gone.
    EXPECT_EQ(connection->DeleteFile(L"Pump.abc"), CUSBConnection::Refused);
    EXPECT_EQ(connection->DeleteFile(L"Link.abc"), CUSBConnection::Refused);
    // The link is removed by the test itself, since the connection refuses to delete it.
    QFile::remove(QDir(folder).filePath("Link.abc"));
    // Pump.abc is gone and Fan.abc is unchanged; the folder Sub.abc is not among the files read
    // back.
    EXPECT_EQ(SimulatedBus::Read(folder),
              (SimulatedBus::Files{{"Fan.abc", "fan"},
                                   {"U1#%Works#%Pump.abc", "new"},
                                   {QString(255, u'x'), "longest"}}));
    // Every request, refused ones included, is logged with its quoted name, the byte count for
    // reads and stores, and the answer.
    EXPECT_EQ(m_bus->GetLog(),
              (Lines{"open 1584:4100 in 82 out 01 index 0 -> 1",
                     "levels 1 -> yes",
                     "list 1 -> 2 files",
                     "has 1 \"Pump.abc\" -> yes",
                     "has 1 \"Link.abc\" -> no",
                     "read 1 \"Pump.abc\" -> 4 bytes",
                     "read 1 \"Link.abc\" -> refused",
                     "store 1 \"U1#%Works#%Pump.abc\" 3 bytes -> done",
                     "store 1 \"Fan.abc\" 5 bytes -> taken",
                     "store 1 \"" + std::string(256, 'x') + "\" 4 bytes -> too long",
                     "store 1 \"" + std::string(255, 'x') + "\" 7 bytes -> done",
                     "store 1 \"Sub.abc\" 6 bytes -> refused",
                     "delete 1 \"Pump.abc\" -> done",
                     "delete 1 \"Pump.abc\" -> refused",
                     "delete 1 \"Link.abc\" -> refused"}));
}

TEST_F(CSimulatedUSBTest, NamesThatAreNoFileOfTheFolderAreRefused)
{
    const QString folder = m_bus.Add(0x1584, 0x4100, pumpAndFan).GetSettings().folder;
    m_bus.MakeFolder("outside");
    std::unique_ptr<CUSBConnection> connection = Open();
    // None of these is a plain name inside the folder: empty, dot names, relative or absolute
    // paths, a part under a subfolder, and a name with an embedded NUL, built with length 3 so the
    // NUL is kept.
    const CMVString names[] = {L"",
                               L".",
                               L"..",
                               L"../outside/x.abc",
                               L"/tmp/x.abc",
                               L"a/b.abc",
                               CMVString(std::wstring(L"x\0y", 3))};
    for (const CMVString& name : names)
    {
        SCOPED_TRACE(QString::fromStdWString(name).toStdString());
        // exists starts as true, so only the answer is checked here, not whether a refusal clears
        // it.
        bool exists = true;
        QByteArray bytes;
        EXPECT_EQ(connection->HasFile(name, exists), CUSBConnection::Refused);
        EXPECT_EQ(connection->ReadFile(name, bytes), CUSBConnection::Refused);
        EXPECT_EQ(connection->WriteFile(name, "bad"), CUSBConnection::Refused);
        EXPECT_EQ(connection->DeleteFile(name), CUSBConnection::Refused);
    }
    EXPECT_EQ(SimulatedBus::Read(folder), pumpAndFan);
    // Nothing was written through the climbing path into "outside", nor into the bus root beside
    // the instrument's folder.
    EXPECT_TRUE(SimulatedBus::Read(m_bus.Path("outside")).empty());
    EXPECT_TRUE(SimulatedBus::Read(m_bus.Path("")).empty());
}

TEST_F(CSimulatedUSBTest, FaultSwitchesRefuseAndLeaveTheFilesAsTheyWere)
{
    const QString folder =
        m_bus.Add(0x1584, 0x4100, pumpAndFan, {.failRead = true, .failWrite = true, .failDelete = true})
            .GetSettings()
            .folder;
    std::unique_ptr<CUSBConnection> connection = Open();
    QByteArray bytes;
    // Each switch refuses its kind of request: a read, a write under a taken or a free name, and a
    // delete.
    EXPECT_EQ(connection->ReadFile(L"Pump.abc", bytes), CUSBConnection::Refused);
    EXPECT_EQ(connection->WriteFile(L"Pump.abc", "new"), CUSBConnection::Refused);
    EXPECT_EQ(connection->WriteFile(L"New.abc", "new"), CUSBConnection::Refused);
    EXPECT_EQ(connection->DeleteFile(L"Fan.abc"), CUSBConnection::Refused);
    EXPECT_EQ(SimulatedBus::Read(folder), pumpAndFan);
}

TEST_F(CSimulatedUSBTest, InstrumentVanishesAfterTheRequestsItServes)
{
    // vanishAfter = 2: the instrument serves two requests and is gone by the third.
    const QString folder = m_bus.Add(0x1584, 0x4100, pumpAndFan, {.vanishAfter = 2})
                               .GetSettings()
                               .folder;
    std::unique_ptr<CUSBConnection> connection = Open();
    std::vector<CMVString> names;
    bool exists = false;
    EXPECT_EQ(connection->ListFiles(names), CUSBConnection::Done);
    EXPECT_EQ(connection->HasFile(L"Pump.abc", exists), CUSBConnection::Done);
    // After the two requests it is still present; the count is asked of the manager, not sent
    // through the connection.
    EXPECT_EQ(CUSBManager::GetInstance().GetDeviceCount(0x1584, 0x4100, false), 1);
    // The third request finds the instrument gone, so it and every later request answer Lost
    // without touching the folder.
    EXPECT_EQ(connection->WriteFile(L"New.abc", "new"), CUSBConnection::Lost);
    EXPECT_EQ(connection->DeleteFile(L"Pump.abc"), CUSBConnection::Lost);
    EXPECT_EQ(connection->HasUserHierarchyLevel(exists), CUSBConnection::Lost);
    CStringA biosId;
    EXPECT_FALSE(connection->GetBiosID(biosId));
    EXPECT_FALSE(connection->IsAlive());
    EXPECT_EQ(CUSBManager::GetInstance().GetDeviceCount(0x1584, 0x4100, false), 0);
    // A vanished instrument can no longer be opened, and Open returns null.
    EXPECT_EQ(Open(), nullptr);
    EXPECT_EQ(SimulatedBus::Read(folder), pumpAndFan);
}
