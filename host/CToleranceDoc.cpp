#include "CToleranceDoc.h"

#include "CAxoTolerance.h"

IMPLEMENT_SERIAL(CToleranceDoc, CHostAlignmentDoc, 1)

CToleranceDoc::CToleranceDoc() : m_tolerance(std::make_unique<CAxoTolerance>()) {}

CToleranceDoc::~CToleranceDoc() = default;

CAxoObject* CToleranceDoc::GetTrain()
{
    return m_tolerance.get();
}

void CToleranceDoc::ResetObject()
{
    m_tolerance = std::make_unique<CAxoTolerance>();
}
