/*
 * Tests CLogger, a singleton that forwards each line with its show flag to a sink. LogRecorder is
 * the sink and stores lines as "+" or "-" followed by the text. Lines logged with no instance or
 * no sink are dropped, and lines from concurrent writers keep each writer's order. The viewer
 * string table is also checked: each id is unique and loads its text, and an unknown id gives a
 * null string.
 */
#include "CLogger.h"
#include "LogRecorder.h"
#include "VistrelStrings.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(CLoggerTest, LinesReachTheSinkInOrderWithTheirShowFlag)
{
    LogRecorder log;
    CLogger::Log("one", false);
    CLogger::Log("two", true);
    CLogger::Log("", false);
    // An empty line is still delivered, with only its flag prefix.
    EXPECT_EQ(log.Lines(), QStringList({"-one", "+two", "-"}));
}

TEST(CLoggerTest, LinesWithoutLoggerOrSinkAreDropped)
{
    CLogger::DestroyInstance();
    CLogger::Log("before the logger", true);
    // GetInstance yields an instance again even after DestroyInstance.
    ASSERT_NE(CLogger::GetInstance(), nullptr);
    CLogger::Log("before the sink", true);
    {
        LogRecorder log;
        CLogger::Log("kept", false);
        // Clearing the sink drops later lines even though the recorder is still alive.
        CLogger::GetInstance()->SetSink(nullptr);
        CLogger::Log("after the sink", false);
        EXPECT_EQ(log.Lines(), QStringList({"-kept"}));
    }
    CLogger::Log("after the logger", true);
}

TEST(CLoggerTest, WritersOnSeveralThreadsKeepEachOnesOrder)
{
    LogRecorder log;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer)
    {
        writers.emplace_back([writer] {
            for (int line = 0; line < 50; ++line)
                CLogger::Log(QString::number(writer * 100 + line), false);
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 200);
    for (int writer = 0; writer < 4; ++writer)
    {
        int last = -1;
        for (const QString& line : lines)
        {
            // Threads may interleave, so only each writer's own values, writer*100+line (writer 2
            // writes 200 to 249), must rise.
            const int value = line.mid(1).toInt();
            if (value / 100 != writer)
                continue;
            EXPECT_GT(value, last);
            last = value;
        }
    }
}

TEST(VistrelStringsTest, TextsByIdAndNullForAnUnknownId)
{
    EXPECT_EQ(LoadVistrelString(VistrelString::TryingToOpen), "Trying to open USB connection...");
    EXPECT_EQ(LoadVistrelString(VistrelString::ChooseReconnect),
              "Choose Options->Reconnect from the menu.");
    EXPECT_TRUE(LoadVistrelString(1).isNull());
    const AFX_STRING_TABLE* table = VistrelStringTable();
    std::set<UINT> ids;
    for (std::size_t i = 0; i < table->count; ++i)
    {
        // Every id must appear once and load back exactly the text stored for it.
        EXPECT_TRUE(ids.insert(table->strings[i].nID).second) << table->strings[i].nID;
        EXPECT_EQ(LoadVistrelString(table->strings[i].nID),
                  QString::fromWCharArray(table->strings[i].lpszText));
    }
}
