#pragma once

#include "CQVDebug.h"

#include <QtGlobal>

#include <optional>
#include <string>

// The module's own debug log, Qt's message handler from attach to detach.
// Every module library has its own copy of the model and so its own log: the
// module attached last owns Qt's message output. Detaching gives the output
// back to the handler from before the attach while the module's log still
// has it (Qt's default when the library that held that handler has gone
// since), and leaves a handler installed after the module's alone.
class CModuleDebugLog
{
public:
    CModuleDebugLog() = default;
    CModuleDebugLog(const CModuleDebugLog&) = delete;
    CModuleDebugLog& operator=(const CModuleDebugLog&) = delete;

    void Attach();
    // Nothing when not attached (an attach that failed early).
    void Detach();

private:
    static QtMessageHandler Current();
    bool PreviousStillLoaded() const;

    std::optional<CQVDebug> m_log;
    QtMessageHandler m_previous = nullptr;
    const void* m_previousBase = nullptr;
    std::string m_previousFile;
    QtMessageHandler m_own = nullptr;
};
