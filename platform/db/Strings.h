/*
 * A list of text lines that calls OnChange, when one is set, after every editing call. clear calls
 * it only when lines were present; the other editing calls always call it, even when the content
 * stays the same.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// Lines of text that tell their owner when they change (SQL of a query).
class Strings {
public:
    std::function<void()> OnChange;

    void clear() { if (!m_lines.isEmpty()) { m_lines.clear(); changed(); } }
    void add(const QString &line) { m_lines.append(line); changed(); }
    Strings &operator<<(const QString &line) { add(line); return *this; }
    void insert(qsizetype i, const QString &line) { m_lines.insert(i, line); changed(); }
    void removeAt(qsizetype i) { m_lines.removeAt(i); changed(); }
    void set(qsizetype i, const QString &line) { m_lines[i] = line; changed(); }
    void setLines(const QStringList &lines) { m_lines = lines; changed(); }
    // Splitting on '\n' makes text() give back the same string.
    void setText(const QString &text) { m_lines = text.split(QLatin1Char('\n')); changed(); }
    qsizetype count() const { return m_lines.size(); }
    const QString &operator[](qsizetype i) const { return m_lines[i]; }
    qsizetype indexOf(const QString &line) const { return m_lines.indexOf(line); }
    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

private:
    void changed() { if (OnChange) OnChange(); }
    QStringList m_lines;
};

} // namespace db
