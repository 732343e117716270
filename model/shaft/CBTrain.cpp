/*
 * Keeps a shaft train as an ordered list of owned machines and couplings, together with the
 * train's own values, history labels and measuring unit, and reads or writes all of it through an
 * archive. Element edits go through AddElementAt, Insert and DeleteElement, which hold ownership
 * in m_elements, connect or disconnect machines to the train's slots, and emit signalChangeHappen
 * and signalModified. AddMachineAt and DeleteMachineAt also add or remove the couplings between a
 * machine and its neighbouring machines. Machines and Couplings take a snapshot of the list, and
 * most bulk setters, checks and history-label calls iterate over it. Serialization writes the
 * element types before the element contents, so a read can create every element first and then
 * fill it.
 */
#include "CBTrain.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBBusinessSettingsModel.h"
#include "CBCoupling.h"
#include "CBFixation.h"
#include "CBFlange.h"
#include "CBHistoryLabelItem.h"
#include "CBPolygon.h"
#include "CBTrainElement.h"
#include "CBTranslator.h"
#include "CBValidator.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <algorithm>

namespace
{
// Limits of the angle to the basement, shared by the validator and GetAngleToBasementRange so both
// report the same range.
constexpr int ANGLE_TO_BASEMENT_LOW = 0;
constexpr int ANGLE_TO_BASEMENT_HIGH = 90;
// GetElementTypeAt of a missing element.
constexpr int NO_ELEMENT = 2;
// signalChangeHappen details of the element list.
constexpr long CHANGE_ELEMENT_REMOVED = 1;
constexpr long CHANGE_ELEMENT_ADDED = 2;
// Bytes one stored element type takes. CheckCount uses it to refuse a count larger than the rest
// of the archive before any element is created.
constexpr int ELEMENT_TYPE_BYTES = 4;

// Empty detail text for RaiseError calls that have nothing to add.
QString NoText()
{
    return QString(QLatin1String(""));
}

// Message text for messageId with index as its only argument, used as the detail of index and
// limit errors.
QString IndexText(int messageId, int index)
{
    return CBTranslator::GetMessageText(messageId, {QString::number(index)});
}

// The coupling seen in angle and offset, whatever format it shows: target
// values are checked against the limits of that format.
class AngleOffsetView : public CBBaseCoupling
{
public:
    explicit AngleOffsetView(const CBBaseCoupling* coupling) : CBBaseCoupling(coupling) {}
    // Reporting FormatAngleOffset makes ToDisplayValues and the Validate calls work in angle and
    // offset units for any coupling.
    ECouplingFormat GetCouplingFormat() override { return FormatAngleOffset; }
};
}

// InitTrain runs once the members are built, so the angle validator and the signal connections
// exist before any caller sees the train.
CBTrain::CBTrain(QObject* parent, const char* name)
    : CBMeasurementWork(parent, name), m_properties(this, "properties"),
      m_measuringUnit(this, "measuringUnit")
{
    InitTrain();
}

// InitTrain comes first, so the copied angle value lands in a member already set up with its
// validator and connections; CopyTrainFields then deep-copies other's elements.
CBTrain::CBTrain(const CBTrain* other, QObject* parent, const char* name)
    : CBMeasurementWork(other, parent, name), m_properties(this, "properties"),
      m_measuringUnit(this, "measuringUnit")
{
    InitTrain();
    if (other)
        CopyTrainFields(*other);
}

CBTrain::~CBTrain()
{
    // Elements go before the polygon; DeleteAllElements also disconnects the machines and emits
    // signalModified once more.
    DeleteAllElements();
    m_polygon.reset();
}

void CBTrain::InitTrain()
{
    // Orientation 2 and shim mode 0 are the defaults. The rpm stays undefined until SetDefaultRpm,
    // and the sensor is enabled here and again after each read.
    m_orientation = 2;
    m_shimMode = 0;
    m_angleToBasement.SetValueType(CBBaseValue::TypeAngle);
    m_angleToBasement.SetValidator(&CheckAngleToBasement, nullptr);
    m_angleToBasement.SetDisplayValue(0.0, NoText());
    m_defaultRpm = UNDEFINED_DOUBLE;
    m_historyLabels.Reset();
    m_measuringUnit.EnableSensor();
    // Changes of the angle value or of the measuring unit surface as the train's own
    // signalModified.
    connect(&m_angleToBasement, &CBBaseValue::signalModified, this, &CBObject::signalModified);
    connect(&m_measuringUnit, &CBObject::signalModified, this, &CBObject::signalModified);
}

