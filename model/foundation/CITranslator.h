#pragma once

#include "CQVSingleton.h"

#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class CILanguage;

// Loads language files on demand, keeps up to four of them and answers the
// texts of the current language (English from the start).
class CITranslator : public QObject, public CQVSingleton<CITranslator>
{
    Q_OBJECT

public:
    static constexpr int MAX_CACHED_LANGUAGES = 4;

    explicit CITranslator(QObject* parent = nullptr, const char* name = nullptr);
    ~CITranslator() override;

    bool AddLanguage(const QString& name);
    bool SetCurrentLanguage(const QString& name);
    const QString& GetString(int textId, const QString& name);
    const QString& GetCurrentString(int textId);
    QString GetCurrentLanguage() const;

private:
    void EvictOldest();

    CILanguage* m_current = nullptr;
    std::map<QString, std::unique_ptr<CILanguage>> m_cache;
    QList<QString> m_loadOrder; // oldest first
};

// The text of textId in the current language; null when there is none.
const QString& GetTranslatedString(int textId);

// Whether the current language has a non-empty text for textId.
bool HasTranslation(int textId);
