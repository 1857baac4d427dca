/*
 * Shared helpers that forms call against the "Data_Base" session. They cover server time, sequence
 * values, the user, the current company with its name and logo, configuration columns,
 * single-field lookups, audit log entries and the NORTA.CLAUSULA_IN key/value rows. They also
 * switch marked SQL sections on and off, detect changes in a dataset's current record and enable
 * or disable a form's controls recursively. Most helpers build a fresh dataset per call through
 * novaConsulta and read only its first row. The lookups return an invalid QVariant when no row
 * matches.
 */
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <ui/DBControls.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <algorithm>

namespace {

// Each call gets its own dataset, owned by the caller and freed when the unique_ptr goes out of
// scope; the lines make up its SQL text.
std::unique_ptr<db::DataSet> novaConsulta(const QStringList &linhas) { return db::makeDataSet(linhas); }

// Column and table names reach these statements from code, never from a
// user; refuse anything that is not a plain (possibly qualified) name.
void exigeNome(const QString &nome, const char *papel)
{
    // For example, "CONFIG_NORTA", "NORTA.CONFIG_NORTA" and "col$1" pass, while "1x", "a b" and
    // "x; y" throw. Surrounding spaces are trimmed before the check.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)*$"));
    if (!re.match(nome.trimmed()).hasMatch())
        throw db::Exception(QStringLiteral("Nome de %1 inválido: %2").arg(QString::fromUtf8(papel), nome));
}

} // namespace

QString &NomeFormAtual()
{
    // This is a function-local static, so one value is shared by the whole process and created on
    // first use.
    static QString nome;
    return nome;
}

bool &FlagFormLista()
{
    static bool flag = false;
    return flag;
}

QDateTime GetDataServidor()
{
    // The (0) precision truncates the server time to whole seconds.
    auto q = novaConsulta({QStringLiteral("SELECT LOCALTIMESTAMP(0) \"Data\" FROM DUAL")});
    q->open();
    return q->fieldByName(QStringLiteral("Data"))->asDateTime();
}

double GetSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        // The name travels as a value: nextval resolves it, nothing is spliced into the text.
        auto q = novaConsulta({QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) SEQUENCIAL FROM DUAL")});
        q->paramByName(QStringLiteral("sequencia")).setAsString(nome);
        q->open();
        return q->fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat();
    } catch (const std::exception &) {
        // Every std::exception from preparing or running the query becomes this message, carrying
        // the trimmed name; the original error text is dropped.
        throw db::Exception(QStringLiteral("Sequence %1 não existe!").arg(nome));
    }
}

QString GetUsuario()
{
    auto q = novaConsulta({QStringLiteral("select upper(session_user) \"USER\" from dual")});
    // The server tells each session its user, and tells it again when it changes: a plain
    // name needs no statement. Others go to the server, whose upper-casing may differ.
    const QByteArray nome = q->database()->parameterStatus("session_authorization");
    // For example, a status of "buyer_1" returns "BUYER_1" without a query. An empty status, or a
    // name with any other byte such as an accented letter, goes to the server.
    const bool simples = !nome.isEmpty() && std::all_of(nome.begin(), nome.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '$';
    });
    if (simples) return QString::fromLatin1(nome.toUpper());
    q->open();
    return q->fieldByName(QStringLiteral("USER"))->asString();
}

QVariant GetEmpresaAtual()
{
    auto q = novaConsulta({QStringLiteral("select norta_pkg_norta.get_empresa() EMPRESA from dual")});
    q->open();
    db::Field *f = q->fieldByName(QStringLiteral("EMPRESA"));
    // The result is invalid when the server returns null for the session's company; otherwise it
    // is a qlonglong.
    return f->isNull() ? QVariant() : QVariant::fromValue<qlonglong>(f->asInteger());
}

QString GetNomeEmpresa(double codigoEmpresa)
{
    // Zero and negative codes mean all companies and need no query.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    auto q = novaConsulta({QStringLiteral("select RAZAO_SOCIAL NOME from NORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q->open();
    // An unknown code gives an empty string; a found name is upper-cased.
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("NOME"))->asString().toUpper();
}

QImage GetLogotipoEmpresa()
{
    // Every failure, a missing row, a null blob or data QImage cannot decode gives a null QImage,
    // so callers test isNull instead of catching.
    try {
        auto q = novaConsulta({QStringLiteral("SELECT LOGOTIPO FROM NORTA_FIS.EMPRESA"),
                               QStringLiteral(" WHERE CODIGO_EMPRESA = NORTA_PKG_NORTA.GET_EMPRESA()")});
        q->open();
        if (q->isEmpty() || q->fieldByName(QStringLiteral("LOGOTIPO"))->isNull())
            return {};
        QImage img;
        if (!img.loadFromData(q->fieldByName(QStringLiteral("LOGOTIPO"))->asBlob()))
            return {};
        return img;
    } catch (...) {
        return {};
    }
}

