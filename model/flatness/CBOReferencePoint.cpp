/*
 * Gives the reference point its class id and reads or writes it as an empty frame under that id;
 * the constructors and assignment carry no state of their own.
 */
#include "CBOReferencePoint.h"

#include "ClassIds.h"
#include "EmptyFrame.h"

CBOReferencePoint::CBOReferencePoint(QObject* parent, const char* name) : CBObject(parent, name) {}

CBOReferencePoint::CBOReferencePoint(const CBOReferencePoint*, QObject* parent, const char* name)
    : CBObject(parent, name)
{
}

CBOReferencePoint& CBOReferencePoint::operator=(const CBOReferencePoint&)
{
    return *this;
}

int CBOReferencePoint::GetClassId()
{
    return ClassId::CBOReferencePoint;
}

bool CBOReferencePoint::Serialize(CBArchive& ar)
{
    return SerializeEmptyFrame(*this, ar, GetClassId());
}
