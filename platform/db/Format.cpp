/*
 * Turns numbers and date-times into display text by pattern. A double goes through its shortest
 * decimal digits into formatDecimal, which picks a ';'-separated section, reads its placeholders,
 * rounds and pads the digits, and writes them at the first placeholder among the section's
 * literals. formatDateTime walks its pattern in runs of one letter, in either case, and each run
 * stands for one date or time part.
 */
#include "Format.h"

#include <cmath>
#include <optional>

namespace db {

namespace {

// Splits at each ';' outside quotes and leaves the quotes in the section text. A pattern with no
// ';' gives one section, so sections[0] always exists.
QStringList splitSections(const QString &format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

} // namespace

QString formatFloat(const QString &format, double value, const QLocale &locale)
{
    if (format.isEmpty())
        return locale.toString(value, 'g', 15);
    // Through the shortest decimal digits of the double: 2.675 rounds to 2,68 as typed.
    if (const std::optional<Decimal> d = Decimal::fromDouble(value))
        return formatDecimal(format, *d, locale);
    return locale.toString(value, 'g', 15);
}

QString formatDecimal(const QString &format, const Decimal &value, const QLocale &locale)
{
    if (format.isEmpty()) {
        QString s = value.toPlainString();
        s.replace(u'.', locale.decimalPoint());
        if (s.startsWith(u'-')) s.replace(0, 1, locale.negativeSign());
        return s;
    }
    const QStringList sections = splitSections(format);
    QString fmt = sections[0];
    bool negativeSection = false;
    // A non-empty negative section drops the value's own minus sign: "0.00;(0.00)" shows -3 as
    // "(3,00)" with a comma point, the brackets being literals of that section.
    if (value.isNegative() && sections.size() > 1 && !sections[1].isEmpty()) { fmt = sections[1]; negativeSection = true; }
    // Checked after the negative case, so a non-empty zero section wins over it.
    if (value.isZero() && sections.size() > 2 && !sections[2].isEmpty()) fmt = sections[2];

    // Read the placeholders: digits before and after the point, grouping.
    int intZeros = 0, decMin = 0, decMax = 0;
    bool seenPoint = false, grouping = false, anyPlaceholder = false;
    QChar quote;
    for (QChar c : fmt) {
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        if (c == u'"' || c == u'\'') { quote = c; continue; }
        if (c == u'0') { anyPlaceholder = true; if (seenPoint) { ++decMin; ++decMax; } else ++intZeros; }
        else if (c == u'#') { anyPlaceholder = true; if (seenPoint) ++decMax; }
        else if (c == u'.') seenPoint = true;
        else if (c == u',') grouping = true;
    }
    // With no placeholder, as in a quoted word for zero, only the literals are returned, quotes
    // removed, and the value is not shown.
    if (!anyPlaceholder) {
        QString lit;
        quote = QChar();
        for (QChar c : fmt) {
            if (!quote.isNull()) { if (c == quote) quote = QChar(); else lit += c; continue; }
            if (c == u'"' || c == u'\'') { quote = c; continue; }
            lit += c;
        }
        return lit;
    }

    // Round half away from zero at decMax decimals, on the exact digits.
    const Decimal a = value.abs().rounded(decMax);
    const QString digits = a.toString();
    QString intPart = digits.section(u'.', 0, 0);
    QString decPart = a.scale() > 0 ? digits.section(u'.', 1, 1) : QString();
    while (decPart.size() < decMax) decPart += u'0';
    while (decPart.size() > decMin && decPart.endsWith(u'0')) decPart.chop(1);
    // With no '0' before the point a zero integer part vanishes: 0.5 under "#.00" shows as ",50"
    // with a comma point.
    if (intPart == u"0" && intZeros == 0) intPart.clear();
    while (intPart.size() < intZeros) intPart.prepend(u'0');
    // Puts a separator every three digits from the right, never in front: "1234567" becomes
    // "1.234.567" with a '.' separator.
    if (grouping && intPart.size() > 3) {
        const QString sep = locale.groupSeparator();
        QString g;
        int count = 0;
        for (qsizetype i = intPart.size() - 1; i >= 0; --i) {
            g.prepend(intPart[i]);
            if (++count % 3 == 0 && i > 0) g.prepend(sep);
        }
        intPart = g;
    }
    QString number = intPart;
    if (!decPart.isEmpty()) number += locale.decimalPoint() + decPart;
    // Tested on the rounded value, so -0.001 under "0.00" shows no minus sign; a negative section
    // has already dropped it.
    const bool negative = value.isNegative() && !negativeSection && !a.isZero();

    // Put the number where the placeholders are, keep the literals around it.
    QString out;
    bool placed = false;
    quote = QChar();
    // The number with its sign is written once, at the first placeholder character. Later
    // placeholders are skipped and literals are copied around it.
    for (QChar c : fmt) {
        if (!quote.isNull()) { if (c == quote) quote = QChar(); else out += c; continue; }
        if (c == u'"' || c == u'\'') { quote = c; continue; }
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (!placed) { out += (negative ? QStringLiteral("-") : QString()) + number; placed = true; }
            continue;
        }
        out += c;
    }
    return out;
}

QString formatDateTime(const QString &format, const QDateTime &value, const QLocale &locale)
{
    if (!value.isValid()) return {};
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    const qsizetype n = format.size();
    bool lastWasHour = false;
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        // A quoted stretch is copied without its quotes; an unclosed quote takes the rest of the
        // pattern.
        if (c == u'"' || c == u'\'') {
            qsizetype j = format.indexOf(c, i + 1);
            if (j < 0) j = n;
            out += format.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        // A run takes in each following character equal to this one regardless of case.
        qsizetype run = 1;
        while (i + run < n && format[i + run].toLower() == c.toLower()) ++run;
        const QChar l = c.toLower();
        if (l == u'd') {
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (run == 3) out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (l == u'm') {
            // "m" or "mm" right after an hour, with only ':' or spaces between, means minutes.
            // Anything else reads months, and three or more letters give the month name.
            if (lastWasHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            } else if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (run == 3) out += locale.monthName(d.month(), QLocale::ShortFormat);
            else out += locale.monthName(d.month(), QLocale::LongFormat);
            lastWasHour = false;
        } else if (l == u'y') {
            // Two letters or fewer give the year modulo 100 as two digits.
            out += run <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                            : QString::number(d.year());
            lastWasHour = false;
        } else if (l == u'h') {
            out += run == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QLatin1Char('0'));
            lastWasHour = true;
        } else if (l == u'n') {
            out += run == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
        } else if (l == u's') {
            out += run == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0'));
        } else if (l == u'z') {
            out += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            // Other characters are repeated for the run's length; only ':' and spaces keep the
            // hour context for a following "m".
            out += QString(run, c);
            if (c != u':' && c != u' ') lastWasHour = false;
        }
        i += run;
    }
    return out;
}

} // namespace db