void CBTrain::CopyTrainFields(const CBTrain& other)
{
    m_orientation = other.m_orientation;
    m_shimMode = other.m_shimMode;
    m_angleToBasement = other.m_angleToBasement;
    m_defaultRpm = other.m_defaultRpm;
    m_properties = other.m_properties;
    m_historyLabels = other.m_historyLabels;
    // Elements are copied last and replace this train's elements rather than merging with them,
    // because CopyListOfElements deletes the existing ones first.
    CopyListOfElements(&other);
}

CBTrain& CBTrain::operator=(const CBTrain& other)
{
    // Self-assignment returns early, since CopyListOfElements would otherwise delete the very
    // elements it is about to copy.
    if (&other == this)
        return *this;
    CopyTrainFields(other);
    CBMeasurementWork::operator=(other);
    // Unlike the copy constructor, assignment also takes the measuring unit; signalModified is
    // emitted once, after the whole state has changed.
    m_measuringUnit = other.m_measuringUnit;
    emit signalModified();
    return *this;
}

int CBTrain::GetClassId()
{
    return ClassId::CBTrain;
}

QString CBTrain::GetTypeText()
{
    return GetTypeText(m_orientation);
}

QString CBTrain::GetTypeText(int type)
{
    // Only orientations 1 to 3 have their own text; any other value yields the unknown-orientation
    // text.
    switch (type)
    {
    case 1:
        return CBTranslator::GetMessageText(MessageId::TrainOrientation1Text);
    case 2:
        return CBTranslator::GetMessageText(MessageId::TrainOrientation2Text);
    case 3:
        return CBTranslator::GetMessageText(MessageId::TrainOrientation3Text);
    default:
        return CBTranslator::GetMessageText(MessageId::TrainUnknownOrientationText);
    }
}

QString CBTrain::GetTrainText(bool flag, int kind)
{
    // Four consecutive message ids are used: kind 1 takes the first two, every other kind the next
    // two, and flag picks the second of each pair. Example: kind 3 with flag true gives TrainText
    // + 3.
    const int first = kind == 1 ? MessageId::TrainText : MessageId::TrainText + 2;
    return CBTranslator::GetMessageText(first + (flag ? 1 : 0));
}

bool CBTrain::CheckHeader(QIODevice* device, bool reading)
{
    bool done = false;
    if (reading)
    {
        // Reading only reads the header; the user and time are set only when writing.
        done = m_fileHeader.ReadHeader(device, true);
    }
    else
    {
        // Settings without a user (those of a PC) keep the user the file had.
        CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
        const QString user = settings ? settings->GetUserName() : QString();
        if (!user.isEmpty())
            m_fileHeader.SetUser(user);
        // The header time is that of the newest coupling measurement, or an invalid time when no
        // coupling has one.
        m_fileHeader.SetTime(GetLastMeasurementTime());
        done = m_fileHeader.WriteHeader(device, true);
    }
    // Both directions report failure through RaiseHeaderError before returning false.
    if (!done)
        RaiseHeaderError(device, reading);
    return done;
}

bool CBTrain::Serialize(CBArchive& ar)
{
    // If the base part fails, EndObject still closes the frame that BeginObject opened.
    if (!BeginObject(ar, ClassId::CBTrain))
        return false;
    if (!CBMeasurementWork::Serialize(ar))
    {
        EndObject(ar, ClassId::CBTrain);
        return false;
    }
    if (ar.IsReading())
    {
        // This order must match between reading and writing: orientation, shim mode, angle, rpm,
        // then properties, history labels, element types, element contents and measuring unit.
        ar >> m_orientation >> m_shimMode >> m_angleToBasement >> m_defaultRpm;
    }
    else
    {
        ar << m_orientation << m_shimMode << m_angleToBasement << m_defaultRpm;
    }
    m_properties.Serialize(ar);
    m_historyLabels.Serialize(ar);
    // Element contents are handled only once the type list succeeded, because a read needs the
    // elements that the type list creates.
    if (SerializeElementTypes(ar))
        SerializeTrainElements(ar);
    m_measuringUnit.Serialize(ar);
    // Reading may overwrite the sensor state, so the sensor is enabled again, as InitTrain does.
    if (ar.IsReading())
        m_measuringUnit.EnableSensor();
    EndObject(ar, ClassId::CBTrain);
    // The result is the archive's state, so a failure that properties, labels or elements report
    // only to the archive still returns false.
    return ar.IsOk();
}

