#include "C_DetailGrid.h"
#include "C_DetailGrid2.h"
#include "C_DetailGrid5.h"
#include "C_EntryGrid2.h"
#include "Direitos.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/UnitOfWork.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QToolButton>

const i18n::Texts &TextoDetalhe(int ids)
{
    static const i18n::Texts textos[] = {
        {QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
         QStringLiteral("Do you delete record?")},
        {QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Desea gravar el registro?"),
         QStringLiteral("Do you save record?")},
    };
    return textos[ids];
}

TF_DetailGridBase::TF_DetailGridBase(bool v5, QWidget *parent) : TF_Global_Form(parent), m_v5(v5)
{
    KeyPreview = true;
    EnterBehaviour = EnterKey::NextControlButMemo;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    B_Novo = AddSpeedButton(QStringLiteral("B_Novo"), tr("&Novo"),
                            v5 ? tr("Gravar e inserir um registro") : tr("Grava e insere um novo registro"));
    B_Grava = AddSpeedButton(QStringLiteral("B_Grava"), tr("&Grava"), v5 ? tr("Gravar e fechar a tela") : tr("Grava e fecha a tela"));
    B_Sair = AddSpeedButton(QStringLiteral("B_Sair"), tr("&Sair"), v5 ? tr("Fechar a janela") : tr("Fechar a tela"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = AddMenuItem(PopupMenu1, QStringLiteral("Novo1"), tr("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo);
    Grava1 = AddMenuItem(PopupMenu1, QStringLiteral("Grava1"), tr("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S), B_Grava);
    N1 = AddMenuItem(PopupMenu1, QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = AddMenuItem(PopupMenu1, QStringLiteral("Sair1"), tr("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    // For the derived form's grids; their shortcuts work where a grid attaches the menu.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addAction(tr("&Adiciona"));
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(tr("&Modifica"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(v5 ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(tr("&Exclui"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction *a : {Adiciona1, Modifica1, Exclui1}) a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });
    ui::on(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    ui::on(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    ui::on(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

void TF_DetailGridBase::FormCreate()
{
    OnCommit = [](bool) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
    if (m_v5) FirstTabField = focusWidget();
}

void TF_DetailGridBase::FormShow()
{
    try {
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus(Qt::OtherFocusReason);
    } catch (...) {
    }
}

void TF_DetailGridBase::LeDireitosAtuais()
{
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

QString TF_DetailGridBase::Texto(int ids) const
{
    return m_v5 ? i18n::LanguageDispatcher::text(TextoDetalhe(ids)) : TextoDetalhe(ids).pt;
}

void TF_DetailGridBase::NovoRegistroCore(db::DataSet *MTable)
{
    LeDireitosAtuais();
    RestauraObjetos();
    MainTable = MTable;
    SaveObjectsNow = false;
    NovoStep();
    ui::showModal(this);
    if (MainTable && MainTable->isEditing()) MainTable->cancel();
}

// Gives back what the last read-only view switched off, as it was before that view.
void TF_DetailGridBase::RestauraObjetos()
{
    if (SavedObjectsCount <= 0) return;
    OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        TSavedObject &s = SavedObjects[size_t(i)];
        QObject *o = s.SavedObject.data();
        if (!o) continue;
        if (s.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<QToolButton *>(o)->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction *>(o)->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String("TDBGrid"))
            static_cast<ui::DBGrid *>(o)->setReadOnly(s.ReadOnly);
    }
    for (int i = 0; i < SavedObjectsCount; ++i) SavedObjects[size_t(i)] = TSavedObject{};
    SavedObjectsCount = 0;
}

void TF_DetailGridBase::AlteraRegistro(db::DataSet *MTable)
{
    MainTable = MTable;
    LeDireitosAtuais();
    if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ui::showModal(this);
    if (MainTable && MainTable->isEditing()) MainTable->cancel();
}

void TF_DetailGridBase::FormActivate()
{
    if (!SaveObjectsNow) return;
    if (!isVisible()) show();
    // A second read-only view records the states the first one found, not the ones it left.
    RestauraObjetos();
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    // Exact classes only: controls that merely derive from these are left alone.
    const auto componentes = findChildren<QObject *>();
    for (QObject *o : componentes) {
        if (SavedObjectsCount > MaxSavedObjects) break;
        TSavedObject &s = SavedObjects[size_t(SavedObjectsCount)];
        const QMetaObject *mo = o->metaObject();
        if (mo == &QToolButton::staticMetaObject && o != B_Sair) {
            auto *b = static_cast<QToolButton *>(o);
            s = TSavedObject{o, QStringLiteral("TSpeedButton"), b->isEnabled(), false, {}, {}, {}, {}};
            b->setEnabled(false);
        } else if (mo == &QAction::staticMetaObject && o != Sair1) {
            auto *a = static_cast<QAction *>(o);
            s = TSavedObject{o, QStringLiteral("TMenuItem"), a->isEnabled(), false, {}, {}, {}, {}};
            a->setEnabled(false);
        } else if (mo == &ui::DBGrid::staticMetaObject) {
            auto *g = static_cast<ui::DBGrid *>(o);
            s = TSavedObject{o, QStringLiteral("TDBGrid"), g->isEnabled(), g->isReadOnly(), {}, {}, {}, {}};
            g->setReadOnly(true);
        } else {
            continue;
        }
        ++SavedObjectsCount;
    }
    SaveObjectsNow = false;
}

void TF_DetailGridBase::NovoStep()
{
    MainTable->append();
}

void TF_DetailGridBase::GravaStep()
{
    GravaCore();
}

void TF_DetailGridBase::Altera()
{
    if (MainTable && !MainTable->isEditing()) MainTable->edit();
}

void TF_DetailGridBase::Cancela()
{
    if (!MainTable) return;
    MainTable->cancel();
    MainTable->cancelUpdates();
}

void TF_DetailGridBase::EmTransacao(const std::function<void()> &passos, const std::function<void()> &desfaz)
{
    // A transaction only when none is open; the commit whenever one is.
    try {
        db::UnitOfWork trabalho(MainTable->database());
        passos();
        trabalho.commit();
    } catch (...) {
        try {
            desfaz();
        } catch (...) {
        }
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGridBase::GravaCore()
{
    EmTransacao(
        [this] {
            if (MainTable->isEditing()) MainTable->post();
            MainTable->applyUpdates();
            if (OnCommit) OnCommit(false);
        },
        [this] { Altera(); });
}

void TF_DetailGridBase::ExcluiRegistroCore(db::DataSet *MTable, bool pergunta, int retorno)
{
    const ui::Answer resposta = pergunta
        ? ui::messageDlg(Texto(0), ui::MsgType::Confirmation, ui::Buttons::YesNo)
        : static_cast<ui::Answer>(retorno);
    if (resposta != ui::Answer::Yes) return;
    MainTable = MTable;
    EmTransacao(
        [this] {
            MainTable->deleteRecord();
            MainTable->applyUpdates();
            if (OnCommit) OnCommit(true);
        },
        [this] { Cancela(); });
}

void TF_DetailGridBase::ConsultaRegistro(db::DataSet *MTable)
{
    MainTable = MTable;
    QToolButton *botoes[] = {B_Grava, B_Novo};
    QAction *itens[] = {Grava1, Novo1};
    bool antes[4] = {B_Grava->isEnabled(), B_Novo->isEnabled(), Grava1->isEnabled(), Novo1->isEnabled()};
    for (auto *b : botoes) b->setEnabled(false);
    for (auto *a : itens) a->setEnabled(false);
    auto restaura = [&] {
        // The newer base gives back what each had; the older one enables all four.
        B_Grava->setEnabled(m_v5 ? antes[0] : true);
        B_Novo->setEnabled(m_v5 ? antes[1] : true);
        Grava1->setEnabled(m_v5 ? antes[2] : true);
        Novo1->setEnabled(m_v5 ? antes[3] : true);
    };
    try {
        ui::showModal(this);
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

void TF_DetailGridBase::B_NovoClick()
{
    if (m_v5) ExecutaOnExit();
    GravaStep();
    NovoStep();
    if (OnShow) OnShow();
}

void TF_DetailGridBase::B_GravaClick()
{
    if (m_v5) ExecutaOnExit();
    GravaStep();
    close();
}

void TF_DetailGridBase::ExecutaOnExit()
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco || foco->window() != this) return;
    auto *edit = qobject_cast<ui::DBEdit *>(foco);
    if (!edit) {
        if (m_v5) setFocus(Qt::OtherFocusReason);
        return;
    }
    ui::NotifyEvent saida = std::move(edit->OnExit);
    edit->OnExit = nullptr;
    auto devolve = [&] {
        edit->OnExit = saida;
        if (edit->isEnabled() && edit->isVisible()) edit->setFocus(Qt::OtherFocusReason);
    };
    try {
        edit->postEditValue();
        setFocus(Qt::OtherFocusReason);
        if (saida) saida(edit);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void TF_DetailGridBase::closeEvent(QCloseEvent *e)
{
    bool fecha = false;  // an error on the way keeps the window open
    ui::guarded([&] {
        if (m_v5 && MainTable && MainTable->isEditing()) ExecutaOnExit();
        // What is still in a control counts as typed: the question must see it.
        if (MainTable && MainTable->isEditing()) MainTable->updateRecord();
        if (!MainTable || NO_Update || !MainTable->cachedUpdates
            || (!MainTable->updatesPending() && !RegistroAlterado(MainTable))) {
            fecha = true;
            return;
        }
        switch (ui::messageDlg(Texto(1), ui::MsgType::Confirmation, ui::Buttons::YesNoCancel)) {
        case ui::Answer::Cancel:
            break;
        case ui::Answer::Yes:
            GravaStep();
            fecha = true;
            break;
        default:
            Cancela();
            fecha = true;
            break;
        }
    });
    if (fecha) TF_Global_Form::closeEvent(e);
    else e->ignore();
}

TF_DetailGrid2::TF_DetailGrid2(QWidget *parent) : TF_DetailGridBase(false, parent)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
}

void TF_DetailGrid2::Novo() { TF_DetailGridBase::NovoStep(); }

void TF_DetailGrid2::Grava()
{
    ExecutaOnExit();
    GravaCore();
}

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : TF_DetailGridBase(true, parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
}

void TF_DetailGrid5::Novo() { TF_DetailGridBase::NovoStep(); }

void TF_DetailGrid5::CliqueTitulo(ui::GridColumn *Column)
{
    ui::WaitCursor ampulheta;
    db::DataSet *ds = Column && Column->grid() && Column->grid()->dataSource()
        ? Column->grid()->dataSource()->dataSet() : nullptr;
    if (!ds) return;
    db::Field *f = ds->findField(Column->fieldName());
    QStringList linhas;
    OrdenaSQLDetalhe(ds->SQL().lines(), f ? f->fieldName() : Column->fieldName(), &linhas);
    ds->SQL().setLines(linhas);
    ds->open();
}
