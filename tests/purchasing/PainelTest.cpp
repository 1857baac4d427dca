/*
 * Tests the participant panels of the detail window and the texts of the module's windows and
 * dialogs. A standalone test checks how painel's visible-column choice is read from and written to
 * QSettings while LeituraColunas objects scope a reading. PainelTest redirects QSettings to a
 * temporary folder and opens process Q3 with abre. It reaches each panel's widgets and datasets by
 * name through BuscaComponenteFornecedor, with participant k's names suffixed _k. Refused input is
 * checked on screen and again in the database after the window closes. The language tests collect
 * every shown text per window with colhe, keyed by widget path, and compare Portuguese against
 * Spanish and English, allowing the words in iguais.
 */
#include "DetalheFixture.h"
#include "PainelColunas.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheFechamento.h"
#include "U_CotacaoCompraDetalheFechamentoCondicao.h"
#include "U_CotacaoCompraDetalheFornecedor.h"
#include "U_CotacaoCompraDetalheJustificativa.h"
#include "U_CotacaoCompraDetalheParticipante.h"
#include "U_CotacaoCompraDetalheVencedores.h"
#include "U_CotacaoCompraDetalheVencedoresJustificativa.h"
#include "U_CotacaoCompraDetalheSolicitacao.h"
#include "U_CotacaoCompraEnviarOrdemCompra.h"
#include "U_CotacaoCompraHistorico.h"
#include "C_PesquisaGlobal2.h"
#include "U_Notify.h"
#include "U_Preview.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <i18n/LanguageDispatcher.h>
#include <ui/Controls.h>
#include <ui/DBControls.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Title of the process these tests open; it is passed to abre and idCotacao.
const QString Q3 = QString::fromUtf8("MATERIAL DE EXPEDIÇÃO - FITAS, CAIXAS E ETIQUETAS");
// Of Q3: participants 1 and 2 closed, 3 open.
constexpr int Etiqueta = 1033;

// Types text as key events (QTest::keyClicks cannot send every character).
void digita(QWidget *w, const QString &texto)
{
    // Each character is sent as a press and a release carrying the character as event text with
    // Key_unknown, so the editor inserts it from the text whatever the key code.
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Key clicks reach the grid only through focus in an active window. A window that never activates
// is reported, but the test continues.
void ativa(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << "window did not become active";
}

} // namespace

// The columns chosen are read once while an opening lasts, and never hide a choice: the
// buyer's own within it, or another program's made after it.
TEST(ColunasPainelTest, AChoiceMadeDuringAnOpeningOrByAnotherProgramAfterItIsRead)
{
    // Both settings formats are redirected to a temporary folder, so the test neither reads nor
    // writes the user's real settings.
    QTemporaryDir pasta;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
    const QString chave = QStringLiteral("CotacaoCompraDetalhe/COMPRADOR/ColunasParticipante");
    // Stands for another program: it writes through its own QSettings and syncs to disk, bypassing
    // painel entirely.
    const auto outroPrograma = [&](const QStringList &v) {
        QSettings st(QStringLiteral("NORTA"), QStringLiteral("Compras"));
        st.setValue(chave, v);
        st.sync();
    };
    const QString usuario = QStringLiteral("COMPRADOR");
    painel::GravaColunasVisiveis(usuario, {QStringLiteral("ST")});
    {
        // Within an opening, the buyer's own write shows at once (MARCA replaces ST). A nested
        // LeituraColunas does not bring back an older value.
        const painel::LeituraColunas abertura;
        EXPECT_EQ(painel::ColunasVisiveis(usuario), QStringList{QStringLiteral("ST")});
        painel::GravaColunasVisiveis(usuario, {QStringLiteral("MARCA")});
        EXPECT_EQ(painel::ColunasVisiveis(usuario), QStringList{QStringLiteral("MARCA")});
        {
            const painel::LeituraColunas paineis;  // panels built within the opening
            EXPECT_EQ(painel::ColunasVisiveis(usuario), QStringList{QStringLiteral("MARCA")});
        }
        // A user with nothing stored reads an empty list.
        EXPECT_EQ(painel::ColunasVisiveis(QStringLiteral("OUTRO")), QStringList());
    }
    // Written after the opening has ended. The next read sees it both without and with a new
    // LeituraColunas, so no value cached in the opening outlives it.
    outroPrograma({QStringLiteral("DESCONTO"), QStringLiteral("ACRESCIMO")});
    EXPECT_EQ(painel::ColunasVisiveis(usuario), (QStringList{QStringLiteral("DESCONTO"), QStringLiteral("ACRESCIMO")}));
    const painel::LeituraColunas seguinte;
    EXPECT_EQ(painel::ColunasVisiveis(usuario), (QStringList{QStringLiteral("DESCONTO"), QStringLiteral("ACRESCIMO")}));
}

