/*
 * Registers the straightness converter for serialization; all conversion is inherited from
 * CConvOstrelBrevik2PCFlatness.
 */
#include "CConvOstrelBrevik2PCStraightness.h"

IMPLEMENT_SERIAL(CConvOstrelBrevik2PCStraightness, CConvOstrelBrevik2PCFlatness, 0x80000001)

CConvOstrelBrevik2PCStraightness::CConvOstrelBrevik2PCStraightness() = default;

CConvOstrelBrevik2PCStraightness::~CConvOstrelBrevik2PCStraightness() = default;
