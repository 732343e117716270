#pragma once

#include "CBBaseMeasurement.h"
#include "Undefined.h"
#include "HexBytes.h"
#include "HistoryFixtures.h"
#include "ClassIds.h"

#include <QByteArray>

#include <bit>
#include <initializer_list>

// A measurement with fixed results, or one whose check fails.
class FixedMeasurement : public CBBaseMeasurement
{
public:
    FixedMeasurement(double angle0, double offset0, double angle1, double offset1)
        : m_angle{angle0, angle1}, m_offset{offset0, offset1}
    {
    }
    bool Check() override { return valid; }
    bool GetAngularity(double& value, int orientation) override
    {
        value = m_angle[orientation];
        return true;
    }
    bool GetOffset(double& value, int orientation) override
    {
        value = m_offset[orientation];
        return true;
    }

    bool valid = true;

private:
    double m_angle[2];
    double m_offset[2];
};

inline constexpr unsigned NO_UNIT = 0;
inline constexpr unsigned MM_UNIT = 13;

// A value field: text (null for nullptr), unit code, the number in its base unit.
inline QByteArray ValueFrame(const char16_t* text, unsigned unit, double value)
{
    HexBytes fields;
    if (text)
        fields.qstr(text);
    else
        fields.be32(0xFFFFFFFF);
    fields.be16(unit).be64(std::bit_cast<quint64>(value));
    return Frame(ClassId::CBValue, fields);
}

// A value list: the count, then the value fields.
inline QByteArray ValueList(std::initializer_list<QByteArray> values)
{
    HexBytes list;
    list.be32(quint32(values.size()));
    for (const QByteArray& value : values)
        list.raw(value);
    return list;
}

// Two plain values 0.0 with an empty text.
inline QByteArray ZeroPair()
{
    const QByteArray zero = ValueFrame(u"", NO_UNIT, 0.0);
    return ValueList({zero, zero});
}

inline QByteArray CouplingFrame(qint32 type, qint32 format, const QByteArray& diameter,
                                const QByteArray& length, const QByteArray& angles,
                                const QByteArray& offsets)
{
    return Frame(ClassId::CBBaseCoupling, HexBytes()
                                              .be32(quint32(type))
                                              .be32(quint32(format))
                                              .be32(0)
                                              .raw(diameter)
                                              .raw(length)
                                              .raw(angles)
                                              .raw(offsets));
}

// The tolerance frame of a tolerance on a new short flexible coupling
// (format 3, diameter and length undefined, zero results).
inline QByteArray ToleranceFrame(bool vector)
{
    const QByteArray none = ValueFrame(nullptr, MM_UNIT, UNDEFINED_DOUBLE);
    return Frame(ClassId::CBTolerance,
                 HexBytes()
                     .raw(CouplingFrame(0, 3, none, none, ZeroPair(), ZeroPair()))
                     .u8(vector ? 1 : 0));
}

// A target frame: a coupling frame of 100 mm diameter and length, the side,
// the four value lists, the two set-by-user flags.
inline QByteArray TargetFrame(qint32 side, const QByteArray& angle0, const QByteArray& offset0,
                       const QByteArray& angle1, const QByteArray& offset1, bool diameterByUser,
                       bool lengthByUser)
{
    const QByteArray size = ValueFrame(u"", MM_UNIT, 100.0);
    return Frame(ClassId::CBTarget,
                 HexBytes()
                     .raw(CouplingFrame(0, 3, size, size, ZeroPair(), ZeroPair()))
                     .be32(quint32(side))
                     .raw(angle0)
                     .raw(offset0)
                     .raw(angle1)
                     .raw(offset1)
                     .u8(diameterByUser ? 1 : 0)
                     .u8(lengthByUser ? 1 : 0));
}
