#include "CShaftDoc.h"

#include "CAxoTrain.h"

IMPLEMENT_SERIAL(CShaftDoc, CHostAlignmentDoc, 1)

CShaftDoc::CShaftDoc() : m_train(std::make_unique<CAxoTrain>()) {}

CShaftDoc::~CShaftDoc() = default;

CAxoObject* CShaftDoc::GetTrain()
{
    return m_train.get();
}

void CShaftDoc::ResetObject()
{
    m_train = std::make_unique<CAxoTrain>();
}
