#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace i18n {

// Languages by number, as the host names them: 1 Portuguese (the source
// language of every text), 2 Spanish, 3 English.
enum Language { Portuguese = 1, Spanish = 2, English = 3 };

// One text in the three languages; an empty translation falls back to Portuguese.
struct Texts {
    QString pt, es, en;
    QString in(int language) const;
};

// Switches the user-interface language at run time: installs the Qt
// translation of the language, sets the locale used for numbers and dates,
// and tells every form (Qt's LanguageChange event and languageChanged()).
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    static LanguageDispatcher *instance();  // the one the data module created, if any

    int activeLanguage() const { return m_active; }
    void setActiveLanguage(int language);   // out-of-range values select Portuguese
    int numOfLanguages() const { return 3; }
    QStringList langNames() const { return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}; }

    // The active language of the dispatcher, Portuguese when there is none.
    static int current();
    static QString text(const Texts &t) { return t.in(current()); }

signals:
    void languageChanged(int language);

private:
    int m_active = Portuguese;
    std::unique_ptr<QTranslator> m_translator;
};

// "LANGUAGE" of a parameter list (name=value lines): 1 when missing or not a number.
int languageFromParams(const QString &paramsText);

} // namespace i18n
