// Where put and copy land a file on the instrument: named from the file's
// job strings and name under a user hierarchy, which a file got and put
// back takes from its original on the instrument, whatever its local name.
#include "MvhostProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace
{
// The Tolvane identity with its user hierarchy on, the same description MvhostSampleTolvane uses.
const QString tolvane = tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)");
const QString caldrix = QStringLiteral(
    R"("vendor": "0x1584", "product": "0x4020", "biosId": "CALDRIX 3.02", "userHierarchyLevel": true)");

const QString jobs = QStringLiteral("Northfield Water#%Pump station 2#%");
const QString motorPump =
    QStringLiteral("Service#%") + jobs + QStringLiteral("Hall A#%Line 1#%P1 motor pump.shaft");
const QString coolingPump =
    QStringLiteral("Service#%") + jobs + QStringLiteral("Hall D#%Cooling 7#%P7 cooling pump.shaft");
const QString tolerances = QStringLiteral("Service#%Pump tolerances.tolerance");

// The name with " (1)" before its extension.
QString Beside(const QString& name)
{
    // For example, "Service#%Pump tolerances.tolerance" becomes "Service#%Pump tolerances
    // (1).tolerance"; every name passed here has a dot.
    const qsizetype dot = name.lastIndexOf(u'.');
    return name.left(dot) + QStringLiteral(" (1)") + name.mid(dot);
}

// The name without its user hierarchy.
QString WithoutHierarchy(const QString& name)
{
    // Drops everything up to and including the first "#%": "Service#%Northfield Water#%…" gives
    // "Northfield Water#%…", with the job strings kept.
    return name.mid(name.indexOf(QLatin1String("#%")) + 2);
}

class MvhostPutNameTest : public MvhostProcess
{
protected:
    static SimulatedBus::Files Samples(const char* folder)
    {
        return SimulatedBus::Read(QString::fromUtf8(folder));
    }
};
} // namespace

TEST_F(MvhostPutNameTest, AFileGotAndPutBackLandsBesideItsOriginal)
{
    const SimulatedBus::Files tolvaneFiles = Samples(SAMPLE_INSTRUMENT_DIR);
    const SimulatedBus::Files caldrixFiles = Samples(SAMPLE_CALDRIX_DIR);
    SimulatedBus::Files withoutMotorPump = tolvaneFiles;
    withoutMotorPump.erase(motorPump);
    // Each row gives the instrument and its files, the device file, the local name it is fetched
    // or written to, and the name put must report.
    const struct
    {
        const char* name;
        QString instrument;
        SimulatedBus::Files files;
        // The file's bytes, from the instrument's folder or the Tolvane's samples.
        QString file;
        QString local;
        QString written;
    } rows[] = {
        {"a Caldrix file got and put back", caldrix, caldrixFiles, coolingPump,
         QStringLiteral("cp.shaft"), Beside(coolingPump)},
        {"a Tolvane file got and put back", tolvane, tolvaneFiles, motorPump,
         QStringLiteral("cp.shaft"), Beside(motorPump)},
        {"a tolerance table got and put back", tolvane, tolvaneFiles, tolerances,
         QStringLiteral("pump.tolerance"), Beside(tolerances)},
        {"a local name with the job strings", tolvane, tolvaneFiles, motorPump,
         WithoutHierarchy(motorPump), Beside(motorPump)},
        {"a local name with the whole device name", tolvane, tolvaneFiles, motorPump, motorPump,
         Beside(motorPump)},
        {"no original, a local name with the job strings", tolvane, withoutMotorPump, motorPump,
         WithoutHierarchy(motorPump), WithoutHierarchy(motorPump)},
        {"no original, a local name with a user hierarchy", tolvane, withoutMotorPump, motorPump,
         QStringLiteral("Workshop#%cp.shaft"),
         QStringLiteral("Workshop#%") + WithoutHierarchy(motorPump)},
        {"no original, a plain local name", tolvane, withoutMotorPump, motorPump,
         QStringLiteral("cp.shaft"), WithoutHierarchy(motorPump)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row rewrites the description; instrument0 is removed at the row's end so the next
        // row starts with only its own files.
        Describe({{row.instrument, row.files}});
        const QString local = QDir(m_workingFolder).filePath(row.local);
        // If the original is on the instrument, the local file comes from get; otherwise the
        // Tolvane sample's bytes are written under the local name directly.
        if (row.files.count(row.file))
        {
            const SRun get = Run({QStringLiteral("get"), row.file, local});
            ASSERT_EQ(get.exitCode, 0) << Shown(get);
        }
        else
        {
            QFile file(local);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(tolvaneFiles.at(row.file));
        }
        // put receives only the local path, so the name it reports comes from mvhost alone.
        const SRun put = Run({QStringLiteral("put"), local});
        EXPECT_EQ(put.exitCode, 0) << Shown(put);
        EXPECT_EQ(put.out, QStringLiteral("Written as \"%1\"\n").arg(row.written));
        ASSERT_TRUE(QDir(Path(QStringLiteral("instrument0"))).removeRecursively());
    }
}

// A copy lands beside its source, under the source's user hierarchy and
// never under a job string taken for one.
TEST_F(MvhostPutNameTest, ACopyLandsBesideItsSource)
{
    const QByteArray bytes = Samples(SAMPLE_INSTRUMENT_DIR).at(motorPump);
    for (const QString& source : {motorPump, WithoutHierarchy(motorPump)})
    {
        SCOPED_TRACE(source.toStdString());
        Describe({{tolvane, {{source, bytes}}}});
        // The source stays in place, so the second copy is numbered 2: "P1 motor pump (1).shaft",
        // then "P1 motor pump (2).shaft".
        for (int copy = 1; copy <= 2; ++copy)
        {
            const SRun run = Run({QStringLiteral("copy"), source});
            EXPECT_EQ(run.exitCode, 0) << Shown(run);
            const qsizetype dot = source.lastIndexOf(u'.');
            EXPECT_EQ(run.out, QStringLiteral("Written as \"%1 (%2)%3\"\n")
                                   .arg(source.left(dot))
                                   .arg(copy)
                                   .arg(source.mid(dot)));
        }
        // Removing instrument0 lets the next source start without the copies this one made.
        ASSERT_TRUE(QDir(Path(QStringLiteral("instrument0"))).removeRecursively());
    }
}
