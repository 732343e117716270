#pragma once

#include "CILanguage.h"
#include "CITranslator.h"

// Makes the shipped English file the current language of the translator.
inline void UseShippedEnglish()
{
    CILanguage::SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
    CITranslator::GetInstance()->SetCurrentLanguage(QStringLiteral("english"));
}
