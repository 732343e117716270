#pragma once

#include <thread>

// What the core asks of the viewer's application. The application implements
// it on top of its windows; the core never calls window code itself and
// never waits for the user-interface thread. Every operation may be called
// from the reader and receiver threads.
class IVistrelApplication
{
public:
    virtual ~IVistrelApplication() = default;

    // The connection's device type (0 without a connection).
    virtual int GetDeviceType() = 0;

    // Whether the reader must ask the firmware for frames.
    virtual bool NeedsFrameRequests() = 0;
    virtual void SetNeedsFrameRequests(bool needs) = 0;

    // Called after every Open of the connection.
    virtual void OnDeviceTypeChanged() = 0;

    // Asks the main window to reconnect once the given receiver thread has
    // ended (the posted WM_USER + 7); returns at once.
    virtual void PostReconnectRequest(std::thread::id receiverThread) = 0;
};

// The installed application; without one, an application that has no device
// (type 0), wants frame requests and ignores the rest.
IVistrelApplication* GetVistrelApplication();

// Installs the application (not owned); null removes it.
void SetVistrelApplication(IVistrelApplication* application);
