/*
 * A form that turns a list of entities into queued e-mail notifications. gerenciarNotificacoes
 * opens the sender query for the process and the current user, and fills an in-memory recipient
 * table with one checked row per entity, holding its addresses of the process's mail kind. The
 * user then edits the subject, message, addresses, ticks and attachments. Sending collects the
 * checked rows into notification records, validates them, records addresses the entities lack and
 * queues the records with EnfileiraNotificacoes. Attachments live in listaAnexos and are mirrored
 * in lvAnexos, which FormShow rebuilds. The two lookup buttons use F_PesquisaGlobal2, which
 * FormCreate creates.
 */
#include "U_Notify.h"

#include "ui_U_Notify.h"

#include "C_PesquisaGlobal2.h"
#include "Globais.h"
#include "U_NORTA.h"

#include <db/DataSet.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/FormLoader.h>
#include <ui/Grid.h>
#include <ui/Guard.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The unit under which db::sqlStatement finds this form's named SQL statements.
const QString kUnidade = QStringLiteral("U_Notify");

// Each query's SQL is the statement of the same name in this unit, and the query belongs to dono.
db::DataSet *consulta(QObject *dono, const QString &nome)
{
    return db::newDataSet(dono, nome, db::sqlStatement(kUnidade, nome));
}

} // namespace

