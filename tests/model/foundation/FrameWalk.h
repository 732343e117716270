#pragma once

#include <QByteArray>
#include <QtGlobal>

// A bare walk over archive bytes that knows frame heads only: size (head
// included), class id and version. Fields are not decoded, so a frame's
// content is scanned for the heads of nested frames: a head is a size that
// fits what the enclosing frame still holds, a class id of the model and
// version 1. Heads are visited in file order.
namespace FrameWalk
{
inline constexpr qsizetype HEAD_BYTES = 12;
// Deeper than any object tree of the model; stops a pathological input.
inline constexpr int MAX_DEPTH = 64;

struct Head
{
    qsizetype offset;
    quint32 size;
    quint32 classId;
};

inline quint32 Be32(const char* at)
{
    const auto* u = reinterpret_cast<const unsigned char*>(at);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

// The foundation and the shaft model number their classes in thousands from
// 300000, the flatness model from 900000; the bore model numbers its own one
// by one from 800001.
inline bool IsClassId(quint32 classId)
{
    if ((classId >= 300000 && classId < 400000) || (classId >= 900000 && classId < 930000))
        return classId % 1000 == 0;
    constexpr quint32 firstBore = 800001;
    constexpr quint32 lastBore = 800043;
    if (classId < firstBore || classId > lastBore)
        return false;
    // Numbers the bore model leaves unused.
    return classId != 800005 && classId != 800006 && classId != 800032 && classId != 800034;
}

inline bool IsHead(const char* at, qsizetype room)
{
    if (room < HEAD_BYTES)
        return false;
    const quint32 size = Be32(at);
    const quint32 classId = Be32(at + 4);
    return size >= HEAD_BYTES && size <= quint64(room) && IsClassId(classId) && Be32(at + 8) == 1;
}

// Visits every head between begin and end; answers the number of heads.
template <typename Visit>
qsizetype Walk(const QByteArray& bytes, qsizetype begin, qsizetype end, Visit&& visit, int depth = 0)
{
    const char* data = bytes.constData();
    qsizetype heads = 0;
    qsizetype at = begin;
    while (at < end)
    {
        if (depth < MAX_DEPTH && IsHead(data + at, end - at))
        {
            const quint32 size = Be32(data + at);
            visit(Head{at, size, Be32(data + at + 4)});
            heads += 1 + Walk(bytes, at + HEAD_BYTES, at + size, visit, depth + 1);
            at += size;
        }
        else
        {
            ++at;
        }
    }
    return heads;
}

// Every head of the archive that starts at begin.
inline qsizetype Walk(const QByteArray& bytes, qsizetype begin)
{
    return Walk(bytes, begin, bytes.size(), [](const Head&) {});
}
}
