/*
 * Keeps a clamped integer position for an up-down control; its two auto-repeating arrow buttons
 * and its buddy's Up and Down keys all go through Step. With a buddy, the buddy's text is the
 * position. GetPos32 reads that text back without separators and clamps it, and SetPos32 writes it
 * grouped. m_position is the fallback when the text holds no number.
 */
#include "CSpinButtonCtrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QChar groupSeparator(0x00A0);

}

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The up button comes first and steps +1, then the down button with -1. Writing delta = delta
    // copies the binding, since a structured binding cannot be captured directly before C++20.
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { Step(delta); });
        layout->addWidget(button);
    }
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy)
{
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->installEventFilter(this);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    // GetPos32 clamps the buddy's number itself, so the buddy's text is left as it is here.
    m_position = Clamp(m_position);
}

int CSpinButtonCtrl::Clamp(int position) const
{
    return std::clamp(position, m_lower, m_upper);
}

int CSpinButtonCtrl::SetPos32(int position)
{
    const int previous = GetPos32();
    m_position = Clamp(position);
    if (m_buddy)
        m_buddy->setText(FormatPosition(m_position));
    return previous;
}

int CSpinButtonCtrl::GetPos32() const
{
    if (!m_buddy)
        return m_position;
    bool ok = false;
    const int number = QString(m_buddy->text()).remove(groupSeparator).toInt(&ok);
    return ok ? Clamp(number) : m_position;
}

void CSpinButtonCtrl::Step(int delta)
{
    SetPos32(GetPos32() + delta);
}

QString CSpinButtonCtrl::FormatPosition(int position)
{
    // Widened to 64 bits so that negating INT_MIN does not overflow.
    const QString digits = QString::number(position < 0 ? -qint64(position) : qint64(position));
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // 1234567 has 7 digits; a separator goes before i = 1 and i = 4, where 6 and 3 digits
        // remain, giving 1 234 567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += groupSeparator;
        text += digits[i];
    }
    return position < 0 ? QLatin1Char('-') + text : text;
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a buddy being destroyed is no line edit any more.
    if (event->type() == QEvent::KeyPress && watched == m_buddy) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