// The participant panels as a buyer reads and types into them.
class PainelTest : public DetalheFixture {
protected:
    // The redirection is done before DetalheFixture::SetUp runs, so nothing the base set-up does
    // touches the user's real settings.
    void SetUp() override
    {
        // The columns a buyer chooses are kept in the user's settings: here, in a folder of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracao.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configuracao.path());
        DetalheFixture::SetUp();
    }
    // Lives as long as the fixture; QTemporaryDir removes the folder when it is destroyed.
    QTemporaryDir configuracao;

    // Uses EXPECT rather than ASSERT so it can return the pointer. A missing widget's failure
    // names it, and the result is then null.
    template <typename T> T *componente(const QString &nome)
    {
        T *c = d->BuscaComponenteFornecedor<T>(nome);
        EXPECT_NE(c, nullptr) << nome.toStdString();
        return c;
    }
    // Row id of Q3's participant in column k, used to reach its stored quote and terms.
    QString idParticipante(int k)
    {
        return scalar(QStringLiteral("select id_cotacao_compra_fornecedor from norta_mat.cotacao_compra_fornecedor "
                                     "where id_cotacao_compra = %1 and ordem = %2").arg(idCotacao(Q3)).arg(k))
            .toString();
    }
    // coluna is pasted into the select list, so callers can pass an expression such as a concat of
    // several figures and compare them as one string.
    QString cotacao(int k, int material, const QString &coluna)
    {
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_material "
                                     "where id_cotacao_compra_fornecedor = %2 and codigo_material = %3")
                          .arg(coluna, idParticipante(k)).arg(material))
            .toString();
    }
    // Dataset holding participant k's terms (discount, addition, freight, closed flag).
    db::DataSet *fornecedor(int k) { return componente<db::DataSet>(QStringLiteral("Q_Fornecedor_%1").arg(k)); }
};

TEST_F(PainelTest, ABadNumberTypedIntoAQuoteIsRefusedNamingItsColumnAndStaysInTheCell)
{
    struct Caso {
        const char *campo;
        const char *digitado;
        const char *mensagem;
    };
    // Each refused text comes with the exact message, which names the column by its caption. The
    // -5 and -1 texts are numbers below the minimum; nan, inf and 1e999 are not accepted as
    // numbers at all.
    const Caso casos[] = {
        {"valor_unitario", "-5", "O campo 'Unitário' não aceita valor menor que 0."},
        {"valor_unitario", "nan", "'nan' não é um número válido para o campo 'Unitário'."},
        {"quantidade_compra", "inf", "'inf' não é um número válido para o campo 'Disp.'."},
        {"valor_desconto", "-1", "O campo 'Desc' não aceita valor menor que 0."},
        {"percentual_icms", "1e999", "'1e999' não é um número válido para o campo '%ICMS'."},
    };
    // Snapshot taken before opening, so comparing after the window closes proves that none of the
    // typed texts reached the database.
    const QString antes = cotacao(3, Etiqueta, "concat(quantidade_compra, ':', valor_unitario, ':', valor_desconto, "
                                               "':', percentual_icms, ':', valor_total)");
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        // A fixed size and an active window, so the grid is laid out and receives the key events.
        d->resize(1600, 900);
        ativa(d);
        auto *grade = componente<ui::GridView>(QStringLiteral("cxGridFor_3"));
        ASSERT_TRUE(d->Q_Material->locate(QStringLiteral("codigo_material"), {Etiqueta}));
        // recNo counts from 1, while grid rows count from 0.
        const int linha = d->Q_Material->recNo() - 1;
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.digitado);
            // Participant 3's grid names its columns' fields with the _3 suffix.
            ui::GridColumn *coluna = grade->columnByField(QLatin1String(c.campo) + QStringLiteral("_3"));
            ASSERT_TRUE(coluna);
            coluna->setVisible(true);  // also one the buyer has hidden
            grade->setFocus();
            grade->setFocusedRow(linha);
            grade->setFocusedColumn(coluna);
            const QString texto = QString::fromLatin1(c.digitado);
            // The first character typed on the focused cell opens its editor already holding it.
            // The rest go to the editor through digita, and Tab then tries to leave the cell,
            // which runs the check.
            QTest::keyClick(grade, texto[0].toLatin1());  // opens the editor with the key
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_TRUE(editor);
            digita(editor, texto.mid(1));
            QTest::keyClick(editor, Qt::Key_Tab);
            ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
            EXPECT_EQ(erros.first().toStdString(), c.mensagem);
            erros.clear();
            // Still there to be corrected.
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(editor->text(), texto);
            // Escape discards the editor, and cancel drops Q_Material's pending edit, so the next
            // case starts from the stored values.
            QTest::keyClick(editor, Qt::Key_Escape);
            d->Q_Material->cancel();
        }
    });
    EXPECT_EQ(cotacao(3, Etiqueta, "concat(quantidade_compra, ':', valor_unitario, ':', valor_desconto, "
                                   "':', percentual_icms, ':', valor_total)"),
              antes);
}

