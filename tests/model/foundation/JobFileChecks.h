#pragma once

#include "ClassIds.h"
#include "FrameWalk.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the tests of the job files of the models share: files on disk, and
// the cuts and byte flips of a file that each must fail its load with the
// archive's error.

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool IsArchiveError(int messageId)
{
    return messageId >= ClassId::CBArchive && messageId < ClassId::CBArchive + 1000;
}

struct Corruption
{
    std::string name;
    qsizetype cutAt = -1;  // the file ends here
    qsizetype flipAt = -1; // this byte is inverted

    QByteArray Applied(QByteArray bytes) const
    {
        if (cutAt >= 0)
            bytes.truncate(cutAt);
        if (flipAt >= 0)
            bytes[flipAt] = char(~bytes[flipAt]);
        return bytes;
    }
};

// Cuts in the header, at the root frame's head and at the end, and at every
// frame head of the archive a cut before and inside it and a flip of its
// size and of its class id.
inline std::vector<Corruption> Corruptions(const QByteArray& file, qsizetype archiveStart)
{
    std::vector<Corruption> cases{
        {"Empty", 0, -1},
        {"InTheHeader", 9, -1},
        {"HeaderOnly", archiveStart, -1},
        {"InTheRootHead", archiveStart + 7, -1},
        {"LastByteMissing", file.size() - 1, -1},
    };
    FrameWalk::Walk(
        file, archiveStart, file.size(),
        [&](const FrameWalk::Head& head)
        {
            const std::string at =
                std::to_string(head.classId) + "At" + std::to_string(head.offset);
            cases.push_back({"Cut" + at, head.offset, -1});
            cases.push_back({"CutInside" + at, head.offset + FrameWalk::HEAD_BYTES + 1, -1});
            cases.push_back({"SizeOf" + at, -1, head.offset});
            cases.push_back({"ClassIdOf" + at, -1, head.offset + 5});
        });
    return cases;
}
