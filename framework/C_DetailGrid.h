#pragma once

#include "C_Global_Form.h"

#include <i18n/LanguageDispatcher.h>

#include <QPointer>

#include <array>
#include <functional>

class QMenu;
namespace db { class DataSet; }
namespace ui { class DBGrid; class GridColumn; }

// One component switched off while a detail form is read-only, with what it had. Guarded: a
// component freed meanwhile is skipped when the states come back.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void()> OnKeyDown;
};

// What both detail bases share: one row of a list's dataset edited in a modal
// window and saved in one transaction with the derived form's dependent rows.
class TF_DetailGridBase : public TF_Global_Form {
    Q_OBJECT
public:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;

    void AlteraRegistro(db::DataSet *MTable);
    void ConsultaRegistro(db::DataSet *MTable);

    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void B_NovoClick();
    void B_GravaClick();

    static constexpr int MaxSavedObjects = 512;
    std::array<TSavedObject, MaxSavedObjects + 1> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    db::DataSet *MainTable = nullptr;
    QWidget *FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    std::function<void(bool excluindo)> OnCommit;
    std::function<void()> OnCancel;

    QToolButton *B_Novo, *B_Grava, *B_Sair;
    QMenu *PopupMenu1;
    QAction *Novo1, *Grava1, *N1, *Sair1;
    QMenu *PopupMenu2;
    QAction *Adiciona1, *Modifica1, *Exclui1;

protected:
    TF_DetailGridBase(bool v5, QWidget *parent);
    void closeEvent(QCloseEvent *e) override;

    // The steps the two bases call differently.
    virtual void NovoStep();
    virtual void GravaStep();
    void GravaCore();
    // Runs the steps of a save or delete; on failure rolls back, runs `desfaz` and re-raises.
    void EmTransacao(const std::function<void()> &passos, const std::function<void()> &desfaz);
    void NovoRegistroCore(db::DataSet *MTable);
    void ExcluiRegistroCore(db::DataSet *MTable, bool pergunta, int retorno);
    void LeDireitosAtuais();
    void RestauraObjetos();
    QString Texto(int ids) const;

    bool m_v5;
};

// The numbered texts of the detail bases' language components.
const i18n::Texts &TextoDetalhe(int ids);