TEST_F(PainelTest, TermsRefuseNegativeFiguresAndPercentagesAbove100)
{
    // Snapshot of participant 3's stored terms, compared after the window closes to show that
    // cancel leaves them untouched.
    const QString antes = scalar("select concat(desconto, tipo_desconto, acrescimo, tipo_acrescimo, valor_frete) "
                                 "from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra_fornecedor = "
                                 + idParticipante(3)).toString();
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        db::DataSet *q = fornecedor(3);
        // This precondition puts the discount in percent, so the 100 limit applies to desconto.
        ASSERT_EQ(q->fieldByName("descricao_tipo_desconto")->asString(), "%");
        q->edit();
        // setText must throw DataSetError with the exact message, and the field must keep its
        // former value.
        auto recusa = [&](const char *campo, const char *texto, const char *mensagem) {
            SCOPED_TRACE(texto);
            const QString valor = q->fieldByName(QLatin1String(campo))->asString();
            try {
                q->fieldByName(QLatin1String(campo))->setText(QLatin1String(texto));
                ADD_FAILURE() << "accepted";
            } catch (const db::DataSetError &e) {
                EXPECT_EQ(e.message().toStdString(), mensagem);
            }
            EXPECT_EQ(q->fieldByName(QLatin1String(campo))->asString(), valor);
        };
        recusa("desconto", "1000", "O campo 'Desconto' não aceita valor maior que 100 quando o tipo é \"%\".");
        recusa("desconto", "-2", "O campo 'Desconto' não aceita valor menor que 0.");
        // Written with a decimal comma and refused for being negative, not for being unreadable.
        recusa("acrescimo", "-0,5", "O campo 'Acréscimo' não aceita valor menor que 0.");
        recusa("valor_frete", "-10", "O campo 'Valor Frete' não aceita valor menor que 0.");
        recusa("valor_frete", "inf", "'inf' não é um número válido para o campo 'Valor Frete'.");
        // As an amount 1000 is fine; turning it into a percentage is not.
        q->fieldByName("descricao_tipo_acrescimo")->setText("$");
        q->fieldByName("acrescimo")->setText("1000");
        recusa("descricao_tipo_acrescimo", "%", "O campo 'Acréscimo' não aceita valor maior que 100 quando o tipo é \"%\".");
        // 100 itself is within the percentage limit.
        q->fieldByName("desconto")->setText("100");
        EXPECT_EQ(q->fieldByName("desconto")->asString(), "100");
        // Cancelling discards the accepted figures, so nothing reaches the database.
        q->cancel();
    });
    EXPECT_EQ(scalar("select concat(desconto, tipo_desconto, acrescimo, tipo_acrescimo, valor_frete) "
                     "from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra_fornecedor = "
                     + idParticipante(3)).toString(),
              antes);
}

