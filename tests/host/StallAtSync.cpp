// Loaded into mvhost by the tests (LD_PRELOAD), so that a signal finds the
// program at a known point: syncing a file whose path starts with what
// MVHOST_STALL_SYNC names, once every byte of it is written, stops the
// program there for good; a byte written to the FIFO MVHOST_STALL_READY
// names tells the test so. Every other sync is the system's.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
bool Stalls(int descriptor)
{
    const char* prefix = std::getenv("MVHOST_STALL_SYNC");
    if (!prefix)
        return false;
    char link[64];
    std::snprintf(link, sizeof(link), "/proc/self/fd/%d", descriptor);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof(path));
    return length > 0 && std::size_t(length) >= std::strlen(prefix) &&
           std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}
} // namespace

extern "C" int fsync(int descriptor)
{
    if (Stalls(descriptor))
    {
        const int ready = ::open(std::getenv("MVHOST_STALL_READY"), O_WRONLY | O_CLOEXEC);
        [[maybe_unused]] const ssize_t told = ::write(ready, "!", 1);
        for (;;)
            ::pause();
    }
    using Sync = int (*)(int);
    static const auto next = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    return next(descriptor);
}
