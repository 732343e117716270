#pragma once

#include "CQVError.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// Keeps the ten newest raised errors (index 0 the newest) and turns message
// ids into texts.
class CBTranslator : public QObject
{
    Q_OBJECT

public:
    static constexpr int RING_SIZE = 10;

    explicit CBTranslator(QObject* parent = nullptr);

    virtual int GetClassId();

    // Pushes a new entry 0; the oldest is lost. An empty text is replaced by
    // the message id's own text.
    void PushError(int errorCode, int messageId, const QString& className, const QString& where,
                   QString text);

    // The newest entry with messageId (empty / false when none); with remove
    // that entry leaves the ring and the older ones move up.
    QString GetErrorText(int messageId, bool remove);
    bool GetError(int messageId, bool remove, CQVError& out);
    QString TakeNewestErrorText(bool remove);

    // Read access to the ring, index 0 the newest; a reset entry outside it.
    const CQVError& GetEntry(int index) const;

    static QString GetMessageText(int messageId);
    // The text with %1, %2, ... filled in one pass; a marker without an
    // argument, or an argument without a marker, is left alone.
    static QString GetMessageText(int messageId, const QStringList& args);

private:
    int FindNewest(int messageId) const;
    void RemoveAt(int index);

    std::array<CQVError, RING_SIZE> m_ring;
};

// The one ring of the module, built when the module loads.
extern CBTranslator theTranslator;
