// Participant column panels: one per participant, built from the template and
// found by name (component + "_" + index), with the participant's terms.
#include "U_CotacaoCompraDetalhe.h"

#include "C_PesquisaGlobal2.h"
#include "CotacaoCalculo.h"
#include "PainelColunas.h"
#include "Globais.h"
#include "U_NORTA.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/UnitOfWork.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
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
#include <QVBoxLayout>

#include <memory>

using Detalhe = TF_CotacaoCompraDetalhe;

namespace {

const QString Alias = QStringLiteral("Data_Base");
// Edits that cannot be typed into show the menu colour.
const QColor CorMenu(240, 240, 240);

QString nomeK(const QString &nome, int k) { return nome + QLatin1Char('_') + QString::number(k); }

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

template <class T> T *cria(const QString &nome, const QString &sufixo, QWidget *parent, int x, int y, int w, int h)
{
    T *c = ui::create<T>(nome + sufixo, parent);
    c->setGeometry(x, y, w, h);
    return c;
}

QFrame *painelCor(const QString &nome, const QString &sufixo, QWidget *parent, const QColor &cor)
{
    auto *p = ui::create<QFrame>(nome + sufixo, parent);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, cor);
    p->setPalette(pal);
    return p;
}

// Background of an edit: the participant colour while locked, the window colour otherwise.
void corEdicao(QWidget *w, const std::optional<QColor> &cor)
{
    if (!w) return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, cor ? *cor : QApplication::palette().color(QPalette::Base));
    w->setPalette(pal);
}

void habilita(QWidget *w, bool on)
{
    if (w) w->setEnabled(on);
}

std::unique_ptr<db::DataSet> consulta(const QStringList &sql) { return db::makeDataSet(sql, Alias); }

bool temLinha(db::DataSet *q) { return q && q->active() && !q->isEmpty(); }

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

QObject *TF_CotacaoCompraDetalhe::BuscaComponenteFornecedor(const QString &nome) const
{
    const auto it = m_componentes.constFind(nome.toLower());
    if (it != m_componentes.constEnd() && it.value()) return it.value();
    return findChild<QObject *>(nome);
}

void TF_CotacaoCompraDetalhe::RegistraComponente(QObject *componente)
{
    m_componentes.insert(componente->objectName().toLower(), componente);
}

