// Participant column panels: one per participant, built from the template and
// found by name (component + "_" + index), with the participant's terms.
#include "U_CotacaoCompraDetalhe.h"

#include "C_PesquisaGlobal2.h"
#include "CotacaoCalculo.h"
#include "PainelColunas.h"
#include "Globais.h"
#include "U_NORTA.h"
#include "U_CotacaoCompraDetalhe_Painel.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/UnitOfWork.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/FormLoader.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <array>
#include <memory>

using Detalhe = TF_CotacaoCompraDetalhe;

namespace {

const QString Alias = QStringLiteral("Data_Base");
// Edits that cannot be typed into show the menu colour.
const QColor CorMenu(240, 240, 240);


// Runs a handler whenever the watched widget changes size.
class AoRedimensionar : public QObject {
public:
    AoRedimensionar(QObject *parent, std::function<void(QObject *)> fn) : QObject(parent), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Resize) ui::guarded([&] { m_fn(watched); });
        return false;
    }

private:
    std::function<void(QObject *)> m_fn;
};

// Background of an edit: the participant colour while locked, the window colour otherwise.
void corEdicao(QWidget *w, const std::optional<QColor> &cor)
{
    if (!w) return;
    const QColor alvo = cor ? *cor : QApplication::palette().color(QPalette::Base);
    QPalette pal = w->palette();
    // Every reopening sets the same colours again: a palette already set to them is left
    // alone, sparing Qt's palette resolution for each edit of each panel.
    bool igual = true;
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        igual = igual && pal.isBrushSet(g, QPalette::Base) && pal.brush(g, QPalette::Base) == QBrush(alvo);
    if (igual) return;
    pal.setColor(QPalette::Base, alvo);
    w->setPalette(pal);
}

void habilita(QWidget *w, bool on)
{
    if (w) w->setEnabled(on);
}

std::unique_ptr<db::DataSet> consulta(const QStringList &sql) { return db::makeDataSet(sql, Alias); }

bool temLinha(db::DataSet *q) { return q && q->active() && !q->isEmpty(); }

// The session's user, asked once per session: every panel built reads its columns by it.
QString UsuarioSessao()
{
    static quint64 sessao = 0;
    static QString usuario;
    db::Database *base = db::Database::find(Alias);
    if (!base || !base->connected()) return GetUsuario();
    if (usuario.isEmpty() || sessao != base->sessionId()) {
        usuario = GetUsuario();
        sessao = base->sessionId();
    }
    return usuario;
}

// The search stored under `nome` in the form's SQL file.
QVariant pesquisa(const QString &nome)
{
    const QString sql = SqlDetalhe(nome).join(QLatin1Char('\n'));
    if (F_PesquisaGlobal2) return F_PesquisaGlobal2->Open(sql, 1, pgWordSearch, 1, 2);
    TF_PesquisaGlobal2 local;
    return local.Open(sql, 1, pgWordSearch, 1, 2);
}

// --- handlers of the terms controls (k from the sender's name) ---------------------

db::DataSet *fornecedorDe(Detalhe *f, QObject *sender)
{
    return f->BuscaComponenteFornecedor<db::DataSet>(
        QStringLiteral("Q_Fornecedor") + Detalhe::SufixoNomeComponente(sender->objectName()));
}

template <class T> T *controleDe(Detalhe *f, const char *nome, QObject *sender)
{
    return f->BuscaComponenteFornecedor<T>(QLatin1String(nome) + Detalhe::SufixoNomeComponente(sender->objectName()));
}

void edtLocalEntregaExit(Detalhe *f, QObject *sender)
{
    db::DataSet *q = fornecedorDe(f, sender);
    if (!q || q->state() != db::DataSetState::Edit) return;
    q->fieldByName(QStringLiteral("descricao_local"))
        ->setValue(BuscaCampo(QStringLiteral("norta_mat.local_entrega"), QStringLiteral("descricao_local"),
                              QStringLiteral("sequencial_local_entrega"),
                              q->fieldValues(QStringLiteral("sequencial_local_entrega"))));
}

void btnLocalEntregaClick(Detalhe *f, QObject *sender)
{
    f->AtualizaDadosMateriais();
    db::DataSet *q = fornecedorDe(f, sender);
    auto *edt = controleDe<ui::DBEdit>(f, "edtLocalEntrega", sender);
    if (!temLinha(q) || !edt) return;
    edt->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = pesquisa(QStringLiteral("PesquisaLocalEntregaFornecedor"));
    if (db::isNull(codigo)) return;
    if (!q->isEditing()) q->edit();
    q->fieldByName(QStringLiteral("sequencial_local_entrega"))->setValue(codigo);
    edtLocalEntregaExit(f, edt);
}

void edtMoedaExit(Detalhe *f, QObject *sender)
{
    db::DataSet *q = fornecedorDe(f, sender);
    if (!q || q->state() != db::DataSetState::Edit) return;
    auto indice = consulta(SqlDetalhe(QStringLiteral("Q_Moeda")));
    indice->paramByName(QStringLiteral("codigo_moeda")).setTyped(q->fieldValues(QStringLiteral("codigo_moeda")), db::FieldType::Float);
    indice->open();
    const bool achou = !indice->isEmpty();
    q->fieldByName(QStringLiteral("descricao_moeda"))
        ->setValue(achou ? indice->fieldValues(QStringLiteral("descricao")) : QVariant());
    q->fieldByName(QStringLiteral("cifra_moeda"))
        ->setValue(achou ? indice->fieldValues(QStringLiteral("cifra")) : QVariant());
}

void btnMoedaClick(Detalhe *f, QObject *sender)
{
    f->AtualizaDadosMateriais();
    db::DataSet *q = fornecedorDe(f, sender);
    auto *edt = controleDe<ui::DBEdit>(f, "edtMoeda", sender);
    if (!temLinha(q) || !edt) return;
    edt->setFocus(Qt::OtherFocusReason);
    const QVariant codigo = pesquisa(QStringLiteral("PesquisaMoeda"));
    if (db::isNull(codigo)) return;
    if (!q->isEditing()) q->edit();
    q->fieldByName(QStringLiteral("CODIGO_MOEDA"))->setValue(codigo);
    edtMoedaExit(f, edt);
}

void teclaF3(QAbstractButton *botao, int &key)
{
    if (key == Qt::Key_F3 && botao && botao->isEnabled()) {
        key = 0;
        botao->click();
    }
}

void cmbPrazoPagamentoEnter(Detalhe *f, QObject *sender)
{
    db::DataSet *q = fornecedorDe(f, sender);
    f->oldCondicaoPagamento =
        temLinha(q) ? q->fieldValues(QStringLiteral("id_condicao_pagamento_compra")) : QVariant();
}

void cmbPrazoPagamentoExit(Detalhe *f, QObject *sender)
{
    db::DataSet *q = fornecedorDe(f, sender);
    if (!q || q->state() != db::DataSetState::Edit) return;
    const QVariant prazo = q->fieldValues(QStringLiteral("id_condicao_pagamento_compra"));
    if (db::isNull(prazo) || prazo.toDouble() <= 0) {
        q->fieldByName(QStringLiteral("descricao_condicao_pagamento"))->clear();
        return;
    }
    auto termo = consulta(SqlDetalhe(QStringLiteral("Q_CondicaoPagamento")));
    termo->paramByName(QStringLiteral("id_condicao_pagamento_compra")).setTyped(prazo, db::FieldType::Float);
    termo->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(q->fieldValues(QStringLiteral("codigo_fornecedor")), db::FieldType::Float);
    termo->open();
    if (termo->isEmpty()) {
        ui::messageDlg(Detalhe::tr("Prazo Pagamento não localizado para o Fornecedor!"), ui::MsgType::Error);
        if (auto *cmb = qobject_cast<QWidget *>(sender)) cmb->setFocus(Qt::OtherFocusReason);
        db::abortSilently();
    }
    q->fieldByName(QStringLiteral("descricao_condicao_pagamento"))
        ->setValue(termo->fieldValues(QStringLiteral("descricao")));
    const db::Decimal desconto = termo->fieldByName(QStringLiteral("desconto"))->asDecimal();
    const bool mudou = db::isNull(f->oldCondicaoPagamento) || f->oldCondicaoPagamento.toDouble() != prazo.toDouble();
    // A closed participant's discount is locked with its total: extending its term leaves it alone.
    const bool encerrada = q->fieldByName(QStringLiteral("encerrada"))->asInteger() == 1;
    if (mudou && !encerrada && q->isEditing() && desconto > db::Decimal(0)) {
        q->fieldByName(QStringLiteral("desconto"))->setAsDecimal(desconto);
        q->fieldByName(QStringLiteral("descricao_tipo_desconto"))->setValue(QStringLiteral("%"));
    }
    f->ValorTotalFornecedor(q);
}

