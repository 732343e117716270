#include "CBHSpliceRotating.h"

#include "ClassIds.h"

CBHSpliceRotating::CBHSpliceRotating(QObject* parent, const char* name)
    : CBHSpliceManager(parent, name)
{
    Init();
}

CBHSpliceRotating::CBHSpliceRotating(const CBHSpliceRotating* other, QObject* parent,
                                     const char* name)
    : CBHSpliceManager(other, parent, name)
{
    Init();
    if (other)
        CopyState(*other);
}

CBHSpliceRotating& CBHSpliceRotating::operator=(const CBHSpliceRotating& other)
{
    if (this == &other)
        return *this;
    CopyState(other);
    CBHSpliceManager::operator=(other);
    return *this;
}

int CBHSpliceRotating::GetClassId()
{
    return ClassId::CBHSpliceRotating;
}

void CBHSpliceRotating::Init()
{
    m_referenceIndex = -1;
}

void CBHSpliceRotating::Reset()
{
    CBHSpliceManager::Reset();
    m_referenceIndex = -1;
    emit signalModified();
}

void CBHSpliceRotating::CopyState(const CBHSpliceRotating& other)
{
    m_planeLists = other.m_planeLists;
    m_setupInfos = other.m_setupInfos;
    m_referenceIndex = other.m_referenceIndex;
}