bool CBTrain::SerializeElementTypes(CBArchive& ar)
{
    if (!ar.IsOk())
        return false;
    if (!ar.IsReading())
    {
        // The count is written first, then each element's type in list order.
        ar << GetElementCount();
        for (const auto& element : m_elements)
            ar << element->GetElementType();
        return ar.IsOk();
    }

    // A read replaces the whole list. A count of zero or less leaves the train empty and succeeds
    // as long as the archive is fine.
    DeleteAllElements();
    int count = 0;
    ar >> count;
    if (count <= 0)
        return ar.IsOk();
    if (!ar.CheckCount(count, ELEMENT_TYPE_BYTES, "CBTrain::Serialize()"))
        return false;
    for (int i = 0; i < count && ar.IsOk(); ++i)
    {
        int type = 0;
        ar >> type;
        if (!ar.IsOk())
            return false;
        // Only machine and coupling types are accepted; any other type stops the read with a
        // domain error on the archive.
        if (type != CBTrainElement::ElementMachine && type != CBTrainElement::ElementCoupling)
        {
            ar.RaiseError(ErrorCode::Domain, MessageId::TrainUnknownElementTypeInFile,
                          QStringLiteral("CBTrain::Serialize()"), NoText());
            return false;
        }
        // Each element is created empty at position i, to be filled later by
        // SerializeTrainElements. If creation fails, the train's error is handed to the archive.
        if (!AddElementAt(type, i))
        {
            ar.SetError(GetError(true));
            return false;
        }
    }
    return ar.IsOk();
}

bool CBTrain::SerializeTrainElements(CBArchive& ar)
{
    // Each element reads or writes itself in list order, matching the type list; the loop stops at
    // the first element that fails.
    for (const auto& element : m_elements)
    {
        if (!element->Serialize(ar))
            return false;
    }
    return ar.IsOk();
}

void CBTrain::SetModified(unsigned bits, bool deep)
{
    // A shallow call marks only the train. A deep call also marks the properties and every
    // element, but not the measuring unit or the history labels.
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    m_properties.SetModified(bits, deep);
    for (auto& element : m_elements)
        element->SetModified(bits, deep);
}

void CBTrain::ClearModified(bool deep)
{
    // Reaches the same objects as SetModified: a deep call clears the properties and the elements
    // too.
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    m_properties.ClearModified(deep);
    for (auto& element : m_elements)
        element->ClearModified(deep);
}

void CBTrain::ClearError(bool deep)
{
    // A deep call also clears the errors of the properties and of each element.
    CBObject::ClearError(deep);
    if (!deep)
        return;
    m_properties.ClearError(deep);
    for (auto& element : m_elements)
        element->ClearError(deep);
}

int CBTrain::GetLastError(bool clear)
{
    // Errors are searched in the order train, properties, elements. With clear set, only the
    // objects asked before the first error is found get cleared.
    if (const int error = CBObject::GetLastError(clear))
        return error;
    if (const int error = m_properties.GetLastError(clear))
        return error;
    for (auto& element : m_elements)
    {
        if (const int error = element->GetLastError(clear))
            return error;
    }
    return 0;
}

void CBTrain::DeleteAllMeasurements()
{
    m_historyLabels.Reset();
    for (auto& element : m_elements)
        element->DeleteAllMeasurements();
    emit signalModified();
}

CBPolygon* CBTrain::GetPolygon()
{
    // The polygon is built once and kept. After a failed allocation m_polygon stays null and the
    // error is raised, so the next call tries again.
    if (m_polygon)
        return m_polygon.get();
    try
    {
        m_polygon = std::make_unique<CBPolygon>(this);
    }
    catch (const std::bad_alloc&)
    {
        RaiseError(ErrorCode::Creation, MessageId::TrainPolygonNotCreated,
                   QStringLiteral("GetPolygon"), NoText());
    }
    return m_polygon.get();
}

CBCoupling* CBTrain::NewestMeasuredCoupling() const
{
    CBCoupling* chosen = nullptr;
    QDateTime chosenTime;
    for (CBCoupling* coupling : Couplings())
    {
        // While the chosen time is still invalid, the next coupling replaces the choice. Example:
        // times 09:00, 11:00, 10:00 pick the second coupling.
        const QDateTime time = coupling->GetLastMeasurementTime();
        // Ties keep the earlier coupling.
        if (!chosenTime.isValid() || time > chosenTime)
        {
            chosen = coupling;
            chosenTime = time;
        }
    }
    return chosen;
}

QString CBTrain::GetLastMeasurementName()
{
    CBCoupling* coupling = NewestMeasuredCoupling();
    // The name is empty when the train has no coupling.
    return coupling ? coupling->GetLastMeasurementName() : QString();
}

QDateTime CBTrain::GetLastMeasurementTime()
{
    CBCoupling* coupling = NewestMeasuredCoupling();
    return coupling ? coupling->GetLastMeasurementTime() : QDateTime();
}