TF_Notify::TF_Notify(QWidget *parent) : TF_Single_Form5(parent), m_ui(std::make_unique<Ui::TF_Notify>())
{
    setObjectName(QStringLiteral("F_Notify"));
    qryDestinatario = consulta(this, QStringLiteral("qryDestinatario"));
    // An in-memory table of recipients: rows are added and ticked here and never written.
    qryDestinatario->cachedUpdates = true;
    qryRemetente = consulta(this, QStringLiteral("qryRemetente"));
    qryEntidade = consulta(this, QStringLiteral("qryEntidade"));

    m_ui->setupUi(this);
    btnEnviar = m_ui->btnEnviar;
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    lblRemetente = m_ui->lblRemetente;
    cmbRemetente = m_ui->cmbRemetente;
    Label1 = m_ui->Label1;
    Label2 = m_ui->Label2;
    edtAssunto = m_ui->edtAssunto;
    btnLocalizarAssunto = m_ui->btnLocalizarAssunto;
    meMensagens = m_ui->meMensagens;
    grbDestinatario = m_ui->grbDestinatario;
    grdDestinatario = m_ui->grdDestinatario;
    btnEmailDestinatario = m_ui->btnEmailDestinatario;
    b_SelecionarTodos = m_ui->b_SelecionarTodos;
    b_DesmarcarTodos = m_ui->b_DesmarcarTodos;
    b_InverterSelecao = m_ui->b_InverterSelecao;
    pnlAnexo = m_ui->pnlAnexo;
    lblAnexo = m_ui->lblAnexo;
    btnAnexarArquivo = m_ui->btnAnexarArquivo;
    btnRemoverAnexo = m_ui->btnRemoverAnexo;
    lvAnexos = m_ui->lvAnexos;
    dstDestinatario = grdDestinatario->dataSource();
    dsRemetente = cmbRemetente->listSource();
    // The key field and the list field are the same, so the combo shows exactly the value it
    // returns.
    cmbRemetente->setKeyField(QStringLiteral("REMETENTE_DEFAULT"));
    cmbRemetente->setListField(QStringLiteral("REMETENTE_DEFAULT"));
    // Moves qryRemetente to the chosen sender, because alimentarListaNotificacoes reads the sender
    // from that query's current row. A null key or a closed query leaves the row where it is.
    cmbRemetente->OnChange = [this](QObject *) {
        const QVariant v = cmbRemetente->keyValue();
        if (qryRemetente->active() && !db::isNull(v)) qryRemetente->locate(QStringLiteral("REMETENTE_DEFAULT"), {v});
    };

    Enviar1 = AddMenuItem(PopupMenu3, QStringLiteral("Enviar1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_E), btnEnviar);
    ui::on(btnEnviar, &QToolButton::clicked, this, [this] { btnEnviarClick(); });
    ui::on(btnEmailDestinatario, &QToolButton::clicked, this, [this] { btnEmailDestinatarioClick(); });
    ui::on(btnLocalizarAssunto, &QToolButton::clicked, this, [this] { btnLocalizarAssuntoClick(); });
    ui::on(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    ui::on(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { b_DesmarcarTodosClick(); });
    ui::on(b_InverterSelecao, &QToolButton::clicked, this, [this] { b_InverterSelecaoClick(); });
    ui::on(btnAnexarArquivo, &QToolButton::clicked, this, [this] { btnAnexarArquivoClick(); });
    ui::on(btnRemoverAnexo, &QToolButton::clicked, this, [this] { btnRemoverAnexoClick(); });
    ui::on(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] { lvAnexosDblClick(); });
    // Besides the designer texts, this sets the text of Enviar1, which is created in code and
    // unknown to setupUi.
    retranslate();
}

TF_Notify::~TF_Notify() = default;

void TF_Notify::retranslate()
{
    m_ui->retranslateUi(this);
    Enviar1->setText(tr("&Enviar"));
}

void TF_Notify::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // The search form is created only when none exists yet, with this form as its parent.
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(this);
}

void TF_Notify::FormShow()
{
    TF_Single_Form5::FormShow();
    // The view is rebuilt from listaAnexos, so files a caller added with adicionarAnexo before
    // showing the form appear too. adicionarAnexo itself does not touch the view.
    lvAnexos->clear();
    for (const TAnexo &a : listaAnexos) listaAnexo(a);
}

void TF_Notify::gerenciarNotificacoes(const QString &tabela, const TListaEntidades &ListaEntidade, bool vExibiListaAnexos,
                                      const QVariant &vCodigoEmpresa, const QVariant &idTipoProcesso)
{
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // The message box gets the room of the hidden attachment panel: 378 instead of 248.
    meMensagens->setMinimumHeight(vExibiListaAnexos ? 248 : 378);

    // Reopening starts the recipient table over for this call.
    qryDestinatario->close();
    qryDestinatario->open();

    qryRemetente->close();
    qryRemetente->paramByName(QStringLiteral("ID_PROCESSO")).setTyped(idProcesso, db::FieldType::Float);
    qryRemetente->paramByName(QStringLiteral("USUARIO")).setAsString(GetUsuario().trimmed());
    qryRemetente->open();
    // The combo starts on the first sender row. With no senders it keeps its value, and the sender
    // stays empty when sending.
    if (!qryRemetente->isEmpty()) cmbRemetente->setKeyValue(qryRemetente->fieldValues(QStringLiteral("REMETENTE_DEFAULT")));

    alimentarGridDestinatario(ListaEntidade);
    // The entities are kept so that alimentarListaNotificacoes can match each checked row back to
    // the caller's entity.
    ListaEntidades = ListaEntidade;
}

void TF_Notify::alimentarGridDestinatario(const TListaEntidades &ListaEntidade)
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    for (const auto &entidade : ListaEntidade) {
        // Null entries are skipped, and so are entities the query does not find, so the grid can
        // have fewer rows than the list.
        if (!entidade) continue;
        qryEntidade->close();
        qryEntidade->paramByName(QStringLiteral("id_entidade")).setTyped(entidade->idEntidade, db::FieldType::Float);
        qryEntidade->open();
        if (qryEntidade->isEmpty()) continue;
        QStringList emails;
        // The query gives one row per address, and only non-empty ones of the process's kind are
        // kept. With rows (A, "x@a"), (B, "y@b") and (A, "") and kind A, EMAIL becomes "x@a".
        for (qryEntidade->first(); !qryEntidade->eof(); qryEntidade->next())
            if (qryEntidade->fieldByName(QStringLiteral("tipo_mail"))->asString() == tipo) {
                const QString e = qryEntidade->fieldByName(QStringLiteral("email"))->asString();
                if (!e.isEmpty()) emails << e;
            }
        // Back to the first row, so the code and name below come from it.
        qryEntidade->first();
        qryDestinatario->append();
        // SELECIONADO 1 means checked, and every new row starts checked.
        qryDestinatario->fieldByName(QStringLiteral("SELECIONADO"))->setAsFloat(1);
        qryDestinatario->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->setValue(qryEntidade->fieldValues(QStringLiteral("codigo_entidade")));
        qryDestinatario->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->setValue(qryEntidade->fieldValues(QStringLiteral("nome")));
        qryDestinatario->fieldByName(QStringLiteral("ID_ENTIDADE"))->setValue(entidade->idEntidade);
        // An entity with no matching address still gets a row with an empty EMAIL. If it stays
        // checked, validarListaDeEmail stops the send.
        qryDestinatario->fieldByName(QStringLiteral("EMAIL"))->setAsString(emails.join(u';'));
        qryDestinatario->post();
    }
    if (!qryDestinatario->isEmpty()) qryDestinatario->first();
}

