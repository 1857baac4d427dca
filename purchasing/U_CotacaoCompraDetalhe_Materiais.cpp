// The item query: one row per material, one group of columns per participant.
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalhe_Painel.h"

#include "PainelColunas.h"
#include "U_CotacaoCompraDetalhe_Sql.h"

#include <db/DataSet.h>
#include <db/Field.h>
#include <ui/Grid.h>
#include <ui/GridColumn.h>

#include <QLabel>

namespace {

// What a participant may type into its columns, as the item query names it.
const QStringList &CamposEditaveis()
{
    // Kept in upper case: HabilitaDesabilitaGrid compares them with the upper-cased name of the
    // focused column, and ColunasParticipante lowers them once for the opening.
    static const QStringList campos = {
        QStringLiteral("QUANTIDADE_COMPRA"), QStringLiteral("UNIDADE_COMPRA"),  QStringLiteral("VALOR_UNITARIO"),
        QStringLiteral("VALOR_IMPOSTO"),     QStringLiteral("PERCENTUAL_ICMS"), QStringLiteral("TIPO_IMPOSTO"),
        QStringLiteral("MARCA"),             QStringLiteral("PRAZO_ENTREGA"),   QStringLiteral("VALOR_ACRESCIMO"),
        QStringLiteral("VALOR_DESCONTO"),    QStringLiteral("VALOR_ICMS_ST"),
    };
    return campos;
}

// Locks or unlocks participant k's copy of a column, named by appending "_k". For example
// ("VALOR_UNITARIO", 2) gives "VALOR_UNITARIO_2". A column the query lacks is passed over.
void SomenteLeitura(db::DataSet *q, const QString &campo, int k, bool somenteLeitura)
{
    if (db::Field *f = q->findField(campo + QLatin1Char('_') + QString::number(k))) f->readOnly = somenteLeitura;
}

void Formato(db::DataSet *q, const QString &campo, const QString &formato)
{
    if (db::Field *f = q->findField(campo)) f->displayFormat = formato;
}

// What the opening sets in each participant's columns, worked out once per opening rather
// than once per participant: the names in lower case, as the dataset keeps them, so that each
// is found with one look-up.
struct ColunasParticipante {
    struct Limite {
        QString campo;
        QString titulo;   // the caption of the panel's column; empty when the panel has none
    };
    // A participant's typed figures: named in messages by their column's caption,
    // never negative (a negative price would become the item's ideal value).
    std::vector<Limite> limites;
    // The editable columns in lower case and without their participant suffix; the opening appends
    // "_k" to find each participant's fields.
    std::vector<QString> editaveis;

    // For each of the seven figures, the matching panel column is found by a case-insensitive name
    // match. The loop does not stop at the first match, so the last matching column's caption is
    // the one kept.
    ColunasParticipante()
    {
        for (const char *campo : {"quantidade_compra", "valor_unitario", "percentual_icms", "valor_imposto",
                                  "valor_icms_st", "valor_acrescimo", "valor_desconto"}) {
            Limite l{QLatin1String(campo), QString()};
            // The caption of the panel's column, whether or not the panel's grid is built yet.
            for (const painel::Coluna &c : painel::Colunas())
                if (QString::compare(QLatin1String(c.campo), l.campo, Qt::CaseInsensitive) == 0)
                    l.titulo = TF_CotacaoCompraDetalhe::tr(c.titulo);
            limites.push_back(std::move(l));
        }
        for (const QString &campo : CamposEditaveis()) editaveis.push_back(campo.toLower());
    }
};

} // namespace

// Rebuilds the item query for the current participant count, with the conversion already read,
// then opens it now or leaves it to the pipeline.
void TF_CotacaoCompraDetalhe::MontaConsultaMateriais(db::Pipeline *envio)
{
    PreparaConsultaMateriais(TotalFornecedores(true), true);
    // Sent with `envio`, opened by whoever runs it (OpenQueryFornecedor: while the participants'
    // terms are read).
    if (envio) envio->openLater(*Q_Material);
    else Q_Material->open();
}

// The conversion flag of Q_VerificaConversao's current row. It is "N" when that query is closed or
// has no row.
QString TF_CotacaoCompraDetalhe::ConversaoLida() const
{
    if (Q_VerificaConversao->active() && !Q_VerificaConversao->isEmpty())
        return Q_VerificaConversao->fieldByName(QStringLiteral("converter"))->asString();
    return QStringLiteral("N");
}

