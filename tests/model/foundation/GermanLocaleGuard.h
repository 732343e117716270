#pragma once

#include <QLocale>

#include <clocale>
#include <string>

// Makes German the default locale of Qt and, where the system has it, of the
// C library, whose decimal separator is ","; restores both when it goes.
class GermanLocaleGuard
{
public:
    GermanLocaleGuard() : m_qtLocale(QLocale())
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        m_cLocale = current ? current : "C";
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        {
            if (std::setlocale(LC_ALL, name))
                break;
        }
    }
    ~GermanLocaleGuard()
    {
        std::setlocale(LC_ALL, m_cLocale.c_str());
        QLocale::setDefault(m_qtLocale);
    }
    GermanLocaleGuard(const GermanLocaleGuard&) = delete;
    GermanLocaleGuard& operator=(const GermanLocaleGuard&) = delete;

private:
    QLocale m_qtLocale;
    std::string m_cLocale;
};
