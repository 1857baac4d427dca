#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QObject;
class QWidget;
namespace ui { class DialogScript; class GridView; }

// Drives the module's real windows from a text file, one step a line, through
// the same dialog seam the tests use. Every modal form the module opens is
// handed to the script, which runs its next steps against that form until the
// form closes; a failed step stops everything and is reported with its line.
//
//   click NAME               set NAME TEXT            key NAME KEY
//   select GRID ROW          find GRID FIELD TEXT     cell GRID FIELD TEXT
//   answer OK|Yes|No|Cancel  expect NAME TEXT         expect-grid GRID FIELD TEXT
//   expect-rows GRID N       expect-message TEXT      wait-window NAME
//   touch PATH               wait-file PATH [SECONDS] screenshot FILE
//   close                    # comment
class UiScript {
public:
    UiScript();
    ~UiScript();

    bool load(const QString &path, QString *error);
    void loadText(const QString &text);
    // Answers the dialog seam from now on (until the object goes).
    void install();
    // Runs the steps against a window shown without the seam (tests).
    void runOn(QWidget *window);

    bool failed() const { return m_failed; }
    bool finished() const { return m_next >= m_steps.size(); }
    QString failure() const { return m_failure; }  // "linha N: reason"
    // The last message or error shown, for a window that closed before the steps ran.
    QString lastMessage() const;

private:
    struct Step {
        int line = 0;
        QString verb;
        QStringList args;   // the last one runs to the end of the line where the step takes TEXT
    };

    int drive(QWidget *form);
    void runStep(const Step &s);
    void fail(int line, const QString &reason);
    void vaiParaLinha(ui::GridView *g, const QString &nome, int row);
    QWidget *activeWindow() const;
    QObject *find(const QString &name) const;
    template <class T> T *findAs(const QString &name) const;

    QVector<Step> m_steps;
    qsizetype m_next = 0;
    bool m_failed = false;
    QString m_failure;
    QVector<QWidget *> m_windows;  // modal forms, innermost last
    std::unique_ptr<ui::DialogScript> m_dialogs;
    QString m_lastError;           // text of the last error window
    QString m_lastMessage;         // of a message box or the error window, whichever came last
    int m_messageCount = 0;
    int m_errorCount = 0;          // error windows seen
};