TEST_F(PainelTest, AClosedParticipantsDiscountAndAdditionLockWithItsOtherTerms)
{
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            // Participants 1 and 2 are closed and 3 is open; the assertion stops the test if the
            // data differ.
            const bool encerrada = fornecedor(k)->fieldByName("encerrada")->asInteger() == 1;
            ASSERT_EQ(encerrada, k < 3);
            for (const char *nome : {"edtDesconto", "edtTipoDesconto", "edtAcrescimo", "edtTipoAcrescimo"}) {
                SCOPED_TRACE(nome);
                auto *w = componente<QWidget>(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(k));
                EXPECT_EQ(w->isEnabled(), !encerrada);
                // The same state as the freight's other terms.
                EXPECT_EQ(w->isEnabled(), componente<QWidget>(QStringLiteral("edtMoeda_%1").arg(k))->isEnabled());
            }
        }
    });
}

namespace {

// Texts the buyer reads in a window: title, captions, hints, items and column titles,
// each under the place it is shown (the same in every language). Texts that come from
// the database (data-bound controls, the supplier's name and salesperson) are left out.
using Textos = QMap<QString, QString>;

// Texts without any Unicode letter, such as pure figures or symbols, need no translation and are
// not collected.
bool temLetra(const QString &t)
{
    static const QRegularExpression letra(QStringLiteral("\\p{L}"));
    return t.contains(letra);
}

// Data-bound labels (classes starting with ui::DB) and the supplier name and salesperson fields
// show database text. colhe still collects their tooltips.
bool doBanco(const QWidget *w)
{
    const QString classe = QString::fromLatin1(w->metaObject()->className());
    if (qobject_cast<const QLabel *>(w) && classe.startsWith(QLatin1String("ui::DB"))) return true;
    for (const char *nome : {"txtRazaoFornecedor", "txtVendedorFornecedor"})
        if (w->objectName().startsWith(QLatin1String(nome))) return true;
    return false;
}

// Builds a path of object names from the window down. An unnamed object becomes class#index among
// its parent's children, for example QLabel#3, so keys match between languages as long as the
// widget tree is built the same way.
QString caminho(const QObject *o, const QObject *raiz)
{
    QStringList partes;
    for (; o && o != raiz; o = o->parent()) {
        QString parte = o->objectName();
        if (parte.isEmpty() && o->parent())
            parte = QStringLiteral("%1#%2").arg(QLatin1String(o->metaObject()->className()))
                        .arg(o->parent()->children().indexOf(const_cast<QObject *>(o)));
        partes.prepend(parte);
    }
    return partes.join(u'/');
}

// Collects texts under keys such as prefix + path + ":texto". Lookup combos are skipped because
// their items come from data. Only visible grid columns are taken, keyed by the column's
// objectName.
void colhe(QWidget *janela, const QString &prefixo, Textos &out)
{
    auto poe = [&](const QString &onde, const QString &t) {
        if (temLetra(t)) out.insert(prefixo + onde, t);
    };
    poe(QStringLiteral(":titulo"), janela->windowTitle());
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        const QString onde = caminho(w, janela);
        poe(onde + QStringLiteral(":dica"), w->toolTip());
        if (doBanco(w)) continue;
        if (auto *l = qobject_cast<QLabel *>(w)) poe(onde + QStringLiteral(":texto"), l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w)) poe(onde + QStringLiteral(":texto"), b->text());
        if (auto *g = qobject_cast<QGroupBox *>(w)) poe(onde + QStringLiteral(":titulo"), g->title());
        if (auto *c = qobject_cast<QComboBox *>(w); c && !qobject_cast<ui::DBLookupComboBox *>(w))
            for (int i = 0; i < c->count(); ++i) poe(onde + QStringLiteral(":item%1").arg(i), c->itemText(i));
        if (auto *g = qobject_cast<ui::GridView *>(w))
            for (const ui::GridColumn *c : g->columns())
                if (c->isVisible()) poe(onde + QStringLiteral(":coluna:") + c->objectName(), c->caption());
        // A button's own menu (the panel's columns) as it opens.
        if (auto *b = qobject_cast<QToolButton *>(w); b && b->menu()) {
            // The menu is filled on demand, so aboutToShow is emitted by hand before its actions
            // are read.
            emit b->menu()->aboutToShow();
            for (const QAction *a : b->menu()->actions()) poe(onde + QStringLiteral(":menu:") + a->objectName(), a->text());
        }
    }
}

