/*
 * Builds by hand the bytes expected when structure parts are written: each builder writes its
 * fields in a fixed order with HexBytes and wraps them with Frame under the part's class id.
 * Nested frames are embedded raw, so a group or element frame holds a whole line preset frame,
 * which in turn holds four value frames. The field structs carry defaults, so a test sets only the
 * fields it checks.
 */
#pragma once

#include "BoreFixtures.h"
#include "Undefined.h"

#include <QByteArray>

#include <vector>

// Hand-built frames of line presets, groups, elements and their lists.

inline constexpr unsigned UNIT_DEGREE = 6;
inline constexpr unsigned UNIT_MM = 13;

// A value never set: null text, mm, undefined.
inline QByteArray UnsetMmValue()
{
    return ValueFrame(nullptr, UNIT_MM, Bits::Undefined);
}

// A value set in the model (SetValue): empty text.
inline QByteArray SetValueFrame(unsigned unit, double value)
{
    return ValueFrame(u"", unit, BitsOf(value));
}

struct SPresetSide
{
    qint32 planeId;
    QByteArray x;
    QByteArray y;
};

inline SPresetSide UnsetSide()
{
    // An unset side has plane id -1 and two unset mm values.
    return {-1, UnsetMmValue(), UnsetMmValue()};
}

inline QByteArray LinePresetFrame(const SPresetSide& side0, const SPresetSide& side1)
{
    HexBytes fields;
    // Each side is written as its plane id, then its x and y value frames, side0 first.
    for (const SPresetSide* side : {&side0, &side1})
        fields.be32(quint32(side->planeId)).raw(side->x).raw(side->y);
    return Frame(ClassId::CBHLinePreset, fields);
}

inline QByteArray DefaultLinePresetFrame()
{
    return LinePresetFrame(UnsetSide(), UnsetSide());
}

// A string field: null for nullptr.
inline HexBytes& TextField(HexBytes& bytes, const char16_t* text)
{
    // A null string is written as the length 0xFFFFFFFF alone, so nullptr and u"" give different
    // bytes.
    return text ? bytes.qstr(text) : bytes.be32(0xFFFFFFFF);
}

struct SGroupFields
{
    qint32 id;
    qint32 parentId = -1;
    const char16_t* name = nullptr;
    bool autoName = true;
    const char16_t* prefix = u"";
    QByteArray angle = SetValueFrame(UNIT_DEGREE, 0.0);
    qint32 type = 2;
    bool presetEnabled = false;
    QByteArray linePreset = DefaultLinePresetFrame();
    double position = UNDEFINED_DOUBLE;
};

inline QByteArray GroupFrame(const SGroupFields& g)
{
    HexBytes fields;
    fields.be32(quint32(g.id)).be32(quint32(g.parentId));
    TextField(fields, g.name).u8(g.autoName ? 1 : 0);
    // The group's position ends the frame as the raw 64-bit pattern of the double, not as a value
    // frame.
    TextField(fields, g.prefix)
        .raw(g.angle)
        .be32(quint32(g.type))
        .u8(g.presetEnabled ? 1 : 0)
        .raw(g.linePreset)
        .be64(BitsOf(g.position));
    return Frame(ClassId::CBHGroup, fields);
}

struct SElementFields
{
    qint32 id;
    const char16_t* name = nullptr;
    bool autoName = true;
    qint32 type = 2;
    QByteArray angle = SetValueFrame(UNIT_DEGREE, 0.0);
    QByteArray position = UnsetMmValue();
    bool presetEnabled = false;
    QByteArray linePreset = DefaultLinePresetFrame();
    bool circularShape = false;
};

inline QByteArray ElementFrame(const SElementFields& e)
{
    HexBytes fields;
    // Unlike a group, an element writes its name first and its id only after the line preset.
    TextField(fields, e.name)
        .u8(e.autoName ? 1 : 0)
        .be32(quint32(e.type))
        .raw(e.angle)
        .raw(e.position)
        .u8(e.presetEnabled ? 1 : 0)
        .raw(e.linePreset)
        .be32(quint32(e.id))
        .u8(e.circularShape ? 1 : 0);
    return Frame(ClassId::CBHElement, fields);
}

// The ids of a list's items in list order.
template <typename List> std::vector<int> IdsOf(const List& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i)->GetId());
    return ids;
}

// A list frame: the count, then the items' frames.
inline QByteArray ListFrame(int classId, qint32 count, const QByteArray& items = {})
{
    // The count is written as given and never checked against the items' frames, so a test can
    // write a count that disagrees with them.
    return Frame(classId, HexBytes().be32(quint32(count)).raw(items));
}
