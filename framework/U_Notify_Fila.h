#pragma once

// Notifications: what one e-mail to one entity is made of, and its queueing in the server's
// mail queue (norta.notificacao and norta.notificacao_anexo), which another part of the ERP
// delivers. Plain objects and functions: the notification window fills them from its screen,
// the purchase-order sending builds them itself.

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

// One placeholder ("<NUMERO_PROCESSO>") and its replacement text.
class TTag {
public:
    TTag() = default;
    TTag(const QVariant &variavel, const QVariant &valor) : variavel(variavel), valor(valor) {}
    QVariant variavel;
    QVariant valor;
};

// One recipient entity and its placeholders, in the order they were added.
class TEntidade {
public:
    QVariant idEntidade;
    QList<TTag> ListaTags;

    void adicionarTag(const TTag &tag) { ListaTags.append(tag); }
    void adicionarTag(const QVariant &variavel, const QVariant &valor) { ListaTags.append(TTag(variavel, valor)); }
    // The first tag of that name (letter case ignored); null when there is none.
    TTag *tag(const QString &variavel);
};

// One file to attach: name, full path, formatted size, and the entity it is meant for
// (0: every entity).
class TAnexo {
public:
    QVariant nomeArquivo;
    QVariant caminhoArquivo;
    QVariant tamanhoArquivo;
    QVariant idEntidade = 0;
};

// One notification to queue.
class TNotificacoes {
public:
    QVariant chave;
    QVariant tabela;
    QVariant remetente;
    QVariant destinatario;
    QVariant assunto;
    QVariant mensagem;
    QVariant nome;
    QVariant codigoEmpresa;
    QVariant idProcesso;
    QList<TAnexo> ListaAnexos;      // by file name
    // Its own entity, or the caller's when a window builds it for the caller's list.
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaNotificacoes = std::vector<std::unique_ptr<TNotificacoes>>;
using TListaEntidades = QList<std::shared_ptr<TEntidade>>;

// Every occurrence of each tag's name replaced by its value, ignoring letter case, tag after
// tag in list order (a later tag sees what earlier ones wrote).
QString SubstituiVariavelMensagem(const QList<TTag> &ListaTags, const QString &mensagemOriginal);

// The address rules of the mail service: longer than 7 characters, one "@", a ".", no "." or
// "@" at either end or beside the "@", none of the forbidden characters.
bool EmailValido(const QString &email);
// The addresses of a recipient text: split at ";", line breaks removed, trimmed, empty skipped.
QStringList SeparaEmails(const QString &destinatarios);

// Size of a file in bytes; -1 when it is not found.
qint64 TamanhoArquivoBytes(const QString &arquivo);
// "1,5 Kb", "2,25 Mb", "512 bytes" (1024-based units, the language's decimal separator).
QString TamanhoFormatado(qint64 bytes);
QString getTamanhoArquivoFormatado(const QString &Caminho);

// The e-mail kind an entity address has in a notification process: 1 "FI", 2 "CP", else "PE".
QString TipoEmailProcesso(const QVariant &idProcesso);

// Queues every notification of the list, each with the attachments meant for its entity, in
// one transaction per notification: a notification is stored whole or not at all. A failure
// shows "Erro ao gerar Notificação. Erro: ..." (or "Erro ao gerar Anexo Notificação. Erro: ..."
// when a file could not be stored) and the next notification is tried. True when every
// notification was stored.
bool EnfileiraNotificacoes(const TListaNotificacoes &pListaNotificacoes);
