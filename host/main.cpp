// mvhost, the stand-in host program: it loads the Tolvane and Caldrix
// modules as the host does and drives them from the command line (see
// mvhost --help).
#include "CHostCommandLine.h"
#include "CHostCommands.h"
#include "CHostError.h"
#include "CHostPaths.h"
#include "CHostText.h"
#include "CILanguage.h"
#include "CLocalFileName.h"
#include "CMVHostApp.h"
#include "CModuleLibrary.h"
#include "CQVDebug.h"
#include "CSignalCleanup.h"
#include "CSimulatorConfig.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CUSBManager.h"
#include "HostStringIds.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>
#include <vector>

namespace
{
// The trace levels the variable sets for the module's switches. Without the
// variable the traces stay off, so that a failure is one line on stderr.
void LoadTraceLevels()
{
    if (!qEnvironmentVariableIsSet(Diagnostics::CSwitchRegistry::ENVIRONMENT_VARIABLE))
    {
        Diagnostics::GetDiagTrace().SetWriter([](const std::wstring&) {});
        return;
    }
    if (!Diagnostics::CSwitchRegistry::LoadFromEnvironment())
        throw CHostError(CHostText::Format(
            HostString::BadTraceLevels,
            qEnvironmentVariable(Diagnostics::CSwitchRegistry::ENVIRONMENT_VARIABLE)
                .toStdWString()
                .c_str()));
}

// The instruments are those of the simulated bus the variable's file
// describes; no variable, or a file that cannot be used, is a failure of its
// own, not a bus without instruments.
void CheckSimulatorConfig()
{
    if (qEnvironmentVariableIsEmpty(CUSBManager::CONFIG_VARIABLE))
        throw CHostError(CHostText::Format(HostString::NoSimulatorConfig));
    CSimulatorConfig config;
    QString error;
    if (!config.Load(qEnvironmentVariable(CUSBManager::CONFIG_VARIABLE), error))
        throw CHostError(error);
}

// The reason on one line, whatever names it holds.
int Fail(QTextStream& out, const QString& reason, int exitCode)
{
    out.flush();
    QTextStream(stderr) << "mvhost: " << CHostText::Shown(reason, false) << '\n';
    return exitCode;
}

// The arguments without the program's name, each decoded as a local file
// name, so that a name that is no UTF-8 reaches its file.
QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << CLocalFileName::Decode(QByteArray(argv[i]));
    return arguments;
}
} // namespace

int main(int argc, char** argv)
{
    const CSignalCleanup signalCleanup;
    QCoreApplication application(argc, argv);
    CQVDebug debugLog;
    CMVHostApp host;
    QTextStream out(stdout);
    try
    {
        const CHostCommandLine line(Arguments(argc, argv));
        if (line.IsHelp())
        {
            out << CHostText::Format(HostString::Usage);
            return 0;
        }
        CHostCommands::Check(line);
        LoadTraceLevels();
        CheckSimulatorConfig();
        const CHostPaths paths(QCoreApplication::applicationDirPath());
        CILanguage::SetLanguageFolder(paths.GetLanguageFolder());
        host.SetLanguageFolder(paths.GetLanguageFolder());
        // Everything made from the modules is gone before the modules go.
        std::vector<std::unique_ptr<CModuleLibrary>> modules;
        for (const QString& module : paths.GetModules())
            modules.push_back(std::make_unique<CModuleLibrary>(module));
        CHostCommands(host, line, out).Run();
        return 0;
    }
    catch (const CHostError& error)
    {
        return Fail(out, error.GetReason(), error.GetExitCode());
    }
    catch (const std::exception& error)
    {
        return Fail(out, QString::fromLocal8Bit(error.what()), CHostError::Failure);
    }
}
