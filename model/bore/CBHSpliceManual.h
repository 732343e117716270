#pragma once

#include "CBHMeasurementPlane.h"
#include "CBHSpliceManager.h"

class CBArchive;

// The splice of one laser setup into another over two planes the user
// chose, each measured with both setups: the progress of the user's
// dialogue and copies of the two chosen planes. A finished splice becomes a
// two-plane item of the table; the working item names the setups and planes
// while the user chooses them.
//
// In a file: frame 800029 holding the manager's frame, the state, the two
// plane-set flags and the frames of the two plane copies.
class CBHSpliceManual : public CBHSpliceManager
{
    Q_OBJECT

public:
    // The instrument's dialogue steps through 1 and 2; the model only
    // stores them.
    enum EState
    {
        StateNotStarted = 0,
        StateFinished = 3
    };

    explicit CBHSpliceManual(QObject* parent = nullptr, const char* name = nullptr);
    // Working item, state, flags and plane copies (with their plane ids) of
    // other when given, without a signal; no links.
    CBHSpliceManual(const CBHSpliceManual* other, QObject* parent, const char* name);

    // State, flags and plane copies of other, then the manager's part.
    CBHSpliceManual& operator=(const CBHSpliceManual& other);

    int GetClassId() override;
    // Reading keeps the states 1 to 3 and turns every other into 0.
    bool Serialize(CBArchive& ar) override;

    // Not started, no plane set; the copies' changes reach the splice.
    void Init();
    // The working item reset, not started, both copies emptied.
    void Reset() override;
    virtual bool IsStarted() const;
    // The copies' elements by their stored ids; false without a job.
    virtual bool RelinkAfterLoad();

    int GetState() const;
    void SetState(int state);
    bool IsFinished() const;

    bool IsFirstPlaneSet() const;
    CBHMeasurementPlane& GetFirstPlane();
    // A copy of plane, its errors cleared first.
    void SetFirstPlane(const CBHMeasurementPlane& plane);
    // The copy loses its measurements and keeps its element; not set.
    void ClearFirstPlane();
    bool IsSecondPlaneSet() const;
    CBHMeasurementPlane& GetSecondPlane();
    void SetSecondPlane(const CBHMeasurementPlane& plane);
    void ClearSecondPlane();
    // Not started, no plane set, both copies emptied (keeping their
    // elements), the working item reset; true.
    bool Clear();

    // Splices the working item's setup into its reference over its two
    // planes: the table gets the two-plane item, into the far end of the
    // reference's chain, whose results there already are; the two planes
    // then count only the spliced setup's measurements; the splice is
    // cleared. False, nothing changed, without job or table, for an item
    // that is not complete, setups or planes the job lacks, one setup or one
    // plane twice, a setup already spliced into the reference, or planes
    // that give no transformation.
    bool Calculate();
    // The measured planes whose newest usable measurement before a Move was
    // taken with the setup: selected, with a defined spliced result.
    QList<qint32> GetPlanesOfSetup(int setupId) const;
    // More than one such plane.
    bool HasPlanesOfSetup(int setupId) const;

private:
    void CopyState(const CBHSpliceManual& other);
    static void SetPlane(CBHMeasurementPlane& copy, bool& set, const CBHMeasurementPlane& plane);
    static void ClearPlane(CBHMeasurementPlane& copy, bool& set);
    void Read(CBArchive& ar);

    int m_state = StateNotStarted;
    bool m_firstPlaneSet = false;
    bool m_secondPlaneSet = false;
    CBHMeasurementPlane m_firstPlane;
    CBHMeasurementPlane m_secondPlane;
};