// Closes the query before redefining it, since its text depends on the participant count n. The
// opening date and the conversion are set only when n > 0. A null opening date clears data_base;
// otherwise only the date part is passed.
void TF_CotacaoCompraDetalhe::PreparaConsultaMateriais(int n, bool conversaoLida)
{
    Q_Material->close();
    DefineConsultaMateriais(*Q_Material, n);
    Q_Material->paramByName(QStringLiteral("ano_processo")).setValue(MainTable->fieldValues(QStringLiteral("ano_processo")));
    Q_Material->paramByName(QStringLiteral("numero_processo"))
        .setValue(MainTable->fieldValues(QStringLiteral("numero_processo")));
    if (n > 0) {
        const QVariant abertura = MainTable->fieldValues(QStringLiteral("data_abertura"));
        db::Param &dataBase = Q_Material->paramByName(QStringLiteral("data_base"));
        if (db::isNull(abertura)) dataBase.clear();
        else dataBase.setAsDate(abertura.toDateTime().date());
        db::Param &converter = Q_Material->paramByName(QStringLiteral("converter"));
        if (conversaoLida) {
            converter.setAsString(ConversaoLida());
        } else {
            // Null asks the server for every participant's index; whether the dataset converts
            // is set from the conversion read before it opens.
            converter.setDataType(db::FieldType::String);
            converter.clear();
        }
    }
}

void TF_CotacaoCompraDetalhe::Q_MaterialBeforeOpen(db::DataSet *)
{
    // Silences the grid's exit and key handlers while the query opens. Every path through
    // Q_MaterialAfterOpen clears it, including the early return.
    FConsultandoMaterial = true;
}

void TF_CotacaoCompraDetalhe::Q_MaterialAfterOpen(db::DataSet *ds)
{
    // While a participant is being inserted, the formats, locks and BRC state are skipped; only
    // the flag is cleared.
    if (FInserindoFornecedor) {
        FConsultandoMaterial = false;
        return;
    }
    const int n = TotalFornecedores(true);
    CamposMaterial &campos = m_camposMaterial;
    // The field cache is rebuilt when the dataset's layout id changes or the participant count
    // differs. Its layout is zeroed first and set only at the end, so an interrupted rebuild is
    // never taken as finished.
    if (campos.layout != ds->layoutId() || campos.participantes.size() != size_t(n)) {
        campos.layout = 0;
        campos.participantes.assign(size_t(n), {});
        // Totals and taxes show two decimals; the unit price (cinco) shows five.
        const QString duas = QStringLiteral(",0.00");
        Formato(ds, QStringLiteral("menor_valor"), duas);
        Formato(ds, QStringLiteral("total_menor_valor"), duas);
        Formato(ds, QStringLiteral("valor_ultima_compra"), duas);
        const ColunasParticipante colunas;
        const QString cinco = QStringLiteral(",0.00000");
        static const QLatin1String comDuas[] = {QLatin1String("valor_imposto_"), QLatin1String("percentual_icms_"),
                                                QLatin1String("valor_total_"), QLatin1String("valor_acrescimo_"),
                                                QLatin1String("valor_desconto_"), QLatin1String("valor_icms_st_")};
        QString nome;
        // Reuses one buffer for every name. The returned reference is valid only until the next
        // call, so each result is used at once. For k=3: "valor_unitario_" + "3" and
        // "quantidade_compra" + "_3".
        const auto campo = [&nome](const auto &base, const QString &numero) -> const QString & {
            nome.clear();
            nome.append(base).append(numero);
            return nome;
        };
        for (int k = 1; k <= n; ++k) {
            const QString numero = QString::number(k);
            const QString s = QLatin1Char('_') + numero;
            Formato(ds, campo(QLatin1String("valor_unitario_"), numero), cinco);
            for (const QLatin1String &base : comDuas) Formato(ds, campo(base, numero), duas);
            for (const ColunasParticipante::Limite &l : colunas.limites) {
                db::Field *fld = ds->findField(campo(l.campo, s));
                if (!fld) continue;
                fld->minValue = db::Decimal(0);
                if (!l.titulo.isEmpty()) fld->displayLabel = l.titulo;
            }
            CamposParticipante &p = campos.participantes[size_t(k - 1)];
            // May be null when the query has no such column; the read-only rule below then locks
            // the participant.
            p.encerrada = ds->findField(campo(QLatin1String("encerrada_"), numero));
            for (const QString &editavel : colunas.editaveis)
                if (db::Field *f = ds->findField(campo(editavel, s))) p.editaveis.push_back(f);
        }
        campos.layout = ds->layoutId();
    }
    // Runs on every open, even when the cache is reused, because the lock depends on the row's
    // values. With encerrada 0 the columns are editable; with 1 or null they are read-only.
    for (const CamposParticipante &p : campos.participantes) {
        // Read on the first row: a closed participant, or one without quotes, is read-only.
        const bool aberta = p.encerrada && !p.encerrada->isNull() && !(p.encerrada->value().toDouble() > 0);
        for (db::Field *f : p.editaveis) f->readOnly = !aberta;
    }

    const QVariant brc = Q_Parametros->active() && !Q_Parametros->isEmpty()
                             ? Q_Parametros->fieldValues(QStringLiteral("UTILIZA_NORMATIVA_BRC"))
                             : QVariant();
    // FItensRastreados is -1 when the BRC rule is off or there are no rows; otherwise it holds the
    // first row's tracked count. With -1, neither of ValidaMaterialBRC's checks fires. With 0, a
    // tracked item is refused; with more than 0, an untracked one is.
    if (db::isNull(brc) || brc.toDouble() != 1) {
        imgBRCFOOD->hide();
        FItensRastreados = -1;
    } else {
        const db::Field *rastreados = ds->findField(QStringLiteral("itens_brc_rastreado"));
        const int itens = rastreados && !ds->isEmpty() ? int(rastreados->value().toDouble()) : 0;
        imgBRCFOOD->setVisible(itens > 0);
        FItensRastreados = ds->isEmpty() ? -1 : itens;
    }
    FConsultandoMaterial = false;
}

