#pragma once

#include "CSimulatedUSB.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <ostream>

// A fresh simulated bus under the USB manager for one test, and the default
// bus back afterwards. Instrument folders live in a temporary folder.
class SimulatedBus
{
public:
    // File names and contents of an instrument folder.
    using Files = std::map<QString, QByteArray>;

    SimulatedBus();
    ~SimulatedBus();
    SimulatedBus(const SimulatedBus&) = delete;
    SimulatedBus& operator=(const SimulatedBus&) = delete;

    CSimulatedUSB* operator->() const;

    // Plugs in an instrument of that identity with a new folder holding the
    // files; the other settings as given.
    CSimulatedInstrument& Add(WORD vendor, WORD product, const Files& files = {},
                              SSimulatedInstrument settings = {});
    // A new empty folder inside the temporary folder.
    QString MakeFolder(const QString& name);
    QString Path(const QString& name) const;

    // The files of a folder with their contents.
    static Files Read(const QString& folder);

private:
    QTemporaryDir m_root;
    CSimulatedUSB* m_bus;
    int m_folders = 0;
};

// Readable failure messages for Qt texts and bytes.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
