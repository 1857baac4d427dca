// Posting an item row: checks, totals and writing the participants' quotes.
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Painel.h"

#include "CotacaoCalculo.h"
#include "U_CotacaoCompraDetalheJustificativa.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/UnitOfWork.h>
#include <db/Error.h>
#include <db/Field.h>
#include <ui/Dialogs.h>
#include <ui/Grid.h>

#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using Detalhe = TF_CotacaoCompraDetalhe;

namespace {

QString sufixo(int k) { return QLatin1Char('_') + QString::number(k); }

// The statements of the posting step live with the window and are parsed once:
// a post then costs only the round trips themselves. The last window's are kept at hand, so
// that a post does not search the window's children for each of them.
db::DataSet *Comando(Detalhe *f, const QString &nome, const QStringList &sql)
{
    static QPointer<Detalhe> janela;
    static QHash<QString, QPointer<db::DataSet>> comandos;
    if (janela != f) {
        comandos.clear();
        janela = f;
    }
    QPointer<db::DataSet> &q = comandos[nome];
    if (!q) {
        q = f->findChild<db::DataSet *>(nome, Qt::FindDirectChildrenOnly);
        if (!q) q = db::newDataSet(f, nome, sql);
    }
    return q;
}

// Typed as the column it comes from, so a null still tells the server its type.
void Parametro(db::DataSet *q, const QString &nome, const QVariant &valor, db::FieldType tipo)
{
    q->paramByName(nome).setTyped(valor, tipo);
}

void ParametroNumero(db::DataSet *q, const QString &nome, const QVariant &valor)
{
    Parametro(q, nome, valor, db::FieldType::Float);
}

void ParametroTexto(db::DataSet *q, const QString &nome, const QVariant &valor)
{
    Parametro(q, nome, valor, db::FieldType::String);
}

bool temLinha(const db::DataSet *q) { return q && q->active() && !q->isEmpty(); }

// The item query's columns of each participant that a post reads or writes.
enum Coluna {
    Quantidade, QuantidadeCompra, ValorUnitario, UnidadeCompra, ValorImposto, PercentualIcms, TipoImposto,
    ValorTotal, PrazoEntrega, Marca, ValorAcrescimo, ValorDesconto, ValorIcmsSt, ValorTotalConvertido,
    PercentualMenorValor, Versao, Colunas
};
const char *const kColunas[Colunas] = {
    "quantidade",      "quantidade_compra", "valor_unitario", "unidade_compra", "valor_imposto",
    "percentual_icms", "tipo_imposto",      "valor_total",    "prazo_entrega",  "marca",
    "valor_acrescimo", "valor_desconto",    "valor_icms_st",  "valor_total_convertido",
    "percentual_menor_valor", "versao",
};

// The item query's participant fields as found by name, kept for one layout of its fields: a
// post asks for some twenty columns of every participant several times over.
struct CamposDoItem {
    quint64 layout = 0;
    int participantes = -1;
    std::vector<std::array<db::Field *, Colunas>> porParticipante;
};

CamposDoItem &camposDoItem(const db::DataSet *q)
{
    static CamposDoItem campos;
    // No two layouts of any datasets share an id: a new one cannot find fields of another.
    if (campos.layout != q->layoutId()) {
        campos = CamposDoItem();
        campos.layout = q->layoutId();
    }
    return campos;
}

// The participants the item query was built for: one column group each.
int Participantes(const db::DataSet *q)
{
    CamposDoItem &campos = camposDoItem(q);
    if (campos.participantes < 0) {
        int n = 0;
        while (q->findField(QStringLiteral("quantidade_compra") + sufixo(n + 1))) ++n;
        campos.participantes = n;
    }
    return campos.participantes;
}

db::DataSet *Fornecedor(const Detalhe *f, int k)
{
    return f->FornecedorDoPainel(k);
}

// The currency participant k quotes in; null without its row.
QVariant MoedaDoParticipante(const Detalhe *f, int k)
{
    db::DataSet *fornecedor = Fornecedor(f, k);
    return temLinha(fornecedor) ? fornecedor->fieldValues(QStringLiteral("codigo_moeda")) : QVariant();
}

// Currencies as the index query receives them: the same number, or both null.
bool mesmaMoeda(const QVariant &a, const QVariant &b)
{
    if (db::isNull(a) || db::isNull(b)) return db::isNull(a) == db::isNull(b);
    if (db::isDecimal(a) && db::isDecimal(b)) return a.value<db::Decimal>() == b.value<db::Decimal>();
    const std::optional<db::Decimal> x = db::toDecimal(a), y = db::toDecimal(b);
    return x && y ? *x == *y : db::valueToString(a) == db::valueToString(b);
}

db::Field *Campo(const db::DataSet *q, Coluna coluna, int k)
{
    std::vector<std::array<db::Field *, Colunas>> &campos = camposDoItem(q).porParticipante;
    if (size_t(k) >= campos.size()) campos.resize(size_t(k) + 1, {});
    db::Field *&campo = campos[size_t(k)][coluna];
    if (!campo) campo = q->fieldByName(QLatin1String(kColunas[coluna]) + sufixo(k));
    return campo;
}

// Participant k's total (quantity x price, taxes and adjustments) as the row holds it now.
cotacao::Numero TotalDoParticipante(const db::DataSet *q, int k)
{
    cotacao::ValoresItem v;
    v.quantidadeCompra = Campo(q, QuantidadeCompra, k)->asDecimal();
    v.valorUnitario = Campo(q, ValorUnitario, k)->asDecimal();
    v.tipoImposto = Campo(q, TipoImposto, k)->asString();
    v.valorImposto = Campo(q, ValorImposto, k)->asDecimal();
    v.percentualIcms = Campo(q, PercentualIcms, k)->asDecimal();
    v.valorIcmsSt = Campo(q, ValorIcmsSt, k)->asDecimal();
    v.valorDesconto = Campo(q, ValorDesconto, k)->asDecimal();
    v.valorAcrescimo = Campo(q, ValorAcrescimo, k)->asDecimal();
    return cotacao::ValorTotalItem(v);
}

// Numbers as the screen compares them: equal when they print the same.
bool mesmoNumero(const QVariant &a, const QVariant &b)
{
    if (db::isNull(a) || db::isNull(b)) return db::isNull(a) == db::isNull(b);
    // The same exact number (most values of a row, untouched): no need to go through text.
    if (db::isDecimal(a) && db::isDecimal(b) && a.value<db::Decimal>() == b.value<db::Decimal>()) return true;
    const double x = a.toDouble(), y = b.toDouble();
    return std::abs(x - y) <= 1e-9 * std::max({1.0, std::abs(x), std::abs(y)});
}

// A value typed over the one the query read ("changed" for the checks).
bool alterado(const db::Field *campo) { return !mesmoNumero(campo->oldValue(), campo->value()); }

// Puts back the value read, also when the column has meanwhile been locked.
void restaura(db::Field *campo)
{
    const bool somenteLeitura = campo->readOnly;
    campo->readOnly = false;
    auto volta = qScopeGuard([&] { campo->readOnly = somenteLeitura; });
    campo->setValue(campo->oldValue());
}

void erro(const QString &texto)
{
    ui::messageDlg(texto, ui::MsgType::Error);
    db::abortSilently();
}

} // namespace

