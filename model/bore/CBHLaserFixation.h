#pragma once

#include "CBObject.h"

#include <QList>
#include <QString>
#include <QStringList>

class CBArchive;

// How the laser of a setup is fixed.
//
// In a file: frame 800035 with the value (int).
class CBHLaserFixation : public CBObject
{
    Q_OBJECT

public:
    enum ELaserFixation
    {
        Fixation1 = 1, // the fixation of rotating (type 2) setups
        Fixation2 = 2  // the fixation of type 1 setups
    };

    explicit CBHLaserFixation(QObject* parent = nullptr, const char* name = nullptr);
    // The value of other, without a signal; the default when other is null.
    CBHLaserFixation(const CBHLaserFixation* other, QObject* parent = nullptr,
                     const char* name = nullptr);

    int GetClassId() override;
    // Reading stores the value as it is.
    bool Serialize(CBArchive& ar) override;

    // Copies the value and signals a change in any case.
    CBHLaserFixation& operator=(const CBHLaserFixation& other);

    int GetValue() const;
    void SetValue(int value);

    // One text for every value outside the list.
    static QString GetName(int value);
    static QList<int> GetList();
    static QStringList GetNames();

private:
    int m_value = Fixation2;
};
