/*
 * Builds the byte frames of the job-parameter objects by chaining HexBytes writers and wrapping
 * each body in Frame with its class id. The frames nest: ResultsFrame, MeasurementParametersFrame
 * and GeneralFrame are embedded whole in the frame from OmbrelParametersFrame, and ExtendFrame
 * sits inside the measurement fields. A test can therefore vary one inner frame and leave the rest
 * at their defaults. The byte order is the order of the writer calls, not the order of the struct
 * members.
 */
#pragma once

#include "FlatnessFixtures.h"

#include <QByteArray>

#include <array>
#include <utility>
#include <vector>

// Hand-built frames of the job parameters, with the defaults of a new
// object unless a test says otherwise.

// The seven fields in file order: option 1, zero mode, reference mode,
// option 2, option 3, point-result mode, axis selection.
using ResultsFields = std::array<qint32, 7>;
inline constexpr ResultsFields DEFAULT_RESULTS = {1, 1, 1, 2, 1, 2, 2};

inline QByteArray ResultsFrame(const ResultsFields& fields = DEFAULT_RESULTS)
{
    HexBytes bytes;
    // Each field goes through be32 in array order, and the cast writes a negative field as its
    // unsigned two's-complement bit pattern.
    for (const qint32 field : fields)
        bytes.be32(quint32(field));
    return Frame(ClassId::CBOResultsParameters, bytes);
}

// A tube or offset as the model sets one: empty text, mm.
inline QByteArray LengthFrame(double mm)
{
    return ValueFrame(u"", UNIT_MM, DoubleBits(mm));
}

inline QByteArray ExtendFrame(const std::vector<QByteArray>& tubes,
                              const QByteArray& baseOffset = ZeroLengthFrame())
{
    HexBytes bytes;
    // The tube count comes first, then each tube frame as given, then the base offset; with no
    // tubes the count 0 is followed at once by the base offset.
    bytes.be32(quint32(tubes.size()));
    for (const QByteArray& tube : tubes)
        bytes.raw(tube);
    bytes.raw(baseOffset);
    return Frame(ClassId::CBOExtend, bytes);
}

struct SMeasurementFields
{
    qint32 reserved = 0;
    bool option1 = false;
    qint32 method = 0;
    qint32 pattern = 2;
    qint32 option2 = 128;
    qint32 perPoint = 1;
    QByteArray extend = ExtendFrame({});
    bool extendFlag = false;
    QByteArray extendValue = ZeroLengthFrame();
    bool option4 = false;
};

inline QByteArray MeasurementParametersFrame(const SMeasurementFields& f = {})
{
    // Flags go through u8 and integers through be32, interleaved with the two raw nested frames;
    // moving a call in this chain changes the bytes, while reordering the struct's members does
    // not.
    return Frame(ClassId::CBOMeasurementParameters, HexBytes()
                                                        .be32(quint32(f.reserved))
                                                        .u8(f.option1)
                                                        .be32(quint32(f.method))
                                                        .be32(quint32(f.pattern))
                                                        .be32(quint32(f.option2))
                                                        .be32(quint32(f.perPoint))
                                                        .raw(f.extend)
                                                        .u8(f.extendFlag)
                                                        .raw(f.extendValue)
                                                        .u8(f.option4));
}

// Named values as (name, bits of the widened float).
inline QByteArray GeneralFrame(quint64 factorBits = Bits::One,
                               const std::vector<std::pair<const char16_t*, quint64>>& named = {})
{
    HexBytes bytes;
    // The factor's bits come first, then the count of pairs, then for each pair its name through
    // qstr and its bits through be64, in vector order; with no named values the body is just the
    // factor and a zero count.
    bytes.be64(factorBits).be32(quint32(named.size()));
    for (const auto& [name, valueBits] : named)
        bytes.qstr(name).be64(valueBits);
    return Frame(ClassId::CBOGeneralParameters, bytes);
}

inline QByteArray
OmbrelParametersFrame(qint32 nextId, const QByteArray& results = ResultsFrame(),
                      const QByteArray& measurement = MeasurementParametersFrame(),
                      const QByteArray& general = GeneralFrame())
{
    // The next id comes first, then the results, measurement and general frames, raw and in that
    // order.
    return Frame(ClassId::CBOOmbrelParameters,
                 HexBytes().be32(quint32(nextId)).raw(results).raw(measurement).raw(general));
}
