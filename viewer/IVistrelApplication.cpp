/*
 * The installed application sits in an atomic pointer, since reader and receiver threads call
 * GetVistrelApplication; with none installed, a static default answers device type 0, wants frame
 * requests and ignores the other calls.
 */
#include "IVistrelApplication.h"

#include <atomic>

namespace
{
class NoApplication : public IVistrelApplication
{
public:
    int GetDeviceType() override { return 0; }
    bool NeedsFrameRequests() override { return true; }
    void SetNeedsFrameRequests(bool) override {}
    void OnDeviceTypeChanged() override {}
    void PostReconnectRequest(std::thread::id) override {}
};

NoApplication noApplication;
std::atomic<IVistrelApplication*> installed{nullptr};
} // namespace

IVistrelApplication* GetVistrelApplication()
{
    IVistrelApplication* application = installed.load();
    return application ? application : &noApplication;
}

void SetVistrelApplication(IVistrelApplication* application)
{
    installed.store(application);
}
