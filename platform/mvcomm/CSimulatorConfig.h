#pragma once

#include "CSimulatedInstrument.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <vector>

// A simulated USB bus as a JSON file describes it:
//
//   {
//     "driver": true,
//     "instruments": [
//       {
//         "vendor": "0x1584", "product": "0x4100",
//         "usable": true,
//         "handshakeFailures": 2,
//         "biosId": "TOLVANE 2.10",
//         "userHierarchyLevel": true,
//         "folder": "tolvane-1",
//         "slotsInUse": 4,
//         "programSlots": 10,
//         "faults": { "read": false, "write": false, "delete": false, "vanishAfter": 5 }
//       }
//     ]
//   }
//
// Ids are numbers or hexadecimal texts with "0x". "handshakeFailures" is a
// count or "never"; "folder", the one key every instrument needs, is taken
// relative to the file's own folder and must exist. Every other key may be
// left out (driver present, usable, answers at once, no user-hierarchy
// level, no faults, never vanishes, the file count as the program slots in
// use, as many program slots as files); a key not listed here is an error.
class CSimulatorConfig
{
public:
    bool driver = true;
    std::vector<SSimulatedInstrument> instruments;

    // False, with a sentence that names the file and what is wrong, when the
    // file cannot be read or is not such a description.
    bool Load(const QString& path, QString& error);
    // The same for the text of such a file; folders are taken relative to base.
    bool Parse(const QByteArray& json, const QDir& base, QString& error);
};
