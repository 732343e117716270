/*
 * Holds the data every train element shares: an element id, a name with a user mark, a picture
 * variant and a link to the train object, which the element does not own. Each constructor draws a
 * new id from the static counter, but the copy constructor and assignment then overwrite it with
 * the other element's id. The train link follows the train's destroyed signal, so the pointer is
 * cleared when the train goes away. Every change of link first drops all connections between the
 * element and the old train. Setters emit signalModified, and renaming and assignment also emit
 * signalChangeHappen.
 */
#include "CBTrainElement.h"

#include "CBArchive.h"
#include "ClassIds.h"
#include "SameText.h"

// The counter advances at every construction, including copies that later replace the id, so a
// drawn id is not handed out twice.
CBTrainElement::CBTrainElement(QObject* parent, const char* name)
    : CBObject(parent, name), m_elementId(s_nextElementId++)
{
}

CBTrainElement::CBTrainElement(QObject* train, QObject* parent, const char* name)
    : CBObject(parent, name), m_elementId(s_nextElementId++)
{
    SetTrain(train);
}

CBTrainElement::CBTrainElement(const CBTrainElement* other, QObject* parent, const char* name)
    : CBObject(parent, name), m_elementId(s_nextElementId++)
{
    // A null other leaves a fresh element with a new id, an empty name and no train.
    if (!other)
        return;
    m_elementId = other->m_elementId;
    m_pictureVariant = other->m_pictureVariant;
    m_nameSetByUser = other->m_nameSetByUser;
    m_name = other->m_name;
    SetTrain(other->m_train);
}

CBTrainElement::~CBTrainElement()
{
    // Removes the connections in both directions with the train before the element is destroyed.
    DisconnectTrain();
}

int CBTrainElement::GetClassId()
{
    return ClassId::CBTrainElement;
}

bool CBTrainElement::Serialize(CBArchive& ar)
{
    // When BeginObject fails, no field is read or written and false is returned.
    if (!BeginObject(ar, ClassId::CBTrainElement))
        return false;
    // The frame holds the name, then the picture variant, then the user mark; reading and writing
    // must keep this same order.
    if (ar.IsReading())
        ar >> m_name >> m_pictureVariant >> m_nameSetByUser;
    else
        ar << m_name << m_pictureVariant << m_nameSetByUser;
    EndObject(ar, ClassId::CBTrainElement);
    return ar.IsOk();
}

CBTrainElement& CBTrainElement::operator=(const CBTrainElement& other)
{
    if (&other == this)
        return *this;
    m_elementId = other.m_elementId;
    m_pictureVariant = other.m_pictureVariant;
    m_nameSetByUser = other.m_nameSetByUser;
    m_name = other.m_name;
    // An element that is already linked keeps its own train.
    if (!m_train)
        SetTrain(other.m_train);
    // Emitted after every assignment from another object, even when no field changed.
    emit signalChangeHappen(0, 4);
    emit signalModified();
    return *this;
}

const QString& CBTrainElement::GetName() const
{
    return m_name;
}

bool CBTrainElement::SetName(const QString& name, bool byUser)
{
    // Equality is decided by SameText; a name it finds equal is not stored and does not set the
    // user mark.
    if (SameText(name, m_name))
        return false;
    // A false byUser does not clear a mark that is already set.
    if (byUser)
        m_nameSetByUser = true;
    m_name = name;
    emit signalModified();
    emit signalChangeHappen(0, 3);
    return true;
}

bool CBTrainElement::IsNameSetByUser() const
{
    return m_nameSetByUser;
}

void CBTrainElement::AssignName(const QString& name)
{
    m_name = name;
}

int CBTrainElement::GetPictureVariant() const
{
    return m_pictureVariant;
}

void CBTrainElement::SetPictureVariant(int variant)
{
    if (variant == m_pictureVariant)
        return;
    m_pictureVariant = variant;
    emit signalModified();
}

QObject* CBTrainElement::GetTrain() const
{
    return m_train;
}

void CBTrainElement::SetTrain(QObject* train)
{
    // The old train's connections are dropped first, so relinking to the same train does not add a
    // second destroyed connection.
    DisconnectTrain();
    m_train = train;
    if (m_train)
        connect(m_train, &QObject::destroyed, this, &CBTrainElement::slotTrainDestoyed);
    emit signalModified();
}

qint32 CBTrainElement::GetElementId() const
{
    return m_elementId;
}

void CBTrainElement::slotTrainDestoyed()
{
    // m_train still points at the object being destroyed here; its connections are removed before
    // the pointer is cleared.
    DisconnectTrain();
    m_train = nullptr;
}

void CBTrainElement::DisconnectTrain()
{
    if (!m_train)
        return;
    // Covers signals from this element to the train and from the train to this element, the
    // destroyed connection included.
    disconnect(this, nullptr, m_train, nullptr);
    disconnect(m_train, nullptr, this, nullptr);
}