QVariant GetConfiguracao(const QString &coluna)
{
    exigeNome(coluna, "coluna");
    // After validation the trimmed name is spliced into the text, and only the first column of the
    // first row is read.
    auto q = novaConsulta({QStringLiteral("SELECT %1 FROM NORTA.CONFIG_NORTA").arg(coluna.trimmed())});
    q->open();
    return q->isEmpty() ? QVariant() : q->field(0)->value();
}

QVariant BuscaCampo(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QVariant &valorChave, const QString &condicao)
{
    exigeNome(tabela, "tabela");
    exigeNome(campo, "campo");
    exigeNome(campoChave, "campo");
    // BuscaCampo("NORTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 1, "") gives "SELECT
    // RAZAO_SOCIAL FROM NORTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1". A condition is added
    // verbatim in parentheses, so an OR inside it cannot widen the key match.
    QStringList sql{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(campo, tabela, campoChave)};
    if (!condicao.isEmpty())
        sql << QStringLiteral("AND (%1)").arg(condicao);
    auto q = novaConsulta(sql);
    // Untyped: the key takes the column's type, so a number finds a text key and a text a
    // number key.
    q->paramByName(QStringLiteral("1")).setUntyped(valorChave);
    q->open();
    return q->isEmpty() ? QVariant() : q->field(0)->value();
}

namespace {

// Writes nothing when the log is switched off, for the schema owner, or before any list form.
bool LogAuditoriaAtivo()
{
    // The configuration row is read on every call, so a change on the server applies without
    // restarting. The user and flag checks come only after it.
    const QVariant ativa = GetConfiguracao(QStringLiteral("ativa_log_auditoria"));
    if (db::isNull(ativa) || ativa.toDouble() != 0)
        return false;
    return GetUsuario() != QLatin1String("NORTA") && FlagFormLista();
}

db::Database *InsereLogAuditoria(const QString &observacao, const QString &acao, const QString &form)
{
    // The database is returned so that the caller can decide whether to commit.
    auto q = novaConsulta({QStringLiteral("select norta.grava_log_norta(:form, :action, :log)")});
    q->paramByName(QStringLiteral("form")).setAsString(form);
    q->paramByName(QStringLiteral("action")).setAsString(acao);
    q->paramByName(QStringLiteral("log")).setAsString(observacao);
    q->execSQL();
    return q->database();
}

} // namespace

void GravaLogAuditoria(const QString &observacao, const QString &acao, const QString &form)
{
    if (!LogAuditoriaAtivo())
        return;
    // The entry is committed at once, as it always was: the commit also takes
    // whatever else the session had pending. Database errors never reach the caller.
    try {
        db::Database *base = InsereLogAuditoria(observacao, acao, form);
        // Commits only when a transaction is open. With autocommit the insert is already stored.
        if (base->inTransaction())
            base->commit();
    } catch (const db::DatabaseError &) {
    }
}

void GravaLogAuditoriaNaTransacao(const QString &observacao, const QString &acao, const QString &form)
{
    // There is no commit here, so the entry joins the caller's open transaction and is kept or
    // rolled back with it.
    if (LogAuditoriaAtivo())
        InsereLogAuditoria(observacao, acao, form);
}

bool TemPermissao(const QString &, const QString &)
{
    return true;
}

void ExcluiClausulaIn(int chave)
{
    // Removes every row under the key. Calling this before refilling a key keeps old values out of
    // the list.
    auto q = novaConsulta({QStringLiteral("DELETE FROM NORTA.CLAUSULA_IN WHERE CHAVE = :Chave")});
    q->paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    q->execSQL();
}

