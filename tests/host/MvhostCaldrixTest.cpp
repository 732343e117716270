#include "MvhostProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
const QString brevikIdentity = QStringLiteral(R"("vendor": "0x1584", "product": "0x4200")");
const QString caldrixIdentity = QStringLiteral(R"("vendor": "0x1584", "product": "0x4020")");

using MvhostCaldrixTest = MvhostProcess;
} // namespace

TEST_F(MvhostCaldrixTest, ListsEveryKindNumberedInOrder)
{
    Describe({{caldrixIdentity, {{"Pump.shaft", "pump"}}},
              {brevikIdentity, {}},
              {tolvaneIdentity, {}},
              {caldrixIdentity + QStringLiteral(R"(, "slotsInUse": 4)"), {}}});
    const SRun instruments = Run({QStringLiteral("instruments")});
    EXPECT_EQ(instruments.exitCode, 0) << Shown(instruments);
    EXPECT_EQ(instruments.out, QStringLiteral("1  TOLVANE 1  port=USB  connected\n"
                                              "2  OSTREL Brevik 1  port=USB  connected\n"
                                              "3  Caldrix 1  port=USB  connected  freeSlots=9\n"
                                              "4  Caldrix 2  port=USB  connected  freeSlots=6\n"));
    const SRun files = Run({QStringLiteral("--instrument"), QStringLiteral("3"), QStringLiteral("files")});
    EXPECT_EQ(files.exitCode, 0) << Shown(files);
    EXPECT_EQ(files.out, QStringLiteral("Pump.shaft\n"));
}

// A file put on each kind under a name the instrument has not, read back and
// deleted again; a Caldrix has one free slot less while it holds the file.
TEST_F(MvhostCaldrixTest, PutsReadsAndDeletesOnBrevikAndCaldrix)
{
    Describe({{brevikIdentity, {{"Bed.flatness", "old bed"}}},
              {caldrixIdentity, {{"Pump.shaft", "old pump"}}}});
    struct Case
    {
        const char* number;
        const char* local;
        const char* written;
        int index;
    };
    const Case cases[] = {{"1", "Bed.flatness", "Bed (1).flatness", 0},
                          {"2", "Pump.shaft", "Pump (1).shaft", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.local);
        const QString local = QDir(m_workingFolder).filePath(QLatin1String(c.local));
        {
            QFile file(local);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("new bytes");
        }
        const QString number = QLatin1String(c.number);
        const SRun put = Run({QStringLiteral("--instrument"), number, QStringLiteral("put"), local});
        EXPECT_EQ(put.exitCode, 0) << Shown(put);
        EXPECT_EQ(put.out, QStringLiteral("Written as \"%1\"\n").arg(QLatin1String(c.written)));

        const QString back = QDir(m_workingFolder).filePath(QStringLiteral("back"));
        const SRun get = Run({QStringLiteral("--instrument"), number, QStringLiteral("get"),
                              QLatin1String(c.written), back});
        EXPECT_EQ(get.exitCode, 0) << Shown(get);
        QFile copy(back);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray("new bytes"));
        copy.close();
        QFile::remove(back);

        const SRun deleted = Run({QStringLiteral("--instrument"), number, QStringLiteral("delete"),
                                  QLatin1String(c.written)});
        EXPECT_EQ(deleted.exitCode, 0) << Shown(deleted);
        EXPECT_EQ(FilesOf(c.index).size(), 1u);
    }
}

TEST_F(MvhostCaldrixTest, FreeSlotsDropByOneAfterAPut)
{
    Describe({{caldrixIdentity, {{"Pump.shaft", "pump"}}}});
    const QString local = QDir(m_workingFolder).filePath(QStringLiteral("Fan.shaft"));
    {
        QFile file(local);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("fan");
    }
    const SRun before = Run({QStringLiteral("instruments")});
    EXPECT_EQ(before.out, QStringLiteral("1  Caldrix 1  port=USB  connected  freeSlots=9\n"));
    const SRun put = Run({QStringLiteral("put"), local});
    EXPECT_EQ(put.exitCode, 0) << Shown(put);
    const SRun after = Run({QStringLiteral("instruments")});
    EXPECT_EQ(after.out, QStringLiteral("1  Caldrix 1  port=USB  connected  freeSlots=8\n"));
}

TEST_F(MvhostCaldrixTest, NoFreeSlotRefusesPutAndCopy)
{
    const SimulatedBus::Files files = {{"Pump.shaft", "pump"}};
    for (const char* slotsInUse : {"10", "12"})
    {
        SCOPED_TRACE(slotsInUse);
        Describe({{caldrixIdentity + QStringLiteral(R"(, "slotsInUse": %1)").arg(QLatin1String(slotsInUse)),
                   files}});
        const QString free = QString::number(10 - QByteArray(slotsInUse).toInt());
        const QString local = QDir(m_workingFolder).filePath(QStringLiteral("Fan.shaft"));
        {
            QFile file(local);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("fan");
        }
        for (const QStringList& command : {QStringList{QStringLiteral("put"), local},
                                           QStringList{QStringLiteral("copy"), QStringLiteral("Pump.shaft")}})
        {
            const SRun refused = Run(command);
            EXPECT_EQ(refused.exitCode, 1) << Shown(refused);
            EXPECT_EQ(refused.out, QString());
            EXPECT_EQ(refused.err,
                      QStringLiteral("mvhost: instrument 1 has no free program slot (%1 free)\n").arg(free));
        }
        EXPECT_EQ(FilesOf(0), files);
    }
}