bool TF_Notify::adicionarAnexo(const TAnexo &anexo, const QVariant &idEntidade)
{
    // Duplicates are found by file name alone, so a second file with the same name from another
    // folder is refused.
    const QString nome = anexo.nomeArquivo.toString();
    for (const TAnexo &a : listaAnexos)
        if (a.nomeArquivo.toString() == nome) {
            ui::messageDlg(tr("ATENÇÃO: O Arquivo ") + u'"' + u' ' + nome + u'"' + tr(" já foi anexado. Por favor verifique."),
                           ui::MsgType::Warning);
            return false;
        }
    // Only the stored copy carries idEntidade; the caller's anexo is unchanged.
    TAnexo copia = anexo;
    copia.idEntidade = idEntidade;
    listaAnexos << copia;
    return true;
}

void TF_Notify::removerAnexo(const QString &arquivo)
{
    // Only the first entry with that name is removed, and a missing name changes nothing.
    for (qsizetype i = 0; i < listaAnexos.size(); ++i)
        if (listaAnexos[i].nomeArquivo.toString() == arquivo) {
            listaAnexos.removeAt(i);
            return;
        }
}

void TF_Notify::listaAnexo(const TAnexo &anexo)
{
    auto *item = new QTreeWidgetItem(lvAnexos, {anexo.nomeArquivo.toString(), anexo.tamanhoArquivo.toString()});
    // The full path is kept on the item for lvAnexosDblClick, because the visible columns hold
    // only the name and size.
    item->setData(0, Qt::UserRole, anexo.caminhoArquivo);
}

bool TF_Notify::notificar(const TListaNotificacoes &pListaNotificacoes)
{
    return EnfileiraNotificacoes(pListaNotificacoes);
}

bool TF_Notify::validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes)
{
    // The checks run in order: message, sender, subject, address, then each separated address. The
    // first failure shows a warning naming the entity's key and name, and returns false for the
    // whole list, so nothing is queued.
    for (const auto &n : pListaNotificacoes) {
        const QString quem = n->chave.toString() + QStringLiteral(" - ") + n->nome.toString() + u'!';
        QString erro;
        if (n->mensagem.toString().trimmed().isEmpty())
            erro = tr("É Necessário Informar uma Mensagem para a Entidade: ");
        else if (n->remetente.toString().trimmed().isEmpty())
            erro = tr("É Necessário Informar o Remetente para a Entidade: ");
        else if (n->assunto.toString().trimmed().isEmpty())
            erro = tr("É Necessário Informar o Assunto para a Entidade: ");
        else if (n->destinatario.toString().trimmed().isEmpty())
            erro = tr("É Necessário informar o Email para a Entidade: ");
        else
            for (const QString &e : SeparaEmails(n->destinatario.toString()))
                if (!EmailValido(e)) {
                    erro = tr("Email Inválido para a Entidade: ");
                    break;
                }
        if (!erro.isEmpty()) {
            ui::messageDlg(erro + quem, ui::MsgType::Warning);
            return false;
        }
    }
    return true;
}

