/*
 * Keeps the plane and error sink shared by every validator. AddError builds a module error of the
 * given code and hands it to the sink.
 */
#include "CRestrictionValidator.h"

#include "CAxoError.h"
#include "CAxoErrorImpl.h"
#include "CAxoErrorSink.h"

#include <memory>

CRestrictionValidator::CRestrictionValidator(CAxoFlatPositionPlane* plane) : m_plane(plane) {}

CRestrictionValidator::~CRestrictionValidator() = default;

CAxoErrorImpl* CRestrictionValidator::CreateErrorImpl()
{
    // With this default, errors carry no text object unless a derived validator overrides it.
    return nullptr;
}

CAxoFlatPositionPlane* CRestrictionValidator::GetPlane() const
{
    return m_plane;
}

CAxoErrorImpl* CRestrictionValidator::AddError(int code)
{
    // Without a sink, or for code 0, no error is created.
    if (!m_errorSink || code == 0)
        return nullptr;
    auto error =
        std::make_unique<CAxoError>(code, CAxoError::SeverityError, CAxoError::FacilityModule);
    error->SetErrorImplementation(CreateErrorImpl());
    // The pointer is read before the move, because the moved-from error no longer owns it.
    CAxoErrorImpl* impl = error->GetErrorImplementation();
    m_errorSink->ReceiveError(std::move(error));
    return impl;
}
