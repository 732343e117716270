// mvhost, the stand-in host program: it loads the Tolvane and Caldrix
// modules as the host does and drives them from the command line (see
// mvhost --help).
#include "CHostCommandLine.h"
#include "CHostCommands.h"
#include "CHostError.h"
#include "CHostPaths.h"
#include "CHostText.h"
#include "CILanguage.h"
#include "CMVHostApp.h"
#include "CModuleLibrary.h"
#include "CQVDebug.h"
#include "CSimulatorConfig.h"
#include "CSwitchRegistry.h"
#include "CUSBManager.h"
#include "HostStringIds.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>
#include <vector>

namespace
{
// The trace levels the variable sets for the module's switches.
void LoadTraceLevels()
{
    if (!Diagnostics::CSwitchRegistry::LoadFromEnvironment())
        throw CHostError(CHostText::Format(
            HostString::BadTraceLevels,
            qEnvironmentVariable(Diagnostics::CSwitchRegistry::ENVIRONMENT_VARIABLE)
                .toStdWString()
                .c_str()));
}

// The instruments are those of the simulated bus the variable's file
// describes; a file that cannot be used is a failure of its own, not a bus
// without instruments.
void CheckSimulatorConfig()
{
    if (!qEnvironmentVariableIsSet(CUSBManager::CONFIG_VARIABLE))
        return;
    CSimulatorConfig config;
    QString error;
    if (!config.Load(qEnvironmentVariable(CUSBManager::CONFIG_VARIABLE), error))
        throw CHostError(error);
}

int Fail(QTextStream& out, const QString& reason, int exitCode)
{
    out.flush();
    QTextStream(stderr) << "mvhost: " << reason << '\n';
    return exitCode;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CQVDebug debugLog;
    CMVHostApp host;
    QTextStream out(stdout);
    try
    {
        const CHostCommandLine line(QCoreApplication::arguments().mid(1));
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