// Words that are the same in the language (and so need no translation of their own).
const QMap<int, QStringList> &iguais()
{
    // Per language, the texts allowed to stay identical to Portuguese. Matching is exact, &
    // mnemonics included, so "&OK" and "OK" are different entries.
    static const QMap<int, QStringList> m = {
        {i18n::Spanish, {"Total", "Material", "IPI", "ST", "%ICMS", "Tipo", "Marca", "Anexo", "A Retirar", "Destino",
                         "Redespacho", "E-Mail", "Web", "PDF", "Excel", "Und", "Desc", "Código", "X", "+F", "Empresa", "Período",
                         "En&viar O.C.", "Incluir Participante", "Valor Ideal", "Disp.", "&Filtro", "&Imprime", "Enviar", "&Enviar",
                         "&OK", "Desmarcar Todos", "e-mail", "Iniciado", "Finalizado", "Mi&núsculas", "Zoom",
                         "Página anterior", "Última página", "Valor Total", "OC", "ICMS (+)", "IPI (+)", "ST (+)", "Total Compra",
                         "Sugeridos", "Todos", "CNPJ", "Fax", "Vendedor", "Últimas &Compras", "E&mpresa", "Grupo",
                         "Uso Interno"}},
        {i18n::English, {"Total", "Material", "IPI", "ST", "%ICMS", "E-Mail", "Web", "PDF", "Excel", "X", "+F", "&OK", "e-mail", "Zoom",
                         "ICMS (+)", "IPI (+)", "ST (+)", "CNPJ", "Fax"}},
    };
    return m;
}

} // namespace

TEST_F(PainelTest, NoPortugueseTextIsLeftInSpanishOrEnglishWindows)
{
    // Switches the whole application's language; every language test sets Portuguese back at the
    // end so later tests start in it.
    i18n::LanguageDispatcher idioma;
    // Captions cut by their own width, in the detail window as shown.
    QStringList cortados;
    // Reports visible, single-line labels with letters whose text is wider than their content
    // area; it runs in Portuguese too.
    auto confereCortes = [&](const QString &lingua) {
        for (QLabel *l : d->findChildren<QLabel *>()) {
            if (doBanco(l) || !l->isVisibleTo(d) || l->text().isEmpty() || l->wordWrap() || !temLetra(l->text())) continue;
            if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
                cortados << lingua + QStringLiteral(": ") + l->objectName() + QStringLiteral(" = ") + l->text();
        }
    };
    // The windows as the module opens them in the language chosen when it starts.
    auto janelas = [&](const QString &lingua) {
        // The list window is rebuilt so it is created in the active language. Every status box is
        // ticked so rows and texts of all statuses appear.
        delete lista;
        lista = TF_Global_Form::Create<TF_CotacaoCompra>();
        lista->resize(1400, 700);
        lista->show();
        QApplication::processEvents();
        for (ui::CheckBox *c : {lista->ckbPendente, lista->ckbLiberadoAprovacao, lista->ckbAprovado, lista->ckbReprovado,
                                lista->ckbAguardandoRecebimento, lista->ckbRecebidas, lista->ckbBaixadas})
            if (!c->isChecked()) c->click();
        Textos t;
        colhe(lista, QStringLiteral("lista/"), t);
        abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
            d->resize(1366, 768);
            QApplication::processEvents();
            colhe(d, QStringLiteral("detalhe/"), t);
            confereCortes(lingua);
        });
        return t;
    };
    const Textos pt = janelas(QStringLiteral("pt"));
    // Guards against a collection that finds almost nothing and would make the comparison pass
    // trivially.
    ASSERT_GT(pt.size(), 100);
    for (const int lingua : {int(i18n::Spanish), int(i18n::English)}) {
        SCOPED_TRACE(lingua == i18n::Spanish ? "Spanish" : "English");
        idioma.setActiveLanguage(lingua);
        const Textos outra = janelas(lingua == i18n::Spanish ? QStringLiteral("es") : QStringLiteral("en"));
        QStringList falta;
        // A key whose text is identical in the other language, and is not in iguais, is
        // untranslated. A key missing from the other language compares as an empty string and is
        // not reported.
        for (auto it = pt.cbegin(); it != pt.cend(); ++it)
            if (outra.value(it.key()) == it.value() && !iguais().value(lingua).contains(it.value()))
                falta << it.key() + QStringLiteral(" = ") + it.value();
        EXPECT_TRUE(falta.isEmpty()) << falta.size() << " untranslated:\n" << falta.join('\n').toStdString();
    }
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join('\n').toStdString();
    idioma.setActiveLanguage(i18n::Portuguese);
}

