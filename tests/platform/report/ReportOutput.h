#pragma once

// Reading report output back: PDF through pdftotext, spreadsheet parts through unzip.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace reporttest {

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page of a PDF, in reading order.
inline QStringList pdfPages(const QString &file)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// One part of a zip container (an .xlsx file), as text.
inline QString zipPart(const QString &file, const QString &part)
{
    return run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
}

} // namespace reporttest