void GravaClausulaIn(int chave, const QVariant &valor)
{
    QString coluna;
    // For example, QVariant(42) goes to NUMERO, a QDate to DATA and a QString to CARACTER. Decimal
    // values count as Double. A null value, a bool or any other type reaches the default branch
    // and throws.
    switch (db::isNull(valor) ? QMetaType::UnknownType : db::isDecimal(valor) ? QMetaType::Double : valor.typeId()) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Float: case QMetaType::Double: case QMetaType::UChar: case QMetaType::SChar:
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case QMetaType::QDate: case QMetaType::QDateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case QMetaType::QString:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw db::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    // The three pieces form an insert that names only the chosen column, such as "( CHAVE , NUMERO
    // ) VALUES ( :CHAVE , :DADOS )".
    auto q = novaConsulta({QStringLiteral("INSERT INTO NORTA.CLAUSULA_IN ( CHAVE , "), coluna,
                           QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // The value keeps its type, so numbers and dates never depend on text formats.
    q->paramByName(QStringLiteral("DADOS")).setValue(valor);
    q->execSQL();
}

QString AtivaTrechoTexto(const QString &sql, const QStringList &trechos, bool ativar)
{
    QString texto = sql;
    for (const QString &n : trechos) {
        const QString reIni = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString reFim = n + QStringLiteral("(R)*/");
        const QString atIni = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString atFim = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString ini = ativar ? reIni : atIni, fim = ativar ? reFim : atFim;
        const QString novoIni = ativar ? atIni : reIni, novoFim = ativar ? atFim : reFim;
        // Each pass rewrites the first matching pair into the other form, so it no longer matches.
        // The loop ends once no pair is left.
        for (;;) {
            const qsizetype a = texto.indexOf(ini);
            const qsizetype b = texto.indexOf(fim);
            if (a < 0 || b < 0)
                break;
            // The segment runs from the first start marker to the end of the first end marker.
            const qsizetype fimSeg = b + fim.size();
            // When the first end marker lies before the first start marker, the loop stops and the
            // rest of the text stays as it is.
            if (fimSeg <= a)
                break;
            QString seg = texto.mid(a, fimSeg - a);
            seg.replace(ini, novoIni);
            seg.replace(fim, novoFim);
            // For example, ":empresa" inside a section becomes "::empresa" when the section is
            // removed and returns to ":empresa" when it is activated.
            if (ativar)
                seg.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                seg.replace(QStringLiteral(":"), QStringLiteral("::"));
            texto = texto.left(a) + seg + texto.mid(fimSeg);
        }
    }
    return texto;
}

void AtivaTrechoSQL(db::DataSet *query, const QStringList &trechos, bool ativar)
{
    const QString novo = AtivaTrechoTexto(query->SQL().text(), trechos, ativar);
    query->SQL().setText(novo);
}

std::unique_ptr<db::DataSet> AbreConsulta(const QString &sql)
{
    auto q = novaConsulta({sql});
    q->setDatabaseName(QStringLiteral("data_base"));
    q->open();
    return q;
}

int EntidadeAtiva(double idEntidade)
{
    auto q = novaConsulta({QStringLiteral(" select ativa "), QStringLiteral("   from norta_ven.entidade "),
                           QStringLiteral("  where id_entidade = :id_entidade ")});
    q->paramByName(QStringLiteral("id_entidade")).setAsFloat(idEntidade);
    q->open();
    return int(q->fieldByName(QStringLiteral("ativa"))->asInteger());
}

QString LeParametrosSessao()
{
    // Reads rows whose name starts with "*BDE*", ordered by n_value, and strips the prefix. For
    // example, "*BDE*NOME" with c_value "x" yields the line "NOME=x".
    auto q = novaConsulta({QStringLiteral("select * from norta.norta_session where name like '*BDE*%' order by n_value")});
    q->open();
    QStringList linhas;
    for (q->first(); !q->eof(); q->next()) {
        QString nome = q->fieldByName(QStringLiteral("name"))->asString();
        nome.remove(QStringLiteral("*BDE*"));
        linhas << nome + u'=' + q->fieldByName(QStringLiteral("c_value"))->asString();
    }
    q->close();
    // The rows are deleted after reading, so a second call returns an empty string until they are
    // written again. The same dataset is reused after close.
    q->SQL().setText(QStringLiteral("delete from norta.norta_session where name like '*BDE*%'"));
    q->execSQL();
    return linhas.join(u'\n');
}

bool RegistroAlterado(db::DataSet *dataset)
{
    // A null, closed or empty dataset counts as unchanged.
    if (!dataset || !dataset->active() || dataset->isEmpty())
        return false;
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        db::Field *f = dataset->field(i);
        // Blob and memo fields rely on the field's own modified flag in any state. Other fields
        // are checked only in Edit or Insert.
        if (f->dataType() == db::FieldType::Blob || f->dataType() == db::FieldType::Memo) {
            if (f->modified())
                return true;
        } else if (dataset->state() == db::DataSetState::Edit) {
            if (f->isCalculated())
                continue;
            // Edit compares the current and old values through their text form from
            // db::valueToString; calculated fields are skipped.
            if (db::valueToString(f->value()) != db::valueToString(f->oldValue()))
                return true;
        } else if (dataset->state() == db::DataSetState::Insert) {
            // In Insert, any non-null field counts as a change, including one filled before the
            // user typed anything.
            if (!f->isNull())
                return true;
        }
    }
    return false;
}

void HabilitaControles(QWidget *container, bool habilitar)
{
    if (!container)
        return;
    // Only direct children are taken here; the recursion below reaches deeper levels.
    const auto filhos = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : filhos) {
        // Composite controls (grids, date and combo boxes) are switched as a whole.
        const bool controleComposto = qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QComboBox *>(w);
        // Plain containers such as panels are descended into. Grids, spin or date boxes and combo
        // boxes are switched as a whole, without touching their inner widgets.
        if (!controleComposto && !w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, habilitar);
        if (auto *de = qobject_cast<ui::DBEdit *>(w))
            de->setReadOnly(!habilitar);  // its own switch, so the field's state cannot undo it
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(!habilitar);
        else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w)
                 || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
                 || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
                 || qobject_cast<ui::RadioGroup *>(w))
            w->setEnabled(habilitar);
    }
}

QString SubstituiTexto(const QString &texto, const QString &procura, const QString &troca)
{
    // QString::replace with an empty search string would insert troca between every character, so
    // the text is returned unchanged instead.
    if (procura.isEmpty())
        return texto;
    QString r = texto;
    return r.replace(procura, troca, Qt::CaseSensitive);
}

QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    // This uses QVariant::toBool. For example, 0, "0", "false" and an invalid QVariant choose
    // seFalso, while 1 and "sim" choose seVerdadeiro.
    return condicao.toBool() ? seVerdadeiro : seFalso;
}