TListaNotificacoes TF_Notify::alimentarListaNotificacoes()
{
    TListaNotificacoes lista;
    // Every notification gets the sender of qryRemetente's current row, or an empty one when the
    // query has no rows.
    const QString remetente = qryRemetente->active() && !qryRemetente->isEmpty()
                                  ? qryRemetente->fieldByName(QStringLiteral("REMETENTE_DEFAULT"))->asString()
                                  : QString();
    for (int row = 0; row < qryDestinatario->recordCount(); ++row) {
        // RecNo counts from 1, and the walk leaves the cursor on the last row.
        qryDestinatario->setRecNo(row + 1);
        if (qryDestinatario->fieldByName(QStringLiteral("SELECIONADO"))->asFloat() != 1) continue;
        auto n = std::make_unique<TNotificacoes>();
        n->assunto = edtAssunto->text();
        n->mensagem = meMensagens->toPlainText();
        n->remetente = remetente;
        n->destinatario = qryDestinatario->fieldByName(QStringLiteral("EMAIL"))->asString();
        n->tabela = vTabela;
        n->chave = qryDestinatario->fieldValues(QStringLiteral("ID_ENTIDADE"));
        n->nome = qryDestinatario->fieldValues(QStringLiteral("RAZAO_SOCIAL"));
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        // Every recipient gets the whole attachment list, with the idEntidade each file was added
        // with.
        n->ListaAnexos = listaAnexos;
        // The row's ID_ENTIDADE is matched against the caller's entities as numbers, so 5 and 5.0
        // match.
        const double id = n->chave.toDouble();
        for (const auto &e : ListaEntidades)
            if (e && e->idEntidade.toDouble() == id) {
                n->Entidade = e;
                break;
            }
        // A row with no matching entity gets a new one carrying only its id.
        if (!n->Entidade || n->Entidade->idEntidade.toDouble() != id) {
            n->Entidade = std::make_shared<TEntidade>();
            n->Entidade->idEntidade = n->chave;
        }
        lista.push_back(std::move(n));
    }
    return lista;
}

void TF_Notify::gravaEmailsNovos(const TListaNotificacoes &pListaNotificacoes)
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    // The two queries are prepared once and reused for every address.
    db::DataSet localiza;
    localiza.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("qryLocalizaEmailEntidade")));
    db::DataSet insere;
    insere.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("qryInserirEmailEntidade")));
    for (const auto &n : pListaNotificacoes) {
        for (const QString &email : SeparaEmails(n->destinatario.toString())) {
            try {
                localiza.close();
                localiza.paramByName(QStringLiteral("ID_ENTIDADE")).setTyped(n->chave, db::FieldType::Float);
                localiza.paramByName(QStringLiteral("TIPO_EMAIL")).setAsString(tipo);
                localiza.paramByName(QStringLiteral("EMAIL")).setAsString(email);
                localiza.open();
                // An address already recorded for the entity with this kind is not inserted again.
                if (!localiza.isEmpty()) continue;
                insere.paramByName(QStringLiteral("ID_ENTIDADE")).setTyped(n->chave, db::FieldType::Float);
                insere.paramByName(QStringLiteral("TIPO_MAIL")).setAsString(tipo);
                // New addresses are stored in lower case.
                insere.paramByName(QStringLiteral("EMAIL")).setAsString(email.toLower());
                insere.execSQL();
            } catch (const std::exception &) {
                // An address that cannot be recorded does not stop the mail.
            }
        }
    }
}