int TF_CotacaoCompraDetalhe::IndiceFornecedor(const QObject *componente)
{
    if (!componente) return 0;
    // The digits right after the last "_" ("cxGridFor_3VENCEDOR" is participant 3's too).
    const QString sufixo = SufixoNomeComponente(componente->objectName());
    int i = 1;
    while (i < sufixo.size() && sufixo[i].isDigit()) ++i;
    return i > 1 ? sufixo.mid(1, i - 1).toInt() : 0;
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
    // Always asked again: another buyer may have added or removed participants.
    if (!Q_TotalFornecedores || !MainTable || !MainTable->active() || MainTable->isEmpty()) return 0;
    Q_TotalFornecedores->close();
    Q_TotalFornecedores->paramByName(QStringLiteral("ano_processo")).setTyped(MainTable->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
    Q_TotalFornecedores->paramByName(QStringLiteral("numero_processo")).setTyped(MainTable->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
    Q_TotalFornecedores->open();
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

void empilha(QWidget *pnl, const QString &s);

// Shows the chosen optional columns in every panel built, widens or narrows the
// panels to them and lays them out again.
void AplicaColunas(Detalhe *f, const QStringList &visiveis)
{
    const int L = LarguraPainel(visiveis);
    for (int k = 0; k <= f->FUltimoIndiceFornecedorCriado; ++k) {
        const QString s = k == 0 ? QString() : nomeK(QString(), k);
        auto *grade = f->BuscaComponenteFornecedor<ui::GridView>(QStringLiteral("cxGridFor") + s);
        auto *pnl = f->BuscaComponenteFornecedor<QWidget>(QStringLiteral("pnlFornecedor") + s);
        if (!grade || !pnl) continue;
        for (const painel::Coluna &c : painel::Colunas())
            if (c.opcional)
                if (ui::GridColumn *col = grade->columnByField(QLatin1String(c.campo) + s))
                    col->setVisible(visiveis.contains(QLatin1String(c.chave)));
        pnl->resize(L, pnl->height());
        empilha(pnl, s);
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

// The panel of one participant ("_k") or the template (""): datasets, sections
// and controls, wired to the form's handlers. Template and clones come from
// here, so they cannot disagree.
struct Construtor {
    Detalhe *f;
    QString s;   // suffix
    int k;       // 0 for the template

    QString n(const char *nome) const { return QLatin1String(nome) + s; }

    QWidget *construa(QWidget *pai, db::DataSet *&qFornecedor, db::UpdateSQL *&upd, db::DataSource *&dsFornecedor,
                      db::DataSet *&qPrazo, db::DataSource *&dsPrazo)
    {
        upd = new db::UpdateSQL(f);
        upd->setObjectName(n("Upd_Fornecedor"));
        upd->ModifySQL.setLines(SqlDetalhe(QStringLiteral("Upd_Fornecedor.ModifySQL")));
        upd->DeleteSQL.setLines(SqlDetalhe(QStringLiteral("Upd_Fornecedor.DeleteSQL")));

        qFornecedor = new db::DataSet(f);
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

        dsFornecedor = new db::DataSource(f);
        dsFornecedor->setObjectName(n("DS_Fornecedor"));
        dsFornecedor->setDataSet(qFornecedor);

        qPrazo = new db::DataSet(f);
        qPrazo->setObjectName(n("Q_PrazoPagamento"));
        qPrazo->setDatabaseName(Alias);
        qPrazo->SQL().setLines(SqlDetalhe(QStringLiteral("Q_PrazoPagamento")));
        dsPrazo = new db::DataSource(f);
        dsPrazo->setObjectName(n("DS_PrazoPagamento"));
        dsPrazo->setDataSet(qPrazo);

        const QColor cor = Detalhe::CorParticipante(k == 0 ? 1 : k);
        const QColor cabecalho = Detalhe::CorCabecalhoParticipante(k == 0 ? 1 : k);
        const int L = LarguraPainel(painel::ColunasVisiveis(GetUsuario()));

        auto *pnl = painelCor(QStringLiteral("pnlFornecedor"), s, pai, cor);
        pnl->setFrameShape(QFrame::Panel);
        pnl->setFrameShadow(QFrame::Raised);
        pnl->setProperty("Tag", -1);
        pnl->hide();
        pnl->resize(L, qMax(pai->height(), 530));

        // Move arrows (shown by nobody, as in the template).
        auto *mov = painelCor(QStringLiteral("pnlMovimentacao"), s, pnl, cor);
        auto *volta = cria<QToolButton>(QStringLiteral("btnVolta"), s, mov, 4, 0, 30, painel::AlturaMovimentacao);
        volta->setText(QStringLiteral("<<"));
        volta->setVisible(false);
        ui::on(volta, &QToolButton::clicked, f, [d = f, volta] { d->btnVoltaClick(volta); });
        auto *avanca = cria<QToolButton>(QStringLiteral("btnAvanca"), s, mov, L - 34, 0, 30, painel::AlturaMovimentacao);
        avanca->setText(QStringLiteral(">>"));
        avanca->setVisible(false);
        ui::on(avanca, &QToolButton::clicked, f, [d = f, avanca] { d->btnAvancaClick(avanca); });

        // Supplier, salesperson and status.
        auto *cab = painelCor(QStringLiteral("PanelFornecedor"), s, pnl, cabecalho);
        auto *razao = cria<QLabel>(QStringLiteral("txtRazaoFornecedor"), s, cab, 4, 4, L - 80, 20);
        QFont negrito = razao->font();
        negrito.setBold(true);
        razao->setFont(negrito);
        razao->setCursor(Qt::PointingHandCursor);
        // Clicking the name (contact data) is wired by the participants' dialogs.
        cria<QLabel>(QStringLiteral("txtVendedorFornecedor"), s, cab, 4, 25, L - 80, 20);
        auto *botoesForn = painelCor(QStringLiteral("pnlBotoesFornecedor"), s, cab, cabecalho);
        botoesForn->setGeometry(L - 72, 0, 72, painel::AlturaFornecedor);
        auto *img = cria<QLabel>(QStringLiteral("imgFornecedor"), s, botoesForn, 2, 4, 40, 40);
        img->setScaledContents(true);
        auto *exclui = cria<QToolButton>(QStringLiteral("btnExcluiFornecedor"), s, botoesForn, 46, 24, 22, 22);
        exclui->setText(QStringLiteral("X"));
        exclui->setToolTip(Detalhe::tr("Excluir Participante"));
        // The panel's own menu: the rarely typed columns, shown or hidden in every panel.
        auto *colunasBtn = cria<QToolButton>(QStringLiteral("btnColunas"), s, botoesForn, 46, 1, 22, 22);
        colunasBtn->setText(QStringLiteral("\u2630"));
        colunasBtn->setToolTip(Detalhe::tr("Colunas"));
        colunasBtn->setPopupMode(QToolButton::InstantPopup);
        colunasBtn->setMenu(MenuColunas(f, colunasBtn));
        // Removing a participant is wired with the participants' dialogs.

        // The participant's quotes, one column group of the item query.
        auto *gradeCont = ui::create<QWidget>(QStringLiteral("cxGrid") + s, pnl);
        auto *nivel = new QObject(gradeCont);
        nivel->setObjectName(QStringLiteral("cxGridLevel") + s);
        auto *grade = ui::create<ui::GridTableView>(QStringLiteral("cxGridFor") + s, gradeCont);
        auto *gl = new QVBoxLayout(gradeCont);
        gl->setContentsMargins(0, 0, 0, 0);
        gl->addWidget(grade);
        if (k > 0 && f->DS_Material) grade->setDataSource(f->DS_Material);
        grade->setEnterMove(ui::EnterMove::NextCell);
        grade->setAllowInsert(false);
        grade->setColumnAutoWidth(true);
        grade->setRowHeight(painel::AlturaLinhaGrade);
        grade->setContentStyle(ui::CellStyle{cor, {}, false});
        grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the columns share the width
        grade->OnExit = [d = f, gradeCont](QObject *) { d->cxGridExit(gradeCont); };
        grade->OnKeyDown = [d = f](QObject *sender, int &key, Qt::KeyboardModifiers) {
            d->cxGridForEditKeyDown(sender, key);
        };
        grade->OnKeyPress = [d = f](QObject *sender, QChar &) { d->cxGridForEditKeyPress(sender); };
        const QStringList visiveis = painel::ColunasVisiveis(GetUsuario());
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

        // Terms.
        auto *cotacao = painelCor(QStringLiteral("PanelFornecedorCotacao"), s, pnl, cor);
        auto *dados = painelCor(QStringLiteral("PanelFornecedorDados"), s, cotacao, cor);
        dados->setGeometry(0, 0, L, painel::AlturaCotacao);
        const int A = painel::AlturaLinhaDados;
        const int h = A - 2;
        auto y = [A](int linha) { return linha * A + 1; };
        auto texto = [&](const char *nome, QWidget *p, int x, int linha, int w, db::DataSource *ds, const char *campo) {
            auto *t = cria<ui::DBText>(QLatin1String(nome), s, p, x, y(linha), w, h);
            t->setDataSource(ds);
            t->setDataField(QLatin1String(campo));
            return t;
        };
        auto edit = [&](const char *nome, int x, int linha, int w, const char *campo) {
            auto *e = cria<ui::DBEdit>(QLatin1String(nome), s, dados, x, y(linha), w, h);
            e->setDataSource(dsFornecedor);
            e->setDataField(QLatin1String(campo));
            return e;
        };
        auto botao = [&](const char *nome, QWidget *p, int x, int linha, const QString &titulo) {
            auto *b = cria<QToolButton>(QLatin1String(nome), s, p, x, y(linha), 22, h);
            b->setText(titulo);
            b->setFocusPolicy(Qt::NoFocus);
            return b;
        };

        auto *edtLocal = edit("edtLocalEntrega", 4, 0, 50, "SEQUENCIAL_LOCAL_ENTREGA");
        auto *btnLocal = botao("btnLocalEntrega", dados, 56, 0, QStringLiteral("..."));
        texto("txtLocalEntrega", dados, 82, 0, L - 86, dsFornecedor, "DESCRICAO_LOCAL");
        edtLocal->OnExit = [d = f](QObject *sender) { edtLocalEntregaExit(d, sender); };
        edtLocal->OnKeyDown = [btnLocal](QObject *, int &key, Qt::KeyboardModifiers) { teclaF3(btnLocal, key); };
        ui::on(btnLocal, &QToolButton::clicked, f, [d = f, btnLocal] { btnLocalEntregaClick(d, btnLocal); });

        edit("edtPrazoEntrega", 4, 1, 50, "PRAZO_ENTREGA");
        texto("txtPrazoEntrega", dados, 58, 1, L - 62, f->DS_Parametros, "descricao_prazo_entrega");

        auto *validade = cria<ui::DBDateEdit>(QStringLiteral("edtValidade"), s, dados, 4, y(2), 100, h);
        validade->setDataSource(dsFornecedor);
        validade->setDataField(QStringLiteral("DATA_VALIDADE"));

        auto *cmbPrazo = cria<ui::DBLookupComboBox>(QStringLiteral("cmbPrazoPagamento"), s, dados, 4, y(3), L - 36, h);
        cmbPrazo->setDataSource(dsFornecedor);
        cmbPrazo->setDataField(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"));
        cmbPrazo->setListSource(dsPrazo);
        cmbPrazo->setKeyField(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"));
        cmbPrazo->setListField(QStringLiteral("DESCRICAO"));
        cmbPrazo->OnEnter = [d = f](QObject *sender) { cmbPrazoPagamentoEnter(d, sender); };
        cmbPrazo->OnExit = [d = f](QObject *sender) { cmbPrazoPagamentoExit(d, sender); };
        auto *cadPrazo = botao("btnCadastroPrazoPagamento", dados, L - 28, 3, QStringLiteral("+"));
        cadPrazo->setToolTip(Detalhe::tr("Cadastrar Condições de Pagamento"));
        // The payment-term register is wired with the dialogs that open it.

        auto *edtMoeda = edit("edtMoeda", 4, 4, 50, "CODIGO_MOEDA");
        auto *btnMoeda = botao("btnMoeda", dados, 56, 4, QStringLiteral("..."));
        texto("txtMoeda", dados, 82, 4, L - 86, dsFornecedor, "DESCRICAO_MOEDA");
        edtMoeda->OnExit = [d = f](QObject *sender) { edtMoedaExit(d, sender); };
        edtMoeda->OnKeyDown = [btnMoeda](QObject *, int &key, Qt::KeyboardModifiers) { teclaF3(btnMoeda, key); };
        ui::on(btnMoeda, &QToolButton::clicked, f, [d = f, btnMoeda] { btnMoedaClick(d, btnMoeda); });

        auto *frete = ui::create<ui::DBRadioGroup>(QStringLiteral("rdgFretePorConta") + s, dados);
        frete->setGeometry(4, 5 * A, L - 8, A);
        frete->setFlat(true);
        frete->setColumns(3);
        frete->setItems({Detalhe::tr("Emitente"), Detalhe::tr("Destinatário"), Detalhe::tr("A Retirar")});
        frete->setValues({QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("R")});
        frete->setDataSource(dsFornecedor);
        frete->setDataField(QStringLiteral("TIPO_FRETE"));
        // One row of the terms: no room for a frame or a title.
        frete->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
        if (frete->layout()) {
            frete->layout()->setContentsMargins(2, 0, 2, 0);
            frete->layout()->setSpacing(2);
        }
        frete->OnClick = [d = f](QObject *sender) { d->rdgFretePorContaClick(sender); };

        auto *valorFrete = edit("edtValorFrete", 4, 6, 100, "VALOR_FRETE");
        valorFrete->setAlignment(Qt::AlignRight);
        valorFrete->OnExit = [d = f](QObject *sender) { recalculaTotal(d, sender); };

        auto *obs = cria<ui::DBMemo>(QStringLiteral("edtObservacao"), s, dados, 4, y(7), L - 36, h);
        obs->setDataSource(dsFornecedor);
        obs->setDataField(QStringLiteral("OBSERVACAO_FORNECEDOR"));
        obs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *btnObs = botao("btnObservacao", dados, L - 28, 7, QStringLiteral("..."));
        btnObs->setToolTip(Detalhe::tr("Alterar Observações"));
        // The observation dialog is wired with its form.

        auto *desconto = edit("edtDesconto", 4, 9, 100, "DESCONTO");
        desconto->setAlignment(Qt::AlignRight);
        desconto->OnExit = [d = f](QObject *sender) { recalculaTotal(d, sender); };
        auto *tipoDesc = cria<ui::DBComboBox>(QStringLiteral("edtTipoDesconto"), s, dados, 108, y(9), 46, h);
        tipoDesc->setItems({QStringLiteral("%"), QStringLiteral("$")});
        tipoDesc->setDataSource(dsFornecedor);
        tipoDesc->setDataField(QStringLiteral("DESCRICAO_TIPO_DESCONTO"));
        tipoDesc->OnExit = [d = f](QObject *sender) { recalculaTotal(d, sender); };
        auto *acrescimo = edit("edtAcrescimo", 4, 10, 100, "ACRESCIMO");
        acrescimo->setAlignment(Qt::AlignRight);
        acrescimo->OnExit = [d = f](QObject *sender) { recalculaTotal(d, sender); };
        auto *tipoAcr = cria<ui::DBComboBox>(QStringLiteral("edtTipoAcrescimo"), s, dados, 108, y(10), 46, h);
        tipoAcr->setItems({QStringLiteral("%"), QStringLiteral("$")});
        tipoAcr->setDataSource(dsFornecedor);
        tipoAcr->setDataField(QStringLiteral("DESCRICAO_TIPO_ACRESCIMO"));
        tipoAcr->OnExit = [d = f](QObject *sender) { recalculaTotal(d, sender); };

        // Above the terms panel: total and attachment.
        texto("txtCifraMoeda", cotacao, 4, 8, 30, dsFornecedor, "CIFRA_MOEDA");
        auto *total = texto("txtValorTotal", cotacao, 38, 8, 150, dsFornecedor, "VALOR_TOTAL");
        total->setFont(negrito);
        auto *anexo = painelCor(QStringLiteral("pnlAnexoFornecedor"), s, cotacao, cor);
        anexo->setGeometry(0, 11 * A, L, A);
        // As wide as its caption in the user's language ("Attachment" is longer than "Anexo").
        auto *lblAnexo = cria<QLabel>(QStringLiteral("lblCaminhoDocumento"), s, anexo, 4, 1, 40, h);
        lblAnexo->setText(Detalhe::tr("Anexo"));
        const int xa = 4 + qMax(40, lblAnexo->sizeHint().width()) + 4;
        lblAnexo->resize(xa - 8, h);
        botao("btnAdicDocumento", anexo, xa, 0, QStringLiteral("+"))->move(xa, 1);
        botao("btnExcDocumento", anexo, xa + 24, 0, QStringLiteral("-"))->move(xa + 24, 1);
        auto *txtAnexo = texto("txtAnexo", anexo, xa + 50, 0, L - xa - 54, dsFornecedor, "NOME_ANEXO");
        txtAnexo->setCursor(Qt::PointingHandCursor);
        // Attaching, removing and opening the document are wired with the attachments.

        // Leaving the terms writes them.
        new ui::Internal::FocusWatcher(cotacao, [] {}, [d = f, cotacao] {
            ui::guarded([&] { d->PanelFornecedorCotacaoExit(cotacao); });
        });

        // Credits, winners, invitation, closing.
        auto *botoes = painelCor(QStringLiteral("PanelFornecedorBotoes"), s, pnl, cor);
        auto *credito = cria<QLabel>(QStringLiteral("lblCreditoFornecedor"), s, botoes, 4, 2, 200, 20);
        credito->setText(Detalhe::tr("Existem Créditos..."));
        QFont sublinhado = negrito;
        sublinhado.setUnderline(true);
        credito->setFont(sublinhado);
        credito->setStyleSheet(QStringLiteral("color: red"));
        credito->setCursor(Qt::PointingHandCursor);
        credito->hide();
        const int meia = (L - 12) / 2;
        auto *altera = cria<QToolButton>(QStringLiteral("btnAlteraVencedor"), s, botoes, 4, 24, meia, 22);
        altera->setText(Detalhe::tr("Adicionar Vencedor"));
        altera->setToolTip(Detalhe::tr("Adicionar/Remover Vencedor"));
        auto *vencedor = cria<QToolButton>(QStringLiteral("btnVencedor"), s, botoes, 8 + meia, 24, meia, 22);
        vencedor->setText(Detalhe::tr("Alterar Vencedor"));
        vencedor->setToolTip(Detalhe::tr("Alterar o vencedor"));
        ui::on(altera, &QToolButton::clicked, f, [d = f, altera] { d->AdicionarRemoverVencedor(altera); });
        ui::on(vencedor, &QToolButton::clicked, f, [d = f, vencedor] { d->AlterarVencedor(vencedor); });
        cria<QComboBox>(QStringLiteral("ComboProposta"), s, botoes, 4, 48, 110, 22);
        auto *formato = cria<QComboBox>(QStringLiteral("cmbFormatoAnexo"), s, botoes, 118, 48, 70, 22);
        formato->addItems({QStringLiteral("PDF"), QStringLiteral("Excel")});
        formato->setCurrentIndex(0);
        auto *enviar = cria<QToolButton>(QStringLiteral("btnEnviarProposta"), s, botoes, 192, 48, L - 196, 22);
        enviar->setText(Detalhe::tr("Enviar Convite"));
        enviar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The send type and the invitation are wired with the invitations.
        auto *linha = painelCor(QStringLiteral("pnlLinha"), s, botoes, cor);
        linha->setGeometry(0, 70, L, 22);
        auto *encerrar = cria<QToolButton>(QStringLiteral("btnEncerrarCotacao"), s, botoes, 4, 70, L - 8, 22);
        encerrar->setText(Detalhe::tr("Encerrar Cotação"));
        encerrar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Closing a participant is wired with the participant's closing.

        for (QWidget *w : {static_cast<QWidget *>(mov), static_cast<QWidget *>(cab), gradeCont,
                           static_cast<QWidget *>(cotacao), static_cast<QWidget *>(botoes)})
            w->hide();
        return pnl;
    }
};

// Puts the five sections one below the other: the grid takes what the others leave.
void empilha(QWidget *pnl, const QString &s)
{
    const int L = pnl->width();
    const int H = pnl->height();
    auto *mov = pnl->findChild<QWidget *>(QStringLiteral("pnlMovimentacao") + s, Qt::FindDirectChildrenOnly);
    auto *cab = pnl->findChild<QWidget *>(QStringLiteral("PanelFornecedor") + s, Qt::FindDirectChildrenOnly);
    auto *grade = pnl->findChild<QWidget *>(QStringLiteral("cxGrid") + s, Qt::FindDirectChildrenOnly);
    auto *cotacao = pnl->findChild<QWidget *>(QStringLiteral("PanelFornecedorCotacao") + s, Qt::FindDirectChildrenOnly);
    auto *botoes = pnl->findChild<QWidget *>(QStringLiteral("PanelFornecedorBotoes") + s, Qt::FindDirectChildrenOnly);
    if (!mov || !cab || !grade || !cotacao || !botoes) return;
    const int topoGrade = painel::AlturaMovimentacao + painel::AlturaFornecedor;
    const int topoCotacao = qMax(topoGrade, H - painel::AlturaBotoes - painel::AlturaCotacao);
    mov->setGeometry(0, 0, L, painel::AlturaMovimentacao);
    cab->setGeometry(0, painel::AlturaMovimentacao, L, painel::AlturaFornecedor);
    grade->setGeometry(0, topoGrade, L, topoCotacao - topoGrade);
    cotacao->setGeometry(0, topoCotacao, L, painel::AlturaCotacao);
    botoes->setGeometry(0, topoCotacao + painel::AlturaCotacao, L, painel::AlturaBotoes);
}

} // namespace

void TF_CotacaoCompraDetalhe::CriaModeloFornecedor()
{
    Construtor c{this, QString(), 0};
    pnlFornecedor = c.construa(ScrollBoxConteudo, Q_Fornecedor, Upd_Fornecedor, DS_Fornecedor, Q_PrazoPagamento,
                               DS_PrazoPagamento);
    empilha(pnlFornecedor, QString());
    // The panels are as tall as the scrolled area.
    ScrollBoxConteudo->installEventFilter(new AoRedimensionar(this, [this](QObject *) {
        for (int i = 1; i <= FUltimoIndiceFornecedorCriado; ++i)
            if (auto *p = BuscaComponenteFornecedor<QWidget>(nomeK(QStringLiteral("pnlFornecedor"), i)))
                p->resize(p->width(), ScrollBoxConteudo->height());
    }));
}

void TF_CotacaoCompraDetalhe::CriaPainelFornecedor(int k)
{
    if (k < 1 || BuscaComponenteFornecedor(nomeK(QStringLiteral("Upd_Fornecedor"), k))) return;
    // The item query's columns change with the participants.
    if (Q_Material && Q_Material->active()) Q_Material->close();

    Construtor c{this, QLatin1Char('_') + QString::number(k), k};
    db::DataSet *q, *prazo;
    db::UpdateSQL *upd;
    db::DataSource *ds, *dsPrazo;
    QWidget *pnl = c.construa(ScrollBoxConteudo, q, upd, ds, prazo, dsPrazo);
    for (QObject *o : {static_cast<QObject *>(upd), static_cast<QObject *>(q), static_cast<QObject *>(ds),
                       static_cast<QObject *>(prazo), static_cast<QObject *>(dsPrazo), static_cast<QObject *>(pnl)})
        RegistraComponente(o);
    for (QObject *o : pnl->findChildren<QObject *>())
        if (!o->objectName().isEmpty()) RegistraComponente(o);

    pnl->resize(pnl->width(), ScrollBoxConteudo->height());
    const QString s = c.s;
    pnl->installEventFilter(new AoRedimensionar(pnl, [this, s](QObject *w) {
        empilha(static_cast<QWidget *>(w), s);
        pnlFornecedorResize(w);
    }));
    ++FUltimoIndiceFornecedorCriado;

    empilha(pnl, s);
    const char *secoes[] = {"pnlMovimentacao", "PanelFornecedor", "cxGrid", "PanelFornecedorCotacao",
                            "PanelFornecedorBotoes"};
    QWidget *anterior = nullptr;
    for (const char *nome : secoes) {
        auto *w = pnl->findChild<QWidget *>(QLatin1String(nome) + s, Qt::FindDirectChildrenOnly);
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
        w->show();
    }
    LigaAcoesParticipante(k);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// --- language ------------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::TraduzPaineis()
{
    for (int k = 0; k <= FUltimoIndiceFornecedorCriado; ++k) {
        const QString s = k == 0 ? QString() : nomeK(QString(), k);
        auto c = [&](const char *nome) { return BuscaComponenteFornecedor<QWidget>(QLatin1String(nome) + s); };
        auto texto = [&](const char *nome, const QString &t) {
            if (auto *b = qobject_cast<QAbstractButton *>(c(nome))) b->setText(t);
            else if (auto *l = qobject_cast<QLabel *>(c(nome))) l->setText(t);
        };
        auto dica = [&](const char *nome, const QString &t) {
            if (QWidget *w = c(nome)) w->setToolTip(t);
        };
        if (!c("pnlFornecedor")) continue;
        dica("btnExcluiFornecedor", tr("Excluir Participante"));
        dica("btnColunas", tr("Colunas"));
        dica("btnCadastroPrazoPagamento", tr("Cadastrar Condições de Pagamento"));
        dica("btnObservacao", tr("Alterar Observações"));
        texto("lblCreditoFornecedor", tr("Existem Créditos..."));
        texto("btnAlteraVencedor", tr("Adicionar Vencedor"));
        dica("btnAlteraVencedor", tr("Adicionar/Remover Vencedor"));
        texto("btnVencedor", tr("Alterar Vencedor"));
        dica("btnVencedor", tr("Alterar o vencedor"));
        // The send button's caption follows the participant's send type.
        if (auto *combo = qobject_cast<QComboBox *>(c("ComboProposta")); combo && k > 0) ComboPropostaClick(combo);
        else texto("btnEnviarProposta", tr("Enviar Convite"));
        auto *q = BuscaComponenteFornecedor<db::DataSet>(QStringLiteral("Q_Fornecedor") + s);
        const bool encerrada = temLinha(q) && q->fieldByName(QStringLiteral("encerrada"))->asInteger() == 1;
        texto("btnEncerrarCotacao", encerrada ? tr("Desfazer Encerramento Cotação") : tr("Encerrar Cotação"));
        if (auto *frete = qobject_cast<ui::RadioGroup *>(c("rdgFretePorConta"))) {
            const QStringList itens = {tr("Emitente"), tr("Destinatário"), tr("A Retirar")};
            for (int i = 0; i < itens.size(); ++i)
                if (QRadioButton *b = frete->button(i)) b->setText(itens[i]);
        }
        if (auto *anexo = qobject_cast<QLabel *>(c("lblCaminhoDocumento"))) {
            // The row follows the caption's width, as when it was built.
            anexo->setText(tr("Anexo"));
            const int xa = 4 + qMax(40, anexo->sizeHint().width()) + 4;
            anexo->resize(xa - 8, anexo->height());
            if (QWidget *w = c("btnAdicDocumento")) w->move(xa, w->y());
            if (QWidget *w = c("btnExcDocumento")) w->move(xa + 24, w->y());
            if (QWidget *w = c("txtAnexo")) w->setGeometry(xa + 50, w->y(), anexo->parentWidget()->width() - xa - 54, w->height());
        }
        if (auto *grade = BuscaComponenteFornecedor<ui::GridView>(QStringLiteral("cxGridFor") + s)) {
            for (const painel::Coluna &col : painel::Colunas())
                if (ui::GridColumn *gc = grade->columnByField(QLatin1String(col.campo) + s)) {
                    gc->setCaption(tr(col.titulo));
                    gc->setWidth(painel::LarguraColuna(col, grade->font(), grade->horizontalHeader()->font(), grade->style()));
                }
            for (ui::GridColumn *gc : grade->columns())
                if (gc->fieldName().startsWith(QLatin1String("VENCEDOR"), Qt::CaseInsensitive)) gc->setCaption(tr("Vencedor"));
        }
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
        auto *p = BuscaComponenteFornecedor<QWidget>(nomeK(QStringLiteral("pnlFornecedor"), i));
        if (!p) continue;
        // A participant whose row was not found stays hidden.
        auto *q = BuscaComponenteFornecedor<db::DataSet>(nomeK(QStringLiteral("Q_Fornecedor"), i));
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

void TF_CotacaoCompraDetalhe::OpenQueryFornecedor()
{
    PosicionaPaineisFornecedores(true);
    struct AoFim {
        Detalhe *f;
        ~AoFim() { ui::guarded([this] { f->PosicionaPaineisFornecedores(false); }); }
    } aoFim{this};

    const int n = TotalFornecedores();
    // Panels beyond this process's participants keep nothing of a larger process opened
    // earlier: what was typed there is not this process's, and the closing must not write it.
    for (int k = n + 1; k <= FUltimoIndiceFornecedorCriado; ++k)
        if (auto *q = BuscaComponenteFornecedor<db::DataSet>(nomeK(QStringLiteral("Q_Fornecedor"), k))) q->close();
    int esquerda = 0;
    for (int k = 1; k <= n; ++k) {
        auto *q = BuscaComponenteFornecedor<db::DataSet>(nomeK(QStringLiteral("Q_Fornecedor"), k));
        auto *pnl = BuscaComponenteFornecedor<QWidget>(nomeK(QStringLiteral("pnlFornecedor"), k));
        if (!q || !pnl) continue;
        q->close();
        q->paramByName(QStringLiteral("ano_processo")).setTyped(MainTable->fieldValues(QStringLiteral("ano_processo")), db::FieldType::Float);
        q->paramByName(QStringLiteral("numero_processo")).setTyped(MainTable->fieldValues(QStringLiteral("numero_processo")), db::FieldType::Float);
        q->paramByName(QStringLiteral("ordem")).setAsFloat(k);
        q->open();

        auto *razao = BuscaComponenteFornecedor<QLabel>(nomeK(QStringLiteral("txtRazaoFornecedor"), k));
        auto *vendedor = BuscaComponenteFornecedor<QLabel>(nomeK(QStringLiteral("txtVendedorFornecedor"), k));
        const bool tem = !q->isEmpty();
        razao->setText(tem ? q->fieldByName(QStringLiteral("razao_social_fornecedor"))->asString() : QString());
        vendedor->setText(tem ? q->fieldByName(QStringLiteral("Vendedor"))->asString() : QString());
        for (const char *nome : {"PanelFornecedorBotoes", "PanelFornecedorCotacao", "imgFornecedor"})
            if (auto *w = BuscaComponenteFornecedor<QWidget>(nomeK(QLatin1String(nome), k))) w->setVisible(tem);
        if (!tem) {
            pnl->hide();
            continue;
        }
        pnl->move(esquerda, 0);
        pnl->show();
        ExibeTipoEnvioFornecedor(k);
        esquerda += pnl->width();
    }
}

void TF_CotacaoCompraDetalhe::Q_FornecedorAfterOpen(db::DataSet *ds)
{
    const int k = IndiceFornecedor(ds);
    if (k < 1) return;
    auto c = [&](const char *nome) { return BuscaComponenteFornecedor<QWidget>(nomeK(QLatin1String(nome), k)); };

    for (const char *campo : {"desconto", "acrescimo", "valor_frete", "valor_total"})
        if (db::Field *f = ds->findField(QLatin1String(campo))) f->displayFormat = QStringLiteral(",0.00");
    LimitesTermos(ds);

    if (auto *prazo = BuscaComponenteFornecedor<db::DataSet>(nomeK(QStringLiteral("Q_PrazoPagamento"), k))) {
        prazo->close();
        prazo->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(ds->isEmpty() ? QVariant() : ds->fieldValues(QStringLiteral("CODIGO_FORNECEDOR")), db::FieldType::Float);
        prazo->open();
    }

    const bool tem = !ds->isEmpty();
    const bool par = k % 2 == 0;
    const QColor cor = CorParticipante(k);
    auto *img = qobject_cast<QLabel *>(c("imgFornecedor"));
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
    auto *encerrar = qobject_cast<QToolButton *>(c("btnEncerrarCotacao"));
    auto glifo = [encerrar](QLabel *fonte) {
        if (encerrar) encerrar->setIcon(fonte ? QIcon(fonte->pixmap()) : QIcon());
    };
    const char *travadas[] = {"edtMoeda", "edtObservacao", "edtValorFrete", "edtValidade", "edtLocalEntrega"};
    // Discount and addition make up the total as the freight does: they lock with it.
    const char *termosTotal[] = {"edtDesconto", "edtTipoDesconto", "edtAcrescimo", "edtTipoAcrescimo"};

    if (tem && ds->fieldByName(QStringLiteral("encerrada"))->asInteger() == 1) {
        for (const char *nome : {"edtLocalEntrega", "btnLocalEntrega", "edtMoeda", "btnMoeda", "edtObservacao",
                                 "edtValorFrete", "edtValidade", "rdgFretePorConta", "ComboProposta"})
            habilita(c(nome), false);
        // Delivery time and payment term may still be extended by whoever is allowed to.
        for (const char *nome : {"edtPrazoEntrega", "cmbPrazoPagamento"}) {
            habilita(c(nome), v_permiteAlterar != 0);
            corEdicao(c(nome), v_permiteAlterar != 0 ? std::nullopt : std::optional<QColor>(cor));
        }
        habilita(c("btnEnviarProposta"), false);
        habilita(c("btnExcluiFornecedor"), false);
        for (const char *nome : travadas) corEdicao(c(nome), cor);
        for (const char *nome : termosTotal) {
            habilita(c(nome), false);
            corEdicao(c(nome), cor);
        }
        glifo(Image2);
        if (encerrar) encerrar->setText(tr("Desfazer Encerramento Cotação"));
        figura(par ? ImageEncerradoAmarelo : ImageEncerradoAzul);
        habilita(c("btnAdicDocumento"), false);
        habilita(c("btnExcDocumento"), false);
    } else {
        for (const char *nome : {"edtPrazoEntrega", "cmbPrazoPagamento", "edtMoeda", "btnMoeda", "edtObservacao",
                                 "edtValidade", "edtLocalEntrega", "btnLocalEntrega", "rdgFretePorConta",
                                 "ComboProposta", "btnEnviarProposta", "btnExcluiFornecedor", "btnAdicDocumento",
                                 "btnExcDocumento"})
            habilita(c(nome), true);
        auto *frete = qobject_cast<ui::RadioGroup *>(c("rdgFretePorConta"));
        habilita(c("edtValorFrete"), frete && frete->itemIndex() == 1);
        for (const char *nome : travadas) corEdicao(c(nome), std::nullopt);
        for (const char *nome : {"edtPrazoEntrega", "cmbPrazoPagamento"}) corEdicao(c(nome), std::nullopt);
        for (const char *nome : termosTotal) {
            habilita(c(nome), true);
            corEdicao(c(nome), std::nullopt);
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

    if (auto *credito = c("lblCreditoFornecedor"))
        credito->setVisible(tem && ds->fieldByName(QStringLiteral("tem_credito"))->asInteger() > 0);
    if (auto *pnl = c("pnlFornecedor"))
        pnl->setProperty("Tag", VerificaHologBRCFornecedor(tem ? ds->fieldValues(QStringLiteral("CODIGO_FORNECEDOR"))
                                                                : QVariant()));
}

void TF_CotacaoCompraDetalhe::AtualizaGradesFornecedores()
{
    const int n = TotalFornecedores();
    for (int k = 1; k <= n; ++k)
        if (auto *v = BuscaComponenteFornecedor<ui::GridView>(nomeK(QStringLiteral("cxGridFor"), k))) v->refresh();
}

void TF_CotacaoCompraDetalhe::AtualizaDadosFornecedor(int indice)
{
    auto posta = [this](int k) {
        auto *q = BuscaComponenteFornecedor<db::DataSet>(nomeK(QStringLiteral("Q_Fornecedor"), k));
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
    auto *q = BuscaComponenteFornecedor<db::DataSet>(nomeK(QStringLiteral("Q_Fornecedor"), k));
    auto *combo = BuscaComponenteFornecedor<QComboBox>(nomeK(QStringLiteral("ComboProposta"), k));
    if (!temLinha(q) || !combo) return;
    const QString tipo = q->fieldByName(QStringLiteral("tipo_envio_proposta"))->asString();
    int linha = -1;
    if (tipo == QLatin1String("I")) linha = 0;
    else if (tipo == QLatin1String("E")) linha = 1;
    else if (tipo == QLatin1String("W")) linha = combo->count() > 2 ? 2 : 1;
    if (linha < 0 || linha >= combo->count()) return;
    combo->setCurrentIndex(linha);
    ComboPropostaClick(combo);
}

int TF_CotacaoCompraDetalhe::VerificaHologBRCFornecedor(const QVariant &codigoFornecedor)
{
    if (db::isNull(codigoFornecedor) || codigoFornecedor.toDouble() <= 0) return -1;
    auto q = consulta(SqlDetalhe(QStringLiteral("Q_HomologBRCFornecedor")));
    q->paramByName(QStringLiteral("codigo_fornecedor")).setTyped(codigoFornecedor, db::FieldType::Float);
    q->open();
    if (q->isEmpty()) return 0;
    if (q->fieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->asString().toUpper() != QLatin1String("VIGENTE"))
        return 0;
    return int(q->fieldByName(QStringLiteral("ID_HOMOLOG_FORNECEDOR"))->asInteger());
}

// --- terms and total --------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::ValorTotalFornecedor(db::DataSet *fornecedor)
{
    if (!temLinha(fornecedor)) return;
    if (!fornecedor->isEditing()) fornecedor->edit();
    auto itens = consulta(SqlTotalItensFornecedor());
    itens->paramByName(QStringLiteral("id_cotacao_compra_fornecedor")).setTyped(fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")), db::FieldType::Float);
    itens->open();
    const cotacao::Numero t = itens->isEmpty() ? cotacao::Numero() : itens->fieldByName(QStringLiteral("total_itens"))->asDecimal();
    itens->close();

    cotacao::TermosFornecedor termos;
    termos.valorFrete = fornecedor->fieldByName(QStringLiteral("valor_frete"))->asDecimal();
    termos.desconto = fornecedor->fieldByName(QStringLiteral("desconto"))->asDecimal();
    termos.tipoDesconto = fornecedor->fieldByName(QStringLiteral("descricao_tipo_desconto"))->asString();
    termos.acrescimo = fornecedor->fieldByName(QStringLiteral("acrescimo"))->asDecimal();
    termos.tipoAcrescimo = fornecedor->fieldByName(QStringLiteral("descricao_tipo_acrescimo"))->asString();
    fornecedor->fieldByName(QStringLiteral("valor_total"))->setAsDecimal(cotacao::ValorTotalFornecedor(t, termos));
}

void TF_CotacaoCompraDetalhe::rdgFretePorContaClick(QObject *sender)
{
    if (!sender) return;
    auto *frete = controleDe<ui::RadioGroup>(this, "rdgFretePorConta", sender);
    auto *valor = controleDe<ui::DBEdit>(this, "edtValorFrete", sender);
    db::DataSet *q = fornecedorDe(this, sender);
    if (!frete || !valor || !q) return;
    const bool editando = q->state() == db::DataSetState::Edit;
    if (frete->itemIndex() == 1) {
        if (temLinha(q) && q->fieldByName(QStringLiteral("encerrada"))->asInteger() == 0) {
            valor->setEnabled(true);
            corEdicao(valor, std::nullopt);
        }
    } else {
        if (editando) q->fieldByName(QStringLiteral("valor_frete"))->setValue(0.0);
        valor->setEnabled(false);
        corEdicao(valor, CorMenu);
    }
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

    auto *combo = BuscaComponenteFornecedor<QComboBox>(nomeK(QStringLiteral("ComboProposta"), k));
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
