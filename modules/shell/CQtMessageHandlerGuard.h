#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

// Keeps Qt's message handler for the other libraries when a module unloads.
// The instrument model's debug log installs its handler while the module's
// static objects are built and sets none when they are destroyed, which would
// cut off a module loaded earlier or later. The guard, built before and
// destroyed after those objects, puts back what was current at detach, or,
// when that was this module's own handler, the handler from before the
// module loaded (Qt's default when the library that had it has gone since).
class CQtMessageHandlerGuard
{
public:
    CQtMessageHandlerGuard();
    ~CQtMessageHandlerGuard();
    CQtMessageHandlerGuard(const CQtMessageHandlerGuard&) = delete;
    CQtMessageHandlerGuard& operator=(const CQtMessageHandlerGuard&) = delete;

    // The module's static objects are built: the current handler is its own.
    void Attached();
    // The module is about to unload: remembers the current handler.
    void Detaching();

private:
    static QtMessageHandler Current();
    bool PreviousStillLoaded() const;

    QtMessageHandler m_previous;
    const void* m_previousBase = nullptr;
    std::string m_previousFile;
    QtMessageHandler m_own;
    std::optional<QtMessageHandler> m_atDetach;
};
