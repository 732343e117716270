#include "CBTrain.h"

#include "CBTrainElement.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"

#include <QSignalBlocker>

#include <algorithm>
#include <new>

namespace
{
constexpr int ANGLE_TO_BASEMENT_LOW = 0;
constexpr int ANGLE_TO_BASEMENT_HIGH = 90;
// GetElementTypeAt of a missing element.
constexpr int NO_ELEMENT = 2;
// signalChangeHappen detail of an added element.
constexpr long CHANGE_ELEMENT_ADDED = 2;
} // namespace

CBTrain::CBTrain(QObject* parent, const char* name) : CBObject(parent, name) {}

CBTrain::~CBTrain()
{
    for (CBMachine* machine : Machines())
        disconnect(machine, nullptr, this, nullptr);
    m_elements.clear();
}

int CBTrain::GetClassId()
{
    return ClassId::CBTrain;
}

void CBTrain::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    for (auto& element : m_elements)
        element->SetModified(bits, deep);
}

void CBTrain::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (auto& element : m_elements)
        element->ClearModified(deep);
}

void CBTrain::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (!deep)
        return;
    for (auto& element : m_elements)
        element->ClearError(deep);
}

int CBTrain::GetLastError(bool clear)
{
    if (const int error = CBObject::GetLastError(clear))
        return error;
    for (auto& element : m_elements)
    {
        if (const int error = element->GetLastError(clear))
            return error;
    }
    return 0;
}

CBTrainElement* CBTrain::AddElementAt(int elementType, int index)
{
    const QString where = QStringLiteral("AddElementAt");
    const QString none = QString(QLatin1String(""));
    if (GetElementCount() >= MAX_ELEMENTS)
    {
        RaiseError(ErrorCode::FixedLimit, MessageId::TrainTooManyElements, where, none);
        return nullptr;
    }
    index = std::clamp(index, 0, GetElementCount());
    if (elementType != CBTrainElement::ElementMachine &&
        elementType != CBTrainElement::ElementCoupling)
    {
        RaiseError(ErrorCode::Domain, MessageId::TrainUnknownElementType, where, none);
        return nullptr;
    }
    CBTrainElement* element = CreateElement(elementType);
    if (!element)
    {
        RaiseError(ErrorCode::Creation, MessageId::TrainElementNotCreated, where, none);
        return nullptr;
    }
    std::unique_ptr<CBTrainElement> owned(element);
    try
    {
        m_elements.insert(m_elements.begin() + index, std::move(owned));
    }
    catch (const std::bad_alloc&)
    {
        RaiseError(ErrorCode::Creation, MessageId::TrainElementNotInserted, where, none);
        return nullptr;
    }
    if (auto* machine = qobject_cast<CBMachine*>(element))
        ConnectMachine(machine);
    emit signalChangeHappen(element->GetElementId(), CHANGE_ELEMENT_ADDED);
    emit signalModified();
    return element;
}

CBTrainElement* CBTrain::CreateElement(int elementType)
{
    // Couplings join the train together with their measurements and tolerances.
    if (elementType != CBTrainElement::ElementMachine)
        return nullptr;
    try
    {
        return new CBMachine(this, this, nullptr);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void CBTrain::ConnectMachine(CBMachine* machine)
{
    connect(machine, &CBMachine::signalStaticMachineChanged, this,
            &CBTrain::slotStaticMachineChanged);
    connect(machine, &CBMachine::signalFixationFixed, this, &CBTrain::slotFixationFixed);
}

int CBTrain::GetElementCount() const
{
    return static_cast<int>(m_elements.size());
}

CBTrainElement* CBTrain::GetElementAt(int index) const
{
    if (index < 0 || index >= GetElementCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].get();
}

int CBTrain::GetElementTypeAt(int index) const
{
    CBTrainElement* element = GetElementAt(index);
    return element ? element->GetElementType() : NO_ELEMENT;
}

int CBTrain::CountMachinesOfType(CBMachine::EMachineType type) const
{
    const std::vector<CBMachine*> machines = Machines();
    return static_cast<int>(std::count_if(machines.begin(), machines.end(),
                                          [type](const CBMachine* machine)
                                          { return machine->GetMachineType() == type; }));
}

int CBTrain::GetElementIndex(long elementId) const
{
    for (int i = 0; i < GetElementCount(); ++i)
    {
        if (m_elements[static_cast<std::size_t>(i)]->GetElementId() == elementId)
            return i;
    }
    return -1;
}

int CBTrain::IndexOfElement(const CBTrainElement* element) const
{
    for (int i = 0; i < GetElementCount(); ++i)
    {
        if (m_elements[static_cast<std::size_t>(i)].get() == element)
            return i;
    }
    return -1;
}

bool CBTrain::CheckBeforeResults(long* elementId)
{
    for (auto& element : m_elements)
    {
        if (!element->CheckBeforeResults(elementId))
        {
            SetError(element->GetLastError(true));
            return false;
        }
    }
    return true;
}

bool CBTrain::CheckAngleToBasement(const double* value, void*, QString* message)
{
    QString unused;
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    return CBValidator::CheckRange(*value, ANGLE_TO_BASEMENT_LOW, ANGLE_TO_BASEMENT_HIGH, text,
                                   true, true, CBBaseValue::TypeAngle);
}

void CBTrain::slotStaticMachineChanged(const bool change, const long machineId)
{
    if (!change)
        return;
    for (CBMachine* machine : Machines())
    {
        machine->SetFixationsFixed(false);
        if (machine->GetElementId() != machineId)
        {
            const QSignalBlocker blocker(machine);
            machine->SetStatic(false);
        }
    }
}

void CBTrain::slotFixationFixed()
{
    for (CBMachine* machine : Machines())
    {
        if (machine->IsStatic())
            machine->SetStatic(false);
    }
}

std::vector<CBMachine*> CBTrain::Machines() const
{
    std::vector<CBMachine*> machines;
    for (const auto& element : m_elements)
    {
        if (auto* machine = qobject_cast<CBMachine*>(element.get()))
            machines.push_back(machine);
    }
    return machines;
}
