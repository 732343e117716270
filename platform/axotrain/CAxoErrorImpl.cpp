/*
 * Holds the back pointer that CAxoError sets when it takes ownership.
 */
#include "CAxoErrorImpl.h"

CAxoErrorImpl::~CAxoErrorImpl() = default;

CAxoError* CAxoErrorImpl::GetError() const
{
    return m_error;
}