// Cancelled at once, so the grid never keeps a typed new row.
void TF_CotacaoCompraDetalhe::Q_MaterialAfterInsert(db::DataSet *ds)
{
    // Rows come from the requests only.
    ds->cancel();
}

void TF_CotacaoCompraDetalhe::cxGridExit(QObject *)
{
    // Leaving the grid posts a pending edit, which runs the posting checks and the write. When the
    // process has a winner, the edit is left unposted.
    if (FConsultandoMaterial || !Q_Material->isEditing()) return;
    if (!ExisteVencedor()) Q_Material->post();
}

void TF_CotacaoCompraDetalhe::cxGridForEditKeyPress(QObject *)
{
    // Each key re-evaluates whether the focused participant's columns may be typed into.
    if (FConsultandoMaterial) return;
    HabilitaDesabilitaGrid();
}

void TF_CotacaoCompraDetalhe::cxGridForEditKeyDown(QObject *sender, int &key)
{
    if (FConsultandoMaterial) return;
    // Enter behaves as Tab: the next cell.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    // Enter moves to the next visible column. From the last visible one it goes to the first
    // visible column of the next row, or of the same row when this is the last. Setting key to 0
    // consumes the key. With columns A, hidden B and C, Enter on A moves to C; Enter on C moves to
    // the next row's A.
    auto *grade = qobject_cast<ui::GridView *>(sender);
    if (!grade) return;
    key = 0;
    const QList<ui::GridColumn *> &colunas = grade->columns();
    // A focused column not in the list gives -1, so the search starts at the first column.
    const int atual = colunas.indexOf(grade->focusedColumn());
    for (int i = atual + 1; i < colunas.size(); ++i) {
        if (colunas[i]->isVisible()) {
            grade->setFocusedColumn(colunas[i]);
            return;
        }
    }
    for (ui::GridColumn *c : colunas) {
        if (!c->isVisible()) continue;
        if (grade->focusedRow() + 1 < grade->rowCount()) grade->setFocusedRow(grade->focusedRow() + 1);
        grade->setFocusedColumn(c);
        return;
    }
}

// Acts only on built panels whose focused column is one of participant k's editable columns other
// than PRAZO_ENTREGA. It then locks or unlocks all of them together, so PRAZO_ENTREGA is never
// touched here.
void TF_CotacaoCompraDetalhe::HabilitaDesabilitaGrid()
{
    if (!Q_Material->active()) return;
    const int n = TotalFornecedores(true);
    for (int k = 1; k <= n; ++k) {
        const PainelFornecedor *p = PainelConstruido(k);
        ui::GridView *grade = p ? p->ui.cxGridFor : nullptr;
        if (!grade || !grade->focusedColumn()) continue;
        const QString s = QStringLiteral("_%1").arg(k);
        const QString campo = grade->focusedColumn()->fieldName().toUpper();
        bool editavel = false;
        for (const QString &c : CamposEditaveis())
            if (c != QLatin1String("PRAZO_ENTREGA") && campo == c + s) editavel = true;
        if (!editavel) continue;
        const db::Field *encerrada = Q_Material->findField(QStringLiteral("encerrada") + s);
        // Here "open" means the text "0" exactly. A missing encerrada column locks the
        // participant.
        const bool somenteLeitura = !encerrada || encerrada->asString() != QLatin1String("0");
        for (const QString &c : CamposEditaveis())
            if (c != QLatin1String("PRAZO_ENTREGA")) SomenteLeitura(Q_Material, c, k, somenteLeitura);
    }
}

void TF_CotacaoCompraDetalhe::AtualizaDadosMateriais()
{
    // Posting runs Q_MaterialBeforePost's checks and then Q_MaterialAfterPost's write of the
    // changed quotes.
    if (Q_Material->isEditing()) Q_Material->post();
}
