// Runs every registered start-up check once and fails when any fails.
#include "StartupCheck.h"

#include <cstdio>

std::map<std::string, StartupCheck>& StartupChecks()
{
    static std::map<std::string, StartupCheck> checks;
    return checks;
}

int main()
{
    int failed = 0;
    for (const auto& [name, check] : StartupChecks())
    {
        const QString failure = check();
        if (failure.isNull())
        {
            std::printf("passed: %s\n", name.c_str());
            continue;
        }
        std::printf("FAILED: %s: %s\n", name.c_str(), qPrintable(failure));
        ++failed;
    }
    std::printf("checks run: %zu, failed: %d\n", StartupChecks().size(), failed);
    return failed == 0 && !StartupChecks().empty() ? 0 : 1;
}
