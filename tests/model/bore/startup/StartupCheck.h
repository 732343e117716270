#pragma once

#include "CBArchive.h"
#include "CBObject.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <map>
#include <string>

// A check of process-wide state as the first use in a process finds it. It
// answers what went wrong, or a null text when all is as expected. It
// leaves the settings as it found them, so that the other checks still see
// a fresh process where it matters to them.
using StartupCheck = QString (*)();

// The checks of the program by name; they run in name order.
std::map<std::string, StartupCheck>& StartupChecks();

// Registers check under name, at static initialisation:
//   const bool registered = AddStartupCheck("what it checks", &Check);
inline bool AddStartupCheck(const char* name, StartupCheck check)
{
    return StartupChecks().emplace(name, check).second;
}

// Whether object reads the frame that bytes hold, as a file being loaded
// reads it.
inline bool ReadsFrame(CBObject& object, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CBArchive ar(&buffer, CBArchive::Reading);
    return object.Serialize(ar);
}
