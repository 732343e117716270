#pragma once

#include "CBArchive.h"

#include <QBuffer>
#include <QByteArray>

#include <functional>

// The bytes that a writing archive puts into memory.
inline QByteArray WrittenBytes(const std::function<void(CBArchive&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    write(ar);
    return buffer.data();
}

// An archive reading the given bytes from memory.
struct ArchiveReader
{
    explicit ArchiveReader(const QByteArray& bytes) : data(bytes)
    {
        buffer.setBuffer(&data);
        buffer.open(QIODevice::ReadOnly);
    }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // Whether every byte was read.
    bool AtEnd() const { return buffer.atEnd(); }

    QByteArray data;
    QBuffer buffer;
    CBArchive ar{&buffer, CBArchive::Reading};
};
