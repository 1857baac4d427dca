/*
 * Turns notification objects into rows of the server's mail queue and supplies the helpers the
 * notification screens use to check addresses, split recipient lists, show file sizes and fill in
 * placeholders. For each notification, EnfileiraNotificacoes keeps only the attachments meant for
 * its entity and writes their names into the entity's "<LISTA_ANEXO>" tag. It then replaces every
 * tag in the subject and message and inserts the notification row and its attachment rows under
 * one unit of work. A failing notification is reported with the server's own wording, from
 * textoDoErro, and the loop moves on to the next one. The helpers hold no state apart from the
 * constant forbidden-character set.
 */
#include "U_Notify_Fila.h"

#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <db/UnitOfWork.h>
#include <ui/Dialogs.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kUnidade = QStringLiteral("U_Notify");

// The characters the mail service refuses in an address.
const QString &caracteresProibidos()
{
    // Any one of these characters anywhere in an address makes EmailValido reject it.
    static const QString c = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>")
                             + QStringLiteral("˜ˆ´ªº+¹²³");
    return c;
}

// "#.##": up to two decimals, none when they are zero.
QString numeroCurto(double valor)
{
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    // Always two decimals first, in the current locale, so that trailing zeros can be stripped.
    // For example, 1.5 gives "1.50", then "1.5", while 2.0 gives "2.00", then "2.", then "2".
    QString s = local.toString(valor, 'f', 2);
    const QChar decimal = local.decimalPoint().at(0);
    // Only strip when there is a decimal separator, so that the zeros of a whole number such as
    // "100" are kept.
    if (s.contains(decimal)) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(decimal)) s.chop(1);
    }
    return s;
}

// The file's bytes; throws naming the file when it cannot be read.
QByteArray conteudoArquivo(const QString &caminho)
{
    QFile f(caminho);
    // The exception carries the path and the system's reason, so the caller's message shows which
    // attachment could not be read.
    if (!f.open(QIODevice::ReadOnly))
        throw db::Exception(QCoreApplication::translate("TF_Notify", "Não foi possível ler o arquivo \"%1\": %2")
                                .arg(caminho, f.errorString()));
    return f.readAll();
}

// The text a buyer reads: the server's own sentence, not its code.
QString textoDoErro(const std::exception &e)
{
    // A database error is first passed to the server's own wording function. If that query fails
    // or returns nothing, the primary text is used, or the full message when the primary text is
    // empty.
    if (auto *d = dynamic_cast<const db::DatabaseError *>(&e)) {
        // The server words its own errors for the user (constraint names become sentences).
        try {
            db::DataSet q;
            q.SQL().setText(QStringLiteral("select norta_pkg_erro.mensagem_erro(:mensagem) mensagem"));
            q.paramByName(QStringLiteral("mensagem")).setAsString(d->message());
            q.open();
            const QString texto = q.field(0)->asString();
            if (!texto.isEmpty()) return texto;
        } catch (...) {
        }
        return d->primary().isEmpty() ? d->message() : d->primary();
    }
    if (auto *x = dynamic_cast<const db::Exception *>(&e)) return x->message();
    return QString::fromUtf8(e.what());
}

// An attachment whose entity id reads as 0 (including a null or non-numeric one) goes to every
// notification. Otherwise the notification's entity must exist, have a non-null id and have the
// same numeric id.
bool aplicaA(const TAnexo &anexo, const TNotificacoes &n)
{
    const double destino = anexo.idEntidade.toDouble();
    if (destino == 0) return true;
    return n.Entidade && !db::isNull(n.Entidade->idEntidade) && n.Entidade->idEntidade.toDouble() == destino;
}

} // namespace

