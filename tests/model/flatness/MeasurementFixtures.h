#pragma once

#include "ParameterFixtures.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSignalSpy>
#include <QTime>

// Hand-built frames of the flatness measurements.

// 2026-03-14 15:09:26.535 UTC, as a date-time field holds it: the Julian day
// and the milliseconds of the day, worked out by hand.
inline constexpr quint32 FIXED_JULIAN_DAY = 2461114;
inline constexpr quint32 FIXED_MSECS = 54566535;

inline QDateTime FixedTime()
{
    return QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26, 535), Qt::UTC);
}

// A string field: null for nullptr.
inline HexBytes& TextField(HexBytes& bytes, const char16_t* text)
{
    return text ? bytes.qstr(text) : bytes.be32(0xFFFFFFFF);
}

struct SMeasurementPart
{
    qint32 id = 0;
    quint32 julianDay = FIXED_JULIAN_DAY;
    quint32 msecs = FIXED_MSECS;
    const char16_t* text = nullptr;
    bool used = true;
};

inline QByteArray MeasurementFrame(const SMeasurementPart& m)
{
    HexBytes bytes;
    bytes.be32(quint32(m.id)).be32(m.julianDay).be32(m.msecs);
    TextField(bytes, m.text).u8(m.used);
    return Frame(ClassId::CBOMeasurement, bytes);
}

// A reading of zeros, enabled: the default of a new measurement.
inline QByteArray ZeroReadingFrame()
{
    return MeasuredPointFrame({Bits::Zero, Bits::Zero, Bits::Zero, Bits::Zero, Bits::Zero}, true);
}

struct SSensorPart
{
    SMeasurementPart measurement;
    QByteArray reading = ZeroReadingFrame();
    QByteArray temperature = UnsetValueFrame();
    qint32 count = 32;
    const char16_t* text = nullptr;
    qint32 spare = 0;
    QByteArray extend = ExtendFrame({});
    quint64 extraBits = Bits::Zero;
};

inline QByteArray SensorFrame(const SSensorPart& s)
{
    HexBytes bytes;
    bytes.raw(MeasurementFrame(s.measurement)).raw(s.reading).raw(s.temperature);
    bytes.be32(quint32(s.count));
    TextField(bytes, s.text).be32(quint32(s.spare)).raw(s.extend).be64(s.extraBits);
    return Frame(ClassId::CBOSensorMeasurement, bytes);
}

inline QByteArray ManualFrame(const SMeasurementPart& m, const QByteArray& x = UnsetValueFrame(),
                              const QByteArray& y = UnsetValueFrame())
{
    return Frame(ClassId::CBOManualMeasurement, HexBytes().raw(MeasurementFrame(m)).raw(x).raw(y));
}

inline QByteArray MoveFrame(const SSensorPart& s, const QByteArray& second = ZeroReadingFrame(),
                            const QByteArray& moveResult = ResultFrame(Bits::Undefined,
                                                                       Bits::Undefined))
{
    return Frame(ClassId::CBOMoveMeasurement,
                 HexBytes().raw(SensorFrame(s)).raw(second).raw(moveResult));
}

// A copy-constructed and an assigned measurement write the bytes of source;
// the copy is no changed object, the assignment signals once.
template <typename T> void ExpectCopiesWriteAlike(T& source)
{
    const QByteArray expected = Bytes(source);
    T copy(&source);
    EXPECT_EQ(Hex(Bytes(copy)), Hex(expected));
    EXPECT_FALSE(copy.IsModified());
    T assigned;
    QSignalSpy spy(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(expected));
}
