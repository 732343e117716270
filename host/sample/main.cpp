// mvsample: writes the built-in sample files of the simulated instrument
// and the simulator's description of it, at build time.
//
//   mvsample LANGUAGE_FOLDER INSTRUMENT_FOLDER CONFIG_FILE
#include "CILanguage.h"
#include "CQVDebug.h"
#include "CSampleFiles.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CQVDebug debugLog;
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
    {
        err << "Usage: mvsample LANGUAGE_FOLDER INSTRUMENT_FOLDER CONFIG_FILE\n";
        return 2;
    }
    CILanguage::SetLanguageFolder(arguments.at(1));
    QString error;
    if (!CSampleFiles::Write(arguments.at(2), arguments.at(3), error))
    {
        err << "mvsample: " << error << '\n';
        return 1;
    }
    return 0;
}
