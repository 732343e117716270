/*
 * Keeps loaded languages in m_cache by name, with m_loadOrder listing the same names oldest first
 * and m_current pointing at one of the cached objects. AddLanguage loads a missing language; when
 * four are already cached, it first evicts the oldest one that is not current. SetCurrentLanguage
 * and GetString load through it on demand. The constructor makes English current, so a text
 * missing from the current language can fall back to English.
 */
#include "CITranslator.h"

#include "CILanguage.h"

#include <QtGlobal>

namespace
{
const char sourceName[] = "itranslator";
const char english[] = "english";

const QString& nullText()
{
    // A static null string lets the lookups return a reference even when they have no text.
    static const QString none;
    return none;
}
}

CITranslator::CITranslator(QObject* parent, const char* name) : QObject(parent)
{
    setObjectName(QLatin1String(name));
    SetCurrentLanguage(QLatin1String(english));
}

CITranslator::~CITranslator() = default;

bool CITranslator::AddLanguage(const QString& name)
{
    if (m_cache.contains(name))
        return true;
    auto language = std::make_unique<CILanguage>(name);
    if (!language->Load())
    {
        qWarning("WARNING: %s - %s( %d ) couldn't load translation file: ", sourceName,
                 "CITranslator::AddLanguage", 295);
        return false;
    }
    // Eviction runs before the insert, so the cache never holds more than four, and the new
    // language is appended as the newest.
    if (m_cache.size() >= MAX_CACHED_LANGUAGES)
        EvictOldest();
    m_cache.emplace(name, std::move(language));
    m_loadOrder.append(name);
    return true;
}

void CITranslator::EvictOldest()
{
    // The current language stays, whatever its age: lookups hold on to it.
    for (qsizetype i = 0; i < m_loadOrder.size(); ++i)
    {
        const auto cached = m_cache.find(m_loadOrder[i]);
        if (cached->second.get() == m_current)
            continue;
        m_cache.erase(cached);
        m_loadOrder.removeAt(i);
        return;
    }
}

bool CITranslator::SetCurrentLanguage(const QString& name)
{
    if (m_current && m_current->GetName() == name)
        return true;
    if (m_cache.contains(name) || AddLanguage(name))
    {
        m_current = m_cache.at(name).get();
        return true;
    }
    qWarning("WARNING: %s - %s( %d ) Add Language failed !", sourceName,
             "CITranslator::SetCurrentLanguage", 242);
    return false;
}

const QString& CITranslator::GetString(int textId, const QString& name)
{
    if (m_current && m_current->GetName() == name)
        return m_current->GetText(textId);
    if (AddLanguage(name))
        return m_cache.at(name)->GetText(textId);
    qWarning("WARNING: %s - %s( %d ) couldn't load language: %s", sourceName,
             "CITranslator::GetString", 107, qPrintable(name));
    return nullText();
}

const QString& CITranslator::GetCurrentString(int textId)
{
    // Id 0 never has a text. A null text in a non-English current language is looked up in
    // English, which may load English into the cache.
    if (textId == 0 || !m_current)
        return nullText();
    const QString& text = m_current->GetText(textId);
    if (text.isNull() && m_current->GetName() != QLatin1String(english))
        return GetString(textId, QLatin1String(english));
    return text;
}

QString CITranslator::GetCurrentLanguage() const
{
    return m_current ? m_current->GetName() : QString();
}

const QString& GetTranslatedString(int textId)
{
    return CITranslator::GetInstance()->GetCurrentString(textId);
}

bool HasTranslation(int textId)
{
    // The current language alone: no fallback to English here.
    CITranslator* translator = CITranslator::GetInstance();
    const QString current = translator->GetCurrentLanguage();
    // isEmpty is true for a null text too, so a missing text and an empty text both count as no
    // translation.
    return !current.isNull() && textId != 0 && !translator->GetString(textId, current).isEmpty();
}
