#pragma once

#include "CBArchive.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

// The bytes that write puts into a fresh writing archive, which must stay
// free of errors.
inline QByteArray Written(const std::function<void(CBArchive&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    write(ar);
    EXPECT_TRUE(ar.IsOk());
    return buffer.data();
}

// An archive reading the given bytes from memory.
struct Reader
{
    explicit Reader(const QByteArray& bytes) : data(bytes)
    {
        buffer.setBuffer(&data);
        buffer.open(QIODevice::ReadOnly);
    }
    QByteArray data;
    QBuffer buffer;
    CBArchive ar{&buffer, CBArchive::Reading};
};
