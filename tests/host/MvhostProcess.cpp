/*
 * Sets up a sandbox for each host test and runs mvhost inside it. SetUp makes a temporary folder
 * with a "work" subfolder as the working folder, and an environment whose MVSIM_CONFIG names
 * mvsim.json there. Describe then writes that file and one folder per instrument, so SetUp must
 * come before Describe, and Describe before Run. Run starts the program with that environment and
 * working folder and collects its exit code and output. FilesOf reads an instrument's folder back
 * so a test can compare it with what was described.
 */
#include "MvhostProcess.h"

#include "ClassIds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

void MvhostProcess::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("work")));
    m_workingFolder = Path(QStringLiteral("work"));
    m_environment = QProcessEnvironment::systemEnvironment();
    // The config path is named here, before Describe writes the file it points at.
    m_environment.insert(QStringLiteral("MVSIM_CONFIG"), Path(QStringLiteral("mvsim.json")));
    m_environment.remove(QStringLiteral("MV_TRACE"));
    // The zone the built-in instrument's samples were written under.
    m_environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
}

void MvhostProcess::Describe(const std::vector<SInstrument>& instruments)
{
    QStringList entries;
    for (std::size_t i = 0; i < instruments.size(); ++i)
    {
        const QString folder = QStringLiteral("instrument%1").arg(i);
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(folder));
        for (const auto& [name, content] : instruments[i].files)
        {
            QFile file(QDir(Path(folder)).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // members is spliced into the JSON unescaped, so it must already be valid JSON members;
        // entry 0, for example, reads { <members>, "folder": "instrument0" }. A later call
        // rewrites mvsim.json but leaves files already in an instrument folder in place.
        entries << QStringLiteral(R"({ %1, "folder": "%2" })").arg(instruments[i].members, folder);
    }
    QFile config(Path(QStringLiteral("mvsim.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({ "instruments": [ %1 ] })")
                     .arg(entries.join(QStringLiteral(", ")))
                     .toUtf8());
}

SimulatedBus::Files MvhostProcess::FilesOf(int index) const
{
    return SimulatedBus::Read(Path(QStringLiteral("instrument%1").arg(index)));
}

QString MvhostProcess::Path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QByteArray MvhostProcess::FlippedTrain(QByteArray shaft)
{
    QByteArray classId(sizeof(qint32), '\0');
    qToBigEndian<qint32>(ClassId::CBTrain, classId.data());
    const qsizetype train = shaft.indexOf(classId);
    EXPECT_GE(train, 0) << "no train frame";
    if (train >= 0)
        shaft[train + 3] = char(shaft[train + 3] ^ 0x01);
    return shaft;
}

MvhostProcess::SRun MvhostProcess::Run(const QStringList& arguments, const QString& program,
                                       const std::function<void()>& childSetup) const
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.setProcessEnvironment(m_environment);
    process.setWorkingDirectory(m_workingFolder);
    process.start(program.isEmpty() ? QStringLiteral(MVHOST_PROGRAM) : program, arguments);
    SRun run;
    // If the run times out after 60000 ms or crashes, run keeps exitCode -1 and empty out and err,
    // which no expected result in the tests matches.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::string MvhostProcess::Shown(const SRun& run)
{
    return QStringLiteral("exit %1\nout: %2\nerr: %3")
        .arg(run.exitCode)
        .arg(run.out, run.err)
        .toStdString();
}

void MvhostSampleTolvane::SetUp()
{
    // The base SetUp must run first so the temporary folder and the environment exist before
    // Describe writes into them.
    MvhostProcess::SetUp();
    samples = SimulatedBus::Read(QStringLiteral(SAMPLE_INSTRUMENT_DIR));
    ASSERT_EQ(samples.count(sampleMotorPump), 1u);
    Describe({{tolvaneIdentity + QStringLiteral(R"(, "userHierarchyLevel": true)"), samples}});
}
