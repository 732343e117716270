/*
 * Keeps only the failure pointer, which may be null; GetFailure hands it to the derived filers.
 */
#include "CMVCommunicationFiler.h"

CMVCommunicationFiler::CMVCommunicationFiler(CMVStorageDevice*, CMVCommunicationFailure* failure)
    : m_pFailure(failure)
{
}

CMVCommunicationFiler::~CMVCommunicationFiler() = default;

CMVCommunicationFailure* CMVCommunicationFiler::GetFailure() const
{
    return m_pFailure;
}
