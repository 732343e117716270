/*
 * A plain pointer holds the installed application, as only the user-interface thread uses it; with
 * none set, a static default reports view mode 0 and ignores both switches.
 */
#include "IVistrelUiApplication.h"

namespace {

class NoUiApplication : public IVistrelUiApplication
{
public:
    int GetViewMode() override { return 0; }
    void SetCustomLcd(bool) override {}
    void ForceUnpause() override {}
};

NoUiApplication noApplication;
IVistrelUiApplication* installed = nullptr;

}

IVistrelUiApplication* GetVistrelUiApplication()
{
    return installed ? installed : &noApplication;
}

void SetVistrelUiApplication(IVistrelUiApplication* application)
{
    installed = application;
}
