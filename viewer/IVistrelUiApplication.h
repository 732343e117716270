#pragma once

// What the renderers ask of the viewer's application beyond the core's
// questions (IVistrelApplication): the view mode and the switches that the
// application keeps in step across its windows. User-interface thread only.
class IVistrelUiApplication
{
public:
    virtual ~IVistrelUiApplication() = default;

    // 0 normal, 1 zoomed with keyboard, 2 LCD only.
    virtual int GetViewMode() = 0;
    // Switches custom-LCD mode of the application and of its renderers.
    virtual void SetCustomLcd(bool on) = 0;
    // Leaves pause and custom-LCD mode.
    virtual void ForceUnpause() = 0;
};

// The installed application; without one, view mode 0 and switches that do
// nothing.
IVistrelUiApplication* GetVistrelUiApplication();

// Installs the application (not owned); null removes it.
void SetVistrelUiApplication(IVistrelUiApplication* application);
