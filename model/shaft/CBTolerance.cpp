/*
 * Base of the coupling tolerances: the limits sit in the CBBaseCoupling part, while type,
 * diameter, length and RPM are read from the owning CBCoupling when one is set and from the
 * tolerance's own part otherwise. The format is always the tolerance's own, copied from the owner
 * only in InitTolerance and SetCoupling. Each tolerance carries a file header that CheckHeader
 * reads or writes, with the user name taken from the settings. Serialize writes the base frame and
 * then the vector flag.
 */
#include "CBTolerance.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBCoupling.h"
#include "CBTranslator.h"
#include "ClassIds.h"
#include "MessageIds.h"
#include "Undefined.h"

CBTolerance::CBTolerance(QObject* parent, const char* name) : CBObject(parent, name)
{
    InitTolerance();
}

CBTolerance::CBTolerance(CBCoupling* coupling, QObject* parent, const char* name)
    : CBObject(parent, name), CBBaseCoupling(coupling), m_owner(coupling)
{
    InitTolerance();
}

CBTolerance::CBTolerance(const CBTolerance* other, QObject* parent, const char* name)
    : CBObject(parent, name), CBBaseCoupling(other)
{
    // The owner is taken before InitTolerance so that InitTolerance copies the owner's type and
    // format; the vector flag is copied afterwards because InitTolerance sets it to false.
    if (other)
        m_owner = other->m_owner;
    InitTolerance();
    if (other)
        m_vector = other->m_vector;
}

CBTolerance::~CBTolerance()
{
    // Drops every connection of this object's signals.
    disconnect();
}

int CBTolerance::GetClassId()
{
    return ClassId::CBTolerance;
}

bool CBTolerance::CheckHeader(QIODevice* device, bool reading)
{
    bool done = false;
    if (reading)
    {
        done = m_fileHeader.ReadHeader(device, true);
    }
    else
    {
        // Settings without a user (those of a PC) keep the user the file had.
        CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
        const QString user = settings ? settings->GetUserName() : QString();
        if (!user.isEmpty())
            m_fileHeader.SetUser(user);
        done = m_fileHeader.WriteHeader(device, true);
    }
    if (!done)
        RaiseHeaderError(device, reading);
    return done;
}

bool CBTolerance::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBTolerance))
        return false;
    CBBaseCoupling::Serialize(ar);
    if (ar.IsReading())
        ar >> m_vector;
    else
        ar << m_vector;
    EndObject(ar, ClassId::CBTolerance);
    return ar.IsOk();
}

CBTolerance& CBTolerance::operator=(const CBTolerance& other)
{
    if (&other == this)
        return *this;
    // The owner is not copied, and SetVector signals only when the flag changes.
    CBBaseCoupling::operator=(other);
    SetVector(other.m_vector);
    return *this;
}

bool CBTolerance::GetLimitValues(double* first, double* second, int level)
{
    if (!first || !second)
        return false;
    *first = UNDEFINED_DOUBLE;
    *second = UNDEFINED_DOUBLE;
    double firstValue = UNDEFINED_DOUBLE;
    double secondValue = UNDEFINED_DOUBLE;
    // The getters' results are not checked, so undefined limits still return true with undefined
    // display values; the orientation is always 0.
    GetFirstValue(&firstValue, 0, level);
    GetSecondValue(&secondValue, 0, level);
    ToDisplayValues(firstValue, secondValue, *first, *second);
    return true;
}

bool CBTolerance::GetLimitTexts(QString& first, QString& second, int level)
{
    first = QString::fromLatin1(UNDEFINED_TEXT);
    second = QString::fromLatin1(UNDEFINED_TEXT);
    double shownFirst = UNDEFINED_DOUBLE;
    double shownSecond = UNDEFINED_DOUBLE;
    if (!GetLimitValues(&shownFirst, &shownSecond, level))
        return false;
    FormatDisplayValues(shownFirst, shownSecond, first, second);
    return true;
}

CBBaseCoupling::ECouplingType CBTolerance::GetCouplingType()
{
    // The type follows the owner, while the format below is always the tolerance's own copy.
    return m_owner ? m_owner->GetCouplingType() : CBBaseCoupling::GetCouplingType();
}

CBBaseCoupling::ECouplingFormat CBTolerance::GetCouplingFormat()
{
    return CBBaseCoupling::GetCouplingFormat();
}

int CBTolerance::RaiseError(int errorCode, int messageId, const QString& where,
                            const QString& text)
{
    return CBObject::RaiseError(errorCode, messageId, where, text);
}

int CBTolerance::GetLastError(bool clear)
{
    return CBObject::GetLastError(clear);
}

double CBTolerance::GetCouplingDiameterValue()
{
    return m_owner ? m_owner->GetCouplingDiameterValue()
                   : CBBaseCoupling::GetCouplingDiameterValue();
}

CBValue& CBTolerance::GetCouplingDiameter()
{
    return m_owner ? m_owner->GetCouplingDiameter() : CBBaseCoupling::GetCouplingDiameter();
}

CBValue& CBTolerance::GetCouplingLength()
{
    return m_owner ? m_owner->GetCouplingLength() : CBBaseCoupling::GetCouplingLength();
}

void CBTolerance::OnValuesChanged()
{
    emit signalModified();
}

void CBTolerance::SetCoupling(CBCoupling* coupling)
{
    m_owner = coupling;
    // A null coupling only forgets the owner; type and format stay as they were.
    if (!coupling)
        return;
    SetCouplingType(coupling->GetCouplingType());
    SetCouplingFormat(coupling->GetCouplingFormat());
}

bool CBTolerance::IsVector() const
{
    return m_vector;
}

void CBTolerance::SetVector(bool vector)
{
    if (vector == m_vector)
        return;
    m_vector = vector;
    emit signalModified();
}

double CBTolerance::GetRpm()
{
    return m_owner ? m_owner->GetRpm().GetValue() : UNDEFINED_DOUBLE;
}

CBQuorvaneAxoFile& CBTolerance::GetFileHeader()
{
    return m_fileHeader;
}

const QList<int>& CBTolerance::GetToleranceTypes()
{
    static const QList<int> types{ToleranceTable, ToleranceMaxValue, ToleranceSlidingFriction};
    return types;
}

QString CBTolerance::GetToleranceTypeText(int type)
{
    switch (type)
    {
    case ToleranceMaxValue:
        return CBTranslator::GetMessageText(MessageId::ToleranceMaxValueText);
    case ToleranceSlidingFriction:
        return CBTranslator::GetMessageText(MessageId::ToleranceSlidingFrictionText);
    default:
        // Any unknown type falls back to the table text.
        return CBTranslator::GetMessageText(MessageId::ToleranceTableText);
    }
}

void CBTolerance::InitTolerance()
{
    // Every constructor passes here, so the vector flag always starts false.
    m_vector = false;
    if (m_owner)
    {
        SetCouplingType(m_owner->GetCouplingType());
        SetCouplingFormat(m_owner->GetCouplingFormat());
    }
    ConnectModified(this);
}
