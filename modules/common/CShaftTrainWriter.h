#pragma once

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
