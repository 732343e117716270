#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;

// An up-down control: its arrows (and the Up and Down keys in its buddy)
// step a position within its range. With a buddy, the position lives in the
// buddy's text, written in groups of three digits separated by no-break
// spaces (U+00A0).
class CSpinButtonCtrl : public QWidget
{
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    void SetRange32(int lower, int upper);
    // Clamped to the range; answers the previous position.
    int SetPos32(int position);
    // The buddy's number without its separators, clamped to the range; the
    // last position set when the buddy holds no number.
    int GetPos32() const;
    // One press of an arrow: up for a positive step.
    void Step(int delta);

    // The position as the buddy shows it: 12345 as "12\u00A0345".
    static QString FormatPosition(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Clamp(int position) const;

    QPointer<QLineEdit> m_buddy;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
};
