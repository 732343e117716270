/*
 * Keeps a ring of the ten newest errors in a fixed array, with index 0 the newest, and turns
 * message ids into translated texts. PushError shifts every entry one place older before it writes
 * entry 0. Lookups find the newest entry of a message id, and RemoveAt closes the gap by moving
 * the older entries up and resetting the last one.
 */
#include "CBTranslator.h"

#include "CITranslator.h"
#include "ClassIds.h"
#include "MessageTextTable.h"

#include <algorithm>

CBTranslator theTranslator;

CBTranslator::CBTranslator(QObject* parent) : QObject(parent)
{
}

int CBTranslator::GetClassId()
{
    return ClassId::CBTranslator;
}

void CBTranslator::PushError(int errorCode, int messageId, const QString& className,
                             const QString& where, QString text)
{
    // Entries 0 to 8 move to 1 to 9, overwriting the oldest.
    std::move_backward(m_ring.begin(), m_ring.end() - 1, m_ring.end());
    if (text.isEmpty())
        text = GetMessageText(messageId);
    m_ring.front().Set(errorCode, messageId, text, className, where);
}

QString CBTranslator::GetErrorText(int messageId, bool remove)
{
    CQVError found;
    return GetError(messageId, remove, found) ? found.GetText() : QString(QLatin1String(""));
}

bool CBTranslator::GetError(int messageId, bool remove, CQVError& out)
{
    const int index = FindNewest(messageId);
    if (index < 0)
        return false;
    out = m_ring[index];
    if (remove)
        RemoveAt(index);
    return true;
}

QString CBTranslator::TakeNewestErrorText(bool remove)
{
    const QString text = m_ring.front().GetText();
    if (remove)
        RemoveAt(0);
    return text;
}

const CQVError& CBTranslator::GetEntry(int index) const
{
    static const CQVError none;
    return index >= 0 && index < RING_SIZE ? m_ring[index] : none;
}

QString CBTranslator::GetMessageText(int messageId)
{
    const std::optional<int> textId = MessageTextId(messageId);
    // A message id with no text id gives an empty text.
    return textId ? GetTranslatedString(*textId) : QString(QLatin1String(""));
}

QString CBTranslator::GetMessageText(int messageId, const QStringList& args)
{
    const QString text = GetMessageText(messageId);
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        // Only a single digit after % counts. With args {"0", "10"}, "from %1 to %2" becomes "from
        // 0 to 10"; "%0", "%3" or a % followed by a letter stay as they are.
        const qsizetype arg = i + 1 < text.size() ? text[i + 1].digitValue() - 1 : -1;
        if (text[i] == u'%' && arg >= 0 && arg < args.size())
        {
            filled += args[arg];
            ++i;
        }
        else
        {
            filled += text[i];
        }
    }
    // A null text stays null rather than becoming an empty one.
    return text.isNull() ? text : filled;
}

int CBTranslator::FindNewest(int messageId) const
{
    // Because index 0 is the newest, the first match found is the newest entry with that id.
    const auto found = std::ranges::find(m_ring, messageId, &CQVError::GetMessageId);
    return found == m_ring.end() ? -1 : static_cast<int>(found - m_ring.begin());
}

void CBTranslator::RemoveAt(int index)
{
    std::move(m_ring.begin() + index + 1, m_ring.end(), m_ring.begin() + index);
    m_ring.back().Reset();
}
