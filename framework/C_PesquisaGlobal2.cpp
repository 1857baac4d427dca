/*
 * Builds and reruns the SQL of the look-up in which the user picks a column, an operator and a
 * letter case, then types a word. PesquisaSQLInicial wraps the caller's statement as a subquery
 * followed by two marker comment lines, WHERE first, then ORDER BY. TrocaWherePesquisa and
 * OrdenaPesquisa replace what follows those markers, and WherePesquisa turns the column type,
 * operator, case and word into the WHERE line through LiteralSQL, comoTexto and valorTipado.
 * TF_PesquisaPalavra wires the panel in LigaPalavra and SetBotaoPesquisa, opens the query in Abre
 * and reruns it in Localiza and on title clicks. TF_PesquisaGlobal2 supplies the operator list and
 * its Designer file.
 */
#include "C_PesquisaGlobal2.h"

#include "ui_C_PesquisaGlobal2.h"

#include <db/DataSet.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>
#include <ui/Guard.h>

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The markers are SQL comments, so the server ignores them while they mark where the replaceable
// clauses start.
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

QString aspas(QString nome)
{
    return u'"' + nome.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

qsizetype ultimaLinha(const QStringList &linhas, const QString &marca)
{
    // Searches from the end, so the same text earlier in the caller's own statement is passed
    // over; -1 when absent.
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (linhas[i].contains(marca)) return i;
    return -1;
}

bool ehNumero(db::FieldType t) { return t == db::FieldType::Integer || t == db::FieldType::Float; }
bool ehData(db::FieldType t) { return t == db::FieldType::Date || t == db::FieldType::DateTime; }
bool ehTexto(db::FieldType t)
{
    // Unknown types are treated as text.
    return t == db::FieldType::String || t == db::FieldType::Memo || t == db::FieldType::Unknown;
}

// A column that is not text, as the grid shows it, so that LIKE and text
// comparisons see what the user sees.
QString comoTexto(const QString &coluna, db::FieldType tipo)
{
    // Dates are formatted as the grid shows them; a number under a comma locale is cast to text
    // and its dot replaced, so 3.5 reads "3,5".
    if (tipo == db::FieldType::Date) return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(coluna);
    if (tipo == db::FieldType::DateTime) return QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(coluna);
    const QString texto = QStringLiteral("CAST(%1 AS varchar)").arg(coluna);
    const QString ponto = QLocale().decimalPoint();
    if (ehNumero(tipo) && ponto != QLatin1String("."))
        return QStringLiteral("replace(%1, '.', %2)").arg(texto, LiteralSQL(ponto));
    return texto;
}

// The typed word as a value of a number or date column, as SQL; empty when it is not one.
QString valorTipado(const QString &palavra, db::FieldType tipo)
{
    if (ehNumero(tipo)) {
        bool ok = false;
        // The local format is tried first, then the C one, so "3,5" under a comma locale and "3.5"
        // both give 3.5, written with a dot in shortest form.
        double v = QLocale().toDouble(palavra, &ok);
        if (!ok) v = QLocale::c().toDouble(palavra, &ok);
        if (!ok) return {};
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }
    if (ehData(tipo)) {
        // Formats are tried longest first; a bare day becomes a timestamp at 00:00:00.
        for (const QString &formato : {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy HH:mm"),
                                       QStringLiteral("dd/MM/yyyy")}) {
            const QDateTime d = QDateTime::fromString(palavra, formato);
            if (d.isValid())
                return QStringLiteral("CAST('%1' AS timestamp)").arg(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
    }
    return {};
}

} // namespace

QString LiteralSQL(const QString &texto)
{
    QString t = texto;
    t.replace(u'\'', QStringLiteral("''"));
    // Quotes are doubled, so it's becomes 'it''s'; text with a backslash becomes an E-string with
    // doubled backslashes, e.g. a\b becomes E'a\\b'.
    if (!t.contains(u'\\')) return u'\'' + t + u'\'';
    // An escape string reads backslashes the same way under either server setting.
    t.replace(u'\\', QStringLiteral("\\\\"));
    return QStringLiteral("E'") + t + u'\'';
}

QStringList PesquisaSQLInicial(const QString &sql, const QString &orderField)
{
    QString texto = sql.trimmed();
    while (texto.endsWith(u';')) texto.chop(1);
    // The result reads: "SELECT * FROM (", the statement's lines, ") X", the WHERE marker, the
    // ORDER BY marker, and an ORDER BY line only when a field is given.
    QStringList linhas{QStringLiteral("SELECT * FROM (")};
    linhas << texto.split(u'\n');
    // PostgreSQL wants a name for a subquery in FROM.
    linhas << QStringLiteral(") X") << kMarcaWhere << kMarcaOrderBy;
    if (!orderField.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + aspas(orderField.trimmed());
    return linhas;
}

QString WherePesquisa(const QString &coluna, db::FieldType tipo, const QString &operador, CasoPesquisa caso,
                      const QString &palavra)
{
    const QString nome = aspas(coluna);
    const QString v = palavra.trimmed();
    // The three word operators become LIKE; any other operator text goes into the SQL as given.
    const bool like = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");

    QString expressao;
    QString valor;
    QString funcao;   // the case applied to both sides by the server, so that accents follow the same rules
    if (ehTexto(tipo)) {
        if (caso == CasoPesquisa::Maiusculas) funcao = QStringLiteral("Upper");
        else if (caso == CasoPesquisa::Minusculas) funcao = QStringLiteral("Lower");
        // Identico leaves the column as is; the other cases wrap both column and value, e.g.
        // String, Contendo, upper case and "ab" give WHERE Upper("c") LIKE Upper('%ab%').
        expressao = funcao.isEmpty() ? nome : funcao + u'(' + nome + u')';
    } else if (!like && !(valor = valorTipado(v, tipo)).isEmpty()) {
        // Numbers and dates compare as such when the word is one.
        expressao = nome;
    } else {
        // Otherwise the column is compared as text, e.g. a Date column with LIKE, or a number
        // column whose word does not parse.
        expressao = comoTexto(nome, tipo);
    }

    if (like) {
        // Backslash is LIKE's escape character in PostgreSQL: the user's one is searched as typed.
        QString padrao = v;
        // Doubled here and again by LiteralSQL, so "a\b" ends as E'%a\\\\b%', whose LIKE pattern
        // matches one real backslash; the user's % and _ stay wildcards.
        padrao.replace(u'\\', QStringLiteral("\\\\"));
        if (operador == QLatin1String("Contendo")) padrao = u'%' + padrao + u'%';
        else if (operador == QLatin1String("Iniciado")) padrao += u'%';
        else padrao = u'%' + padrao;
        valor = LiteralSQL(padrao);
    } else if (valor.isEmpty()) {
        valor = LiteralSQL(v);
    }
    if (!funcao.isEmpty()) valor = funcao + u'(' + valor + u')';
    const QString predicado = (like ? QStringLiteral("LIKE") : operador) + u' ' + valor + u' ';
    return QStringLiteral("WHERE ") + expressao + u' ' + predicado;
}

QStringList TrocaWherePesquisa(QStringList linhas, const QString &where)
{
    // E.g. ") X", W, "WHERE old", O, "ORDER BY x": the lines from W up to O are dropped and W plus
    // the new line go in their place, keeping the ordering.
    qsizetype w = ultimaLinha(linhas, kMarcaWhere);
    const qsizetype s = ultimaLinha(linhas, kMarcaOrderBy);
    if (w < 0) {
        // With no WHERE marker the new lines go before the ORDER BY marker, or at the end.
        w = s >= 0 ? s : linhas.size();
    } else if (s > w) {
        linhas.remove(w, s - w);
    }
    linhas.insert(w, kMarcaWhere);
    linhas.insert(w + 1, where);
    return linhas;
}

QStringList OrdenaPesquisa(QStringList linhas, const QString &campo)
{
    const qsizetype s = ultimaLinha(linhas, kMarcaOrderBy);
    // Everything from the ORDER BY marker on is replaced; the order is always ascending, with no
    // toggle on a second click.
    if (s >= 0) linhas.remove(s, linhas.size() - s);
    linhas << kMarcaOrderBy << QStringLiteral("ORDER BY ") + aspas(campo);
    return linhas;
}

namespace Internal {

TF_PesquisaPalavra::TF_PesquisaPalavra(const QStringList &operadores, QWidget *parent)
    : TF_PesquisaBase(parent), m_operadores(operadores)
{
    // Key preview lets FormKeyPress see Enter before the focused control.
    KeyPreview = true;
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
}

void TF_PesquisaPalavra::LigaPalavra(QFrame *panel, QComboBox *colunas, QComboBox *operadores, QLineEdit *palavra,
                                     QRadioButton *minusculas, QRadioButton *maiusculas, QRadioButton *identico,
                                     QAction *localizar)
{
    Panel1 = panel;
    ComboBox1 = colunas;
    ComboBox2 = operadores;
    // Each combo entry must have an operator in the same position; the loop stops at the shorter
    // list anyway.
    Q_ASSERT(ComboBox2->count() == m_operadores.size());
    // Each legend carries the operator it stands for, whatever the language.
    for (int i = 0; i < ComboBox2->count() && i < m_operadores.size(); ++i) ComboBox2->setItemData(i, m_operadores[i]);
    Word_Search = palavra;
    RadioMinuscula = minusculas;
    RadioMaiuscula = maiusculas;
    RadioIdentico = identico;
    Localizar1 = localizar;   // Enter shown; FormKeyPress runs it
    PopupMenu2->addAction(Localizar1);
    ui::on(Localizar1, &QAction::triggered, this, [this] { Pesquisar(); });

    DBGrid1->OnColumnHeaderClick = [this](ui::GridView *, ui::GridColumn *c) { DBGrid1TitleClick(c); };
}

void TF_PesquisaPalavra::SetBotaoPesquisa(QAbstractButton *botao)
{
    m_botao = botao;
    // The search button is enabled only while the word edit has text, kept in step by textChanged.
    botao->setEnabled(!Word_Search->text().isEmpty());
    connect(Word_Search, &QLineEdit::textChanged, botao, [botao](const QString &t) { botao->setEnabled(!t.isEmpty()); });
    ui::on(botao, &QAbstractButton::clicked, this, [this] { Localiza(); });
}

void TF_PesquisaPalavra::FormShow()
{
    if (m_usaPesquisa) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

QVariant TF_PesquisaPalavra::Abre(const QString &sql, int ResultField, const QString &OrderField, int Style,
                                  int DefaultOperator, int DefaultField, const QVariantMap &Params)
{
    Query->close();
    // Parameters are set after the SQL so they exist by name, and the query is opened before the
    // column list is filled from its fields.
    Query->SQL().setLines(PesquisaSQLInicial(sql, OrderField));
    for (auto it = Params.cbegin(); it != Params.cend(); ++it)
        Query->paramByName(it.key()).setValue(it.value());
    Query->open();

    m_usaPesquisa = Style == pgWordSearch;
    Panel1->setVisible(m_usaPesquisa);
    // A search button on the toolbar is shown or hidden through its action; any other kind is left
    // as it is.
    if (auto *naBarra = qobject_cast<QToolButton *>(m_botao)) MostraNaBarra(naBarra, m_usaPesquisa);
    Pesquisar1->setEnabled(m_usaPesquisa);
    if (m_usaPesquisa) {
        ComboBox1->clear();
        for (int i = 0; i < Query->fieldCount(); ++i)
            ComboBox1->addItem(Query->field(i)->fieldName(), int(Query->field(i)->dataType()));
        // DefaultField and DefaultOperator are 1-based; out of range they fall back to the first
        // entry.
        ComboBox1->setCurrentIndex(DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : 0);
        ComboBox2->setCurrentIndex(DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count() ? DefaultOperator - 1 : 0);
        ColunasDaPesquisa();
    }

    m_confirmado = Executa();
    // Null on cancel; the query is closed either way, and m_confirmado keeps the answer.
    const QVariant valor = m_confirmado ? ValorColuna(ResultField) : QVariant();
    Query->close();
    return valor;
}

void TF_PesquisaPalavra::Localiza()
{
    // Nothing happens without a chosen column.
    if (ComboBox1->currentIndex() < 0) return;
    ui::WaitCursor ampulheta;
    const auto tipo = db::FieldType(ComboBox1->currentData().toInt());
    // The operator comes from item data; with no current entry the first one is used.
    const QString operador = ComboBox2->currentIndex() >= 0 ? ComboBox2->currentData().toString()
                                                            : ComboBox2->itemData(0).toString();
    // RadioMinuscula means Lower, RadioIdentico no case function, anything else Upper.
    const CasoPesquisa caso = RadioMinuscula->isChecked() ? CasoPesquisa::Minusculas
        : RadioIdentico->isChecked()                      ? CasoPesquisa::Identico
                                                          : CasoPesquisa::Maiusculas;
    const QString where = WherePesquisa(ComboBox1->currentText(), tipo, operador, caso, Word_Search->text());
    const QStringList linhas = TrocaWherePesquisa(Query->SQL().lines(), where);
    Query->close();
    Query->SQL().setLines(linhas);
    Query->open();
    // Pesquisou runs after the query has reopened with the new condition.
    Pesquisou();
}

void TF_PesquisaPalavra::DBGrid1TitleClick(ui::GridColumn *Column)
{
    if (!Column || Column->fieldName().isEmpty()) return;
    ui::WaitCursor ampulheta;
    const db::Field *f = Query->findField(Column->fieldName());
    // The query's own field name is used when found, otherwise the column's.
    const QStringList linhas = OrdenaPesquisa(Query->SQL().lines(), f ? f->fieldName() : Column->fieldName());
    Query->close();
    Query->SQL().setLines(linhas);
    Query->open();
}

} // namespace Internal

// --- TF_PesquisaGlobal2 ------------------------------------------------------------------

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TF_PesquisaPalavra({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                          QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                          QStringLiteral(">="), QStringLiteral("<>")},
                         parent)
{
    // Order matters: LigaPalavra sets Word_Search and Panel1, which SetBotaoPesquisa and the menu
    // connection below then use.
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    m_ui = std::make_unique<Ui::TF_PesquisaGlobal2>();
    m_ui->setupUi(this);
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    LigaBase(*m_ui);
    LigaPalavra(*m_ui);
    B_Pesquisa = m_ui->B_Pesquisa;
    SetBotaoPesquisa(B_Pesquisa);
    connect(Panel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu2->popup(Panel1->mapToGlobal(p)); });
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::retranslate()
{
    m_ui->retranslateUi(this);
}

bool TF_PesquisaGlobal2::EnterPesquisa(QWidget *control) const
{
    return control && Panel1->isAncestorOf(control);
}

QVariant TF_PesquisaGlobal2::Open(const QString &sql, int ResultField, int Style, int DefaultOperator,
                                  int DefaultField, const QVariantMap &Params)
{
    // No OrderField is passed, so the first open has no ORDER BY line; DefaultOperator 1 is
    // Contendo in this list.
    return Abre(sql, ResultField, QString(), Style, DefaultOperator, DefaultField, Params);
}