CBTrainElement* CBTrain::AddElementAt(int elementType, int index)
{
    const QString where = QStringLiteral("AddElementAt");
    // The fixed limit is checked before anything else, so a full train rejects even an invalid
    // type.
    if (GetElementCount() >= MAX_ELEMENTS)
    {
        RaiseError(ErrorCode::FixedLimit, MessageId::TrainTooManyElements, where, NoText());
        return nullptr;
    }
    // Clamping means an out-of-range index never fails here. Example: with 3 elements, index 7
    // appends at 3 and index -2 inserts at 0.
    index = std::clamp(index, 0, GetElementCount());
    if (elementType != CBTrainElement::ElementMachine &&
        elementType != CBTrainElement::ElementCoupling)
    {
        RaiseError(ErrorCode::Domain, MessageId::TrainUnknownElementType, where, NoText());
        return nullptr;
    }
    CBTrainElement* element = CreateElement(elementType);
    if (!element)
    {
        RaiseError(ErrorCode::Creation, MessageId::TrainElementNotCreated, where, NoText());
        return nullptr;
    }
    // Insert owns the element from this point, even on failure, so nothing leaks when it returns
    // false.
    if (!Insert(element, index, "AddElementAt"))
        return nullptr;
    // Listeners learn the new element's id before the general modification signal.
    emit signalChangeHappen(element->GetElementId(), CHANGE_ELEMENT_ADDED);
    emit signalModified();
    return element;
}

bool CBTrain::Insert(CBTrainElement* element, int index, const char* where)
{
    // The unique_ptr takes the element at once, so a failed insertion deletes it instead of
    // leaving it without an owner.
    std::unique_ptr<CBTrainElement> owned(element);
    try
    {
        m_elements.insert(m_elements.begin() + index, std::move(owned));
    }
    catch (const std::bad_alloc&)
    {
        RaiseError(ErrorCode::Creation, MessageId::TrainElementNotInserted,
                   QLatin1String(where), NoText());
        return false;
    }
    // Only machines are connected to the train's slots; couplings get no connection here.
    if (auto* machine = qobject_cast<CBMachine*>(element))
        ConnectMachine(machine);
    return true;
}

