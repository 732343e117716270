#pragma once

#include <QFile>
#include <QString>

// Counts the C library's time-zone calls (tzset, localtime_r, mktime) made
// anywhere in the test program, Qt's own included: the program's definitions
// stand in for the C library's and pass every call on. With TZ unset, each
// of them looks at /etc/localtime.
namespace ZoneAccessCounter
{
unsigned long Count();

template <typename Work> unsigned long CountDuring(Work work)
{
    const unsigned long before = Count();
    work();
    return Count() - before;
}

struct LoadCounts
{
    bool loaded = false;
    unsigned long load = 0;
    unsigned long header = 0;
};

// The calls of loading the file at path into a new Root, and of reading its
// header alone: a load that converts no time per object makes no more than
// its header's time costs. A first load, not counted, converts the defaults
// that the model remembers per zone.
template <typename Root> LoadCounts CountLoad(const QString& path)
{
    LoadCounts counts;
    Root().Load(path);
    counts.load = CountDuring(
        [&]
        {
            Root root;
            counts.loaded = root.Load(path);
        });
    counts.header = CountDuring(
        [&]
        {
            Root root;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                root.CheckHeader(&file, true);
        });
    return counts;
}
} // namespace ZoneAccessCounter
