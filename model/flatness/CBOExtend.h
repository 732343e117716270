#pragma once

#include "CBOResultXy.h"
#include "CBObject.h"
#include "CBValue.h"

#include <memory>
#include <vector>

class CBArchive;

// The offset tubes mounted on the instrument and the base offset they stand
// on: the job's tubes in its measurement parameters, and the tubes of each
// sensor measurement at measuring time. Lengths in mm.
//
// In a file: frame 904000 holding the tube count (uint32), each tube's value
// frame and the base offset's value frame.
class CBOExtend : public CBObject
{
    Q_OBJECT

public:
    // The most tubes one extend holds.
    static constexpr int MAX_TUBES = 12;

    // No tubes, base offset 0.
    explicit CBOExtend(QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    // Reading replaces the tubes without a signal. More tubes than
    // MAX_TUBES, or a count the frame cannot hold, fail the read.
    bool Serialize(CBArchive& ar) override;

    // Appends a copy and signals; with MAX_TUBES held, records the refusal
    // and answers false.
    bool AddOffsetTube(const CBValue& length);
    // Signals; false for an index outside the list.
    bool RemoveTubeAt(int index);
    // Removes the first tube of the same number of mm; signals in any case.
    bool RemoveTube(const CBValue& length);
    // Assigns the tube at index when there is one; the extend does not signal.
    void SetTubeAt(int index, const CBValue& length);
    // Signals.
    void RemoveAllTubes();
    // Both signal.
    void SetBaseOffset(const CBValue& offset);
    void SetBaseOffsetValue(double mm);

    int GetTubeCount() const;
    // Null outside the list.
    CBValue* GetTube(int index) const;
    CBValue& GetBaseOffset();
    const CBValue& GetBaseOffset() const;

    // (0, base offset + the tubes' lengths). The y is undefined when the
    // base offset or a tube is: an undefined length is no length of 0.
    CBOResultXy GetOffset() const;

    // The other's tubes and base offset; one signal.
    CBOExtend& operator=(const CBOExtend& other);

private:
    std::vector<std::unique_ptr<CBValue>> m_tubes;
    CBValue m_baseOffset;
};
