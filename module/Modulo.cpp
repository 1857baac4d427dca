/*
 * Creates and frees the purchasing module's global forms and data module and provides the entry
 * points the host calls. `InicializaModulo` builds the shared objects once, guarded by a flag in a
 * function-static `AplicacaoModulo`. It runs at load time when a `QApplication` already exists,
 * and otherwise from `DBSync`. `DBSync` attaches the host's connection, reads the session
 * parameters and sets the language. `Ex_F_CotacaoCompra` then opens the quotation form, and
 * `LibExit` frees everything and clears the flag so a later load starts afresh.
 */
#include "Modulo.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "Globais.h"
#include "U_CotacaoCompra.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_NORTA.h"

#include <db/Database.h>
#include <i18n/LanguageDispatcher.h>
#include <ui/Dialogs.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Stand-in for the module's application object: owns what the module
// created that nobody else frees.
struct AplicacaoModulo {
    // `QPointer` turns null if a form is deleted elsewhere, so deleting `data()` in `LibExit` is
    // then a no-op.
    std::vector<QPointer<QWidget>> formsNaoModais;
    bool inicializado = false;
};

AplicacaoModulo &aplicacao()
{
    // A function-local static is initialised on first use, so it already exists when the load-time
    // constructor calls in.
    static AplicacaoModulo app;
    return app;
}

// The global is nulled before the delete, so code reached from the destructor finds null instead
// of the dying object.
template <typename T>
void libera(T *&ref)
{
    T *obj = ref;
    ref = nullptr;
    delete obj;
}

// Loading the module: a host without a user interface yet gets the objects at DBSync.
__attribute__((constructor)) void aoCarregar()
{
    // With no application object at load time, creating the objects waits for `DBSync`.
    if (QApplication::instance())
        InicializaModulo();
}

} // namespace

void InicializaModulo()
{
    AplicacaoModulo &app = aplicacao();
    // The flag makes the second call, from `DBSync` after the load-time one, a no-op.
    if (app.inicializado)
        return;
    app.inicializado = true;
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library;
    // Short dates are dd/mm/yyyy in every language of the module.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

bool RelogioConfere(const QDateTime &servidor, const QDateTime &local)
{
    // 10800 × 1000 ms is three hours; both bounds are included. `msecsTo` is positive when the
    // local clock is ahead: server 10:00 and local 12:59 gives 10,740,000 and passes, while 13:01
    // fails.
    static constexpr qint64 limite = 10800 * 1000;  // 0.125 day
    const qint64 diferenca = servidor.msecsTo(local);
    return diferenca >= -limite && diferenca <= limite;
}

void DBSync(void *, PGconn *handle, void *)
{
    InicializaModulo();
    // The handler uses `F_Erro`, which is why `InicializaModulo` runs first.
    ui::setExceptionHandler([](const std::exception &e) { F_Erro->Translate(nullptr, e); });
    db::Database *base = DataModule_Library->Database1;
    // The same handle is attached twice: first to read the session parameters, then again after
    // the parameter text is set while detached.
    base->close();
    base->attach(handle);
    const QString parametros = LeParametrosSessao();
    base->detach();
    base->params().setText(parametros);
    base->attach(handle);
    DataModule_Library->ConfiguraSessao();
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(i18n::languageFromParams(parametros));
}

void Ex_F_CotacaoCompra(void *, int modal)
{
    ui::guarded([modal] {
        // Freed on every way out but a non-modal window that is showing.
        std::unique_ptr<TF_CotacaoCompra> form(TF_Global_Form::Create<TF_CotacaoCompra>());
        F_CotacaoCompra = form.get();
        // After `release`, `form` is null and the global keeps pointing at the open non-modal
        // form. Otherwise the global is cleared, but only if it still points at this form.
        const auto esquece = qScopeGuard([&form] {
            if (form && F_CotacaoCompra == form.get()) F_CotacaoCompra = nullptr;
        });
        if (modal) {
            const QDateTime servidor = GetDataServidor();
            const QDateTime local = QDateTime::currentDateTime();
            // When the clocks disagree, only the warning is shown; the form is never opened and
            // `unique_ptr` deletes it.
            if (!RelogioConfere(servidor, local))
                ui::messageDlg(QObject::tr("Data/hora do servidor é muito diferente do computador local."),
                               ui::MsgType::Warning, ui::Buttons::Ok);
            else
                ui::showModal(form.get());
        } else {
            form->show();
            aplicacao().formsNaoModais.emplace_back(form.release());
        }
    });
}

int LibExit()
{
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_Erro);
    libera(DataModule_Library);
    AplicacaoModulo &app = aplicacao();
    // What the module's application object owned goes with it.
    for (auto &f : app.formsNaoModais)
        delete f.data();
    app.formsNaoModais.clear();
    libera(F_PesquisaGlobal5Report);
    // The form this global may point to was deleted in the loop above.
    F_CotacaoCompra = nullptr;
    ui::setExceptionHandler(nullptr);
    app.inicializado = false;
    // Always returns 1.
    return 1;
}
