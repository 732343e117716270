#pragma once

#include "CBMachine.h"
#include "CBObject.h"

#include <QString>

#include <memory>
#include <vector>

class CBTrainElement;

// The root of a shaft-alignment job: the ordered list of its machines and
// couplings. This is the part of the train that its elements rely on: the
// list, where an element stands in it, and the checks of its elements.
class CBTrain : public CBObject
{
    Q_OBJECT

public:
    // The most elements a train holds.
    static constexpr int MAX_ELEMENTS = 50;

    explicit CBTrain(QObject* parent = nullptr, const char* name = nullptr);
    ~CBTrain() override;

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The train's error, else the first element error.
    int GetLastError(bool clear) override;
    // A new element of elementType (0 machine, 1 coupling) at index, clamped
    // to the list.
    virtual CBTrainElement* AddElementAt(int elementType, int index);

    int GetElementCount() const;
    // Null out of range.
    CBTrainElement* GetElementAt(int index) const;
    // 2 when there is no element at index.
    int GetElementTypeAt(int index) const;
    int CountMachinesOfType(CBMachine::EMachineType type) const;
    // -1 when no element has the id.
    int GetElementIndex(long elementId) const;
    // -1 when the element is not in the list.
    int IndexOfElement(const CBTrainElement* element) const;

    // Every element's check in order; the first failure's error becomes the
    // train's and *elementId names the element.
    bool CheckBeforeResults(long* elementId);

    // Validator of every machine's angle to the basement: 0 to 90 degrees.
    static bool CheckAngleToBasement(const double* value, void* context, QString* message);

protected slots:
    // A machine that became static makes every other machine not static and
    // all fixations not fixed.
    void slotStaticMachineChanged(const bool change, const long machineId);
    // A fixed fixation ends the static machine.
    void slotFixationFixed();

protected:
    // The element AddElementAt inserts, for this train; null for a type it
    // cannot build.
    virtual CBTrainElement* CreateElement(int elementType);
    // Connects a machine of the train to the train's slots.
    void ConnectMachine(CBMachine* machine);

private:
    std::vector<CBMachine*> Machines() const;

    std::vector<std::unique_ptr<CBTrainElement>> m_elements;
};
