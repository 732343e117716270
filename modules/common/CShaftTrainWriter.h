#pragma once

#include <vector>

class CAxoBearing;
class CAxoFixation;
class CAxoFlange;
class CAxoMachine;
class CAxoShaftTrainElement;
class CAxoTrain;
class CBaseConverter;
class CBBearing;
class CBFixation;
class CBFlange;
class CBMachine;
class CBTrain;
class CDeviceValues;
class CShaftCouplingWriter;

// Writes a host shaft train into an empty instrument train: its orientation,
// the measuring unit the instrument starts with, and for each host shaft
// element a machine with its distances, fixations, thermal growth and soft
// foot, and the host coupling into the instrument coupling on the machine's
// left (a coupling on the first host element has none and stays behind).
// The host's history entries return as labels with their names, times and
// ids, so that the measurements' links select what they selected before; an
// entry without an id of its own gets a new one.
// Values are brought into the limits of the values given; fixations and
// bolts beyond the counts of limits 17 and 13 are dropped. The instrument
// keeps one static machine, whose fixations are not fixed: it is made
// static once every fixation is written. An engine whose instrument differs
// derives from it.
class CShaftTrainWriter
{
public:
    // findings takes the warnings of the picture map.
    CShaftTrainWriter(const CDeviceValues& values, CShaftCouplingWriter& couplings,
                      CBaseConverter& findings);
    CShaftTrainWriter(const CShaftTrainWriter&) = delete;
    CShaftTrainWriter& operator=(const CShaftTrainWriter&) = delete;
    virtual ~CShaftTrainWriter();

    void Write(const CAxoTrain& source, CBTrain& target);

protected:
    // How many host elements, from the first, the instrument takes.
    virtual int CountElements(const CAxoTrain& source) const;
    // The shaft centre, flange sizes and bolt distances; the bolts follow.
    virtual void WriteFlangeGeometry(const CAxoFlange& source, CBFlange& target) const;
    const CDeviceValues& Values() const;

private:
    // The entries whose ids the instrument takes, before any coupling is
    // written; answers the others (no id, or one that repeats).
    std::vector<int> WriteHistory(const CAxoTrain& source, CBTrain& target) const;
    // Those entries, after the couplings, under new ids that no measurement
    // links.
    void WriteNewLabels(const CAxoTrain& source, const std::vector<int>& entries,
                        CBTrain& target) const;
    void WriteMachine(const CAxoShaftTrainElement& source, CBMachine& target) const;
    void WriteFixations(const CAxoMachine& source, CBMachine& target) const;
    void WriteThermalGrowth(const CAxoMachine& source, CBMachine& target) const;
    void WriteFlange(const CAxoFlange& source, CBFlange& target) const;
    void WriteBearing(const CAxoBearing& source, CBBearing& target) const;
    void WriteSoftFoot(const CAxoMachine& source, CBMachine& target) const;

    const CDeviceValues& m_values;
    CShaftCouplingWriter& m_couplings;
    CBaseConverter& m_findings;
};
