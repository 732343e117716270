#pragma once

#include "CMVString.h"

#include <optional>

class CHostInstrument;
class CMVMetaValueList;

// The user hierarchy under which a file the host writes lands on the
// instrument. The file itself carries its job strings and name, which the
// instrument joins into the device file name with "#%" after the user
// hierarchy, but not the user hierarchy: that comes from a name the file had
// (its original on the instrument, its local name, the device file it was
// copied from).
class CHostFileNaming
{
public:
    // metas: the file's job strings ("company", "plant", "area", "train"),
    // "name" and "fileName" (which gives the extension), as it is written.
    CHostFileNaming(CHostInstrument& instrument, const CMVMetaValueList& metas);

    // The user hierarchy a device or local file name gives the file: the part
    // before the file's job strings and that name's own name, none when it
    // begins with them; in a name of other job strings the part before its
    // first "#%", none without one, as the instrument reads its names.
    CMVString HierarchyIn(const CMVString& fileName) const;
    // The user hierarchy of the file's original: a file of the instrument
    // whose name is the one the instrument composes for this file under that
    // user hierarchy. Of several, the one under preferred, else the first
    // listed; none when no file is.
    std::optional<CMVString> OriginalHierarchy(const CMVString& preferred) const;

private:
    // The device file name the instrument composes under that user hierarchy
    // for the file's job strings, that name and extension.
    CMVString Compose(const CMVString& hierarchy, const CMVString& name,
                      const CMVString& extension) const;
    // The user hierarchy under which the instrument composes fileName for
    // the file's job strings, that name and extension; none when it composes
    // it under none.
    std::optional<CMVString> HierarchyComposing(const CMVString& fileName, const CMVString& name,
                                                const CMVString& extension) const;

    CHostInstrument& m_instrument;
    const CMVMetaValueList& m_metas;
};
