/*
 * Lets the buyer pick suppliers to add to a quotation process from two lists: Q_Sugerido in the
 * upper grid and Q_Todos in the lower one. Both are reopened on the process's id, year and number
 * at every showing. A search rewrites the query text between the WHERE and ORDER BY marker lines,
 * and a header click rewrites it from the ORDER BY marker on. In both cases the query is reopened
 * with no row selected. OK collects the codes of the selected rows and passes each one through
 * AdicionaFornecedor, which checks that the entity is active and, under BRC rules, the supplier's
 * homologation before asking the detail window to insert it.
 */
#include "U_CotacaoCompraDetalheParticipante.h"

#include "ui_U_CotacaoCompraDetalheParticipante.h"

#include "U_CotacaoCompraDetalhe.h"
#include "U_Loading.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include <iterator>

namespace {

const QString kUnidade = QStringLiteral("U_CotacaoCompraDetalheParticipante");
const QString MarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString MarcaOrder = QStringLiteral("/* Clausula ORDER BY */");
const QString Parametro = QStringLiteral(":pParametro");

// Returns the index of the first line whose trimmed text equals the marker, or -1 when no line
// matches.
int linhaDe(const QStringList &sql, const QString &marca)
{
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].trimmed() == marca) return i;
    return -1;
}

// What the field and operator combos stand for, in whatever language they show.
const char *const Campos[] = {"Fornecedor", "Razão Social", "Nome Fantasia", "CNPJ"};
const char *const Operadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};

QString campoDe(const QComboBox *c)
{
    const int i = c->currentIndex();
    // An index out of range, such as -1 with nothing chosen, falls back to "Razão Social". For
    // operators the fallback is "Contendo".
    return QString::fromUtf8(Campos[i >= 0 && i < int(std::size(Campos)) ? i : 1]);
}

QString operadorDe(const QComboBox *c)
{
    const int i = c->currentIndex();
    return QString::fromUtf8(Operadores[i >= 0 && i < int(std::size(Operadores)) ? i : 0]);
}

// Freshly read rows start unchosen: only what the buyer picks is added.
void semEscolha(db::DataSet *q, ui::DBGrid *g)
{
    // The current row goes to the first record, but no row is selected until the buyer picks one.
    q->first();
    if (QItemSelectionModel *sel = g->selectionModel()) sel->clearSelection();
}

bool comparacaoTextual(const QString &operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
           || operador == QLatin1String("Finalizado");
}

} // namespace

