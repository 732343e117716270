#pragma once

#include <QDateTime>

#include <cstdint>

class CAxoHollinBore;
class CAxoHollinLaserSetup;
class CAxoHollinMeasurement;
class CAxoHollinPlane;
class CAxoHollinPresetElement;
class CAxoHollinTrainElement;
class CAxoMeasPoint;
class CAxoMeasuringUnit;
class CAxoTrain;
class CBHElement;
class CBHLaserSetup;
class CBHLinePreset;
class CBHMeasurementPlane;
class CBHMeasurementXy;
class CBHMeasuringUnit;
class CBHOverhaul;
class CBHTrendPoint;
class CBMeasuredPoint;

// Writes a host bore / centerline train element into an instrument job. The
// job is emptied first, as a new job is: its structure, its laser setups
// (deleted) and its splice. Host items find their instrument counterparts by
// position: the element at a bore's index, the setup at a setup's index, and
// among an element's planes the one of the same host type and rank. An item
// without counterpart is skipped; a step that fails (points the instrument
// refuses, a preset whose plane is not found) ends the writing.
class CHollinJobWriter
{
public:
    CHollinJobWriter(const CAxoTrain& train, const CAxoHollinTrainElement& source,
                     CBHOverhaul& target);
    CHollinJobWriter(const CHollinJobWriter&) = delete;
    CHollinJobWriter& operator=(const CHollinJobWriter&) = delete;

    // False when a step failed; the steps after it are not run.
    bool Write();

    // The instrument's date-time of a host time; null for the host's null time.
    static QDateTime ToDateTime(std::int64_t time);
    // The instrument's point of a host point: the four readings, the angle
    // in degrees and the enabled flag.
    static CBMeasuredPoint ToPoint(const CAxoMeasPoint& point);

private:
    void Clear();
    void WriteResultType();
    void WriteProperties();
    bool WriteSetups();
    void WriteUnit(const CAxoMeasuringUnit& source, CBHMeasuringUnit& target) const;
    bool WriteBores();
    bool WritePlane(const CAxoHollinPlane& source, CBHMeasurementPlane& target);
    bool WriteMeasurement(const CAxoHollinMeasurement& source, CBHMeasurementPlane& target);
    bool WriteGroups();
    bool WriteSplice();
    bool WritePresets(const CAxoHollinPresetElement& source, CBHLinePreset& target) const;

    CBHElement* ElementOf(const CAxoHollinBore* bore) const;
    CBHLaserSetup* SetupOf(const CAxoHollinLaserSetup* setup) const;
    CBHMeasurementPlane* PlaneOf(const CAxoHollinPlane* plane) const;

    const CAxoTrain& m_train;
    const CAxoHollinTrainElement& m_source;
    CBHOverhaul& m_target;
};
