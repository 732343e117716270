/*
 * Builds test listing text for a train. A DeviceListing collects one scope per coupling element,
 * with a nested scope per Wexfold measurement inside it. Its text is appended after the generic
 * train listing.
 */
#pragma once

#include "CBCoupling.h"
#include "CBTrain.h"
#include "CBWexfoldMeasurement.h"
#include "DeviceListing.h"
#include "DeviceTrainListing.h"

#include <QString>
#include <QStringList>

// An instrument train as DeviceTrainListing lists it, then what a Caldrix
// train adds: each coupling's sensor distances, and each Wexfold
// measurement's laser distance, readings and reading angles.
inline QString CaldrixTrainListing(CBTrain& train)
{
    DeviceListing out;
    for (int i = 0; i < train.GetElementCount(); ++i)
    {
        // Elements that are not couplings are skipped, but scopes keep the element's position, so
        // a train of coupling, other, coupling lists under indexes 0 and 2.
        auto* coupling = qobject_cast<CBCoupling*>(train.GetElementAt(i));
        if (!coupling)
            continue;
        // Held for the rest of the loop body, so every value below, and each nested measurement
        // scope, is written while it is alive.
        const DeviceListing::Scope scope(out, DeviceListing::Indexed("coupling sensor", i));
        out.Value(QStringLiteral("sensor to coupling"), coupling->GetDistFromSensorToCoupling());
        out.Value(QStringLiteral("sensor to laser"), coupling->GetDistFromSensorToLaser());
        out.Value(QStringLiteral("sensor to spacer"), coupling->GetDistFromSensorToSpacer());
        for (int m = 0; m < coupling->GetMeasurementCount(); ++m)
        {
            auto* wexfold = qobject_cast<CBWexfoldMeasurement*>(coupling->GetMeasurementAt(m));
            if (!wexfold)
                continue;
            const DeviceListing::Scope measurement(out, DeviceListing::Indexed("wexfold", m));
            out.Integer(QStringLiteral("kind"), wexfold->GetMeasurementType());
            out.Integer(QStringLiteral("mode"), wexfold->GetMeasurementMode());
            // Unlike the coupling getters above, this one hands back an indirection, and the
            // pointed-to value is listed.
            out.Value(QStringLiteral("sensor to laser"), *wexfold->GetDistFromSensorToLaser());
            for (int r = 0; r < CBWexfoldMeasurement::READING_COUNT; ++r)
                out.Number(DeviceListing::Indexed("reading", r), wexfold->GetReading(r));
            QStringList angles;
            // Each angle is written in 'g' form to 7 significant digits and joined by spaces, so
            // 0.5 and 12.34567891 list as "0.5 12.34568".
            for (const double angle : wexfold->GetAngles())
                angles << QString::number(angle, 'g', 7);
            out.Line(QStringLiteral("angles"), angles.join(u' '));
        }
    }
    // The generic train lines come first, then these lines in element order.
    return DeviceTrainListing(train) + out.GetText();
}
