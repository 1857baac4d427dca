#pragma once

#include <ui/Events.h>

#include <QLineEdit>

// A single-line edit for numbers. While focused it shows the plain number
// ("1234,50") and lets through only what can make a number; unfocused it
// paints the value formatted ("1.234,50") and aligned. Separators are the
// user's locale's (QLocale()). With a range set, the focus cannot leave while
// the value is outside it.
class TNumEdit : public ui::Internal::Control<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    // Both 0: no range.
    double minValue() const { return m_minValue; }
    void setMinValue(double v) { m_minValue = v; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double v) { m_maxValue = v; }
    bool inRange() const;
    // A single-line frame instead of the style's sunken one.
    bool isFlat() const { return m_flat; }
    void setFlat(bool on);

    // Digits, the first decimal separator and a leading "-" of the text; 0 when empty.
    double value() const;
    void setValue(double v);

    // The text as painted while the control has no focus.
    QString formattedText() const;
    // The value in fixed notation, as the control shows it while focused.
    QString fixedText(double v) const;

    // Called instead of the beep when the value is outside the range on exit.
    ui::NotifyEvent OnOutOfRange;

    // What a typed character does to the text. `start`/`length` are the
    // selection (or the caret with length 0).
    struct KeyResult {
        bool accepted = false;   // false: dropped
        bool beep = false;
        QString text;
        int cursor = 0;
    };
    static KeyResult filterKey(const QString &text, int start, int length, QChar typed, int decimals,
                               QChar decimalPoint);

protected:
    virtual void beep();

    void entering() override;
    bool leaving() override;
    bool acceptKey(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_flat = false;
    bool m_selectOnClick = false;
};
