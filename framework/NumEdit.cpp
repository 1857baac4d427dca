/*
 * Implements a right-aligned numeric line edit that keeps a fixed number of decimals. Each typed
 * character passes through acceptKey, which hands the text, selection and character to the pure
 * function filterKey and applies its result through insert. value parses the text back to a
 * double, keeping only digits, the first locale decimal separator and a leading minus. While
 * unfocused the control paints its own formatted text, grouped when the separator is on. On
 * leaving, leaving returns false while the value is outside a range whose limits are not both
 * zero.
 */
#include "NumEdit.h"

#include <db/Format.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

QChar decimalPoint()
{
    const QString dp = QLocale().decimalPoint();
    // Falls back to a comma when the locale gives an empty separator.
    return dp.isEmpty() ? QChar(u',') : dp.at(0);
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString numberFormat(bool grouping, int decimals)
{
    // Example: grouping with 2 decimals gives ",0.00"; no grouping with 0 decimals gives "0".
    QString f = grouping ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0) f += u'.' + QString(decimals, u'0');
    return f;
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : Control<QLineEdit>(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(fixedText(0));
}

void TNumEdit::setDecimals(int decimals)
{
    // The value is read with the old decimals before they change; the text is then rewritten, with
    // decimals clamped to 0..18.
    const double v = value();
    m_decimals = qBound(0, decimals, 18);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool on)
{
    m_showSeparator = on;
    update();
}

void TNumEdit::setFlat(bool on)
{
    m_flat = on;
    setFrame(!on);
    update();
}

bool TNumEdit::inRange() const
{
    // Both limits at zero means there is no range to check.
    if (m_minValue == 0 && m_maxValue == 0) return true;
    const double v = value();
    return m_minValue <= v && v <= m_maxValue;
}

double TNumEdit::value() const
{
    const QString t = text();
    // The component name is what the control shows before anything was set.
    if (!objectName().isEmpty() && t == objectName()) return 0;
    const QChar dp = decimalPoint();
    QString plain;
    bool point = false;
    for (QChar c : t) {
        if (isAsciiDigit(c)) plain += c;
        else if (c == dp && !point) { plain += u'.'; point = true; }
    }
    bool ok = false;
    const double v = plain.toDouble(&ok);
    // Empty or unparsable text reads as 0.
    if (!ok) return 0;
    return t.startsWith(u'-') ? -v : v;
}

void TNumEdit::setValue(double v)
{
    setText(fixedText(v));
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::fixedText(double v) const
{
    // Never grouped, so the text being edited holds only digits, sign and separator.
    return db::formatFloat(numberFormat(false, m_decimals), v);
}

QString TNumEdit::formattedText() const
{
    return db::formatFloat(numberFormat(m_showSeparator, m_decimals), value());
}

void TNumEdit::beep()
{
    QApplication::beep();
}

TNumEdit::KeyResult TNumEdit::filterKey(const QString &text, int start, int length, QChar typed, int decimals,
                                        QChar dp)
{
    KeyResult r;
    r.text = text;
    r.cursor = start;
    auto drop = [&r] { r.beep = true; return r; };

    QChar c = typed;
    // Either comma or dot types the locale's separator.
    if (c == u',' || c == u'.') c = dp;
    const bool backspace = c == u'\b';
    if (!isAsciiDigit(c) && c != u'-' && c != dp && !backspace) return drop();
    // No separator is allowed when there are no decimals.
    if (c == dp && decimals <= 0) return drop();
    const bool negative = text.startsWith(u'-');
    // Nothing may go in front of the sign.
    if (c != u'-' && start == 0 && length == 0 && negative) return drop();

    r.accepted = true;
    const QString rest = text.left(start) + text.mid(start + length);   // the selection replaced
    if (backspace) {
        // The new text is computed here, but acceptKey lets the edit perform the backspace itself.
        if (length > 0) r.text = rest;
        else if (start > 0) { r.text = text.left(start - 1) + text.mid(start); r.cursor = start - 1; }
        return r;
    }

    if (c == u'-') {
        if (length == text.size()) {   // everything selected (or empty): typed as usual
            r.text = QStringLiteral("-");
            r.cursor = 1;
        } else if (negative) {
            r.text = text.mid(1);
            r.cursor = qMax(0, start - 1);
        } else {
            r.text = u'-' + text;
            r.cursor = start + 1;
        }
        return r;
    }

    const qsizetype point = text.indexOf(dp);
    if (c == dp) {
        if (point >= 0 && length != text.size()) {
            // A second separator only takes the caret to the decimals.
            r.accepted = false;
            r.cursor = int(point) + 1;
            return r;
        }
        QString t = rest;
        // Digits after the caret beyond the allowed decimals are cut. With 2 decimals, "12345"
        // with the caret at 2 is truncated to "1234", then becomes "12,34".
        if (t.size() - start > decimals) t.truncate(start + decimals);
        t.insert(start, dp);
        r.text = t;
        r.cursor = start + 1;
        return r;
    }

    // A digit.
    if (point >= 0 && length == 0 && start > point && text.size() - point - 1 >= decimals) {
        // At the very end there is no digit to push out, so the key is refused.
        if (start >= text.size()) return drop();
        QString t = text;
        t.chop(1);   // makes room, so the decimals never grow
        t.insert(start, c);
        r.text = t;
        r.cursor = start + 1;
        return r;
    }
    // Otherwise the digit replaces the selection, or is inserted at the caret.
    r.text = rest;
    r.text.insert(start, c);
    r.cursor = start + 1;
    return r;
}

bool TNumEdit::acceptKey(QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Ctrl with a non-letter passes; of the Ctrl+letter keys only copy, paste and cut pass, and
    // the others beep and are swallowed. Ctrl+Alt takes the text path below.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (e->key() < Qt::Key_A || e->key() > Qt::Key_Z) return true;
        if (e->key() == Qt::Key_C || e->key() == Qt::Key_V || e->key() == Qt::Key_X) return true;
        beep();
        return false;
    }
    const QString typed = e->text();
    if (typed.size() != 1) return true;   // arrows, Home, function keys...
    const QChar c = typed.at(0);
    // Enter, Tab, Esc and Delete are not text: they go on to the edit and the form.
    if ((c.unicode() < 0x20 && c != u'\b') || c.unicode() == 0x7f) return true;

    // A selection is passed as its start and length; with none, as the caret and 0.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    const KeyResult r = filterKey(text(), start, length, c, m_decimals, decimalPoint());
    if (r.beep) beep();
    if (!r.accepted) {
        // Refused without a beep only happens for a second separator: the caret jumps just after
        // the existing one.
        if (!r.beep) {
            deselect();
            setCursorPosition(r.cursor);
        }
        return false;
    }
    if (c == u'\b') return true;   // the edit deletes as usual
    if (r.text != text()) {
        // Through insert() so that undo keeps working.
        selectAll();
        insert(r.text);
    }
    // Placed after insert, which would otherwise leave the caret at the end of the new text.
    setCursorPosition(r.cursor);
    return false;
}

void TNumEdit::focusInEvent(QFocusEvent *e)
{
    // A mouse click from outside sets the flag; the release then selects everything, after the
    // click has placed the caret.
    if (e->reason() == Qt::MouseFocusReason && !hasFocusInside()) m_selectOnClick = true;
    Control::focusInEvent(e);
}

void TNumEdit::entering()
{
    // Rewrites the text in fixed form on entry, so any formatting is gone while editing, then
    // selects it all.
    setText(fixedText(value()));
    selectAll();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *e)
{
    Control::mouseReleaseEvent(e);
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

bool TNumEdit::leaving()
{
    m_selectOnClick = false;
    // Out of range: OnOutOfRange runs through ui::guarded when set, otherwise a beep; the text is
    // selected and false is returned.
    if (inRange()) return true;
    if (OnOutOfRange) ui::guarded([&] { OnOutOfRange(this); });
    else beep();
    selectAll();
    return false;
}

void TNumEdit::paintEvent(QPaintEvent *e)
{
    // Focused: the edit paints its own text, and a flat edit gets a one-pixel dark border.
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        if (m_flat) {
            QPainter p(this);
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        return;
    }
    // Unfocused: the frame is drawn by hand and formattedText replaces the edit's raw text.
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    if (m_flat) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The same text rectangle the edit uses while focused (2 pixels of its own margin).
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    r.adjust(2, 0, -2, 0);
    const Qt::Alignment h = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    // Right-aligned text loses one more pixel on the right.
    if (h & Qt::AlignRight) r.adjust(0, 0, -1, 0);
    p.setFont(font());
    // A disabled control uses the disabled text colour.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(h | Qt::AlignVCenter), formattedText());
}