// Keeps only the ASCII digits. For example, "12.345.678/0001-90" becomes "12345678000190".
QString RetiraString(const QString &s)
{
    QString r;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

QString Predicado(const QString &operador, const QString &valor)
{
    // concat: an empty text (sent as NULL) with "Contendo" still matches every row.
    if (operador == QLatin1String("Contendo")) return QStringLiteral("LIKE concat('%', %1, '%')").arg(valor);
    if (operador == QLatin1String("Iniciado")) return QStringLiteral("LIKE concat(%1, '%')").arg(valor);
    if (operador == QLatin1String("Finalizado")) return QStringLiteral("LIKE concat('%', %1)").arg(valor);
    // Any other operator is written before the value, as in ">= :pParametro".
    return operador + QLatin1Char(' ') + valor.trimmed();
}

QString CondicaoSugerido(const QString &campo, const QString &operador)
{
    // The code is a number: compared as the text it shows, like the other columns.
    return QStringLiteral("WHERE UPPER(CAST(\"%1\" AS varchar)) ").arg(campo) + Predicado(operador, Parametro);
}

QString CondicaoTodos(int indiceCampo, const QString &operador)
{
    QString coluna;
    QString valor = Parametro;
    switch (indiceCampo) {
    case 0:
        // Patterns read the code as text; the other comparisons as a number.
        if (comparacaoTextual(operador)) coluna = QStringLiteral("CAST(F.CODIGO_FORNECEDOR AS varchar)");
        else {
            coluna = QStringLiteral("F.CODIGO_FORNECEDOR");
            valor = QStringLiteral("CAST(:pParametro AS numeric)");
        }
        break;
    case 1: coluna = QStringLiteral("F.RAZAO_SOCIAL"); break;
    case 2: coluna = QStringLiteral("F.NOME_FANTASIA"); break;
    // The register keeps the number formatted; the search compares digits with digits.
    default: coluna = QStringLiteral("norta.so_numero(F.CGC)"); break;
    }
    return QStringLiteral("AND ") + coluna + QLatin1Char(' ') + Predicado(operador, valor)
           + QStringLiteral(" ) TODOS");
}

// A query without the WHERE marker is returned unchanged. Otherwise the lines from the WHERE
// marker up to the ORDER BY marker are replaced by the marker and the new condition, so each
// search drops the previous one. For example, with the marker at 5, an old condition at 6 and the
// ORDER BY marker at 7, the result has the marker at 5, the new condition at 6 and the ORDER BY
// marker back at 7.
QStringList AplicaFiltro(const QStringList &sql, const QString &condicao)
{
    QStringList r = sql;
    const int onde = linhaDe(r, MarcaWhere);
    const int ordem = linhaDe(r, MarcaOrder);
    if (onde < 0) return r;
    if (ordem > onde) {
        for (int i = 0; i < ordem - onde; ++i) r.removeAt(onde);
    }
    r.insert(onde, MarcaWhere);
    r.insert(onde + 1, condicao);
    return r;
}

// Drops the ORDER BY marker and every line after it, then appends the marker and the new ORDER BY.
// With no marker, both are simply appended.
QStringList AplicaOrdem(const QStringList &sql, const QString &campo)
{
    QStringList r = sql;
    const int ordem = linhaDe(r, MarcaOrder);
    if (ordem >= 0)
        while (r.size() > ordem) r.removeLast();
    r << MarcaOrder << QStringLiteral("ORDER BY \"%1\"").arg(campo);
    return r;
}

// --- the window ----------------------------------------------------------------------------

TF_CotacaoCompraDetalheParticipante::TF_CotacaoCompraDetalheParticipante(TF_CotacaoCompraDetalhe *detalhe)
    : TFilter(detalhe), m_detalhe(detalhe), m_ui(std::make_unique<Ui::TF_CotacaoCompraDetalheParticipante>())
{
    Q_Sugerido = db::newDataSet(this, QStringLiteral("Q_Sugerido"), db::sqlStatement(kUnidade, QStringLiteral("Q_Sugerido")));
    Q_Todos = db::newDataSet(this, QStringLiteral("Q_Todos"), db::sqlStatement(kUnidade, QStringLiteral("Q_Todos")));
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client);
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheParticipante"));
    resize(820, 600);

    GroupBox1 = m_ui->GroupBox1;
    GroupBox2 = m_ui->GroupBox2;
    ComboBox1 = m_ui->ComboBox1;
    ComboBox2 = m_ui->ComboBox2;
    ComboBox3 = m_ui->ComboBox3;
    ComboBox4 = m_ui->ComboBox4;
    Word_Search1 = m_ui->Word_Search1;
    Word_Search2 = m_ui->Word_Search2;
    B_PesquisaSugerido = m_ui->B_PesquisaSugerido;
    B_PesquisaTodos = m_ui->B_PesquisaTodos;
    DBGrid1 = m_ui->DBGrid1;
    DBGrid2 = m_ui->DBGrid2;

    // Several rows can be chosen at once, and a double click acts like OK.
    for (ui::DBGrid *g : {DBGrid1, DBGrid2}) {
        g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->OnDblClick = [this](QObject *) { B_OK->click(); };
    }
    for (QLineEdit *e : {Word_Search1, Word_Search2}) {
        // Searched in upper case, as typed.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    }
    ui::on(B_PesquisaSugerido, &QPushButton::clicked, this, [this] { B_PesquisaSugeridoClick(); });
    ui::on(B_PesquisaTodos, &QPushButton::clicked, this, [this] { B_PesquisaTodosClick(); });
    DBGrid1->OnColumnHeaderClick = [this](ui::GridView *, ui::GridColumn *c) { ui::guarded([&] { DBGrid1TitleClick(c); }); };
    DBGrid2->OnColumnHeaderClick = [this](ui::GridView *, ui::GridColumn *c) { ui::guarded([&] { DBGrid2TitleClick(c); }); };
    retranslate();
}

TF_CotacaoCompraDetalheParticipante::~TF_CotacaoCompraDetalheParticipante() = default;

void TF_CotacaoCompraDetalheParticipante::retranslate()
{
    m_ui->retranslateUi(this);
    setWindowTitle(tr("Adiciona Participante na Cotação de Compra"));
}

bool TF_CotacaoCompraDetalheParticipante::FormKeyPress(QWidget *control, QKeyEvent *e)
{
    // Return or keypad Enter counts only without modifiers other than the keypad flag.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                       && !(e->modifiers() & ~Qt::KeypadModifier);
    if (enter) {
        if (control == Word_Search1) {
            B_PesquisaSugerido->click();
            return true;
        }
        if (control == Word_Search2) {
            B_PesquisaTodos->click();
            return true;
        }
        // Walks up the parents because the focus may be on a child of the grid rather than on the
        // grid itself.
        for (QWidget *p = control; p; p = p->parentWidget())
            if (p == DBGrid1 || p == DBGrid2) {
                B_OK->click();
                return true;
            }
    }
    // Every other key, and Enter anywhere else, gets the base handling.
    return TFilter::FormKeyPress(control, e);
}

void TF_CotacaoCompraDetalheParticipante::FormShow()
{
    // Each showing resets the field combos to "Razão Social" and the operators to "Contendo".
    for (QComboBox *c : {ComboBox1, ComboBox3}) c->setCurrentIndex(1);
    for (QComboBox *c : {ComboBox2, ComboBox4}) c->setCurrentIndex(0);
    db::DataSet *processo = m_detalhe->MainTable;
    for (db::DataSet *q : {Q_Sugerido, Q_Todos}) {
        q->close();
        // Both lists are read for the detail window's current process.
        q->setParamsFrom(processo, {QStringLiteral("id_cotacao_compra"), QStringLiteral("ano_processo"),
                                    QStringLiteral("numero_processo")});
        q->open();
        semEscolha(q, GradeDe(q));
    }
}

void TF_CotacaoCompraDetalheParticipante::Pesquisa(db::DataSet *q, const QString &condicao, const QString &texto,
                                                   bool cnpj)
{
    ui::WaitCursor ampulheta;
    // The search value goes in upper case, and for the CNPJ as digits only. The process parameters
    // set at showing are kept.
    QString valor = texto.toUpper();
    if (cnpj) valor = RetiraString(valor);
    q->close();
    q->SQL().setLines(AplicaFiltro(q->SQL().lines(), condicao));
    q->paramByName(QStringLiteral("pParametro")).setAsString(valor);
    q->open();
    semEscolha(q, GradeDe(q));
}

void TF_CotacaoCompraDetalheParticipante::B_PesquisaSugeridoClick()
{
    Pesquisa(Q_Sugerido, CondicaoSugerido(campoDe(ComboBox1), operadorDe(ComboBox2)), Word_Search1->text(),
             ComboBox1->currentIndex() == 3);
}

void TF_CotacaoCompraDetalheParticipante::B_PesquisaTodosClick()
{
    // The code is compared as a number by every operator but the patterns.
    if (ComboBox3->currentIndex() == 0 && !comparacaoTextual(operadorDe(ComboBox4))
        && !Word_Search2->text().trimmed().isEmpty()) {
        bool numero = false;
        Word_Search2->text().trimmed().toDouble(&numero);
        if (!numero) {
            ui::messageDlg(tr("Digite um número para pesquisar pelo código do fornecedor."), ui::MsgType::Error);
            Word_Search2->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Pesquisa(Q_Todos, CondicaoTodos(ComboBox3->currentIndex(), operadorDe(ComboBox4)), Word_Search2->text(),
             ComboBox3->currentIndex() == 3);
}

void TF_CotacaoCompraDetalheParticipante::Ordena(db::DataSet *q, ui::GridColumn *coluna)
{
    if (!coluna) return;
    ui::WaitCursor ampulheta;
    // The parameters set so far (process, search) stay as they are.
    q->close();
    q->SQL().setLines(AplicaOrdem(q->SQL().lines(), coluna->fieldName()));
    q->open();
    semEscolha(q, GradeDe(q));
}

ui::DBGrid *TF_CotacaoCompraDetalheParticipante::GradeDe(const db::DataSet *q) const
{
    // Anything other than Q_Sugerido maps to the lower grid.
    return q == Q_Sugerido ? DBGrid1 : DBGrid2;
}

void TF_CotacaoCompraDetalheParticipante::DBGrid1TitleClick(ui::GridColumn *coluna) { Ordena(Q_Sugerido, coluna); }

void TF_CotacaoCompraDetalheParticipante::DBGrid2TitleClick(ui::GridColumn *coluna) { Ordena(Q_Todos, coluna); }

bool TF_CotacaoCompraDetalheParticipante::AdicionaFornecedor(const QVariant &codigoFornecedor)
{
    // The supplier's entity id is looked up by its code. A code with no entity, or an entity that
    // is not active, is refused.
    const QVariant entidade = BuscaCampo(QStringLiteral("norta_mat.fornecedor"), QStringLiteral("id_entidade"),
                                         QStringLiteral("codigo_fornecedor"), codigoFornecedor);
    if (db::isNull(entidade) || EntidadeAtiva(entidade.toDouble()) != 1) {
        ui::messageDlg(tr("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                          "Entidades! "),
                       ui::MsgType::Error);
        return false;
    }
    db::DataSet *material = m_detalhe->Q_Material;
    // The material dataset is opened first, because its current row supplies the material code
    // passed on below.
    if (!material->active()) material->open();

    db::DataSet *parametros = m_detalhe->Q_Parametros;
    // The BRC rules apply only when the parameters row exists and UTILIZA_NORMATIVA_BRC is 1. They
    // are then enforced only while the detail window has tracked items.
    const bool brc = parametros && parametros->active() && !parametros->isEmpty()
                     && parametros->fieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"))->asInteger() == 1;
    if (brc && m_detalhe->FItensRastreados > 0) {
        const int homologacao = m_detalhe->VerificaHologBRCFornecedor(codigoFornecedor);
        // The value is used as the homologation id; anything below 1 means no current
        // homologation.
        if (homologacao < 1) {
            ui::messageDlg(tr("ATENÇÃO! O Fornecedor não possui homologação BRC vigente. Por favor verifique."),
                           ui::MsgType::Error);
            return false;
        }
        db::DataSet *tipo = m_detalhe->Q_TipoMaterialHomologBRC;
        const db::Bookmark onde = material->bookmark();
        // Each material row's BRC type must be homologated for the supplier. The previous row is
        // restored only after every row passes.
        for (material->first(); !material->eof(); material->next()) {
            tipo->close();
            tipo->paramByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))
                .setAsInteger(material->fieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))->asInteger());
            tipo->paramByName(QStringLiteral("ID_HOMOLOG_FORNECEDOR")).setAsInteger(homologacao);
            tipo->open();
            // No row, a null id or an id of 0 or less counts as not homologated. With no row, the
            // message names the supplier by the code that was passed in.
            db::Field *h = tipo->isEmpty() ? nullptr : tipo->fieldByName(QStringLiteral("id_homolog_fornec_material"));
            if (!h || h->isNull() || h->asFloat() <= 0) {
                ui::messageDlg(tr("ATENÇÃO! O Tipo de Material ")
                                   + material->fieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))->asString()
                                   + QStringLiteral(" - ")
                                   + material->fieldByName(QStringLiteral("DESC_TIPO_MATERIAL_BRC"))->asString()
                                   + tr(" não está homologado para o fornecedor ")
                                   + (tipo->isEmpty() ? codigoFornecedor.toString()
                                                      : tipo->fieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->asString())
                                   + QStringLiteral(" - ")
                                   + (tipo->isEmpty() ? QString()
                                                      : tipo->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString())
                                   + tr(". Por favor verifique."),
                               ui::MsgType::Error);
                return false;
            }
        }
        if (material->bookmarkValid(onde)) material->gotoBookmark(onde);
    }
    // With no materials, a null material code is passed with the supplier.
    const QVariant codigoMaterial =
        material->isEmpty() ? QVariant() : material->fieldValues(QStringLiteral("codigo_material"));
    m_detalhe->InsereFornecedor(codigoMaterial, codigoFornecedor);
    return true;
}

