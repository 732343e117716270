#pragma once

#include "CBMachine.h"
#include "CBTrain.h"
#include "CBTrainElement.h"
#include "FixationFixtures.h"
#include "ShaftFixtures.h"
#include "Undefined.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// A coupling as far as a machine sees it: a train element of type 1 with a
// length.
class StubCoupling : public CBTrainElement
{
public:
    using CBTrainElement::CBTrainElement;
    double GetLength() override { return length; }
    int GetElementType() override { return ElementCoupling; }
    int RaiseError(int errorCode, int messageId, const QString& where, const QString& text) override
    {
        return CBErrorHandler::RaiseError(errorCode, messageId, where, text);
    }
    bool CheckBeforeResults(long*) override { return true; }
    void DeleteAllMeasurements() override {}

    double length = 0.0;
};

// A train that builds stub couplings.
class StubTrain : public CBTrain
{
protected:
    CBTrainElement* CreateElement(int elementType) override
    {
        if (elementType == CBTrainElement::ElementCoupling)
            return new StubCoupling(this, this, nullptr);
        return CBTrain::CreateElement(elementType);
    }
};

// Machine and soft-foot tests run with the shipped English texts and metric
// shaft settings unless they install others; none is left installed.
class MachineTest : public FixationTest
{
protected:
    // Adds feet at the given distances from the first one.
    static void AddFeet(CBMachine& machine, std::initializer_list<double> distances)
    {
        for (double distance : distances)
        {
            CBFixation* foot =
                machine.AddFixation(machine.GetFixationCount(), CBFixation::TypeFoot);
            ASSERT_NE(foot, nullptr) << NewestErrorEntry();
            if (machine.GetFixationCount() > 1)
                foot->SetDistance(distance, QString());
        }
    }
};

// A train element frame: name, picture variant, name set by user.
inline QByteArray TrainElementFrame(const char16_t* name, qint32 pictureVariant, bool byUser)
{
    return Frame(327000, HexBytes().qstr(name).be32(quint32(pictureVariant)).u8(byUser ? 1 : 0));
}

// The fields of a new machine ahead of its fixations: type 0, placement 2,
// no flags, current state 0, angle to basement 0, V-shape angles 45, both
// distances undefined, not static.
inline QByteArray DefaultMachineFields()
{
    const QByteArray undefinedDistance = ValueFrame(nullptr, 13, Bits::Undefined);
    const QByteArray vShape = ValueFrame(u"", 6, 45.0);
    return HexBytes()
        .be32(0)
        .be32(2)
        .be32(0)
        .be32(0)
        .raw(ValueFrame(u"", 6, 0.0))
        .raw(vShape)
        .raw(vShape)
        .raw(undefinedDistance)
        .raw(undefinedDistance)
        .u8(0);
}

// A machine frame: the element frame, the fields, the fixation type list,
// the fixation frames, the soft-foot state count and frames.
inline QByteArray MachineFrame(const QByteArray& element, const QByteArray& fields,
                               std::initializer_list<int> fixationTypes,
                               const QByteArray& fixations, int stateCount,
                               const QByteArray& states)
{
    HexBytes bytes;
    bytes.raw(element).raw(fields).be32(quint32(fixationTypes.size()));
    for (int type : fixationTypes)
        bytes.be32(quint32(type));
    bytes.raw(fixations).be32(quint32(stateCount)).raw(states);
    return Frame(312000, bytes);
}

// A foot frame with the given fixation frame and two new shim points.
inline QByteArray FootFrameWith(const QByteArray& fixation)
{
    return Frame(
        310000, HexBytes().raw(fixation).raw(DefaultShimPointFrame()).raw(DefaultShimPointFrame()));
}

// The fixation frame of a new foot at distance mm, typed as text.
inline QByteArray FootAt(const char16_t* text, double distance)
{
    const QByteArray zero = ValueFrame(u"", 13, Bits::Zero);
    return FootFrameWith(
        FixationFrame(zero, zero, ValueFrame(text, 13, distance), false, 0.0, 0.0));
}

// A soft-foot frame: side, fixation index, height, angle, displacement,
// measured flag, the feeler-gauge readings.
inline QByteArray SoftFootFrame(qint32 side, qint32 fixationIndex, const QByteArray& height,
                                double angle, double displacement, bool measured,
                                std::initializer_list<QByteArray> readings)
{
    HexBytes bytes;
    bytes.be32(quint32(side))
        .be32(quint32(fixationIndex))
        .raw(height)
        .be64(BitsOf(angle))
        .be64(BitsOf(displacement))
        .u8(measured ? 1 : 0)
        .be32(quint32(readings.size()));
    for (const QByteArray& reading : readings)
        bytes.raw(reading);
    return Frame(350000, bytes);
}

// The frame of a new foot of a state at its place.
inline QByteArray DefaultSoftFootFrame(qint32 side, qint32 fixationIndex)
{
    const QByteArray undefined = ValueFrame(nullptr, 13, Bits::Undefined);
    return SoftFootFrame(side, fixationIndex, undefined, UNDEFINED_DOUBLE, UNDEFINED_DOUBLE, false,
                         {undefined, undefined, undefined, undefined});
}

// A Qt 3 date-time: Julian day and milliseconds of the UTC wall clock.
inline QByteArray DateTimeBytes(const QDateTime& time)
{
    const QDateTime utc = time.toUTC();
    return HexBytes()
        .be32(quint32(utc.date().toJulianDay()))
        .be32(quint32(utc.time().msecsSinceStartOfDay()));
}

// A soft-foot state frame: tolerance, feet, time.
inline QByteArray FeetStateFrame(const QByteArray& tolerance,
                                 std::initializer_list<QByteArray> feet, const QDateTime& time)
{
    HexBytes bytes;
    bytes.raw(tolerance).be32(quint32(feet.size()));
    for (const QByteArray& foot : feet)
        bytes.raw(foot);
    bytes.raw(DateTimeBytes(time));
    return Frame(351000, bytes);
}