// A linear search in list order, so the first of any duplicate names wins. The pointer points into
// ListaTags and is only usable while that list is not changed.
TTag *TEntidade::tag(const QString &variavel)
{
    for (TTag &t : ListaTags)
        if (t.variavel.toString().compare(variavel, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QString SubstituiVariavelMensagem(const QList<TTag> &ListaTags, const QString &mensagemOriginal)
{
    QString texto = mensagemOriginal;
    for (const TTag &t : ListaTags) {
        const QString variavel = t.variavel.toString();
        // An empty name is skipped, so it cannot match at every position of the text.
        if (variavel.isEmpty()) continue;
        // Replacements are applied one after another, so a value that contains another tag's name
        // is replaced again by that later tag.
        texto.replace(variavel, t.valor.toString(), Qt::CaseInsensitive);
    }
    return texto;
}

bool EmailValido(const QString &email)
{
    if (email.size() <= 7) return false;
    if (email.count(u'@') != 1) return false;
    if (!email.contains(u'.')) return false;
    for (QChar fim : {email.front(), email.back()})
        if (fim == u'.' || fim == u'@') return false;
    // Neither end is "@", so both neighbours of the single "@" exist and at() stays in range.
    const qsizetype arroba = email.indexOf(u'@');
    if (email.at(arroba - 1) == u'.' || email.at(arroba + 1) == u'.') return false;
    for (QChar c : caracteresProibidos())
        if (email.contains(c)) return false;
    return true;
}

QStringList SeparaEmails(const QString &destinatarios)
{
    QString texto = destinatarios;
    texto.remove(u'\r');
    texto.remove(u'\n');
    QStringList emails;
    for (const QString &parte : texto.split(u';')) {
        const QString e = parte.trimmed();
        if (!e.isEmpty()) emails << e;
    }
    return emails;
}

qint64 TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // A missing path and a directory both give -1.
    if (!info.exists() || !info.isFile()) return -1;
    return info.size();
}

QString TamanhoFormatado(qint64 bytes)
{
    const double b = double(bytes);
    // The thresholds are strict: exactly 1024 bytes shows "1024 bytes", 1536 shows "1.5 Kb" with
    // the locale's separator, and 1048576 shows "1024 Kb".
    if (bytes > 1073741824) return numeroCurto(b / 1073741824.0) + QStringLiteral(" Gb");
    if (bytes > 1048576) return numeroCurto(b / 1048576.0) + QStringLiteral(" Mb");
    // A negative size, such as the -1 for a missing file, is clamped and shows "0 bytes".
    if (bytes <= 1024) return numeroCurto(qMax<qint64>(bytes, 0)) + QStringLiteral(" bytes");
    return numeroCurto(b / 1024.0) + QStringLiteral(" Kb");
}

QString getTamanhoArquivoFormatado(const QString &Caminho)
{
    return TamanhoFormatado(TamanhoArquivoBytes(Caminho));
}

QString TipoEmailProcesso(const QVariant &idProcesso)
{
    // The id is compared as a number. A null or non-numeric id reads as 0 and gives "PE".
    const double p = idProcesso.toDouble();
    if (p == 1) return QStringLiteral("FI");
    if (p == 2) return QStringLiteral("CP");
    return QStringLiteral("PE");
}

bool EnfileiraNotificacoes(const TListaNotificacoes &pListaNotificacoes)
{
    bool tudo = true;
    // Both statements are loaded once and reused for every notification, with only their
    // parameters changing.
    db::DataSet notificacao;
    notificacao.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("qryInserirNotificacoes")));
    db::DataSet anexo;
    anexo.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("qryInserirAnexoNotificacao")));
    for (const auto &n : pListaNotificacoes) {
        // A null entry is skipped and does not count as a failure.
        if (!n) continue;
        // Which stage failed decides the message.
        bool noAnexo = false;
        try {
            QList<TAnexo> anexos;
            QStringList nomes;
            for (const TAnexo &a : n->ListaAnexos)
                if (aplicaA(a, *n)) {
                    anexos << a;
                    nomes << a.nomeArquivo.toString();
                }
            QList<TTag> tags;
            if (n->Entidade) {
                // The joined attachment names are written into the entity's own tag. The value
                // therefore stays on that entity after the call.
                if (TTag *lista = n->Entidade->tag(QStringLiteral("<LISTA_ANEXO>")))
                    lista->valor = nomes.join(QStringLiteral("; "));
                tags = n->Entidade->ListaTags;
            }
            // A single sequence value keys the notification row and each of its attachment rows.
            const double id = GetSequencial(QStringLiteral("NORTA.SQ_NOTIFICACAO"));
            db::UnitOfWork trabalho(notificacao.database());
            auto p = [&notificacao](const char *nome) -> db::Param & {
                return notificacao.paramByName(QString::fromLatin1(nome));
            };
            p("id_notificacao").setAsFloat(id);
            p("id_processo_notificacao").setTyped(n->idProcesso, db::FieldType::Float);
            p("tipo").setAsString(QStringLiteral("E"));
            p("remetente").setTyped(n->remetente, db::FieldType::String);
            p("destinatario").setTyped(n->destinatario, db::FieldType::String);
            p("assunto").setAsString(SubstituiVariavelMensagem(tags, n->assunto.toString()));
            p("mensagem").setAsString(SubstituiVariavelMensagem(tags, n->mensagem.toString()));
            p("tabela").setTyped(n->tabela, db::FieldType::String);
            p("chave").setTyped(n->chave.toString(), db::FieldType::String);
            p("codigo_empresa").setTyped(n->codigoEmpresa, db::FieldType::Float);
            // The notification row is inserted before any attachment, and only after this succeeds
            // does a failure count as an attachment error.
            notificacao.execSQL();
            noAnexo = true;
            for (const TAnexo &a : anexos) {
                anexo.paramByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(id);
                // The file is read here, inside the unit of work. An unreadable file throws and
                // sends this notification to the error branch.
                anexo.paramByName(QStringLiteral("ANEXO")).setAsBlob(conteudoArquivo(a.caminhoArquivo.toString()));
                anexo.paramByName(QStringLiteral("NOME_ARQUIVO")).setTyped(a.nomeArquivo, db::FieldType::String);
                anexo.execSQL();
                // A megabyte per file is enough to hold on to.
                anexo.paramByName(QStringLiteral("ANEXO")).setAsBlob(QByteArray());
            }
            // Commit is reached only when every insert succeeded. A throw leaves the scope of the
            // unit of work without committing.
            trabalho.commit();
        } catch (const std::exception &e) {
            // The failure is remembered for the return value, and the loop goes on with the next
            // notification.
            tudo = false;
            const QString msg = textoDoErro(e);
            ui::messageDlg((noAnexo ? QCoreApplication::translate("TF_Notify", "Erro ao gerar Anexo Notificação. Erro: ")
                                    : QCoreApplication::translate("TF_Notify", "Erro ao gerar Notificação. Erro: ")) + msg,
                           ui::MsgType::Error);
        }
    }
    return tudo;
}