// The item columns' captions (named by messages about typed figures) follow the language at the
// next reading of the process, although its columns are the same.
TEST_F(PainelTest, AReadingAfterALanguageChangeCaptionsTheItemColumnsInTheNewLanguage)
{
    i18n::LanguageDispatcher idioma;
    // Caption of participant 3's unit price field, which the typed-figure messages quote.
    auto legenda = [&] { return d->Q_Material->fieldByName(QStringLiteral("valor_unitario_3"))->displayLabel; };
    abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
        d->AbreProcesso();
        // The same layout after reopening shows that the caption changes through the reading
        // itself, not through a new set of columns.
        const quint64 layout = d->Q_Material->layoutId();
        EXPECT_EQ(legenda(), QString::fromUtf8("Unitário"));
        idioma.setActiveLanguage(i18n::English);
        // Processing events lets the open windows receive the language change before the process
        // is read again.
        QApplication::processEvents();  // the windows are told of the new language
        d->AbreProcesso();
        EXPECT_EQ(d->Q_Material->layoutId(), layout);
        EXPECT_EQ(legenda(), QStringLiteral("Unit Price"));
        idioma.setActiveLanguage(i18n::Portuguese);
        QApplication::processEvents();
        d->AbreProcesso();
        EXPECT_EQ(legenda(), QString::fromUtf8("Unitário"));
    });
    idioma.setActiveLanguage(i18n::Portuguese);
}

