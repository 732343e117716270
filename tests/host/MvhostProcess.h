#pragma once

#include "SimulatedBus.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// mvhost run as a program against a simulated bus of its own: each test
// writes the JSON description (MVSIM_CONFIG) and the instruments' folders
// into a temporary folder.
class MvhostProcess : public testing::Test
{
public:
    struct SRun
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // A run as a readable failure message.
    static std::string Shown(const SRun& run);

protected:
    // One instrument of the description: its identity and fault keys as
    // JSON members (without braces), its files in a folder of its own.
    struct SInstrument
    {
        QString members;
        SimulatedBus::Files files;
    };

    void SetUp() override;

    // Writes the description of a bus with these instruments.
    void Describe(const std::vector<SInstrument>& instruments);
    // The files of the instrument with that index as they are now.
    SimulatedBus::Files FilesOf(int index) const;
    QString Path(const QString& name) const;
    // A shaft file with one bit flipped in the class id of its train's frame:
    // a file that cannot be read.
    static QByteArray FlippedTrain(QByteArray shaft);

    // Runs the program (mvhost unless given) in the working folder, in the
    // environment; childSetup runs in the child before the program starts.
    SRun Run(const QStringList& arguments, const QString& program = QString(),
             const std::function<void()>& childSetup = {}) const;

    QTemporaryDir m_dir;
    QString m_workingFolder;
    // The process's own, without trace levels, with MVSIM_CONFIG naming the
    // description.
    QProcessEnvironment m_environment;
};

// The USB identity members of a Tolvane instrument that answers at once.
inline const QString tolvaneIdentity =
    QStringLiteral(R"("vendor": "0x1584", "product": "0x4100", "biosId": "TOLVANE 2.10")");

// The built-in Tolvane's motor and pump shaft file.
inline const QString sampleMotorPump = QStringLiteral(
    "Service#%Northfield Water#%Pump station 2#%Hall A#%Line 1#%P1 motor pump.shaft");

// mvhost against a copy of the built-in Tolvane's files, its user hierarchy on.
class MvhostSampleTolvane : public MvhostProcess
{
protected:
    void SetUp() override;

    // The files the instrument starts with.
    SimulatedBus::Files samples;
};
