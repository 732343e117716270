#pragma once

#include "ClassIds.h"

// Message ids raised by the model: a class's message group (its class id) + n.
// Later classes add their rows here.
namespace MessageId
{
// %1 file name, %2 folder.
inline constexpr int ObjectLoadOpenFailed = ClassId::CBObject + 0;
inline constexpr int ObjectSaveOpenFailed = ClassId::CBObject + 1;

// The archive's messages take the file name as %1.
inline constexpr int ArchiveReadFailed = ClassId::CBArchive + 0;
inline constexpr int ArchiveWriteFailed = ClassId::CBArchive + 1;
inline constexpr int ArchiveBadFrameSize = ClassId::CBArchive + 2;
inline constexpr int ArchiveWrongClassId = ClassId::CBArchive + 3;
inline constexpr int ArchiveBadFrameEnd = ClassId::CBArchive + 4;
}