// The dialogs the windows open, each built as its window builds it, in each language.
TEST_F(PainelTest, NoPortugueseTextIsLeftInSpanishOrEnglishDialogs)
{
    i18n::LanguageDispatcher idioma;
    using Fabrica = std::function<QWidget *(TF_CotacaoCompraDetalhe *)>;
    // Each dialog is built the way its window builds it. For vencedores and condicao, the nested
    // dialog is created with the outer one as parent, so it is found among the outer dialog's
    // direct children.
    const std::pair<QString, Fabrica> dialogos[] = {
        {QStringLiteral("historico"), [](TF_CotacaoCompraDetalhe *) { return TF_Global_Form::Create<TF_CotacaoCompraHistorico>(); }},
        {QStringLiteral("justificativa"),
         [](TF_CotacaoCompraDetalhe *d) { return TF_Global_Form::Create<TF_CotacaoCompraDetalheJustificativa>(d); }},
        {QStringLiteral("vencedores"),
         [](TF_CotacaoCompraDetalhe *d) -> QWidget * {
             auto *v = TF_Global_Form::Create<TF_CotacaoCompraDetalheVencedores>(d);
             TF_Global_Form::Create<TF_CotacaoCompraDetalheVencedoresJustificativa>(v);
             return v;
         }},
        {QStringLiteral("fechamento"),
         [](TF_CotacaoCompraDetalhe *d) { return TF_Global_Form::Create<TF_CotacaoCompraDetalheFechamento>(d); }},
        {QStringLiteral("condicao"),
         [](TF_CotacaoCompraDetalhe *d) -> QWidget * {
             auto *f = TF_Global_Form::Create<TF_CotacaoCompraDetalheFechamento>(d);
             TF_Global_Form::Create<TF_CotacaoCompraDetalheFechamentoCondicao>(f);
             return f;
         }},
        {QStringLiteral("participante"),
         [](TF_CotacaoCompraDetalhe *d) { return TF_Global_Form::Create<TF_CotacaoCompraDetalheParticipante>(d); }},
        {QStringLiteral("detalhes participante"),
         [](TF_CotacaoCompraDetalhe *d) { return TF_Global_Form::Create<TF_CotacaoCompraDetalheFornecedor>(d); }},
        {QStringLiteral("envio"), [](TF_CotacaoCompraDetalhe *) { return TF_Global_Form::Create<TF_CotacaoCompraEnviarOrdemCompra>(); }},
        {QStringLiteral("solicitacao"),
         [](TF_CotacaoCompraDetalhe *d) { return TF_Global_Form::Create<TF_CotacaoCompraDetalheSolicitacao>(d); }},
        {QStringLiteral("notificacao"), [](TF_CotacaoCompraDetalhe *) { return TF_Global_Form::Create<TF_Notify>(); }},
        {QStringLiteral("pesquisa"), [](TF_CotacaoCompraDetalhe *) { return new TF_PesquisaGlobal2; }},
        {QStringLiteral("visualizacao"), [](TF_CotacaoCompraDetalhe *) { return TF_Global_Form::Create<TF_Preview>(); }},
    };
    auto textos = [&] {
        Textos t;
        abre(Q3, [&](TF_CotacaoCompraDetalhe *d) {
            for (const auto &[nome, fabrica] : dialogos) {
                // Each dialog is deleted once its texts are collected, together with any dialog
                // built inside it.
                std::unique_ptr<QWidget> w(fabrica(d));
                // A dialog built inside another is walked as part of it.
                for (QWidget *filho : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    if (filho->isWindow()) colhe(filho, nome + QStringLiteral("/") + filho->metaObject()->className() + u'/', t);
                colhe(w.get(), nome + QStringLiteral("/"), t);
            }
        });
        return t;
    };
    const Textos pt = textos();
    // Every dialog must yield some text; otherwise the language comparison would prove nothing for
    // it.
    for (const auto &[nome, fabrica] : dialogos)
        EXPECT_TRUE(std::any_of(pt.keyBegin(), pt.keyEnd(), [&](const QString &k) { return k.startsWith(nome + u'/'); }))
            << nome.toStdString() << " shows no text";
    for (const int lingua : {int(i18n::Spanish), int(i18n::English)}) {
        SCOPED_TRACE(lingua == i18n::Spanish ? "Spanish" : "English");
        idioma.setActiveLanguage(lingua);
        const Textos outra = textos();
        QStringList falta;
        for (auto it = pt.cbegin(); it != pt.cend(); ++it)
            if (outra.value(it.key()) == it.value() && !iguais().value(lingua).contains(it.value()))
                falta << it.key() + QStringLiteral(" = ") + it.value();
        EXPECT_TRUE(falta.isEmpty()) << falta.size() << " untranslated:\n" << falta.join('\n').toStdString();
    }
    idioma.setActiveLanguage(i18n::Portuguese);
}

TEST_F(PainelTest, EveryFigureAndTitleOfTheParticipantGridsShowsInFullAtTheBuyersScreens)
{
    // The largest figures a quote is read with, in every column of participant 3.
    exec("update norta_mat.cotacao_compra_material set quantidade_compra = 99999.9999, valor_unitario = 9999999.99999, "
         "percentual_icms = 9999999.99, valor_imposto = 9999999.99, valor_icms_st = 9999999.99, "
         "valor_acrescimo = 9999999.99, valor_desconto = 9999999.99, valor_total = 9999999.99, marca = 'MMMMMMMM' "
         "where id_cotacao_compra_fornecedor = " + idParticipante(3));
    // Screenshots go to the folder in NORTA_SCREENSHOTS, or to the system temporary folder when
    // that variable is unset.
    const QString pasta = qEnvironmentVariable("NORTA_SCREENSHOTS", QDir::tempPath());
    i18n::LanguageDispatcher idioma;
    const struct { int lingua; const char *nome; } linguas[] = {
        {i18n::Portuguese, "pt"}, {i18n::Spanish, "es"}, {i18n::English, "en"}};
    auto confere = [&](const QString &onde) {
        SCOPED_TRACE(onde.toStdString());
        for (int k = 1; k <= 3; ++k) {
            auto *grade = componente<ui::GridView>(QStringLiteral("cxGridFor_%1").arg(k));
            const QFontMetrics fm(grade->font());
            // The horizontal padding a cell needs: the focus frame margin plus one on each side.
            const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
            for (int i = 0; i < grade->columns().size(); ++i) {
                if (grade->isColumnHidden(i)) continue;
                const QString titulo = grade->columns()[i]->caption();
                SCOPED_TRACE(titulo.toStdString());
                // A header's size hint above its width means the title would be cut. Each cell's
                // text plus the padding must also fit.
                EXPECT_LE(grade->horizontalHeader()->sectionSizeHint(i), grade->columnWidth(i)) << "title cut";
                for (int r = 0; r < grade->model()->rowCount(); ++r) {
                    const QString texto = grade->model()->data(grade->model()->index(r, i)).toString();
                    EXPECT_LE(fm.horizontalAdvance(texto) + margem, grade->columnWidth(i)) << texto.toStdString();
                }
            }
            // The grid takes every row of height the header and the terms leave.
            auto *secaoGrade = componente<QWidget>(QStringLiteral("cxGrid_%1").arg(k));
            auto *cab = componente<QWidget>(QStringLiteral("PanelFornecedor_%1").arg(k));
            auto *termos = componente<QWidget>(QStringLiteral("PanelFornecedorCotacao_%1").arg(k));
            // No gap on either side: the grid starts on the line after the header panel and ends
            // on the line before the terms panel.
            EXPECT_EQ(secaoGrade->y(), cab->geometry().bottom() + 1);
            EXPECT_EQ(secaoGrade->geometry().bottom() + 1, termos->y());
        }
    };
    for (const auto &l : linguas) {
        idioma.setActiveLanguage(l.lingua);
        abre(Q3, [&](TF_CotacaoCompraDetalhe *) {
            for (const QSize tela : {QSize(1366, 768), QSize(1920, 1080)}) {
                d->resize(tela);
                QApplication::processEvents();
                const QString onde = QStringLiteral("%1 %2x%3").arg(QLatin1String(l.nome)).arg(tela.width()).arg(tela.height());
                confere(onde);
                // The saved screenshot lets a person inspect the layout in each language and size.
                d->grab().save(QDir(pasta).filePath(QStringLiteral("painel_%1_%2.png").arg(QLatin1String(l.nome)).arg(tela.width())));
            }
            // The rarely used columns come through the panel's menu, in every panel, as readable.
            auto *botao = componente<QToolButton>(QStringLiteral("btnColunas_2"));
            ASSERT_TRUE(botao->menu());
            // Panel 1's width before more columns are shown, compared once all four menu columns
            // are checked.
            const int antes = componente<QWidget>("pnlFornecedor_1")->width();
            emit botao->menu()->aboutToShow();
            const QList<QAction *> acoes = botao->menu()->actions();
            ASSERT_EQ(acoes.size(), 4);
            for (QAction *a : acoes) {
                EXPECT_FALSE(a->isChecked());
                a->setChecked(true);
            }
            QApplication::processEvents();
            // Ticking the menu of panel 2 shows the column in all three panels, so one choice
            // covers every panel.
            for (int k = 1; k <= 3; ++k)
                EXPECT_TRUE(componente<ui::GridView>(QStringLiteral("cxGridFor_%1").arg(k))
                                ->columnByField(QStringLiteral("VALOR_ICMS_ST_%1").arg(k))->isVisible());
            EXPECT_GT(componente<QWidget>("pnlFornecedor_1")->width(), antes);
            // The terms and the buttons below the grid widen with their panel.
            for (int k = 1; k <= 3; ++k) {
                // Fixed offsets from the panel width L. With L = 400, the delivery field ends at
                // 395, the note button starts at 372, the close button is 392 wide, and the winner
                // button is (400 - 12) / 2 = 194 wide.
                const int L = componente<QWidget>(QStringLiteral("pnlFornecedor_%1").arg(k))->width();
                EXPECT_EQ(componente<QWidget>(QStringLiteral("txtLocalEntrega_%1").arg(k))->geometry().right(), L - 5);
                EXPECT_EQ(componente<QWidget>(QStringLiteral("btnObservacao_%1").arg(k))->x(), L - 28);
                EXPECT_EQ(componente<QWidget>(QStringLiteral("btnEncerrarCotacao_%1").arg(k))->width(), L - 8);
                EXPECT_EQ(componente<QWidget>(QStringLiteral("btnVencedor_%1").arg(k))->width(), (L - 12) / 2);
            }
            confere(QStringLiteral("%1 all columns").arg(QLatin1String(l.nome)));
            d->grab().save(QDir(pasta).filePath(QStringLiteral("painel_%1_todas.png").arg(QLatin1String(l.nome))));
            // Kept for the buyer's next opening.
            EXPECT_EQ(QSettings(QStringLiteral("NORTA"), QStringLiteral("Compras")).allKeys().size(), 1);
            // Unchecked again so the next language's opening starts with no extra column and its
            // unchecked-menu expectation holds.
            for (QAction *a : acoes) a->setChecked(false);
        });
    }
    idioma.setActiveLanguage(i18n::Portuguese);
}