void TF_CotacaoCompraDetalheParticipante::B_OKClick()
{
    // The upper panel only when its grid has the focus.
    const bool sugerido = focusWidget() == DBGrid1;
    ui::DBGrid *grade = sugerido ? DBGrid1 : DBGrid2;
    db::DataSet *q = sugerido ? Q_Sugerido : Q_Todos;
    // Holds the row numbers of the grid's selected rows.
    QSet<int> linhas;
    if (QItemSelectionModel *sel = grade->selectionModel())
        for (const QModelIndex &i : sel->selectedRows()) linhas.insert(i.row());
    if (linhas.isEmpty() || q->isEmpty()) {
        ui::messageDlg(tr("Selecione pelo menos um Fornecedor"), ui::MsgType::Error);
        return;
    }
    // The codes first: each insertion rebuilds the detail window, not this query.
    QVariantList codigos;
    // Reads the "Fornecedor" column by row number, without moving the current row. For example,
    // with rows 0 and 2 selected, the codes of those two rows are taken in row order.
    for (int row = 0; row < q->recordCount(); ++row)
        if (linhas.contains(row)) codigos << q->valueAt(row, q->fieldByName(QStringLiteral("Fornecedor"))->index());
    q->first();
    // The waiting overlay is shown only when the detail window has one.
    if (m_detalhe->FLoading)
        m_detalhe->FLoading->ExecutaLoading(m_detalhe, tr("Adicionando fornecedor(es). Por favor aguarde..."), 170,
                                            Qt::black);
    // Suppliers are added one at a time, stopping at the first one refused.
    for (const QVariant &codigo : codigos)
        if (!AdicionaFornecedor(codigo)) {
            // The dialog stays open; those added before stay added.
            if (m_detalhe->FLoading) m_detalhe->FLoading->hide();
            return;
        }
    // The base OK runs only after every selected supplier was added.
    TFilter::B_OKClick();
}
