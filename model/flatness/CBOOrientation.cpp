/*
 * An object without data: copying and assignment change nothing, and serialization writes or reads
 * only an empty frame under its class id.
 */
#include "CBOOrientation.h"

#include "ClassIds.h"
#include "EmptyFrame.h"

CBOOrientation::CBOOrientation(QObject* parent, const char* name) : CBObject(parent, name) {}

CBOOrientation::CBOOrientation(const CBOOrientation*, QObject* parent, const char* name)
    : CBObject(parent, name)
{
}

CBOOrientation& CBOOrientation::operator=(const CBOOrientation&)
{
    return *this;
}

int CBOOrientation::GetClassId()
{
    return ClassId::CBOOrientation;
}

bool CBOOrientation::Serialize(CBArchive& ar)
{
    return SerializeEmptyFrame(*this, ar, GetClassId());
}