CBTrainElement* CBTrain::CreateElement(int elementType)
{
    try
    {
        // Both element kinds get the train as their QObject parent and as their train. An unknown
        // type or a failed allocation yields null.
        if (elementType == CBTrainElement::ElementMachine)
            return new CBMachine(this, this, nullptr);
        if (elementType == CBTrainElement::ElementCoupling)
            return new CBCoupling(this, this, nullptr);
    }
    catch (const std::bad_alloc&)
    {
    }
    return nullptr;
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

// Returns null for any index outside 0 to count-1.
CBTrainElement* CBTrain::GetElementAt(int index) const
{
    if (index < 0 || index >= GetElementCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].get();
}

int CBTrain::GetElementTypeAt(int index) const
{
    CBTrainElement* element = GetElementAt(index);
    // A missing element gives NO_ELEMENT, so callers can test neighbours past either end of the
    // list.
    return element ? element->GetElementType() : NO_ELEMENT;
}

int CBTrain::CountElementsOfType(int elementType) const
{
    return static_cast<int>(
        std::count_if(m_elements.begin(), m_elements.end(),
                      [&](const auto& element) { return element->GetElementType() == elementType; }));
}

int CBTrain::CountMachinesOfType(CBMachine::EMachineType type) const
{
    // Counts over the machine snapshot, comparing each machine's own machine type rather than its
    // element type.
    const std::vector<CBMachine*> machines = Machines();
    return static_cast<int>(std::count_if(machines.begin(), machines.end(),
                                          [type](const CBMachine* machine)
                                          { return machine->GetMachineType() == type; }));
}

// Linear search by element id, unlike IndexOfElement, which matches the pointer.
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

CBMachine* CBTrain::AddMachineAt(int index)
{
    const QString where = QStringLiteral("AddMachineAt");
    // The machine limit comes from the business settings. With no settings instance the limit is
    // 0, so no machine can be added.
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    const int limit = settings ? settings->GetInt(CBBusinessSettingsModel::ShaftMaxMachines) : 0;
    if (CountElementsOfType(CBTrainElement::ElementMachine) >= limit)
    {
        RaiseError(ErrorCode::SettingsLimit, MessageId::TrainMachineLimit, where,
                   IndexText(MessageId::TrainMachineLimit, limit));
        return nullptr;
    }
    // Unlike AddElementAt, an index past the end is an error here rather than being clamped; an
    // index equal to the count appends.
    if (index < 0 || index > GetElementCount())
    {
        RaiseError(ErrorCode::Domain, MessageId::TrainBadMachineIndex, where,
                   IndexText(MessageId::TrainBadMachineIndex, index));
        return nullptr;
    }
    auto* machine = static_cast<CBMachine*>(AddElementAt(CBTrainElement::ElementMachine, index));
    if (!machine)
        return nullptr;
    // Used when a joining coupling cannot be added. The new machine is found again by pointer,
    // since inserted couplings may have moved it, and is then deleted.
    const auto dropMachine = [&] {
        DeleteElementAt(IndexOfElement(machine));
        return nullptr;
    };
    // If a machine sits right before the new one, a coupling is inserted at index, which pushes
    // the new machine one place on.
    if (index > 0 && GetElementTypeAt(index - 1) == CBTrainElement::ElementMachine &&
        !AddElementAt(CBTrainElement::ElementCoupling, index))
        return dropMachine();
    // For that reason the index is found again. Example: with list M, adding at 0 puts the new
    // machine at 0 with nothing before it. The element at 1 is a machine, so a coupling goes to 1,
    // giving new M, C, M.
    const int at = IndexOfElement(machine);
    if (GetElementTypeAt(at + 1) == CBTrainElement::ElementMachine &&
        !AddElementAt(CBTrainElement::ElementCoupling, at + 1))
        return dropMachine();
    return machine;
}

CBMachine* CBTrain::AddMachineWithFeetAt(int index)
{
    CBMachine* machine = AddMachineAt(index);
    if (!machine)
        return nullptr;
    // Both feet are added at fixation index 0, each in front of what is already there.
    machine->AddFixation(0, CBFixation::TypeFoot);
    machine->AddFixation(0, CBFixation::TypeFoot);
    return machine;
}

bool CBTrain::DeleteElementAt(int index)
{
    return DeleteElement(index, "DeleteElementAt");
}

bool CBTrain::DeleteElement(int index, const char* where)
{
    // An out-of-range index raises a domain error that names the caller through where.
    if (index < 0 || index >= GetElementCount())
    {
        RaiseError(ErrorCode::Domain, MessageId::TrainBadIndex, QLatin1String(where),
                   IndexText(MessageId::TrainBadIndex, index));
        return false;
    }
    // The element is moved out before its slot is erased, so it is still alive to be disconnected
    // and to give its id. It is destroyed before the removal is signalled, so listeners get only
    // the id.
    std::unique_ptr<CBTrainElement> element =
        std::move(m_elements[static_cast<std::size_t>(index)]);
    m_elements.erase(m_elements.begin() + index);
    disconnect(element.get(), nullptr, this, nullptr);
    const long elementId = element->GetElementId();
    element.reset();
    emit signalChangeHappen(elementId, CHANGE_ELEMENT_REMOVED);
    emit signalModified();
    return true;
}

bool CBTrain::DeleteMachineAt(int index)
{
    const char* where = "DeleteMachineAt";
    // The highest valid index is count-1 with two or more elements, else 0. An empty train
    // therefore passes this check and fails in DeleteElement instead.
    const int highest = GetElementCount() >= 2 ? GetElementCount() - 1 : 0;
    if (index < 0 || index > highest)
    {
        RaiseError(ErrorCode::Domain, MessageId::TrainBadIndex, QLatin1String(where),
                   IndexText(MessageId::TrainBadIndex, index));
        return false;
    }
    // An element present at index must be a machine.
    if (GetElementAt(index) && GetElementTypeAt(index) != CBTrainElement::ElementMachine)
    {
        RaiseError(ErrorCode::Domain, MessageId::TrainNotAMachine, QLatin1String(where),
                   IndexText(MessageId::TrainNotAMachine, index));
        return false;
    }
    if (!DeleteElement(index, where))
        return false;
    // Once the machine is gone, the coupling that followed it sits at index and is removed; if the
    // machine was last, the coupling before it is removed. Example: from M C M, deleting 2 leaves
    // M C, then C at 1 goes, giving M. Deleting 0 leaves C M, then C at 0 goes.
    if (GetElementAt(index))
    {
        if (GetElementTypeAt(index) == CBTrainElement::ElementCoupling &&
            !DeleteElement(index, where))
            return false;
    }
    else if (GetElementTypeAt(index - 1) == CBTrainElement::ElementCoupling &&
             !DeleteElement(index - 1, where))
    {
        return false;
    }
    // The history labels are reset once no coupling, and so no measurement link, remains.
    if (CountElementsOfType(CBTrainElement::ElementCoupling) == 0)
        m_historyLabels.Reset();
    emit signalModified();
    return true;
}

void CBTrain::DeleteAllElements()
{
    // Machines are disconnected first, then clearing the vector destroys every element. No
    // signalChangeHappen is sent per element, only signalModified.
    for (CBMachine* machine : Machines())
        disconnect(machine, nullptr, this, nullptr);
    m_elements.clear();
    emit signalModified();
}

bool CBTrain::CopyListOfElements(const CBTrain* other)
{
    // This train's elements are always dropped first, even when other is null.
    DeleteAllElements();
    if (!other)
        return true;
    const QString where = QStringLiteral("CopyListOfElements");
    for (const auto& source : other->m_elements)
    {
        CBTrainElement* copy = nullptr;
        try
        {
            // Each copy is built by the copy constructor of the source's class, machine or
            // coupling. A source of any other class raises a domain error and stops the copy.
            if (const auto* machine = qobject_cast<const CBMachine*>(source.get()))
                copy = new CBMachine(machine, this, nullptr);
            else if (const auto* coupling = qobject_cast<const CBCoupling*>(source.get()))
                copy = new CBCoupling(coupling, this, nullptr);
            else
            {
                RaiseError(ErrorCode::Domain, MessageId::TrainUnknownElementType, where,
                           NoText());
                return false;
            }
        }
        catch (const std::bad_alloc&)
        {
            RaiseError(ErrorCode::Creation, MessageId::TrainElementNotCreated, where, NoText());
            // On an allocation or insertion failure, the partial copy is removed and the train is
            // left empty.
            DeleteAllElements();
            return false;
        }
        // The copy constructors link the source's train.
        copy->SetTrain(this);
        if (!Insert(copy, GetElementCount(), "CopyListOfElements"))
        {
            DeleteAllElements();
            return false;
        }
        // signalModified is emitted once for each copied element.
        emit signalModified();
    }
    return true;
}

CBMachine* CBTrain::GetStaticMachine()
{
    return GetStaticMachine(nullptr);
}

CBMachine* CBTrain::GetStaticMachine(int* index)
{
    // The first static machine in list order wins; index gets -1 when no machine is static.
    for (int i = 0; i < GetElementCount(); ++i)
    {
        auto* machine = qobject_cast<CBMachine*>(GetElementAt(i));
        if (machine && machine->IsStatic())
        {
            if (index)
                *index = i;
            return machine;
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

int CBTrain::GetOrientation()
{
    return m_orientation;
}

void CBTrain::SetOrientation(int orientation)
{
    // signalModified is emitted only when ChangeField reports a change.
    if (ChangeField(m_orientation, orientation))
        emit signalModified();
}

int CBTrain::GetShimMode()
{
    return m_shimMode;
}

void CBTrain::SetShimMode(int mode)
{
    if (mode == m_shimMode)
        return;
    m_shimMode = mode;
    // Machines follow only modes 1 and 2: mode 2 turns their shim-list use on and mode 1 turns it
    // off. Any other mode is only stored.
    if (mode == 1 || mode == 2)
    {
        for (CBMachine* machine : Machines())
            machine->SetUseShimList(mode == 2);
    }
    emit signalModified();
}

CBValue& CBTrain::GetAngleToBasement()
{
    return m_angleToBasement;
}

void CBTrain::SetAngleToBasement(double value, const QString& text)
{
    // Every machine gets the same value and text as the train's own angle.
    for (CBMachine* machine : Machines())
        machine->SetAngleToBasement(value, text);
    m_angleToBasement.SetDisplayValue(value, text);
    emit signalModified();
}

double CBTrain::GetDefaultRpm()
{
    return m_defaultRpm;
}

void CBTrain::SetDefaultRpm(double value, const QString& text)
{
    // Each coupling given the rpm calls back here with one coupling fewer
    // left undefined, so the recursion ends.
    for (CBCoupling* coupling : Couplings())
    {
        // Couplings whose rpm is already defined keep it. Example: couplings at 1500 and
        // undefined, given 3000, end at 1500 and 3000.
        if (!coupling->GetRpm().IsDefined())
            coupling->SetRpm(value, text);
    }
    m_defaultRpm = value;
    emit signalModified();
}

void CBTrain::ClearSensorDistances()
{
    // signalModified is emitted only when at least one distance was defined and is now undefined.
    bool changed = false;
    for (CBCoupling* coupling : Couplings())
    {
        CBValue& distance = coupling->GetDistFromSensorToCoupling();
        if (distance.IsDefined())
        {
            distance.SetUndefined();
            changed = true;
        }
    }
    if (changed)
        emit signalModified();
}

void CBTrain::ClearFixationCorrections()
{
    // The corrections of every fixation of every machine are cleared; no signal is emitted here.
    for (CBMachine* machine : Machines())
    {
        for (int i = 0; i < machine->GetFixationCount(); ++i)
            machine->GetFixation(i)->ClearCorrections();
    }
}

CBTrainProperties& CBTrain::GetProperties()
{
    return m_properties;
}

CBMeasuringUnit& CBTrain::GetMeasuringUnit()
{
    return m_measuringUnit;
}

CBQuorvaneAxoFile& CBTrain::GetFileHeader()
{
    return m_fileHeader;
}

bool CBTrain::GetModeSelection(int* selection, int* variant)
{
    return m_properties.GetModeSelection(selection, variant);
}

void CBTrain::SetModeSelection(int selection, int variant)
{
    m_properties.SetModeSelection(selection, variant);
}

bool CBTrain::GetOption1()
{
    return m_properties.GetOption1();
}

void CBTrain::SetOption1(bool on)
{
    m_properties.SetOption1(on);
}

bool CBTrain::GetOption2()
{
    return m_properties.GetOption2();
}

void CBTrain::SetOption2(bool on)
{
    m_properties.SetOption2(on);
}

bool CBTrain::GetOption3()
{
    return m_properties.GetOption3();
}

void CBTrain::SetOption3(bool on)
{
    m_properties.SetOption3(on);
}

int CBTrain::GetHistoryLabelCount()
{
    return m_historyLabels.GetCount();
}

CBHistoryLabelItem* CBTrain::GetHistoryLabel(int index)
{
    return m_historyLabels.GetItem(index);
}

int CBTrain::GetCurrentHistoryLabel()
{
    return m_historyLabels.GetCurrentIndex();
}

void CBTrain::SetHistoryLabelText(int index, const QString& text)
{
    m_historyLabels.SetLabelText(index, text);
    emit signalModified();
}

bool CBTrain::AddHistoryLabel(const QString& text)
{
    // A negative id means the label was not added. A new label immediately links the measurements
    // that are selected now.
    const int labelId = m_historyLabels.AddLabel(text);
    if (labelId < 0)
        return false;
    UpdateHistoryLinks(labelId);
    emit signalModified();
    return true;
}

bool CBTrain::AddHistoryLabel(const CBHistoryLabelItem& label)
{
    if (!m_historyLabels.AddLabel(label))
        return false;
    emit signalModified();
    return true;
}

bool CBTrain::DeleteHistoryLabel(int index)
{
    // The id is read before deletion, since the index no longer refers to the label afterwards.
    // Either -1 result means failure.
    const int labelId = m_historyLabels.GetLabelId(index);
    if (labelId == -1 || m_historyLabels.DeleteLabel(index) == -1)
        return false;
    // Measurements in every coupling drop their links to the deleted label.
    for (CBCoupling* coupling : Couplings())
        coupling->RemoveMeasurementLinks(labelId);
    emit signalModified();
    return true;
}

void CBTrain::SetCurrentHistoryLabel(int index)
{
    // Selecting the label that is already current does nothing.
    if (index == m_historyLabels.GetCurrentIndex())
        return;
    // The current selection is saved into the outgoing label's links before the switch, and only
    // then are the incoming label's measurements selected. Reversing this order would store the
    // new selection under the old label.
    UpdateHistoryLinks(m_historyLabels.GetLabelId(m_historyLabels.GetCurrentIndex()));
    m_historyLabels.SetCurrentIndex(index);
    SelectByHistoryLabel(m_historyLabels.GetLabelId(index));
    emit signalModified();
}

void CBTrain::UpdateHistoryLinks(int labelId)
{
    // An id of -1 means no label, as when no label is current, and nothing happens then.
    if (labelId == -1)
        return;
    for (CBCoupling* coupling : Couplings())
    {
        coupling->UpdateMeasurementLinks(labelId);
        // signalModified is emitted once per coupling.
        emit signalModified();
    }
}

void CBTrain::SelectByHistoryLabel(int labelId)
{
    if (labelId == -1)
        return;
    for (CBCoupling* coupling : Couplings())
    {
        coupling->SelectMeasurementsByLabel(labelId);
        emit signalModified();
    }
}

bool CBTrain::CheckBeforeResults(long* elementId)
{
    for (auto& element : m_elements)
    {
        // The element's check may fill elementId. The element's error is taken from it and set on
        // the train.
        if (!element->CheckBeforeResults(elementId))
        {
            SetError(element->GetLastError(true));
            return false;
        }
    }
    return true;
}

bool CBTrain::CheckTargetsBeforeResults(long* elementId)
{
    for (CBCoupling* coupling : Couplings())
    {
        // Couplings whose targets are disabled are skipped.
        if (!coupling->IsTargetsEnabled())
            continue;
        CBTarget& target = coupling->GetTarget();
        AngleOffsetView limits(coupling);
        bool passed = true;
        // Orientations 0 and 1 are both checked on the coupling side; the loop stops at the first
        // orientation that fails.
        for (int orientation = 0; orientation < 2 && passed; ++orientation)
        {
            double angle = UNDEFINED_DOUBLE;
            double offset = UNDEFINED_DOUBLE;
            double shownAngle = UNDEFINED_DOUBLE;
            double shownOffset = UNDEFINED_DOUBLE;
            QString message;
            passed = target.GetAngle(&angle, orientation, CBTarget::SideCoupling) &&
                     target.GetOffset(&offset, orientation, CBTarget::SideCoupling);
            // A missing target is no target within the limits.
            passed = passed && angle != UNDEFINED_DOUBLE &&
                     (offset != UNDEFINED_DOUBLE || CBBaseCoupling::IsAngleOnlyType(coupling->GetCouplingType()));
            // Values are converted to display units of the angle-offset format before the two
            // limit checks. The message is filled but not used here.
            limits.ToDisplayValues(angle, offset, shownAngle, shownOffset);
            passed = passed &&
                     CBBaseCoupling::ValidateFirstValue(&shownAngle, &limits, &message) &&
                     CBBaseCoupling::ValidateSecondValue(&shownOffset, &limits, &message);
        }
        if (!passed)
        {
            // The target's own error is cleared shallowly, and the failure is reported as the
            // train's error, naming the coupling.
            target.ClearError(false);
            if (elementId)
                *elementId = coupling->GetElementId();
            RaiseError(ErrorCode::ResultCheck, MessageId::TrainTargetsOutOfLimits,
                       QStringLiteral("CheckTargetsBeforeResults"), NoText());
            return false;
        }
    }
    return true;
}

bool CBTrain::CheckFlangesBeforeResults(long* elementId)
{
    for (CBMachine* machine : Machines())
    {
        // Only fixation 0 of each machine is checked, and only when it is a flange; a null or
        // non-flange fixation passes.
        auto* flange = dynamic_cast<CBFlange*>(machine->GetFixation(0));
        if (flange && flange->GetDimensionMode() != 1)
        {
            if (elementId)
                *elementId = machine->GetElementId();
            RaiseError(ErrorCode::ResultCheck, MessageId::MachineFixationUnusable,
                       QStringLiteral("CheckFlangesBeforeResults"), NoText());
            return false;
        }
    }
    return true;
}

bool CBTrain::CheckAngleToBasement(const double* value, void*, QString* message)
{
    QString unused;
    // A null message is allowed, because the text then goes to a local string.
    QString& text = message ? *message : unused;
    if (!value)
    {
        text = CBTranslator::GetMessageText(MessageId::ValidatorNoValue);
        return false;
    }
    // Checks the value against the 0 to 90 range as an angle.
    return CBValidator::CheckRange(*value, ANGLE_TO_BASEMENT_LOW, ANGLE_TO_BASEMENT_HIGH, text,
                                   true, true, CBBaseValue::TypeAngle);
}

void CBTrain::GetAngleToBasementRange(int* low, int* high)
{
    // Either pointer may be null.
    if (low)
        *low = ANGLE_TO_BASEMENT_LOW;
    if (high)
        *high = ANGLE_TO_BASEMENT_HIGH;
}

void CBTrain::slotStaticMachineChanged(const bool change, const long machineId)
{
    // A change of false is ignored.
    if (!change)
        return;
    for (CBMachine* machine : Machines())
    {
        // Every machine, the new static one included, has its fixations unfixed.
        machine->SetFixationsFixed(false);
        if (machine->GetElementId() != machineId)
        {
            // The other machines' signals are blocked while they lose the static state, so any
            // signal SetStatic sends does not come back into this slot.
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
    // Returns a snapshot in list order. The pointers stay valid only while the elements remain in
    // m_elements.
    std::vector<CBMachine*> machines;
    for (const auto& element : m_elements)
    {
        if (auto* machine = qobject_cast<CBMachine*>(element.get()))
            machines.push_back(machine);
    }
    return machines;
}

std::vector<CBCoupling*> CBTrain::Couplings() const
{
    // Works like Machines but for couplings; elements of other classes are skipped.
    std::vector<CBCoupling*> couplings;
    for (const auto& element : m_elements)
    {
        if (auto* coupling = qobject_cast<CBCoupling*>(element.get()))
            couplings.push_back(coupling);
    }
    return couplings;
}