// A discount or addition given in percent is at most the whole of the items.
void ValidaPercentual(db::DataSet *q, const char *valor, const char *tipo)
{
    db::Field *v = q->findField(QLatin1String(valor));
    db::Field *t = q->findField(QLatin1String(tipo));
    if (!v || !t || v->isNull() || t->asString() != QLatin1String("%")) return;
    if (v->asDecimal() > db::Decimal(100))
        throw db::DataSetError(Detalhe::tr("O campo '%1' não aceita valor maior que 100 quando o tipo é \"%\".")
                                   .arg(v->caption()));
}

void ValidaTermos(db::DataSet *q)
{
    ValidaPercentual(q, "desconto", "descricao_tipo_desconto");
    ValidaPercentual(q, "acrescimo", "descricao_tipo_acrescimo");
}

// The terms that make up the total: named as the buyer reads them beside the
// panels, never negative, percentages at most 100.
void LimitesTermos(db::DataSet *q)
{
    struct Termo { const char *campo; const char *legenda; const char *tipo; };
    const Termo termos[] = {
        {"valor_frete", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Valor Frete"), nullptr},
        {"desconto", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Desconto"), "descricao_tipo_desconto"},
        {"acrescimo", QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Acréscimo"), "descricao_tipo_acrescimo"},
    };
    for (const Termo &t : termos) {
        db::Field *f = q->findField(QLatin1String(t.campo));
        if (!f) continue;
        f->displayLabel = Detalhe::tr(t.legenda);
        f->minValue = db::Decimal(0);
        if (!t.tipo) continue;
        const char *campo = t.campo, *tipo = t.tipo;
        f->OnValidate = [q, campo, tipo](db::Field *) { ValidaPercentual(q, campo, tipo); };
        if (db::Field *ft = q->findField(QLatin1String(tipo)))
            ft->OnValidate = [q, campo, tipo](db::Field *) { ValidaPercentual(q, campo, tipo); };
    }
}

// The freight value can be typed only when the freight is paid by the participant ("1")
// and its quotation is open.
void HabilitaValorFrete(QWidget *radio, QWidget *valor, db::DataSet *q)
{
    auto *frete = qobject_cast<ui::RadioGroup *>(radio);
    if (!frete || !valor) return;
    if (frete->itemIndex() == 1) {
        if (temLinha(q) && q->fieldByName(QStringLiteral("encerrada"))->asInteger() == 0) {
            valor->setEnabled(true);
            corEdicao(valor, std::nullopt);
        }
    } else {
        valor->setEnabled(false);
        corEdicao(valor, CorMenu);
    }
}

// Freight, discount and addition change the participant's total.
void recalculaTotal(Detalhe *f, QObject *sender)
{
    db::DataSet *q = fornecedorDe(f, sender);
    if (temLinha(q)) f->ValorTotalFornecedor(q);
}

} // namespace

// --- names -----------------------------------------------------------------------------

QString TF_CotacaoCompraDetalhe::SufixoNomeComponente(const QString &nome)
{
    const int i = nome.lastIndexOf(QLatin1Char('_'));
    return i < 0 ? QString() : nome.mid(i);
}

namespace {

// The participant index in a component's name: the digits right after its last "_"
// ("cxGridFor_3VENCEDOR" is participant 3's too); 0 when there are none.
int indiceDoNome(const QString &nome)
{
    const QString sufixo = Detalhe::SufixoNomeComponente(nome);
    int i = 1;
    while (i < sufixo.size() && sufixo[i].isDigit()) ++i;
    return i > 1 ? sufixo.mid(1, i - 1).toInt() : 0;
}

} // namespace

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &nome)
{
    const auto it = m_componentes.constFind(nome.toLower());
    if (it != m_componentes.constEnd() && it.value()) return it.value();
    // A panel not made yet gets its frame, and one whose controls are not built yet, its controls.
    if (PainelFornecedor *p = PainelRegistrado(indiceDoNome(nome))) {
        const auto moldura = m_componentes.constFind(nome.toLower());
        if (moldura != m_componentes.constEnd() && moldura.value()) return moldura.value();
        if (!p->construido) {
            PainelDoFornecedor(p->k);
            const auto depois = m_componentes.constFind(nome.toLower());
            if (depois != m_componentes.constEnd() && depois.value()) return depois.value();
        }
    }
    return findChild<QObject *>(nome);
}

void TF_CotacaoCompraDetalhe::RegistraComponente(QObject *componente)
{
    m_componentes.insert(componente->objectName().toLower(), componente);
}

int TF_CotacaoCompraDetalhe::IndiceFornecedor(const QObject *componente)
{
    return componente ? indiceDoNome(componente->objectName()) : 0;
}

QColor TF_CotacaoCompraDetalhe::CorParticipante(int k)
{
    return k % 2 ? QColor(215, 255, 255) : QColor(255, 255, 206);
}

QColor TF_CotacaoCompraDetalhe::CorCabecalhoParticipante(int k)
{
    return k % 2 ? QColor(0, 255, 255) : QColor(255, 255, 0);
}

int TF_CotacaoCompraDetalhe::TotalFornecedores(bool)
{
    // Always asked again (another buyer may have added or removed participants), but once
    // per reading of the process.
    if (m_totalLido >= 0) return m_totalLido;
    if (!ParametrosTotalFornecedores()) return 0;
    Q_TotalFornecedores->open();
    return TotalFornecedoresLido();
}

bool TF_CotacaoCompraDetalhe::ParametrosTotalFornecedores()
{
    if (!Q_TotalFornecedores || !MainTable || !MainTable->active() || MainTable->isEmpty()) return false;
    Q_TotalFornecedores->close();
    Q_TotalFornecedores->paramByName(QStringLiteral("ano_processo")).setTyped(MainTable->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
    Q_TotalFornecedores->paramByName(QStringLiteral("numero_processo")).setTyped(MainTable->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
    return true;
}

int TF_CotacaoCompraDetalhe::TotalFornecedoresLido()
{
    const int n = Q_TotalFornecedores->isEmpty()
                      ? 0
                      : int(Q_TotalFornecedores->fieldByName(QStringLiteral("total_fornecedor"))->asInteger());
    Q_TotalFornecedores->close();
    return n < 1 ? 0 : n;
}

// --- building -------------------------------------------------------------------------

namespace {

// As wide as the columns shown need (at least the template's width), with the grid's
// vertical scroll bar reserved: the columns must not shrink when it shows.
int LarguraPainel(const QStringList &visiveis)
{
    const QFont celula = QApplication::font("QTableView"), titulo = QApplication::font("QHeaderView");
    const QStyle *estilo = QApplication::style();
    int soma = 0;
    for (const painel::Coluna &c : painel::Colunas())
        if (!c.opcional || visiveis.contains(QLatin1String(c.chave)))
            soma += painel::LarguraColuna(c, celula, titulo, estilo);
    const int molduras = 2 * estilo->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2 * 2;
    return qMax(painel::Largura, soma + molduras + estilo->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void empilha(PainelFornecedor &p);

// Shows the chosen optional columns in every panel built, widens or narrows the
// panels to them and lays them out again.
void AplicaColunas(Detalhe *f, const QStringList &visiveis)
{
    const int L = LarguraPainel(visiveis);
    for (int k = 0; k <= f->FUltimoIndiceFornecedorCriado; ++k) {
        // A panel not built yet takes the width only: its grid is built with these columns.
        PainelFornecedor *p = f->PainelConstruido(k);
        if (!p) {
            if (QWidget *pnl = f->BuscaComponenteFornecedor<QWidget>(QStringLiteral("pnlFornecedor_%1").arg(k)))
                pnl->resize(L, pnl->height());
            continue;
        }
        for (const painel::Coluna &c : painel::Colunas())
            if (c.opcional)
                if (ui::GridColumn *col = p->ui.cxGridFor->columnByField(QLatin1String(c.campo) + p->sufixo))
                    col->setVisible(visiveis.contains(QLatin1String(c.chave)));
        p->pnl->resize(L, p->pnl->height());
        empilha(*p);
    }
    f->PosicionaPaineisFornecedores(false);
}

QMenu *MenuColunas(Detalhe *f, QWidget *dono)
{
    auto *menu = new QMenu(dono);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [f, menu] {
        menu->clear();
        const QStringList visiveis = painel::ColunasVisiveis(GetUsuario());
        for (const painel::Coluna &c : painel::Colunas()) {
            if (!c.opcional) continue;
            QAction *a = menu->addAction(Detalhe::tr(c.titulo));
            a->setObjectName(QStringLiteral("actColuna") + QLatin1String(c.chave));
            a->setCheckable(true);
            a->setChecked(visiveis.contains(QLatin1String(c.chave)));
            const QString chave = QLatin1String(c.chave);
            QObject::connect(a, &QAction::toggled, menu, [f, chave](bool on) {
                ui::guarded([&] {
                    QStringList v = painel::ColunasVisiveis(GetUsuario());
                    v.removeAll(chave);
                    if (on) v << chave;
                    painel::GravaColunasVisiveis(GetUsuario(), v);
                    AplicaColunas(f, v);
                });
            });
        }
    });
    return menu;
}

// The five sections of a panel, top to bottom.
std::array<QWidget *, 5> secoes(const PainelFornecedor &p)
{
    return {p.ui.pnlMovimentacao, p.ui.PanelFornecedor, p.ui.cxGrid, p.ui.PanelFornecedorCotacao,
            p.ui.PanelFornecedorBotoes};
}

// The attachment row follows its caption's width in the user's language ("Attachment" is
// longer than "Anexo").
void AjustaAnexo(PainelFornecedor &p)
{
    const Ui::TF_CotacaoCompraDetalhe_Painel &u = p.ui;
    const int h = u.lblCaminhoDocumento->height();
    const int xa = 4 + qMax(40, u.lblCaminhoDocumento->sizeHint().width()) + 4;
    u.lblCaminhoDocumento->resize(xa - 8, h);
    u.btnAdicDocumento->move(xa, u.btnAdicDocumento->y());
    u.btnExcDocumento->move(xa + 24, u.btnExcDocumento->y());
    u.txtAnexo->setGeometry(xa + 50, u.txtAnexo->y(), u.pnlAnexoFornecedor->width() - xa - 54, u.txtAnexo->height());
}

// The panel of one participant ("_k") or the template (""): its datasets and its frame
// first (dados), then the panel template set up on that frame and renamed, with what
// depends on the copy (its colours, the grid's column group, the handlers) (controles).
// Template and clones come from here, so they cannot disagree.
struct Construtor {
    Detalhe *f;
    QString s;   // suffix
    int k;       // 0 for the template

    QString n(const char *nome) const { return QLatin1String(nome) + s; }

    std::unique_ptr<PainelFornecedor> dados(QWidget *pai)
    {
        auto p = std::make_unique<PainelFornecedor>();
        p->k = k;
        p->sufixo = s;

        auto *upd = p->Upd_Fornecedor = new db::UpdateSQL(f);
        upd->setObjectName(n("Upd_Fornecedor"));
        upd->ModifySQL.setLines(SqlDetalhe(QStringLiteral("Upd_Fornecedor.ModifySQL")));
        upd->DeleteSQL.setLines(SqlDetalhe(QStringLiteral("Upd_Fornecedor.DeleteSQL")));

        auto *qFornecedor = p->Q_Fornecedor = new db::DataSet(f);
        qFornecedor->setObjectName(n("Q_Fornecedor"));
        qFornecedor->setDatabaseName(Alias);
        qFornecedor->cachedUpdates = true;
        qFornecedor->updateObject = upd;
        qFornecedor->SQL().setLines(SqlDetalhe(QStringLiteral("Q_Fornecedor")));
        // Formatted from the first reading on (the controls show the fields as they open).
        for (const char *campo : {"desconto", "acrescimo", "valor_frete", "valor_total"})
            qFornecedor->defineField(QLatin1String(campo))->displayFormat = QStringLiteral(",0.00");
        qFornecedor->AfterOpen = [d = f](db::DataSet *ds) { d->Q_FornecedorAfterOpen(ds); };
        qFornecedor->BeforePost = [d = f](db::DataSet *ds) { d->Q_FornecedorBeforePost(ds); };
        qFornecedor->AfterPost = [d = f](db::DataSet *ds) { d->Q_FornecedorAfterPost(ds); };

        p->DS_Fornecedor = new db::DataSource(f);
        p->DS_Fornecedor->setObjectName(n("DS_Fornecedor"));
        p->DS_Fornecedor->setDataSet(qFornecedor);

        p->Q_PrazoPagamento = new db::DataSet(f);
        p->Q_PrazoPagamento->setObjectName(n("Q_PrazoPagamento"));
        p->Q_PrazoPagamento->setDatabaseName(Alias);
        p->Q_PrazoPagamento->SQL().setLines(SqlDetalhe(QStringLiteral("Q_PrazoPagamento")));
        p->DS_PrazoPagamento = new db::DataSource(f);
        p->DS_PrazoPagamento->setObjectName(n("DS_PrazoPagamento"));
        p->DS_PrazoPagamento->setDataSet(p->Q_PrazoPagamento);
        if (pai) moldura(*p, pai);
        return p;
    }

    // The frame, as the template makes it and as wide as the built panel: it holds the
    // panel's place until its controls are built.
    void moldura(PainelFornecedor &painelCopia, QWidget *pai)
    {
        PainelFornecedor *p = &painelCopia;
        auto *pnl = p->pnl = new QFrame(pai);
        pnl->hide();
        pnl->setObjectName(n("pnlFornecedor"));
        pnl->setAutoFillBackground(true);
        pnl->setFrameShape(QFrame::Panel);
        pnl->setFrameShadow(QFrame::Raised);
        pnl->setProperty("Tag", QVariant(-1));
        pinta(pnl, Detalhe::CorParticipante(k == 0 ? 1 : k));
        pnl->resize(LarguraPainel(painel::ColunasVisiveis(UsuarioSessao())), qMax(pai->height(), 530));
    }

    void controles(PainelFornecedor &painelCopia)
    {
        PainelFornecedor *p = &painelCopia;
        // The template set up on the frame, every part renamed for this copy. The frame keeps
        // its size and the homologation read into it.
        QFrame *pnl = p->pnl;
        const QSize tamanho = pnl->size();
        const QVariant tag = pnl->property("Tag");
        pnl->setObjectName(QString());
        Ui::TF_CotacaoCompraDetalhe_Painel &u = p->ui;
        u.setupUi(pnl);
        pnl->setProperty("Tag", tag);
        ui::setupAnchors(pnl);
        if (!s.isEmpty()) ui::renameClone(pnl, s);
        ui::bindDataControls(pnl, {{QStringLiteral("q_fornecedor"), p->DS_Fornecedor},
                                   {QStringLiteral("q_prazopagamento"), p->DS_PrazoPagamento},
                                   {QStringLiteral("q_parametros"), f->DS_Parametros}});

        const QColor cor = Detalhe::CorParticipante(k == 0 ? 1 : k);
        const QColor cabecalho = Detalhe::CorCabecalhoParticipante(k == 0 ? 1 : k);
        for (QWidget *w : std::initializer_list<QWidget *>{u.pnlMovimentacao, u.PanelFornecedorCotacao,
                                                           u.PanelFornecedorDados, u.pnlAnexoFornecedor,
                                                           u.PanelFornecedorBotoes, u.pnlLinha})
            pinta(w, cor);
        pinta(u.PanelFornecedor, cabecalho);
        pinta(u.pnlBotoesFornecedor, cabecalho);
        const QStringList visiveis = painel::ColunasVisiveis(UsuarioSessao());
        pnl->resize(tamanho);

        ui::on(u.btnVolta, &QToolButton::clicked, f, [d = f, b = u.btnVolta] { d->btnVoltaClick(b); });
        ui::on(u.btnAvanca, &QToolButton::clicked, f, [d = f, b = u.btnAvanca] { d->btnAvancaClick(b); });
        // Clicking the name (contact data) and removing a participant are wired by the
        // participants' dialogs. The panel's own menu: the rarely typed columns, shown or
        // hidden in every panel.
        u.btnColunas->setMenu(MenuColunas(f, u.btnColunas));

        // The participant's quotes, one column group of the item query.
        auto *nivel = new QObject(u.cxGrid);
        nivel->setObjectName(n("cxGridLevel"));
        ui::GridTableView *grade = u.cxGridFor;
        if (k > 0 && f->DS_Material) grade->setDataSource(f->DS_Material);
        grade->setEnterMove(ui::EnterMove::NextCell);
        grade->setAllowInsert(false);
        grade->setColumnAutoWidth(true);
        grade->setRowHeight(painel::AlturaLinhaGrade);
        grade->setContentStyle(ui::CellStyle{cor, {}, false});
        grade->OnExit = [d = f, gradeCont = u.cxGrid](QObject *) { d->cxGridExit(gradeCont); };
        grade->OnKeyDown = [d = f](QObject *sender, int &key, Qt::KeyboardModifiers) {
            d->cxGridForEditKeyDown(sender, key);
        };
        grade->OnKeyPress = [d = f](QObject *sender, QChar &) { d->cxGridForEditKeyPress(sender); };
        grade->beginColumns();
        for (const painel::Coluna &c : painel::Colunas()) {
            ui::GridColumn *col = grade->addColumn(QLatin1String(c.campo) + s, Detalhe::tr(c.titulo),
                                                   painel::LarguraColuna(c, grade->font(), grade->horizontalHeader()->font(), grade->style()),
                                                   QStringLiteral("cxGridFor") + s + QLatin1String(c.chave) + s);
            col->setHeaderAlignment(Qt::AlignCenter);
            col->setVisible(!c.opcional || visiveis.contains(QLatin1String(c.chave)));
            if (qstrcmp(c.chave, "TIPO_IMPOSTO") == 0) col->setComboBox({QStringLiteral("%"), QStringLiteral("$")});
        }
        // The item's winner (any participant) and this participant's own flag: read by the cell colours.
        ui::GridColumn *geral = grade->addColumn(
            QStringLiteral("VENCEDOR"), Detalhe::tr("Vencedor"), 30,
            k == 0 ? QStringLiteral("cxGridForVENCEDOR_GERAL") : QStringLiteral("cxGridFor") + s + QStringLiteral("VENCEDOR"));
        geral->setVisible(false);
        ui::GridColumn *proprio = grade->addColumn(QStringLiteral("VENCEDOR") + s, Detalhe::tr("Vencedor"), 30,
                                                   QStringLiteral("cxGridFor") + s + QStringLiteral("VENCEDOR") + s);
        proprio->setVisible(false);
        grade->endColumns();

        // Terms.
        u.edtLocalEntrega->OnExit = [d = f](QObject *sender) { edtLocalEntregaExit(d, sender); };
        u.edtLocalEntrega->OnKeyDown = [b = u.btnLocalEntrega](QObject *, int &key, Qt::KeyboardModifiers) { teclaF3(b, key); };
        ui::on(u.btnLocalEntrega, &QToolButton::clicked, f, [d = f, b = u.btnLocalEntrega] { btnLocalEntregaClick(d, b); });
        u.cmbPrazoPagamento->OnEnter = [d = f](QObject *sender) { cmbPrazoPagamentoEnter(d, sender); };
        u.cmbPrazoPagamento->OnExit = [d = f](QObject *sender) { cmbPrazoPagamentoExit(d, sender); };
        // The payment-term register is wired with the dialogs that open it.
        u.edtMoeda->OnExit = [d = f](QObject *sender) { edtMoedaExit(d, sender); };
        u.edtMoeda->OnKeyDown = [b = u.btnMoeda](QObject *, int &key, Qt::KeyboardModifiers) { teclaF3(b, key); };
        ui::on(u.btnMoeda, &QToolButton::clicked, f, [d = f, b = u.btnMoeda] { btnMoedaClick(d, b); });
        // One row of the terms: no room for a frame or a title.
        if (QLayout *l = u.rdgFretePorConta->layout()) {
            l->setContentsMargins(2, 0, 2, 0);
            l->setSpacing(2);
        }
        u.rdgFretePorConta->OnClick = [d = f](QObject *sender) { d->rdgFretePorContaClick(sender); };
        // Freight, discount and addition make the total.
        for (ui::DBEdit *e : {u.edtValorFrete, u.edtDesconto, u.edtAcrescimo})
            e->OnExit = [d = f](QObject *sender) { recalculaTotal(d, sender); };
        for (ui::DBComboBox *c : {u.edtTipoDesconto, u.edtTipoAcrescimo})
            c->OnExit = [d = f](QObject *sender) { recalculaTotal(d, sender); };
        // The observation dialog is wired with its form; attaching, removing and opening
        // the document with the attachments.
        AjustaAnexo(*p);

        // Leaving the terms writes them.
        new ui::Internal::FocusWatcher(u.PanelFornecedorCotacao, [] {}, [d = f, cotacao = u.PanelFornecedorCotacao] {
            ui::guarded([&] { d->PanelFornecedorCotacaoExit(cotacao); });
        });

        // Winners; the send type, the invitation and the closing of a participant are wired
        // with their handlers.
        ui::on(u.btnAlteraVencedor, &QToolButton::clicked, f, [d = f, b = u.btnAlteraVencedor] { d->AdicionarRemoverVencedor(b); });
        ui::on(u.btnVencedor, &QToolButton::clicked, f, [d = f, b = u.btnVencedor] { d->AlterarVencedor(b); });
        u.cmbFormatoAnexo->setCurrentIndex(0);

        for (QWidget *w : secoes(*p)) w->hide();
    }

    // Copy colour of a section.
    static void pinta(QWidget *w, const QColor &cor)
    {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, cor);
        w->setPalette(pal);
    }
};

// Puts the five sections one below the other (the grid takes what the others leave),
// the winner buttons side by side, and the anchored controls at the panel's width.
void empilha(PainelFornecedor &p)
{
    const Ui::TF_CotacaoCompraDetalhe_Painel &u = p.ui;
    const int L = p.pnl->width();
    const int H = p.pnl->height();
    const int topoGrade = painel::AlturaMovimentacao + painel::AlturaFornecedor;
    const int topoCotacao = qMax(topoGrade, H - painel::AlturaBotoes - painel::AlturaCotacao);
    u.pnlMovimentacao->setGeometry(0, 0, L, painel::AlturaMovimentacao);
    u.PanelFornecedor->setGeometry(0, painel::AlturaMovimentacao, L, painel::AlturaFornecedor);
    u.cxGrid->setGeometry(0, topoGrade, L, topoCotacao - topoGrade);
    u.PanelFornecedorCotacao->setGeometry(0, topoCotacao, L, painel::AlturaCotacao);
    u.PanelFornecedorBotoes->setGeometry(0, topoCotacao + painel::AlturaCotacao, L, painel::AlturaBotoes);
    const int meia = (L - 12) / 2;
    u.btnAlteraVencedor->setGeometry(4, u.btnAlteraVencedor->y(), meia, u.btnAlteraVencedor->height());
    u.btnVencedor->setGeometry(8 + meia, u.btnVencedor->y(), meia, u.btnVencedor->height());
    ui::applyAnchors(p.pnl);
}

} // namespace

PainelFornecedor *TF_CotacaoCompraDetalhe::DadosDoPainel(int k) const
{
    if (k == 0) return m_modelo.get();
    const auto it = m_paineis.find(k);
    return it == m_paineis.end() ? nullptr : it->second.get();
}

PainelFornecedor *TF_CotacaoCompraDetalhe::PainelRegistrado(int k)
{
    PainelFornecedor *p = DadosDoPainel(k);
    if (p && !p->pnl) CriaMolduraFornecedor(*p);
    return p;
}

PainelFornecedor *TF_CotacaoCompraDetalhe::PainelConstruido(int k) const
{
    // A built panel has its frame.
    PainelFornecedor *p = DadosDoPainel(k);
    return p && p->construido ? p : nullptr;
}

PainelFornecedor *TF_CotacaoCompraDetalhe::PainelDoFornecedor(int k)
{
    PainelFornecedor *p = PainelRegistrado(k);
    if (p && !p->construido) ConstroiControles(*p);
    return p;
}

void TF_CotacaoCompraDetalhe::CriaModeloFornecedor()
{
    Construtor c{this, QString(), 0};
    m_modelo = c.dados(ScrollBoxConteudo);
    PainelFornecedor &p = *m_modelo;
    c.controles(p);
    p.construido = true;
    pnlFornecedor = p.pnl;
    Q_Fornecedor = p.Q_Fornecedor;
    Upd_Fornecedor = p.Upd_Fornecedor;
    DS_Fornecedor = p.DS_Fornecedor;
    Q_PrazoPagamento = p.Q_PrazoPagamento;
    DS_PrazoPagamento = p.DS_PrazoPagamento;
    empilha(p);
    // The panels are as tall as the scrolled area.
    ScrollBoxConteudo->installEventFilter(new AoRedimensionar(this, [this](QObject *) {
        for (const auto &[k, p] : m_paineis)
            if (p->pnl) p->pnl->resize(p->pnl->width(), ScrollBoxConteudo->height());
    }));
    // Panels scrolled into view get their controls.
    ui::on(ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ConstroiPaineisVisiveis(); });
}

namespace {

// A participant's frame: laid out again when its size changes, and, should it be painted
// before its controls were built, built at once.
class FiltroPainel : public QObject {
public:
    FiltroPainel(Detalhe *f, PainelFornecedor *p) : QObject(p->pnl), m_f(f), m_p(p) {}

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Resize && e->type() != QEvent::Paint) return false;
        if (m_p->construindo) return false;
        if (e->type() == QEvent::Resize) {
            ui::guarded([&] {
                if (m_p->construido) empilha(*m_p);
                m_f->pnlFornecedorResize(watched);
            });
        } else if (e->type() == QEvent::Paint && !m_p->construido) {
            QMetaObject::invokeMethod(m_f, [f = QPointer<Detalhe>(m_f), k = m_p->k] {
                if (f) ui::guarded([&] { f->PainelDoFornecedor(k); });
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    Detalhe *m_f;
    PainelFornecedor *m_p;
};

} // namespace

void TF_CotacaoCompraDetalhe::CriaPainelFornecedor(int k, bool moldura)
{
    if (k < 1 || DadosDoPainel(k)) return;
    // The item query's columns change with the participants.
    if (Q_Material && Q_Material->active()) Q_Material->close();

    Construtor c{this, QLatin1Char('_') + QString::number(k), k};
    PainelFornecedor *p = (m_paineis[k] = c.dados(nullptr)).get();
    for (QObject *o : {static_cast<QObject *>(p->Upd_Fornecedor), static_cast<QObject *>(p->Q_Fornecedor),
                       static_cast<QObject *>(p->DS_Fornecedor), static_cast<QObject *>(p->Q_PrazoPagamento),
                       static_cast<QObject *>(p->DS_PrazoPagamento)})
        RegistraComponente(o);
    ++FUltimoIndiceFornecedorCriado;
    if (moldura) CriaMolduraFornecedor(*p);
    // The frame made later reads the user's columns without a statement.
    else UsuarioSessao();
}

QFrame *TF_CotacaoCompraDetalhe::CriaMolduraFornecedor(PainelFornecedor &p)
{
    if (p.pnl || p.k < 1) return p.pnl;
    Construtor c{this, p.sufixo, p.k};
    c.moldura(p, ScrollBoxConteudo);
    QFrame *pnl = p.pnl;
    RegistraComponente(pnl);
    pnl->resize(pnl->width(), ScrollBoxConteudo->height());
    pnl->installEventFilter(new FiltroPainel(this, &p));
    return pnl;
}

namespace {

// The controls of a panel Tab stops at, in tab order: a control that leads its children
// (a date edit and its text) stands for them.
QList<QWidget *> paradasTab(QWidget *janela, QWidget *pnl)
{
    QList<QWidget *> paradas;
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus || !pnl->isAncestorOf(w)) continue;
        if (!paradas.isEmpty() && paradas.constLast()->isAncestorOf(w)) continue;
        paradas << w;
    }
    return paradas;
}

} // namespace

// A panel's controls join the tab order after those of the panels of lower index, or ahead
// of those of higher index: the order they have when every panel is built with the window.
void TF_CotacaoCompraDetalhe::OrdemTab(PainelFornecedor &p)
{
    QWidget *anterior = nullptr;
    for (int j = p.k - 1; j >= 1 && !anterior; --j)
        if (PainelFornecedor *antes = PainelConstruido(j))
            if (const QList<QWidget *> l = paradasTab(this, antes->pnl); !l.isEmpty()) anterior = l.constLast();
    for (int j = p.k + 1; j <= FUltimoIndiceFornecedorCriado && !anterior; ++j) {
        PainelFornecedor *depois = PainelConstruido(j);
        if (!depois) continue;
        const QList<QWidget *> l = paradasTab(this, depois->pnl);
        if (l.isEmpty()) continue;
        for (QWidget *w = l.constFirst()->previousInFocusChain(); w && w != l.constFirst(); w = w->previousInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus && !p.pnl->isAncestorOf(w)) {
                anterior = w;
                break;
            }
    }
    if (!anterior) return;
    for (QWidget *w : paradasTab(this, p.pnl)) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

void TF_CotacaoCompraDetalhe::ConstroiControles(PainelFornecedor &p)
{
    if (p.construido || p.construindo) return;
    QWidget *pnl = p.pnl;
    // Built hidden, so that the new controls show with the frame as when it was first shown.
    const bool mostrado = !pnl->isHidden();
    {
        p.construindo = true;
        auto fim = qScopeGuard([&p] { p.construindo = false; });
        if (mostrado) pnl->hide();
        Construtor c{this, p.sufixo, p.k};
        c.controles(p);
        p.construido = true;
        for (QObject *o : pnl->findChildren<QObject *>())
            if (!o->objectName().isEmpty()) RegistraComponente(o);
        empilha(p);
        for (QWidget *w : secoes(p)) w->show();
        OrdemTab(p);
        LigaAcoesParticipante(p.k);
    }
    AplicaEstadoPainel(p);
    if (mostrado) pnl->show();
    // The loading message stays painted while many panels are built, without a pass of the
    // event loop for every panel.
    // Not while the server's answers are due: what the events would run may use the session.
    static QElapsedTimer desdeUltimaVez;
    if (m_aguardandoServidor) return;
    if (!desdeUltimaVez.isValid() || desdeUltimaVez.elapsed() >= 100) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        desdeUltimaVez.start();
    }
}

void TF_CotacaoCompraDetalhe::ConstroiPaineisVisiveis()
{
    if (!ScrollBox1 || !ScrollBoxConteudo || m_construindoVisiveis) return;
    m_construindoVisiveis = true;
    auto fim = qScopeGuard([this] { m_construindoVisiveis = false; });
    const painel::LeituraColunas colunas;
    const int de = ScrollBox1->horizontalScrollBar()->value();
    const int ate = de + ScrollBox1->viewport()->width();
    std::vector<int> visiveis;
    for (const auto &[k, p] : m_paineis) {
        if (p->construido || !p->pnl || p->pnl->isHidden()) continue;
        const QRect g = p->pnl->geometry();
        if (g.right() >= de && g.left() < ate) visiveis.push_back(k);
    }
    for (int k : visiveis) ui::guarded([&] { PainelDoFornecedor(k); });
}

// The panels to be seen at the left of the scrolled area, as PosicionaPaineisFornecedores
// will lay them out if every participant has its row (one without shows no panel, and a
// panel built for it stays hidden). Their rows come after: the same path as a reopening.
void TF_CotacaoCompraDetalhe::ConstroiPaineisPrevistos(int n)
{
    if (!ScrollBox1 || !ScrollBoxConteudo || m_construindoVisiveis) return;
    m_aguardandoServidor = true;
    auto fim = qScopeGuard([this] { m_aguardandoServidor = false; });
    const painel::LeituraColunas colunas;
    // Every participant's frame first, in order, as the frames made with their datasets were.
    for (int k = 1; k <= n; ++k)
        if (PainelFornecedor *p = DadosDoPainel(k)) CriaMolduraFornecedor(*p);
    const int ate = ScrollBox1->viewport()->width();
    int esquerda = 0;
    for (int k = 1; k <= n && esquerda < ate; ++k) {
        PainelFornecedor *p = PainelRegistrado(k);
        if (!p) continue;
        ConstroiControles(*p);
        esquerda += p->pnl->width();
    }
}

// What the window's data and stage give a panel's controls: the same steps an opening
// takes for a panel already built, for a panel whose controls were built after it.
void TF_CotacaoCompraDetalhe::AplicaEstadoPainel(PainelFornecedor &p)
{
    const int k = p.k;
    if (k < 1) return;
    // The send types as the last opening filled them (none before the first).
    if (Q_Parametros && Q_Parametros->active()) PreencheTiposEnvio(k);
    db::DataSet *q = p.Q_Fornecedor;
    if (!q || !q->active()) return;
    AplicaEstadoFornecedor(p);
    const Ui::TF_CotacaoCompraDetalhe_Painel &u = p.ui;
    const bool tem = !q->isEmpty();
    u.txtRazaoFornecedor->setText(tem ? q->fieldByName(QStringLiteral("razao_social_fornecedor"))->asString() : QString());
    u.txtVendedorFornecedor->setText(tem ? q->fieldByName(QStringLiteral("Vendedor"))->asString() : QString());
    for (QWidget *w : std::initializer_list<QWidget *>{u.PanelFornecedorBotoes, u.PanelFornecedorCotacao, u.imgFornecedor})
        w->setVisible(tem);
    if (tem) ExibeTipoEnvioFornecedor(k);
    HabilitaValorFrete(u.rdgFretePorConta, u.edtValorFrete, q);
    AplicaEstagioPainel(p);
}

// --- language ------------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::TraduzPaineis()
{
    // A panel built later is built in the language then active.
    for (int k = 0; k <= FUltimoIndiceFornecedorCriado; ++k) {
        PainelFornecedor *p = PainelConstruido(k);
        if (!p) continue;
        Ui::TF_CotacaoCompraDetalhe_Painel &u = p->ui;
        u.retranslateUi(p->pnl);
        const bool encerrada = temLinha(p->Q_Fornecedor) && p->Q_Fornecedor->fieldByName(QStringLiteral("encerrada"))->asInteger() == 1;
        u.btnEncerrarCotacao->setText(encerrada ? tr("Desfazer Encerramento Cotação") : tr("Encerrar Cotação"));
        // The send button's caption follows the participant's send type.
        if (k > 0) ComboPropostaClick(u.ComboProposta);
        AjustaAnexo(*p);
        ui::GridView *grade = u.cxGridFor;
        for (const painel::Coluna &col : painel::Colunas())
            if (ui::GridColumn *gc = grade->columnByField(QLatin1String(col.campo) + p->sufixo)) {
                gc->setCaption(tr(col.titulo));
                gc->setWidth(painel::LarguraColuna(col, grade->font(), grade->horizontalHeader()->font(), grade->style()));
            }
        for (ui::GridColumn *gc : grade->columns())
            if (gc->fieldName().startsWith(QLatin1String("VENCEDOR"), Qt::CaseInsensitive)) gc->setCaption(tr("Vencedor"));
    }
    // Captions of another length: the panels take the width their columns now need.
    if (FUltimoIndiceFornecedorCriado > 0 && ScrollBoxConteudo) AplicaColunas(this, painel::ColunasVisiveis(GetUsuario()));
}

// --- laying out -----------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::PosicionaPaineisFornecedores(bool esconder)
{
    const int n = esconder ? 0 : TotalFornecedores();
    int esquerda = 0;
    for (int i = 1; i <= FUltimoIndiceFornecedorCriado; ++i) {
        // Hiding makes no frame that is not made yet.
        const PainelFornecedor *painel = esconder ? DadosDoPainel(i) : PainelRegistrado(i);
        if (!painel || !painel->pnl) continue;
        QWidget *p = painel->pnl;
        // A participant whose row was not found stays hidden.
        db::DataSet *q = painel->Q_Fornecedor;
        const bool semLinha = q && q->active() && q->isEmpty();
        if (esconder || i > n || semLinha) {
            p->hide();
            continue;
        }
        p->move(esquerda, 0);
        p->show();
        esquerda += p->width();
    }
    // The scroll range covers every panel shown.
    ScrollBoxConteudo->setMinimumWidth(esquerda);
    ScrollBoxConteudo->resize(qMax(esquerda, ScrollBox1 && ScrollBox1->widgetResizable()
                                                 ? ScrollBox1->viewport()->width()
                                                 : 0),
                              ScrollBoxConteudo->height());
    if (!esconder) ConstroiPaineisVisiveis();
}

void TF_CotacaoCompraDetalhe::pnlFornecedorResize(QObject *sender)
{
    auto *p = qobject_cast<QWidget *>(sender);
    if (!p || !ScrollBox1) return;
    // The rows of the item list and of the ideal values follow the panels' rows,
    // whether or not the horizontal scroll bar takes room.
    const int margem = qMax(0, ScrollBox1->height() - p->height());
    for (QWidget *w : {pnlLabels, pnlFornecedorTotal}) {
        if (!w || !w->layout()) continue;
        QMargins m = w->layout()->contentsMargins();
        if (m.bottom() == margem) continue;
        m.setBottom(margem);
        w->layout()->setContentsMargins(m);
    }
}

void TF_CotacaoCompraDetalhe::btnVoltaClick(QObject *sender)
{
    auto *b = qobject_cast<QWidget *>(sender);
    if (!b || !b->parentWidget() || !b->parentWidget()->parentWidget()) return;
    Painel = b->parentWidget()->parentWidget();
    Painel->move(Painel->x() - Painel->width() - 5, Painel->y());
}

void TF_CotacaoCompraDetalhe::btnAvancaClick(QObject *sender)
{
    auto *b = qobject_cast<QWidget *>(sender);
    if (!b || !b->parentWidget() || !b->parentWidget()->parentWidget()) return;
    Painel = b->parentWidget()->parentWidget();
    Painel->move(Painel->x() + Painel->width() + 10, Painel->y());
}

// --- participant data -------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor(db::Pipeline *junto)
{
    PosicionaPaineisFornecedores(true);
    struct AoFim {
        Detalhe *f;
        ~AoFim() { ui::guarded([this] { f->PosicionaPaineisFornecedores(false); }); }
    } aoFim{this};

    const int n = TotalFornecedores();
    // Counted once for the whole reading: the item query's opening asks for it while the
    // server reads the terms, when no other statement may go.
    const int contados = m_totalLido;
    m_totalLido = n;
    const auto recontar = qScopeGuard([this, contados] { m_totalLido = contados; });
    // Every participant's row read by one statement, then their payment terms and
    // homologations by one statement each.
    const std::vector<db::DataSet *> fornecedores = ParametrosFornecedores(n);
    {
        LeituraParticipantes leitura;
        leitura.consultas = &m_homologacoes;
        m_leitura = &leitura;
        auto fim = qScopeGuard([this] { m_leitura = nullptr; });
        if (junto) {
            junto->openEach(fornecedores, QStringLiteral("ordem"));
            // The panels in view are built while the server reads the rows; the item query held
            // by `junto` opens while it reads the terms.
            try {
                junto->run([this, n] { ConstroiPaineisPrevistos(n); });
            } catch (...) {
                junto->openHeld();
                throw;
            }
            leitura.enquanto = [junto] { junto->openHeld(); };
        } else {
            db::DataSet::openEach(fornecedores, QStringLiteral("ordem"));
        }
        m_leitura = nullptr;
        leitura.conclui();
    }
    MostraFornecedores(n);
}

std::vector<db::DataSet *> TF_CotacaoCompraDetalhe::ParametrosFornecedores(int n)
{
    // Panels beyond this process's participants keep nothing of a larger process opened
    // earlier: what was typed there is not this process's, and the closing must not write it.
    for (int k = n + 1; k <= FUltimoIndiceFornecedorCriado; ++k)
        if (db::DataSet *q = FornecedorDoPainel(k)) q->close();
    std::vector<db::DataSet *> fornecedores;
    for (int k = 1; k <= n; ++k) {
        db::DataSet *q = FornecedorDoPainel(k);
        if (!q) continue;
        q->close();
        q->paramByName(QStringLiteral("ano_processo")).setTyped(MainTable->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
        q->paramByName(QStringLiteral("numero_processo")).setTyped(MainTable->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
        q->paramByName(QStringLiteral("ordem")).setAsFloat(k);
        fornecedores.push_back(q);
    }
    return fornecedores;
}

void TF_CotacaoCompraDetalhe::MostraFornecedores(int n)
{
    int esquerda = 0;
    for (int k = 1; k <= n; ++k) {
        const PainelFornecedor *painel = PainelRegistrado(k);
        if (!painel) continue;
        db::DataSet *q = painel->Q_Fornecedor;
        QWidget *pnl = painel->pnl;
        const bool tem = !q->isEmpty();
        if (painel->construido) {
            const Ui::TF_CotacaoCompraDetalhe_Painel &u = painel->ui;
            u.txtRazaoFornecedor->setText(tem ? q->fieldByName(QStringLiteral("razao_social_fornecedor"))->asString()
                                              : QString());
            u.txtVendedorFornecedor->setText(tem ? q->fieldByName(QStringLiteral("Vendedor"))->asString() : QString());
            for (QWidget *w : std::initializer_list<QWidget *>{u.PanelFornecedorBotoes, u.PanelFornecedorCotacao,
                                                               u.imgFornecedor})
                w->setVisible(tem);
        }
        if (!tem) {
            pnl->hide();
            continue;
        }
        pnl->move(esquerda, 0);
        pnl->show();
        if (painel->construido) ExibeTipoEnvioFornecedor(k);
        esquerda += pnl->width();
    }
}

void TF_CotacaoCompraDetalhe::Q_FornecedorAfterOpen(db::DataSet *ds)
{
    const int k = IndiceFornecedor(ds);
    if (k < 1) return;
    PainelFornecedor *painel = PainelRegistrado(k);

    for (const char *campo : {"desconto", "acrescimo", "valor_frete", "valor_total"})
        if (db::Field *f = ds->findField(QLatin1String(campo))) f->displayFormat = QStringLiteral(",0.00");
    LimitesTermos(ds);
    if (!painel) return;

    if (db::DataSet *prazo = painel->Q_PrazoPagamento) {
        prazo->close();
        prazo->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(ds->isEmpty() ? QVariant() : ds->fieldValues(QStringLiteral("CODIGO_FORNECEDOR")), db::FieldType::Float);
        if (m_leitura) m_leitura->prazos.push_back(prazo);
        else prazo->open();
    }

    // A panel built later takes this when it is built.
    if (painel->construido) AplicaEstadoFornecedor(*painel);
    if (QWidget *pnl = painel->pnl) {
        const QVariant codigo = !ds->isEmpty() ? ds->fieldValues(QStringLiteral("CODIGO_FORNECEDOR")) : QVariant();
        if (m_leitura) m_leitura->homologacoes.push_back({pnl, codigo});
        else pnl->setProperty("Tag", VerificaHologBRCFornecedor(codigo));
    }
}

void TF_CotacaoCompraDetalhe::AplicaEstadoFornecedor(PainelFornecedor &p)
{
    const int k = p.k;
    db::DataSet *ds = p.Q_Fornecedor;
    const Ui::TF_CotacaoCompraDetalhe_Painel &u = p.ui;
    const bool tem = !ds->isEmpty();
    const bool par = k % 2 == 0;
    const QColor cor = CorParticipante(k);
    QLabel *img = u.imgFornecedor;
    auto figura = [img](QLabel *fonte) {
        if (!img) return;
        if (fonte) {
            img->setPixmap(fonte->pixmap());
            img->setToolTip(fonte->toolTip());
        } else {
            img->clear();
            img->setToolTip(QString());
        }
    };
    QToolButton *encerrar = u.btnEncerrarCotacao;
    auto glifo = [encerrar](QLabel *fonte) {
        if (encerrar) encerrar->setIcon(fonte ? QIcon(fonte->pixmap()) : QIcon());
    };
    QWidget *const travadas[] = {u.edtMoeda, u.edtObservacao, u.edtValorFrete, u.edtValidade, u.edtLocalEntrega};
    // Discount and addition make up the total as the freight does: they lock with it.
    QWidget *const termosTotal[] = {u.edtDesconto, u.edtTipoDesconto, u.edtAcrescimo, u.edtTipoAcrescimo};

    if (tem && ds->fieldByName(QStringLiteral("encerrada"))->asInteger() == 1) {
        for (QWidget *w : std::initializer_list<QWidget *>{u.edtLocalEntrega, u.btnLocalEntrega, u.edtMoeda, u.btnMoeda,
                                                           u.edtObservacao, u.edtValorFrete, u.edtValidade,
                                                           u.rdgFretePorConta, u.ComboProposta})
            habilita(w, false);
        // Delivery time and payment term may still be extended by whoever is allowed to.
        for (QWidget *w : std::initializer_list<QWidget *>{u.edtPrazoEntrega, u.cmbPrazoPagamento}) {
            habilita(w, v_permiteAlterar != 0);
            corEdicao(w, v_permiteAlterar != 0 ? std::nullopt : std::optional<QColor>(cor));
        }
        habilita(u.btnEnviarProposta, false);
        habilita(u.btnExcluiFornecedor, false);
        for (QWidget *w : travadas) corEdicao(w, cor);
        for (QWidget *w : termosTotal) {
            habilita(w, false);
            corEdicao(w, cor);
        }
        glifo(Image2);
        if (encerrar) encerrar->setText(tr("Desfazer Encerramento Cotação"));
        figura(par ? ImageEncerradoAmarelo : ImageEncerradoAzul);
        habilita(u.btnAdicDocumento, false);
        habilita(u.btnExcDocumento, false);
    } else {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 u.edtPrazoEntrega, u.cmbPrazoPagamento, u.edtMoeda, u.btnMoeda, u.edtObservacao, u.edtValidade,
                 u.edtLocalEntrega, u.btnLocalEntrega, u.rdgFretePorConta, u.ComboProposta, u.btnEnviarProposta,
                 u.btnExcluiFornecedor, u.btnAdicDocumento, u.btnExcDocumento})
            habilita(w, true);
        auto *frete = qobject_cast<ui::RadioGroup *>(u.rdgFretePorConta);
        habilita(u.edtValorFrete, frete && frete->itemIndex() == 1);
        for (QWidget *w : travadas) corEdicao(w, std::nullopt);
        for (QWidget *w : std::initializer_list<QWidget *>{u.edtPrazoEntrega, u.cmbPrazoPagamento}) corEdicao(w, std::nullopt);
        for (QWidget *w : termosTotal) {
            habilita(w, true);
            corEdicao(w, std::nullopt);
        }
        glifo(Image1);
        if (encerrar) encerrar->setText(tr("Encerrar Cotação"));
        if (tem && ds->fieldByName(QStringLiteral("encerrada_web"))->asInteger() == 1)
            figura(par ? ImageEncerradoWebAmarelo : ImageEncerradoWebAzul);
        else if (tem && ds->fieldByName(QStringLiteral("enviou_proposta"))->asInteger() == 1)
            figura(par ? ImageCotacaoAmarelo : ImageCotacaoAzul);
        else
            figura(nullptr);
    }

    if (QWidget *credito = u.lblCreditoFornecedor)
        credito->setVisible(tem && ds->fieldByName(QStringLiteral("tem_credito"))->asInteger() > 0);
}

void TF_CotacaoCompraDetalhe::AtualizaGradesFornecedores()
{
    const int n = TotalFornecedores();
    for (int k = 1; k <= n; ++k)
        if (const PainelFornecedor *p = PainelConstruido(k)) p->ui.cxGridFor->refresh();
}

void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int indice)
{
    auto posta = [this](int k) {
        db::DataSet *q = FornecedorDoPainel(k);
        if (q && q->state() == db::DataSetState::Edit) q->post();
    };
    if (indice > 0) {
        posta(indice);
        return;
    }
    const int n = TotalFornecedores();
    for (int k = 1; k <= n; ++k) posta(k);
}

void TF_CotacaoCompraDetalhe::PanelFornecedorCotacaoExit(QObject *sender)
{
    const int k = IndiceFornecedor(sender);
    if (k > 0) AtualizaDadosFornecedor(k);
}

void TF_CotacaoCompraDetalhe::ExibeTipoEnvioFornecedor(int k)
{
    const PainelFornecedor *p = PainelDoFornecedor(k);
    if (!p || k < 1 || !temLinha(p->Q_Fornecedor)) return;
    db::DataSet *q = p->Q_Fornecedor;
    QComboBox *combo = p->ui.ComboProposta;
    const QString tipo = q->fieldByName(QStringLiteral("tipo_envio_proposta"))->asString();
    int linha = -1;
    if (tipo == QLatin1String("I")) linha = 0;
    else if (tipo == QLatin1String("E")) linha = 1;
    else if (tipo == QLatin1String("W")) linha = combo->count() > 2 ? 2 : 1;
    if (linha < 0 || linha >= combo->count()) return;
    combo->setCurrentIndex(linha);
    ComboPropostaClick(combo);
}

namespace {

std::unique_ptr<db::DataSet> consultaHomologacao(const QVariant &codigoFornecedor)
{
    auto q = consulta(SqlDetalhe(QStringLiteral("Q_HomologBRCFornecedor")));
    q->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(codigoFornecedor, db::FieldType::Float);
    return q;
}

int homologacaoVigente(const db::DataSet *q)
{
    if (q->isEmpty()) return 0;
    if (q->fieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->asString().toUpper() != QLatin1String("VIGENTE"))
        return 0;
    return int(q->fieldByName(QStringLiteral("ID_HOMOLOG_FORNECEDOR"))->asInteger());
}

bool semFornecedor(const QVariant &codigo) { return db::isNull(codigo) || codigo.toDouble() <= 0; }

} // namespace

int TF_CotacaoCompraDetalhe::VerificaHologBRCFornecedor(const QVariant &codigoFornecedor)
{
    if (semFornecedor(codigoFornecedor)) return -1;
    auto q = consultaHomologacao(codigoFornecedor);
    q->open();
    return homologacaoVigente(q.get());
}

void TF_CotacaoCompraDetalhe::AbreParticipantesLidos(db::Pipeline &leitura, const LidosPorProcesso &lidos,
                                                     const std::vector<db::DataSet *> &fornecedores, int n)
{
    {
        // The terms and homologations are already read: the rows' AfterOpen only sets their
        // parameters.
        LeituraParticipantes aberturas;
        m_leitura = &aberturas;
        auto fim = qScopeGuard([this] { m_leitura = nullptr; });
        leitura.openEachOn(lidos.fornecedores, fornecedores);
    }
    std::vector<db::DataSet *> prazos, homologacoes;
    while (m_homologacoes.size() < size_t(n))
        m_homologacoes.push_back(consulta(SqlDetalhe(QStringLiteral("Q_HomologBRCFornecedor"))));
    for (int k = 1; k <= n; ++k) {
        PainelFornecedor *p = PainelRegistrado(k);
        prazos.push_back(p ? p->Q_PrazoPagamento : nullptr);
        homologacoes.push_back(m_homologacoes[size_t(k - 1)].get());
    }
    // Panel k's terms at k - 1; a participant number without a panel gets none.
    std::vector<db::DataSet *> semPainel;
    for (db::DataSet *&q : prazos)
        if (!q) {
            semPainel.push_back(consulta(SqlDetalhe(QStringLiteral("Q_PrazoPagamento"))).release());
            q = semPainel.back();
        }
    const auto descarta = qScopeGuard([&semPainel] { qDeleteAll(semPainel); });
    leitura.openEachOn(lidos.prazos, prazos);
    leitura.openEachOn(lidos.homologacoes, homologacoes);
    for (int k = 1; k <= n; ++k) {
        const PainelFornecedor *p = PainelRegistrado(k);
        if (!p) continue;
        db::DataSet *q = p->Q_Fornecedor;
        const QVariant codigo = temLinha(q) ? q->fieldValues(QStringLiteral("CODIGO_FORNECEDOR")) : QVariant();
        db::DataSet *h = homologacoes[size_t(k - 1)];
        h->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(codigo, db::FieldType::Float);
        if (p->pnl) p->pnl->setProperty("Tag", semFornecedor(codigo) ? -1 : homologacaoVigente(h));
    }
}

void TF_CotacaoCompraDetalhe::LeituraParticipantes::conclui()
{
    // The payment terms of every participant and the homologations of every supplier: one
    // statement each, in one round trip.
    std::vector<db::DataSet *> prazosJuntos;
    prazosJuntos.swap(prazos);
    std::vector<std::unique_ptr<db::DataSet>> proprias;
    std::vector<std::unique_ptr<db::DataSet>> &guardadas = consultas ? *consultas : proprias;
    std::vector<db::DataSet *> deCada, abrir;
    for (const Homologacao &h : homologacoes) {
        if (semFornecedor(h.fornecedor)) {
            deCada.push_back(nullptr);
            continue;
        }
        const size_t i = abrir.size();
        if (i == guardadas.size()) guardadas.push_back(consultaHomologacao(h.fornecedor));
        db::DataSet *q = guardadas[i].get();
        q->close();
        q->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(h.fornecedor, db::FieldType::Float);
        deCada.push_back(q);
        abrir.push_back(q);
    }
    db::DataSet *algum = !prazosJuntos.empty() ? prazosJuntos.front() : !abrir.empty() ? abrir.front() : nullptr;
    std::function<void()> meioTempo;
    meioTempo.swap(enquanto);
    if (algum) {
        db::Pipeline envio(algum->database());
        envio.openEach(prazosJuntos, QStringLiteral("codigo_fornecedor"));
        envio.openEach(abrir, QStringLiteral("codigo_fornecedor"));
        envio.run(meioTempo);
    } else if (meioTempo) {
        meioTempo();
    }
    for (size_t i = 0; i < homologacoes.size(); ++i)
        if (homologacoes[i].painel)
            homologacoes[i].painel->setProperty("Tag", deCada[i] ? homologacaoVigente(deCada[i]) : -1);
    homologacoes.clear();
}

// --- terms and total --------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::ValorTotalFornecedor(db::DataSet *fornecedor)
{
    if (!temLinha(fornecedor)) return;
    auto itens = consulta(SqlTotalItensFornecedor());
    itens->paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setTyped(fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")), db::FieldType::Float);
    itens->open();
    const cotacao::Numero t = itens->isEmpty() ? cotacao::Numero() : itens->fieldByName(QStringLiteral("total_itens"))->asDecimal();
    itens->close();
    AplicaTotalFornecedor(fornecedor, t);
}

void TF_CotacaoCompraDetalhe::AplicaTotalFornecedor(db::DataSet *fornecedor, const db::Decimal &totalItens)
{
    if (!temLinha(fornecedor)) return;
    if (!fornecedor->isEditing()) fornecedor->edit();
    cotacao::TermosFornecedor termos;
    termos.valorFrete = fornecedor->fieldByName(QStringLiteral("valor_frete"))->asDecimal();
    termos.desconto = fornecedor->fieldByName(QStringLiteral("desconto"))->asDecimal();
    termos.tipoDesconto = fornecedor->fieldByName(QStringLiteral("descricao_tipo_desconto"))->asString();
    termos.acrescimo = fornecedor->fieldByName(QStringLiteral("acrescimo"))->asDecimal();
    termos.tipoAcrescimo = fornecedor->fieldByName(QStringLiteral("descricao_tipo_acrescimo"))->asString();
    fornecedor->fieldByName(QStringLiteral("valor_total"))->setAsDecimal(cotacao::ValorTotalFornecedor(totalItens, termos));
}

void TF_CotacaoCompraDetalhe::rdgFretePorContaClick(QObject *sender)
{
    if (!sender) return;
    auto *frete = controleDe<ui::RadioGroup>(this, "rdgFretePorConta", sender);
    auto *valor = controleDe<ui::DBEdit>(this, "edtValorFrete", sender);
    db::DataSet *q = fornecedorDe(this, sender);
    if (!frete || !valor || !q) return;
    const bool editando = q->state() == db::DataSetState::Edit;
    if (frete->itemIndex() != 1 && editando) q->fieldByName(QStringLiteral("valor_frete"))->setValue(0.0);
    HabilitaValorFrete(frete, valor, q);
    if (editando) ValorTotalFornecedor(q);
}

void TF_CotacaoCompraDetalhe::Q_FornecedorBeforePost(db::DataSet *ds)
{
    const int k = IndiceFornecedor(ds);
    ValidaTermos(ds);

    // Totals are converted when the participants, with this one's new currency, quote in more than one.
    auto conversao = consulta(SqlDetalhe(QStringLiteral("Q_ConversaoMoeda")));
    conversao->paramByName(QStringLiteral("id_cotacao_compra")).setTyped(ds->fieldValues(QStringLiteral("id_cotacao_compra")), db::FieldType::Float);
    conversao->paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setTyped(ds->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")), db::FieldType::Float);
    conversao->paramByName(QStringLiteral("moeda_atual")).setTyped(ds->fieldValues(QStringLiteral("codigo_moeda")), db::FieldType::Float);
    conversao->open();
    if (Q_Material)
        if (db::Param *p = Q_Material->params().find(QStringLiteral("converter")))
            p->setAsString(conversao->fieldByName(QStringLiteral("converter"))->asString());

    const PainelFornecedor *painel = PainelDoFornecedor(k);
    QComboBox *combo = painel ? painel->ui.ComboProposta : nullptr;
    const int linha = combo ? combo->currentIndex() : -1;
    ds->fieldByName(QStringLiteral("FORMATO_ENVIO"))
        ->setValue(linha == 0   ? QStringLiteral("I")
                   : linha == 1 ? QStringLiteral("E")
                                : QStringLiteral("W"));
    auto tipo = [ds](const char *descricao) {
        return ds->fieldByName(QLatin1String(descricao))->asString().startsWith(QLatin1Char('%')) ? QStringLiteral("P")
                                                                                                  : QStringLiteral("V");
    };
    ds->fieldByName(QStringLiteral("TIPO_DESCONTO"))->setValue(tipo("descricao_tipo_desconto"));
    ds->fieldByName(QStringLiteral("TIPO_ACRESCIMO"))->setValue(tipo("descricao_tipo_acrescimo"));

    // The total as the stored items make it now, not as the screen last worked it out.
    ValorTotalFornecedor(ds);

    db::Field *validade = ds->fieldByName(QStringLiteral("DATA_VALIDADE"));
    db::Field *encerrada = ds->fieldByName(QStringLiteral("encerrada"));
    if (RegistroAlterado(ds) && encerrada->asInteger() == 1 && !validade->isNull()
        && GetDataServidor().date() > validade->asDateTime().date()) {
        ui::messageDlg(tr("A Data de Validade deve ser maior ou igual a data atual! "), ui::MsgType::Error);
        encerrada->setValue(0);
        db::abortSilently();
    }
    VerificaCotacaoEncerrada();
}

void TF_CotacaoCompraDetalhe::Q_FornecedorAfterPost(db::DataSet *ds)
{
    // The terms as read, before the cache is applied and forgets them.
    auto mudou = [ds](const char *campo) {
        db::Field *f = ds->fieldByName(QLatin1String(campo));
        return db::valueToString(f->value()) != db::valueToString(f->oldValue());
    };
    const bool termosMudaram = mudou("PRAZO_ENTREGA") || mudou("ID_CONDICAO_PAGAMENTO_COMPRA");
    try {
        db::UnitOfWork trabalho(ds->database());
        ds->applyUpdates();
        trabalho.commit();
        if (termosMudaram && MainTable && Q_ExisteOrdemCompra) {
            Q_ExisteOrdemCompra->close();
            Q_ExisteOrdemCompra->paramByName(QStringLiteral("ano_processo")).setTyped(MainTable->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
            Q_ExisteOrdemCompra->paramByName(QStringLiteral("numero_processo")).setTyped(MainTable->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
            Q_ExisteOrdemCompra->open();
            if (!Q_ExisteOrdemCompra->isEmpty()) {
                // The orders follow the new terms.
                auto ordens = consulta(SqlDetalhe(QStringLiteral("Q_AlterarOrdemCompra")));
                ordens->paramByName(QStringLiteral("ano_processo")).setTyped(MainTable->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
                ordens->paramByName(QStringLiteral("numero_processo")).setTyped(MainTable->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
                ordens->execSQL();
            }
        }
    } catch (const db::RecordChangedError &) {
        // Another buyer wrote the row since it was read: nothing was written, and the row is
        // read again, so that neither buyer's values go unseen.
        ds->cancelUpdates();
        ui::messageDlg(tr("Este registro foi alterado ou excluído por outro usuário. Os dados foram lidos "
                          "novamente: confira-os e digite de novo o que for preciso."),
                       ui::MsgType::Warning);
        ds->close();
        ds->open();
        db::abortSilently();
    } catch (...) {
        // The user's values stay on screen, ready to be saved again.
        if (ds->state() == db::DataSetState::Browse) ds->edit();
        throw;
    }
    ds->commitUpdates();
    if (Q_Material && Q_Material->SQL().count() > 0) {
        Q_Material->close();
        Q_Material->open();
    }
}