void TF_CotacaoCompraDetalhe::Q_MaterialBeforePost(db::DataSet *ds)
{
    m_vencedorLido = -2;  // read with the contracts
    auto esquece = qScopeGuard([this] {
        m_vencedorLido = -1;
        m_indicesLidos.clear();
        m_totaisLidos.clear();
    });
    const int n = Participantes(ds);
    const QString unidadeMaterial = ds->fieldByName(QStringLiteral("codigo_unidade_medida"))->asString();
    for (int k = 1; k <= n; ++k) {
        const db::Field *tipo = Campo(ds, TipoImposto, k);
        if (!tipo->isNull() && tipo->asString() != QLatin1String("%") && tipo->asString() != QLatin1String("$"))
            erro(tr("Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"));

        const db::Field *unidade = Campo(ds, UnidadeCompra, k);
        if (unidade->isNull() || unidade->asString() == unidadeMaterial) continue;
        db::DataSet *conversao = Comando(this, QStringLiteral("Q_ConversaoUnidade"), SqlConversaoUnidade());
        conversao->close();
        ParametroNumero(conversao, QStringLiteral("CODIGO_MATERIAL"), ds->fieldValues(QStringLiteral("codigo_material")));
        ParametroTexto(conversao, QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"), unidade->value());
        conversao->open();
        const bool cadastrada = !conversao->isEmpty();
        conversao->close();
        if (cadastrada) continue;
        ui::messageDlg(tr("A unidade de medida informada não está cadastrada para o material %1!")
                               .arg(ds->fieldByName(QStringLiteral("codigo_material"))->asString())
                           + QChar(13)
                           + tr("Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, "
                                "aba Compras , grupo Conversão de Unidades!"),
                       ui::MsgType::Error);
        if (const PainelFornecedor *p = PainelDoFornecedor(k)) p->ui.cxGridFor->setFocus(Qt::OtherFocusReason);
        db::abortSilently();
    }
    ValidaMaterialBRC();
    ValidaQuantidadeItem();
    ValidaValorItem();
    RecalculaTotalItem();
    VerificaCotacaoEncerrada();
}

void TF_CotacaoCompraDetalhe::ValidaMaterialBRC()
{
    if (!temLinha(Q_Parametros)) return;
    const db::Field *brc = Q_Parametros->fieldByName(QStringLiteral("UTILIZA_NORMATIVA_BRC"));
    if (brc->isNull() || brc->asFloat() != 1) return;
    const bool rastreado = Q_Material->fieldByName(QStringLiteral("ID_TIPO_MATERIAL_BRC"))->asFloat() > 0;
    if (FItensRastreados > 0 && !rastreado)
        erro(tr("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. "
                "Por favor verifique."));
    if (FItensRastreados == 0 && rastreado)
        erro(tr("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. "
                "Por favor verifique."));
}

void TF_CotacaoCompraDetalhe::ValidaQuantidadeItem()
{
    const int n = Participantes(Q_Material);
    const QVariant material = Q_Material->fieldValues(QStringLiteral("codigo_material"));
    for (int k = 1; k <= n; ++k) {
        db::Field *quantidade = Campo(Q_Material, QuantidadeCompra, k);
        db::DataSet *fornecedor = Fornecedor(this, k);
        if (!alterado(quantidade) || !temLinha(fornecedor)) continue;

        db::DataSet *conversao =
            Comando(this, QStringLiteral("Q_QuantidadeConvertida"), SqlQuantidadeConvertida());
        conversao->close();
        ParametroNumero(conversao, QStringLiteral("codigo_material"), material);
        ParametroTexto(conversao, QStringLiteral("unidade_medida"), Campo(Q_Material, UnidadeCompra, k)->value());
        ParametroNumero(conversao, QStringLiteral("quantidade"), quantidade->value());
        conversao->open();
        const QVariant convertida = conversao->fieldValues(QStringLiteral("quantidade_convertida"));
        conversao->close();

        if (!mesmoNumero(Q_Material->fieldValues(QStringLiteral("quantidade_solicitacao")), convertida)) {
            // The dialog stores the justification and answers through v_informouJustificativa.
            v_informouJustificativa = 0;
            std::unique_ptr<TF_CotacaoCompraDetalheJustificativa> dialogo(
                TF_Global_Form::Create<TF_CotacaoCompraDetalheJustificativa>(this));
            dialogo->QueryFornecedor = fornecedor;
            dialogo->vencedor = false;
            ui::showModal(dialogo.get());
            dialogo.reset();
            if (v_informouJustificativa == 0) restaura(quantidade);
        } else {
            db::DataSet *limpa = Comando(this, QStringLiteral("Q_LimpaJustificativaQuantidade"),
                                         SqlLimpaJustificativaQuantidade());
            ParametroNumero(limpa, QStringLiteral("id_cotacao_compra_fornecedor"),
                   fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")));
            ParametroNumero(limpa, QStringLiteral("codigo_material"), material);
            limpa->execSQL();
        }
    }
}

void TF_CotacaoCompraDetalhe::ValidaValorItem()
{
    const int n = Participantes(Q_Material);
    // The contract of each price changed and whether the process has winners (asked at the end
    // of the post) go to the server together.
    db::DataSet *contrato = Comando(this, QStringLiteral("Q_ItemContrato"), SqlItemContrato());
    db::Pipeline envio(Q_Material->database());
    QHash<int, int> contratos;
    for (int k = 1; k <= n; ++k) {
        db::Field *valor = Campo(Q_Material, ValorUnitario, k);
        db::DataSet *fornecedor = Fornecedor(this, k);
        if (!alterado(valor) || !temLinha(fornecedor)) continue;
        contrato->close();
        ParametroNumero(contrato, QStringLiteral("CODIGO_EMPRESA"), MainTable->fieldValues(QStringLiteral("codigo_empresa")));
        ParametroNumero(contrato, QStringLiteral("CODIGO_MATERIAL"), Q_Material->fieldValues(QStringLiteral("codigo_material")));
        ParametroNumero(contrato, QStringLiteral("CODIGO_FORNECEDOR"), fornecedor->fieldValues(QStringLiteral("codigo_fornecedor")));
        contratos.insert(k, envio.add(*contrato));
    }
    int vencedor = -1;
    if (m_vencedorLido == -2) {
        Q_ExisteVencedor->close();
        Q_ExisteVencedor->paramByName(QStringLiteral("id_cotacao_compra"))
            .setValue(MainTable->fieldValues(QStringLiteral("id_cotacao_compra")));
        vencedor = envio.add(*Q_ExisteVencedor);
    }
    // The currency indexes the totals need go with them.
    std::vector<db::DataSet *> indices;
    const bool totaliza = m_vencedorLido == -2 && Q_Material->state() == db::DataSetState::Edit && n > 0;
    if (totaliza) {
        indices = IndicesLancamento();
        envio.openEach(indices, QStringLiteral("codigo_moeda"));
    }
    if (envio.isEmpty()) return;
    // While the server answers, the participants' totals as the row holds them; a total that
    // cannot be worked out is left to the totals' step, where it fails as it always did.
    std::vector<cotacao::Numero> totais;
    envio.run([&] {
        if (!totaliza) return;
        try {
            for (int k = 1; k <= n; ++k) totais.push_back(TotalDoParticipante(Q_Material, k));
        } catch (const db::Exception &) {
            totais.clear();
        }
    });
    m_indicesLidos = std::move(indices);
    if (vencedor >= 0) m_vencedorLido = envio.rows(vencedor) > 0 ? 1 : 0;

    bool restaurado = false;
    for (int k = 1; k <= n; ++k) {
        if (!contratos.contains(k) || envio.rows(contratos.value(k)) == 0) continue;
        // The contract fixes the price; the rest of the row is still posted.
        ui::messageDlg(tr("Não é possivel alterar o valor do item, pois o mesmo é de origem de um contrato!"),
                       ui::MsgType::Error);
        restaura(Campo(Q_Material, ValorUnitario, k));
        restaurado = true;
    }
    // A price put back (and a message shown meanwhile): the totals are worked out anew.
    if (!restaurado) m_totaisLidos = std::move(totais);
}

std::vector<db::DataSet *> TF_CotacaoCompraDetalhe::IndicesLancamento()
{
    const int n = Participantes(Q_Material);
    if (Q_ValorIndice->SQL().count() == 0) Q_ValorIndice->SQL().setLines(SqlValorIndice());
    const QVariant converter = Q_Material->paramByName(QStringLiteral("converter")).value();
    const QVariant dataBase = MainTable->fieldValues(QStringLiteral("data_abertura"));
    // A participant's index is its currency's on the process's opening date: one query per
    // currency among the participants, all of them sent as one statement.
    std::vector<db::DataSet *> indices;
    QVariantList moedas;  // of each query
    for (int k = 1; k <= n; ++k) {
        const QVariant moeda = MoedaDoParticipante(this, k);
        if (std::any_of(moedas.cbegin(), moedas.cend(), [&](const QVariant &m) { return mesmaMoeda(m, moeda); }))
            continue;
        moedas << moeda;
        db::DataSet *indice = indices.empty()
                                  ? Q_ValorIndice
                                  : Comando(this, QStringLiteral("Q_ValorIndice") + sufixo(int(indices.size()) + 1),
                                            SqlValorIndice());
        indice->close();
        ParametroTexto(indice, QStringLiteral("converter"), converter);
        ParametroNumero(indice, QStringLiteral("codigo_moeda"), moeda);
        Parametro(indice, QStringLiteral("data_base"), dataBase, db::FieldType::DateTime);
        indices.push_back(indice);
    }
    return indices;
}

void TF_CotacaoCompraDetalhe::RecalculaTotalItem()
{
    if (Q_Material->state() != db::DataSetState::Edit) return;
    const int n = Participantes(Q_Material);
    if (n == 0) return;
    // Every participant's totals and percentage change: the grids hear of it once.
    Q_Material->holdFieldChanges();
    const auto solta = qScopeGuard([this] { Q_Material->releaseFieldChanges(); });

    // Read with the post's checks, or now: each currency's index.
    std::vector<db::DataSet *> indices;
    indices.swap(m_indicesLidos);
    if (indices.empty()) {
        indices = IndicesLancamento();
        db::DataSet::openEach(indices, QStringLiteral("codigo_moeda"));
    }
    std::vector<std::pair<QVariant, cotacao::Numero>> porMoeda;
    for (db::DataSet *q : indices) {
        porMoeda.emplace_back(q->paramByName(QStringLiteral("codigo_moeda")).value(),
                              q->isEmpty() ? cotacao::Numero() : q->field(0)->asDecimal());
        q->close();
    }
    auto fator = [&](int k) {
        const QVariant moeda = MoedaDoParticipante(this, k);
        for (const auto &[m, f] : porMoeda)
            if (mesmaMoeda(m, moeda)) return f;
        return cotacao::Numero();
    };

    // Worked out while the post's checks were on the server, or now.
    std::vector<cotacao::Numero> totais;
    totais.swap(m_totaisLidos);
    if (totais.size() != size_t(n)) {
        totais.clear();
        for (int k = 1; k <= n; ++k) totais.push_back(TotalDoParticipante(Q_Material, k));
    }

    std::vector<cotacao::Numero> convertidos(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const cotacao::Numero fatorK = fator(k);
        const cotacao::Numero total = totais[size_t(k - 1)];
        convertidos[size_t(k - 1)] = cotacao::ValorTotalConvertido(total, fatorK);
        Campo(Q_Material, ValorTotal, k)->setAsDecimal(total);
        Campo(Q_Material, ValorTotalConvertido, k)->setAsDecimal(convertidos[size_t(k - 1)]);
    }

    // The lowest non-zero converted total, the first of equal ones: the very value, scale and
    // all, that the server's LEAST over these totals returns, without a round trip for it.
    db::Field *menorValor = Q_Material->fieldByName(QStringLiteral("menor_valor"));
    if (const std::optional<cotacao::Numero> novo = cotacao::NovoMenorValor(convertidos)) {
        db::Field *totalMenor = Q_Material->fieldByName(QStringLiteral("total_menor_valor"));
        totalMenor->setAsDecimal(cotacao::NovoTotalMenorValor(totalMenor->asDecimal(), menorValor->asDecimal(), *novo));
        menorValor->setAsDecimal(*novo);
    }

    const cotacao::Numero m = menorValor->asDecimal();
    for (int k = 1; k <= n; ++k) {
        const std::optional<cotacao::Numero> p = cotacao::PercentualMenorValor(convertidos[size_t(k - 1)], m);
        Campo(Q_Material, PercentualMenorValor, k)->setValue(p ? QVariant::fromValue(*p) : QVariant());
    }
}

void TF_CotacaoCompraDetalhe::VerificaCotacaoEncerrada()
{
    // Asked already by this post, or now.
    const bool existe = m_vencedorLido >= 0 ? m_vencedorLido == 1 : ExisteVencedor();
    m_vencedorLido = -1;
    if (!existe) return;
    ui::messageDlg(tr("Não é possível alterar os dados, a cotação está encerrada!"), ui::MsgType::Information);
    db::abortSilently();
}

namespace {

// Participant k's quote differs from what the row held when it was read: the values its
// quote row stores. Its total is worked out again for every participant at each post: it
// counts only through what it comes from.
bool cotacaoAlterada(const db::DataSet *ds, int k)
{
    for (Coluna c : {Quantidade, QuantidadeCompra, ValorUnitario, UnidadeCompra, ValorImposto, PercentualIcms,
                     TipoImposto, PrazoEntrega, Marca, ValorAcrescimo, ValorDesconto, ValorIcmsSt}) {
        const db::Field *campo = Campo(ds, c, k);
        if (campo->dataType() == db::FieldType::Float ? alterado(campo)
                                                      : db::valueToString(campo->oldValue())
                                                            != db::valueToString(campo->value()))
            return true;
    }
    return false;
}

} // namespace

void TF_CotacaoCompraDetalhe::Q_MaterialAfterPost(db::DataSet *ds)
{
    const int n = Participantes(ds);
    const QVariant material = ds->fieldValues(QStringLiteral("codigo_material"));
    // Only the participants whose stored quote this buyer changed on the row: writing the
    // others back would put the screen's copy over what another buyer stored meanwhile.
    QList<int> alterados;
    for (int k = 1; k <= n; ++k)
        if (temLinha(Fornecedor(this, k)) && !Campo(ds, Versao, k)->isNull() && cotacaoAlterada(ds, k))
            alterados << k;

    db::DataSet *grava = Comando(this, QStringLiteral("Q_GravaItemFornecedor"), SqlGravaItemFornecedor());
    db::Database *base = grava->database();
    QHash<int, QVariant> versoes;
    QHash<int, cotacao::Numero> totais;  // each written participant's items, read after the write
    bool alteradaPorOutro = false;
    auto parametros = [&](int k) {
        db::DataSet *fornecedor = Fornecedor(this, k);
        auto valor = [&](Coluna c) { return Campo(ds, c, k)->value(); };
        grava->close();
        ParametroNumero(grava, QStringLiteral("quantidade"), valor(Quantidade));
        ParametroNumero(grava, QStringLiteral("quantidade_compra"), valor(QuantidadeCompra));
        ParametroNumero(grava, QStringLiteral("valor_unitario"), valor(ValorUnitario));
        ParametroTexto(grava, QStringLiteral("codigo_unidade_medida"), valor(UnidadeCompra));
        ParametroNumero(grava, QStringLiteral("valor_imposto"), valor(ValorImposto));
        ParametroNumero(grava, QStringLiteral("percentual_icms"), valor(PercentualIcms));
        ParametroTexto(grava, QStringLiteral("tipo_imposto"),
              valor(TipoImposto).toString() == QLatin1String("%") ? QStringLiteral("P") : QStringLiteral("V"));
        ParametroNumero(grava, QStringLiteral("valor_total"), valor(ValorTotal));
        ParametroNumero(grava, QStringLiteral("prazo_entrega"), valor(PrazoEntrega));
        ParametroTexto(grava, QStringLiteral("marca"), valor(Marca));
        ParametroNumero(grava, QStringLiteral("valor_acrescimo"), valor(ValorAcrescimo));
        ParametroNumero(grava, QStringLiteral("valor_desconto"), valor(ValorDesconto));
        ParametroNumero(grava, QStringLiteral("valor_icms_st"), valor(ValorIcmsSt));
        ParametroNumero(grava, QStringLiteral("id_cotacao_compra_fornecedor"),
               fornecedor->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")));
        ParametroNumero(grava, QStringLiteral("codigo_material"), material);
        // The version the quote had when the row was read.
        ParametroNumero(grava, QStringLiteral("versao"), Campo(ds, Versao, k)->oldValue());
    };
    // The participant's items summed, for its new total.
    db::DataSet *soma = Comando(this, QStringLiteral("Q_TotalItensFornecedor"), SqlTotalItensFornecedor());
    auto somaDe = [&](int k) -> db::DataSet & {
        ParametroNumero(soma, QStringLiteral("id_cotacao_compra_fornecedor"),
                        Fornecedor(this, k)->fieldValues(QStringLiteral("id_cotacao_compra_fornecedor")));
        return *soma;
    };
    // What the row holds, up to the last version written (the values after it stay as they
    // are): read while the server writes.
    int ate = 0;
    for (int k : alterados) ate = std::max(ate, Campo(ds, Versao, k)->index() + 1);
    QVariantList lida;
    bool lidaPronta = false;
    auto le = [&] {
        lida.reserve(ate);
        for (int i = 0; i < ate; ++i) lida << ds->field(i)->value();
        lidaPronta = true;
    };
    // The row's quotes are written together or not at all.
    try {
        if (alterados.isEmpty()) {
        } else if (!base->inTransaction()) {
            // One round trip for one quote: its UPDATE and its participant's items, in the one
            // transaction the server gives them. Several quotes: their UPDATEs in a transaction
            // kept open until each is known written, then the commit and the items.
            const bool varios = alterados.size() > 1;
            db::Pipeline envio(base);
            // Left without its commit (an error, or a quote written by another buyer), the
            // guard rolls back what was written so far.
            std::optional<db::UnitOfWork> trabalho;
            if (varios) trabalho.emplace(base, envio);
            QHash<int, int> posicao;
            for (int k : alterados) {
                parametros(k);
                posicao.insert(k, envio.add(*grava));
                if (!varios) envio.add(somaDe(k));
            }
            envio.run(le);
            for (int k : alterados) {
                if (envio.rowsAffected(posicao.value(k)) != 1) {
                    alteradaPorOutro = true;
                    break;
                }
                versoes.insert(k, QVariant::fromValue(envio.decimal(posicao.value(k))));
                if (!varios) totais.insert(k, envio.decimal(posicao.value(k) + 1));
            }
            if (varios && !alteradaPorOutro) {
                db::Pipeline fim(base);
                QHash<int, int> somas;
                for (int k : alterados) somas.insert(k, fim.add(somaDe(k)));
                trabalho->commit(fim);
                for (int k : alterados) totais.insert(k, fim.decimal(somas.value(k)));
            }
        } else {
            db::UnitOfWork trabalho(base);
            for (int k : alterados) {
                parametros(k);
                grava->open();
                if (grava->isEmpty()) {
                    alteradaPorOutro = true;
                    break;
                }
                versoes.insert(k, grava->fieldValues(QStringLiteral("versao")));
                grava->close();
            }
            grava->close();
            // Written by another buyer: the guard rolls back what was written so far.
            if (!alteradaPorOutro) trabalho.commit();
        }
    } catch (...) {
        grava->close();
        // Nothing of the row was written: it is back in edit with what the buyer typed.
        if (ds->state() == db::DataSetState::Browse) ds->edit();
        throw;
    }
    if (alteradaPorOutro) {
        // Another buyer wrote one of these quotes since the row was read: nothing was written,
        // and the row is read again, so that neither buyer's values go unseen.
        ui::messageDlg(tr("Este registro foi alterado ou excluído por outro usuário. Os dados foram lidos "
                          "novamente: confira-os e digite de novo o que for preciso."),
                       ui::MsgType::Warning);
        ds->close();
        ds->open();
        ds->locate(QStringLiteral("codigo_material"), {material});
        db::abortSilently();
    }
    // Written: the row now holds as read what it holds, with its quotes' new versions. A later
    // post of it (the closing's among them) neither asks again for a quantity already justified
    // nor, when that question is cancelled, writes the old quantity over the justified one.
    if (!lidaPronta) le();
    for (auto v = versoes.cbegin(); v != versoes.cend(); ++v) lida[Campo(ds, Versao, v.key())->index()] = v.value();
    ds->refreshCurrentRecord(lida);
    for (int k : alterados) {
        if (totais.contains(k)) AplicaTotalFornecedor(Fornecedor(this, k), totais.value(k));
        else ValorTotalFornecedor(Fornecedor(this, k));
    }
}
