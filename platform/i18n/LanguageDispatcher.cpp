/*
 * Keeps the interface language. The last dispatcher constructed becomes the global instance that
 * current() and Texts lookups read. setActiveLanguage() swaps the installed Qt translator, sets
 * the default locale and signals listeners, while languageFromParams() reads the language number
 * from name=value text.
 */
#include "LanguageDispatcher.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace i18n {

namespace {
// A guarded pointer reads as null once the dispatcher is destroyed, so current() falls back to
// Portuguese instead of touching a dead object.
QPointer<LanguageDispatcher> g_instance;
}

QString Texts::in(int language) const
{
    if (language == Spanish && !es.isEmpty()) return es;
    if (language == English && !en.isEmpty()) return en;
    return pt;
}

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
    g_instance = this;
}

LanguageDispatcher::~LanguageDispatcher()
{
    if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
}

LanguageDispatcher *LanguageDispatcher::instance() { return g_instance; }

int LanguageDispatcher::current() { return g_instance ? g_instance->m_active : Portuguese; }

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English) language = Portuguese;
    // The old translator is removed before a new one loads, so at most one translation of this
    // dispatcher is installed.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_active = language;
    // Slot 0 is never used and Portuguese has no file, so both entries stay null and no translator
    // is installed for them.
    static const char *files[] = {nullptr, nullptr, ":/i18n/norta_es.qm", ":/i18n/norta_en.qm"};
    if (files[language]) {
        auto t = std::make_unique<QTranslator>();
        // A failed load leaves no translator installed, but the locale still changes and the
        // signal still goes out.
        if (t->load(QString::fromLatin1(files[language]))) {
            QCoreApplication::installTranslator(t.get());
            m_translator = std::move(t);
        }
    }
    switch (language) {
    case Spanish: QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); break;
    case English: QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); break;
    default: QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); break;
    }
    emit languageChanged(language);
}

int languageFromParams(const QString &paramsText)
{
    // Only the first line whose trimmed name matches LANGUAGE in any case counts: " language = 2"
    // gives 2 and "LANGUAGE=x" gives 1. The number is not range-checked here.
    for (const QString &line : paramsText.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed().compare(QLatin1String("LANGUAGE"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int n = line.mid(eq + 1).trimmed().toInt(&ok);
        return ok ? n : Portuguese;
    }
    return Portuguese;
}

} // namespace i18n
