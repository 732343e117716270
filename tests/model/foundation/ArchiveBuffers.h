#pragma once

#include "CBArchive.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>

// The bytes that write puts into a fresh writing archive, which must stay
// free of errors unless the test says otherwise.
inline QByteArray Written(const std::function<void(CBArchive&)>& write, bool expectOk = true)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CBArchive ar(&buffer, CBArchive::Writing);
    write(ar);
    EXPECT_EQ(ar.IsOk(), expectOk);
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
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Whether every byte was read.
    bool AtEnd() const { return buffer.atEnd(); }

    QByteArray data;
    QBuffer buffer;
    CBArchive ar{&buffer, CBArchive::Reading};
};