void TF_Notify::btnEnviarClick()
{
    // Anything but Yes leaves the form open with nothing done.
    if (ui::messageDlg(tr("Deseja Enviar as Notificações?"), ui::MsgType::Confirmation, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // Posts a pending grid edit first, so the ticks read below are current.
    qryDestinatario->checkBrowseMode();
    bool algum = false;
    for (int row = 0; row < qryDestinatario->recordCount() && !algum; ++row)
        algum = qryDestinatario->valueAt(row, qryDestinatario->fieldByName(QStringLiteral("SELECIONADO"))->index()).toDouble() == 1;
    if (!algum) {
        ui::messageDlg(tr("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."), ui::MsgType::Warning);
        return;
    }
    try {
        const TListaNotificacoes lista = alimentarListaNotificacoes();
        if (validarListaDeEmail(lista)) {
            gravaEmailsNovos(lista);
            if (notificar(lista))
                ui::messageDlg(tr("Notificações Geradas com Sucesso!"), ui::MsgType::Warning);
        }
    } catch (const db::Abort &) {
        throw;
    } catch (const std::exception &e) {
        const auto *x = dynamic_cast<const db::Exception *>(&e);
        ui::messageDlg(tr("Erro: ") + (x ? x->message() : QString::fromUtf8(e.what())), ui::MsgType::Warning);
        return;
    }
    close();
}

void TF_Notify::btnEmailDestinatarioClick()
{
    qryDestinatario->checkBrowseMode();
    if (qryDestinatario->isEmpty()) return;
    // Looks up the addresses of the current row's entity with the process's mail kind. The result
    // is null or empty when nothing is picked.
    const QVariant email = F_PesquisaGlobal2->Open(
        db::sqlStatement(kUnidade, QStringLiteral("qryEmailsEntidade")).join(u'\n'), 1, pgWordSearch, 3, 2,
        {{QStringLiteral("codigo_entidade"), qryDestinatario->fieldValues(QStringLiteral("CODIGO_CLIENTE"))},
         {QStringLiteral("tipo_mail"), TipoEmailProcesso(idProcesso)}});
    if (db::isNull(email) || email.toString().isEmpty()) return;
    const QString atual = qryDestinatario->fieldByName(QStringLiteral("EMAIL"))->asString();
    qryDestinatario->edit();
    // The pick is appended with ";": "a@x" plus "b@y" becomes "a@x;b@y".
    qryDestinatario->fieldByName(QStringLiteral("EMAIL"))
        ->setAsString(atual.isEmpty() ? email.toString() : atual + u';' + email.toString());
    qryDestinatario->post();
}

void TF_Notify::btnLocalizarAssuntoClick()
{
    // Lets the user pick an auto text of this process, which yields its id or null.
    const QVariant id = F_PesquisaGlobal2->Open(db::sqlStatement(kUnidade, QStringLiteral("qryAutoTexto")).join(u'\n'), 1,
                                                pgWordSearch, 3, 2,
                                                {{QStringLiteral("id_processo_notificacao"), idProcesso}});
    if (db::isNull(id)) return;
    // The process id is written as a number: 2 gives "id_processo_notificacao = 2".
    const QString condicao = QStringLiteral("id_processo_notificacao = ") + QString::number(idProcesso.toDouble());
    edtAssunto->setText(BuscaCampo(QStringLiteral("norta.auto_texto"), QStringLiteral("assunto"),
                                   QStringLiteral("id_auto_texto"), id, condicao)
                            .toString());
    // The subject is replaced, but the message is appended to what is already typed.
    meMensagens->appendPlainText(BuscaCampo(QStringLiteral("norta.auto_texto"), QStringLiteral("mensagem"),
                                            QStringLiteral("id_auto_texto"), id, condicao)
                                     .toString());
}

void TF_Notify::marca(int como)
{
    qryDestinatario->checkBrowseMode();
    // The grid row is restored after the walk if its bookmark is still valid.
    const db::Bookmark onde = qryDestinatario->bookmark();
    for (qryDestinatario->first(); !qryDestinatario->eof(); qryDestinatario->next()) {
        db::Field *f = qryDestinatario->fieldByName(QStringLiteral("SELECIONADO"));
        // For a flip, 1 becomes 0 and anything else becomes 1. Rows already at the target value
        // are not edited.
        const double novo = como < 0 ? (f->asFloat() == 1 ? 0 : 1) : como;
        if (f->asFloat() == novo) continue;
        qryDestinatario->edit();
        f->setAsFloat(novo);
        qryDestinatario->post();
    }
    if (qryDestinatario->bookmarkValid(onde)) qryDestinatario->gotoBookmark(onde);
}

void TF_Notify::b_SelecionarTodosClick() { marca(1); }
void TF_Notify::b_DesmarcarTodosClick() { marca(0); }
void TF_Notify::b_InverterSelecaoClick() { marca(-1); }

void TF_Notify::btnAnexarArquivoClick()
{
    const std::optional<QString> caminho = ui::openFileName(tr("Anexar Arquivo"), QString(), QStringLiteral("*.*"));
    // Nothing happens when the dialog is cancelled or the chosen path no longer exists.
    if (!caminho || !QFileInfo::exists(*caminho)) return;
    TAnexo a;
    a.nomeArquivo = QFileInfo(*caminho).fileName();
    a.caminhoArquivo = *caminho;
    a.tamanhoArquivo = ::getTamanhoArquivoFormatado(*caminho);
    // Id 0 marks the file for every entity, and the view gains an item only when the name was
    // accepted.
    if (adicionarAnexo(a, 0)) listaAnexo(a);
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem *item = lvAnexos->currentItem();
    if (!item) return;
    // The entry is removed from the list by its shown name, and deleting the item takes it out of
    // the tree.
    removerAnexo(item->text(0));
    delete item;
}

void TF_Notify::lvAnexosDblClick()
{
    // Opens the stored path with the desktop's default handler for that file.
    if (QTreeWidgetItem *item = lvAnexos->currentItem())
        QDesktopServices::openUrl(QUrl::fromLocalFile(item->data(0, Qt::UserRole).toString()));
}
