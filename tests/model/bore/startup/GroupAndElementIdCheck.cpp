// Group and element ids come from counters that start once per process:
// the first group gets 0 and the first element 1, and a group read from a
// file with an id above the counter moves the counter to it.
#include "CBArchive.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "ClassIds.h"
#include "StartupCheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <memory>
#include <vector>

namespace
{
// A group frame that ends after its id.
QByteArray GroupFrameWithId(qint32 id)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(16) << qint32(ClassId::CBHGroup) << qint32(1) << id;
    return bytes;
}

QString CheckFirstGroupAndElementIds()
{
    const CBHGroup firstGroup;
    if (firstGroup.GetId() != 0)
        return QStringLiteral("the first group got id %1, not 0").arg(firstGroup.GetId());
    const CBHElement firstElement;
    if (firstElement.GetId() != 1)
        return QStringLiteral("the first element got id %1, not 1").arg(firstElement.GetId());

    // New groups up to id 7; the last of them then reads id 40, as a group
    // of a loading file is first created and then read.
    std::vector<std::unique_ptr<CBHGroup>> groups;
    while (groups.empty() || groups.back()->GetId() < 7)
        groups.push_back(std::make_unique<CBHGroup>());
    CBHGroup& read = *groups.back();
    if (read.GetId() != 7)
        return QStringLiteral("the counter passed 7 at %1").arg(read.GetId());
    QByteArray bytes = GroupFrameWithId(40);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CBArchive ar(&buffer, CBArchive::Reading);
    if (!read.Serialize(ar) || read.GetId() != 40)
        return QStringLiteral("the group did not read id 40");
    const CBHGroup next;
    if (next.GetId() != 41)
        return QStringLiteral("the group after reading 40 got id %1, not 41").arg(next.GetId());
    return QString();
}

const bool registered = AddStartupCheck("group and element ids start at 0 and 1",
                                        &CheckFirstGroupAndElementIds);
} // namespace
