// The simulated instrument's folder as its store: names as bytes, program
// slots, and writers of several processes (each with an instrument of its
// own over the same folder) that race for the last slots.
#include "CSimulatedInstrument.h"
#include "SimulatedBus.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using Answer = CUSBConnection::EAnswer;

// Files named a0.abc, a1.abc and so on.
SimulatedBus::Files Numbered(int count)
{
    SimulatedBus::Files files;
    for (int i = 0; i < count; ++i)
        files[QStringLiteral("a%1.abc").arg(i)] = "old";
    return files;
}

// The instrument's settings over a new folder that holds the files.
SSimulatedInstrument Plugged(SimulatedBus& bus, const SimulatedBus::Files& files,
                             SSimulatedInstrument settings)
{
    return bus.Add(0x1584, 0x4020, files, settings).GetSettings();
}
} // namespace

TEST(CSimulatedStoreTest, BackslashesAreBytesOfTheName)
{
    SimulatedBus bus;
    const SimulatedBus::Files files = {{QStringLiteral("back\\slash#%x.abc"), "back"}};
    CSimulatedInstrument instrument(Plugged(bus, files, {}));
    const QString folder = instrument.GetSettings().folder;
    std::vector<CMVString> names;
    EXPECT_EQ(instrument.ListFiles(names), CUSBConnection::Done);
    EXPECT_EQ(names, (std::vector<CMVString>{L"back\\slash#%x.abc"}));
    bool exists = false;
    EXPECT_EQ(instrument.HasFile(L"back\\slash#%x.abc", exists), CUSBConnection::Done);
    EXPECT_TRUE(exists);
    QByteArray bytes;
    EXPECT_EQ(instrument.ReadFile(L"back\\slash#%x.abc", bytes), CUSBConnection::Done);
    EXPECT_EQ(bytes, "back");
    // A name that would climb out of the folder where "\" parts paths stays a
    // file of the folder.
    EXPECT_EQ(instrument.WriteFile(L"..\\up.abc", "up"), CUSBConnection::Done);
    EXPECT_EQ(instrument.DeleteFile(L"back\\slash#%x.abc"), CUSBConnection::Done);
    EXPECT_EQ(SimulatedBus::Read(folder),
              (SimulatedBus::Files{{QStringLiteral("..\\up.abc"), "up"}}));
    EXPECT_TRUE(SimulatedBus::Read(bus.Path(QString())).empty());
}

TEST(CSimulatedStoreTest, ANewFileTakesAFreeProgramSlot)
{
    struct Case
    {
        const char* name;
        int files;
        SSimulatedInstrument settings;
        // The slots in use before the first write, and the writes done
        // before the instrument is full.
        int inUse;
        int written;
    };
    const Case cases[] = {
        {"slots counted from the files", 2, {.programSlots = 4}, 2, 2},
        {"slots in use set", 1, {.slotsInUse = 3, .programSlots = 4}, 3, 1},
        {"as full as it can be", 4, {.programSlots = 4}, 4, 0},
        {"more files than slots", 6, {.programSlots = 4}, 6, 0},
        {"more set in use than slots", 0, {.slotsInUse = 12, .programSlots = 10}, 12, 0},
        {"no limit", 3, {}, 3, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SimulatedBus bus;
        CSimulatedInstrument instrument(Plugged(bus, Numbered(c.files), c.settings));
        int inUse = -1;
        EXPECT_EQ(instrument.GetSlotsInUse(inUse), CUSBConnection::Done);
        EXPECT_EQ(inUse, c.inUse);
        constexpr int tries = 5;
        for (int i = 0; i < tries; ++i)
            EXPECT_EQ(
                instrument.WriteFile(QStringLiteral("new%1.abc").arg(i).toStdWString(), "new"),
                i < c.written ? CUSBConnection::Done : CUSBConnection::Full)
                << "write " << i;
        EXPECT_EQ(SimulatedBus::Read(instrument.GetSettings().folder).size(),
                  std::size_t(c.files + c.written));
        // A name already taken stays taken, full or not.
        EXPECT_EQ(instrument.WriteFile(L"new0.abc", "again"),
                  c.written > 0 ? CUSBConnection::Taken : CUSBConnection::Full);
        if (c.files + c.written == 0)
            continue;
        // A delete frees a slot.
        std::vector<CMVString> names;
        ASSERT_EQ(instrument.ListFiles(names), CUSBConnection::Done);
        ASSERT_EQ(instrument.DeleteFile(names.front()), CUSBConnection::Done);
        EXPECT_EQ(instrument.GetSlotsInUse(inUse), CUSBConnection::Done);
        EXPECT_EQ(inUse, c.inUse + c.written - 1);
    }
}

// Six writers, each an instrument of its own over the one folder as six
// processes have, start at once for the two slots left: two files are
// written, whatever the order, and every writer counts the slots alike.
TEST(CSimulatedStoreTest, SixWritersRaceForTwoSlots)
{
    struct Case
    {
        const char* name;
        int files;
        SSimulatedInstrument settings;
    };
    const Case cases[] = {
        {"slots counted from the files", 8, {.programSlots = 10}},
        {"slots in use set", 1, {.slotsInUse = 8, .programSlots = 10}},
    };
    constexpr int writers = 6;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SimulatedBus bus;
        const SSimulatedInstrument settings = Plugged(bus, Numbered(c.files), c.settings);
        std::vector<std::unique_ptr<CSimulatedInstrument>> instruments;
        for (int i = 0; i < writers; ++i)
            instruments.push_back(std::make_unique<CSimulatedInstrument>(settings));
        std::vector<Answer> answers(writers, CUSBConnection::Lost);
        std::latch start(writers);
        std::vector<std::thread> threads;
        for (int i = 0; i < writers; ++i)
            threads.emplace_back(
                [&, i]
                {
                    start.arrive_and_wait();
                    answers[std::size_t(i)] = instruments[std::size_t(i)]->WriteFile(
                        QStringLiteral("writer%1.abc").arg(i).toStdWString(), "new");
                });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(std::count(answers.begin(), answers.end(), CUSBConnection::Done), 2);
        EXPECT_EQ(std::count(answers.begin(), answers.end(), CUSBConnection::Full), writers - 2);
        EXPECT_EQ(SimulatedBus::Read(settings.folder).size(), std::size_t(c.files + 2));
        for (const auto& instrument : instruments)
        {
            int inUse = -1;
            EXPECT_EQ(instrument->GetSlotsInUse(inUse), CUSBConnection::Done);
            EXPECT_EQ(inUse, 10);
        }
    }
}
