/*
 * Sends the purchase orders of one process to their suppliers: ticked suppliers whose format is
 * Impresso go into one printed preview, and every other ticked supplier is mailed its order as a
 * PDF through the notification queue. DefineProcesso sets company, year, number and process text
 * and must come before the form is shown. FormShow then loads the senders, sizes and opens the
 * separate dbAnexo connection from the Data_Base session's parameters, and reads the request files
 * through it. b_EnviarClick walks Q_Fornecedor to fill IN-clause keys 1 and 2, then again to mail,
 * calling EnviaEmailOrdemCompra for each supplier; a hide made by the program closes the file
 * query and its connection.
 */
#include "U_CotacaoCompraEnviarOrdemCompra.h"

#include "ui_U_CotacaoCompraEnviarOrdemCompra.h"

#include "Globais.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraEnviarOrdemCompra_Documento.h"
#include "U_NORTA.h"
#include "U_Preview.h"

#include <db/DataSet.h>
#include <db/ConnectionInfo.h>
#include <db/Database.h>
#include <db/Error.h>
#include <db/SqlResource.h>
#include <ui/DBControls.h>
#include <ui/Dialogs.h>
#include <ui/FormLoader.h>
#include <ui/Grid.h>
#include <ui/Guard.h>

#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kUnidade = QStringLiteral("U_CotacaoCompraEnviarOrdemCompra");
const QString kImpresso = QStringLiteral("Impresso");
const QString kPdf = QStringLiteral("ORDEM_COMPRA.PDF");

// The statement comes from this unit's resource under the query's own name, and the dataset is
// created with `dono` as owner.
db::DataSet *consulta(QObject *dono, const QString &nome)
{
    return db::newDataSet(dono, nome, db::sqlStatement(kUnidade, nome));
}

// A file name from the database as a name only: it never leads out of the folder it is written to.
QString nomeSeguro(const QString &nome)
{
    // Backslashes become slashes first so QFileInfo strips folders in either notation: "a\b\c.pdf"
    // and "../c.pdf" both give "c.pdf", while an empty name, "." or ".." becomes ANEXO.
    QString n = QFileInfo(QString(nome).replace(u'\\', u'/')).fileName().trimmed();
    if (n.isEmpty() || n == QStringLiteral(".") || n == QStringLiteral("..")) n = QStringLiteral("ANEXO");
    return n;
}

} // namespace

TF_CotacaoCompraEnviarOrdemCompra::TF_CotacaoCompraEnviarOrdemCompra(QWidget *parent)
    : TF_Single_Form(parent), m_ui(std::make_unique<Ui::TF_CotacaoCompraEnviarOrdemCompra>())
{
    setObjectName(QStringLiteral("F_CotacaoCompraEnviarOrdemCompra"));

    Q_Fornecedor = consulta(this, QStringLiteral("Q_Fornecedor"));
    Q_Fornecedor->cachedUpdates = true;
    // The ticks and send formats live in the dialog only: nothing is ever written.
    Upd_Fornecedor = new db::UpdateSQL(this);
    Upd_Fornecedor->setObjectName(QStringLiteral("Upd_Fornecedor"));
    Upd_Fornecedor->ModifySQL.setText(QStringLiteral("/* nada é gravado */"));
    Q_Fornecedor->updateObject = Upd_Fornecedor;
    qryRemetente = consulta(this, QStringLiteral("qryRemetente"));
    qryDadosEmail = consulta(this, QStringLiteral("qryDadosEmail"));
    qryEntidade = consulta(this, QStringLiteral("qryEntidade"));

    // The request files come over a connection of their own.
    DBSolicitacao = new db::Database(QStringLiteral("dbAnexo"), this);
    DBSolicitacao->setObjectName(QStringLiteral("DBSolicitacao"));
    // Each time DBSolicitacao connects, the role and the NLS setup are applied to that session.
    DBSolicitacao->AfterConnect = [this](db::Database *) { DBSolicitacaoAfterConnect(); };
    qryAnexos = consulta(this, QStringLiteral("qryAnexos"));
    // Bound to the dbAnexo connection by name, so it can only open once FormShow has opened
    // DBSolicitacao.
    qryAnexos->setDatabaseName(QStringLiteral("dbAnexo"));

    ppReport1 = new TOrdemCompraDocumento(this);

    m_ui->setupUi(this);
    b_SelecionarTodos = m_ui->b_SelecionarTodos;
    b_Enviar = m_ui->b_Enviar;
    AdoptUi(m_ui->Client, m_ui->ToolBar);
    lblRemetente = m_ui->lblRemetente;
    cmbRemetente = m_ui->cmbRemetente;
    DBTVFornecedor = m_ui->DBTVFornecedor;
    DS_Fornecedor = DBTVFornecedor->dataSource();
    DS_Remetente = cmbRemetente->listSource();
    // The combo shows and returns the same column, so its key value is the sender text itself.
    cmbRemetente->setKeyField(QStringLiteral("REMETENTE_DEFAULT"));
    cmbRemetente->setListField(QStringLiteral("REMETENTE_DEFAULT"));
    // Choosing a sender moves the query to it: its current row is the sender.
    cmbRemetente->OnChange = [this](QObject *) {
        const QVariant v = cmbRemetente->keyValue();
        // A null key leaves the query where it was; EnviaEmailOrdemCompra takes the sender from
        // the query's current row.
        if (qryRemetente->active() && !db::isNull(v))
            qryRemetente->locate(QStringLiteral("REMETENTE_DEFAULT"), {v});
    };
    // Only the exact text Impresso counts as printed in b_EnviarClick, so E-Mail and Web are both
    // mailed.
    if (ui::GridColumn *forma = DBTVFornecedor->columnByField(QStringLiteral("FORMA_ENVIO")))
        forma->setComboBox({kImpresso, QStringLiteral("E-Mail"), QStringLiteral("Web")});

    SelecionarTodos1 = AddMenuItem(PopupMenu3, QStringLiteral("SelecionarTodos1"), QString(),
                                   QKeySequence(Qt::CTRL | Qt::Key_L), b_SelecionarTodos);
    Enviar1 = AddMenuItem(PopupMenu3, QStringLiteral("Enviar1"), QString(), QKeySequence(Qt::CTRL | Qt::Key_E), b_Enviar);
    ui::on(b_SelecionarTodos, &QToolButton::clicked, this, [this] { b_SelecionarTodosClick(); });
    ui::on(b_Enviar, &QToolButton::clicked, this, [this] { b_EnviarClick(); });
    retranslate();
}

// Closes the attachment connection even if the form was never hidden by the program before
// destruction.
TF_CotacaoCompraEnviarOrdemCompra::~TF_CotacaoCompraEnviarOrdemCompra()
{
    DBSolicitacao->close();
}

void TF_CotacaoCompraEnviarOrdemCompra::retranslate()
{
    m_ui->retranslateUi(this);
    SelecionarTodos1->setText(tr("Se&lecionar Todos"));
    Enviar1->setText(tr("&Enviar"));
}

// Only stores the keys; nothing is queried until FormShow, which uses them.
void TF_CotacaoCompraEnviarOrdemCompra::DefineProcesso(const QVariant &codigoEmpresa, const QVariant &anoProcesso,
                                                       const QVariant &numeroProcesso, const QVariant &processoCompra)
{
    m_codigoEmpresa = codigoEmpresa;
    m_anoProcesso = anoProcesso;
    m_numeroProcesso = numeroProcesso;
    m_processoCompra = processoCompra;
}

void TF_CotacaoCompraEnviarOrdemCompra::FormShow()
{
    TF_Single_Form::FormShow();
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
    if (ui::GridColumn *forma = DBTVFornecedor->columnByField(QStringLiteral("FORMA_ENVIO")))
        forma->setCaption(tr("Formato Envio"));

    qryRemetente->close();
    // ID_PROCESSO is fixed at 2, and the user name is trimmed before it is matched.
    qryRemetente->paramByName(QStringLiteral("ID_PROCESSO")).setAsFloat(2);
    qryRemetente->paramByName(QStringLiteral("USUARIO")).setAsString(GetUsuario().trimmed());
    qryRemetente->open();
    // The first row's sender is preselected; with no rows the combo keeps whatever value it had.
    if (!qryRemetente->isEmpty()) cmbRemetente->setKeyValue(qryRemetente->fieldValues(QStringLiteral("REMETENTE_DEFAULT")));

    db::DataSet tamanho;
    tamanho.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_TamanhoAnexo")));
    tamanho.paramByName(QStringLiteral("CODIGO_EMPRESA")).setTyped(m_codigoEmpresa, db::FieldType::Float);
    tamanho.open();
    // The buffer is the queried size plus 5, times 1024, so a size of 10 gives 15360; an empty
    // result gives 0.
    const qint64 buffer = tamanho.isEmpty() ? 0 : qint64((tamanho.field(0)->asFloat() + 5) * 1024);

    // The same server, database and user as the module's own session; the password, when the
    // server asks for one, comes from libpq's own sources (password file, environment).
    db::Database *principal = db::Database::find(QStringLiteral("Data_Base"));
    // Closed before its parameters are replaced, so a second show reconnects with fresh values.
    DBSolicitacao->close();
    // Without a Data_Base session each parameter gets an empty value instead of failing here.
    QStringList parametros{QStringLiteral("SERVER NAME=")
                           + (principal ? db::connectionParameters(*principal) : QString())};
    for (const char *nome : {"DEFAULT COMPANY", "ROLE NAME"})
        parametros << QString::fromLatin1(nome) + u'='
                          + (principal ? principal->paramValue(QString::fromLatin1(nome)) : QString());
    parametros << QStringLiteral("BLOB SIZE=") + QString::number(buffer)
               << QStringLiteral("BLOBS TO CACHE=") + QString::number(buffer);
    DBSolicitacao->params().setLines(parametros);
    DBSolicitacao->open();

    qryAnexos->close();
    // The request files are looked up by the process year and number, passed as ano_solicitacao
    // and numero_solicitacao.
    qryAnexos->paramByName(QStringLiteral("ano_solicitacao")).setTyped(m_anoProcesso, db::FieldType::Float);
    qryAnexos->paramByName(QStringLiteral("numero_solicitacao")).setTyped(m_numeroProcesso, db::FieldType::Float);
    qryAnexos->open();
}

// Sets the role only when ROLE NAME is non-blank; set_config with false keeps it for the whole
// session rather than just the current transaction.
void TF_CotacaoCompraEnviarOrdemCompra::DBSolicitacaoAfterConnect()
{
    db::DataSet q;
    q.setDatabaseName(QStringLiteral("dbAnexo"));
    const QString papel = DBSolicitacao->paramValue(QStringLiteral("ROLE NAME")).trimmed();
    if (!papel.isEmpty()) {
        q.SQL().setText(QStringLiteral("SELECT set_config('role', :papel, false)"));
        q.paramByName(QStringLiteral("papel")).setAsString(papel);
        q.execSQL();
    }
    q.SQL().setText(QStringLiteral("SELECT NORTA.SET_NLS_PARAMETERS()"));
    q.execSQL();
}

void TF_CotacaoCompraEnviarOrdemCompra::FormClose()
{
    // The query is closed before the connection it runs on.
    qryAnexos->close();
    DBSolicitacao->close();
}

void TF_CotacaoCompraEnviarOrdemCompra::hideEvent(QHideEvent *e)
{
    TF_Single_Form::hideEvent(e);
    // Hides the window system makes on its own, such as minimising, are spontaneous and keep the
    // connection open; only hides made by the program close it.
    if (!e->spontaneous()) ui::guarded([this] { FormClose(); });
}

void TF_CotacaoCompraEnviarOrdemCompra::b_SelecionarTodosClick()
{
    // Ticks every supplier through edit and post, which the update object keeps out of the table,
    // then leaves the cursor on the first row; a closed Q_Fornecedor is left alone.
    if (!Q_Fornecedor->active()) return;
    Q_Fornecedor->checkBrowseMode();
    for (Q_Fornecedor->first(); !Q_Fornecedor->eof(); Q_Fornecedor->next()) {
        Q_Fornecedor->edit();
        Q_Fornecedor->fieldByName(QStringLiteral("enviar_ordem"))->setAsFloat(1);
        Q_Fornecedor->post();
    }
    Q_Fornecedor->first();
}

void TF_CotacaoCompraEnviarOrdemCompra::b_EnviarClick()
{
    // Keys 1 and 2 are cleared before the early return, so a closed supplier list also leaves them
    // empty.
    ExcluiClausulaIn(1);
    ExcluiClausulaIn(2);
    if (!Q_Fornecedor->active()) return;
    Q_Fornecedor->checkBrowseMode();
    // Only a value of exactly 1 counts as ticked, and the format is compared as exact text.
    auto marcado = [this] { return Q_Fornecedor->fieldByName(QStringLiteral("enviar_ordem"))->asFloat() == 1; };
    auto impresso = [this] { return Q_Fornecedor->fieldByName(QStringLiteral("forma_envio"))->asString() == kImpresso; };
    bool email = false;
    int marcados = 0;
    for (Q_Fornecedor->first(); !Q_Fornecedor->eof(); Q_Fornecedor->next()) {
        if (!marcado()) continue;
        const QVariant numero = Q_Fornecedor->fieldValues(QStringLiteral("numero_ordem_compra"));
        if (impresso()) {
            GravaClausulaIn(1, numero);
        } else {
            GravaClausulaIn(2, numero);
            email = true;
        }
        ++marcados;
    }
    // With nothing ticked the keys stay empty and nothing is printed or sent.
    if (marcados == 0) {
        ui::messageDlg(tr("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"),
                       ui::MsgType::Error);
        return;
    }

    // Answering No skips every mail but still goes on to the printed preview below.
    if (email && ui::messageDlg(tr("Deseja enviar o E-Mail para todos os fornecedores selecionados ?"),
                                ui::MsgType::Confirmation, ui::Buttons::YesNo) == ui::Answer::Yes) {
        ui::WaitCursor ampulheta;
        // Company data comes from the detail form when it exists; otherwise every tag it feeds
        // gets an empty QVariant.
        db::DataSet *dadosEmpresa = F_CotacaoCompraDetalhe ? F_CotacaoCompraDetalhe->Q_Dados_Empresa : nullptr;
        auto empresa = [dadosEmpresa](const char *campo) -> QVariant {
            if (!dadosEmpresa || !dadosEmpresa->active() || dadosEmpresa->isEmpty()) return {};
            db::Field *f = dadosEmpresa->findField(QString::fromLatin1(campo));
            return f ? f->value() : QVariant();
        };
        // Every mailed order is written to the same ORDEM_COMPRA.PDF in m_pasta, replacing the
        // previous supplier's file.
        const QString pdf = m_pasta.filePath(kPdf);
        for (Q_Fornecedor->first(); !Q_Fornecedor->eof(); Q_Fornecedor->next()) {
            if (!marcado() || impresso()) continue;
            // The company set is reopened for m_codigoEmpresa on every pass, before its fields are
            // read into tags.
            if (dadosEmpresa) {
                dadosEmpresa->close();
                dadosEmpresa->paramByName(QStringLiteral("CODIGO_EMPRESA")).setTyped(m_codigoEmpresa, db::FieldType::Float);
                dadosEmpresa->open();
            }
            const QVariant ano = Q_Fornecedor->fieldValues(QStringLiteral("ano_ordem_compra"));
            const QVariant numero = Q_Fornecedor->fieldValues(QStringLiteral("numero_ordem_compra"));
            // Opens the report for this one order by number and year before its PDF is written.
            ppReport1->AbreRelatorio(2, numero, ano);
            // Marked as sent once its mail is queued, not when its file is written.
            ppReport1->marcaEnviada = false;
            ppReport1->writePdf(pdf);

            // Collects the replacement tags for the mail text; EnviaEmailOrdemCompra adds one more
            // <LISTA_ANEXO> tag for each request file it attaches.
            auto entidade = std::make_shared<TEntidade>();
            entidade->idEntidade = Q_Fornecedor->fieldValues(QStringLiteral("ID_ENTIDADE"));
            entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), kPdf);
            entidade->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), m_processoCompra);
            entidade->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"),
                                   Q_Fornecedor->fieldValues(QStringLiteral("ordem_compra_fornecedor")));
            entidade->adicionarTag(QStringLiteral("<LINK_COTACAO>"), empresa("link_cotacao_web"));
            entidade->adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), empresa("nome_comprador"));
            entidade->adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), empresa("e_mail_comprador"));
            entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), empresa("razao_social_empresa"));
            entidade->adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), empresa("endereco_empresa"));
            entidade->adicionarTag(QStringLiteral("<FONE_EMPRESA>"), empresa("fone_empresa"));
            entidade->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"),
                                   Q_Fornecedor->fieldValues(QStringLiteral("razao_social_fornecedor")));
            entidade->adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), Q_Fornecedor->fieldValues(QStringLiteral("nome_vendedor")));

            const ResultadoEmail r = EnviaEmailOrdemCompra(entidade, pdf);
            // Only a queued mail marks its order; after Falhou the loop goes on to the next
            // supplier, while Parar leaves the whole click, so no preview follows.
            if (r == ResultadoEmail::Enfileirado) ppReport1->AtualizarOrdemCompra(numero, ano);
            // A configuration gap stops the whole send here.
            if (r == ResultadoEmail::Parar) return;
        }
    }

    // The printed ones, together.
    Q_Fornecedor->last();
    // The year comes from the last supplier row, and 0 is passed as the order number; when the
    // report has no rows nothing is previewed.
    ppReport1->AbreRelatorio(1, 0, Q_Fornecedor->fieldValues(QStringLiteral("ano_ordem_compra")));
    if (ppReport1->Q_Relatorio->isEmpty()) return;
    ppReport1->DefineColunaVencimento(ppReport1->Q_Relatorio->fieldByName(QStringLiteral("IMPRIME_PRAZO_PGTO_OC"))->asString());
    // Set for the printed run, whereas the mail loop clears it and marks each order through
    // AtualizarOrdemCompra.
    ppReport1->marcaEnviada = true;
    ppReport1->device = report::Report::Device::Screen;
    // The preview is deleted when this method returns.
    std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
    preview->Execute(ppReport1);
}

// Returns Parar on a configuration gap (no mail data, no sender, no auto-text), Falhou when
// queuing fails and Enfileirado otherwise; a request file that cannot be written throws instead.
TF_CotacaoCompraEnviarOrdemCompra::ResultadoEmail
TF_CotacaoCompraEnviarOrdemCompra::EnviaEmailOrdemCompra(const std::shared_ptr<TEntidade> &Entidade,
                                                          const QString &arquivo)
{
    qryDadosEmail->close();
    qryDadosEmail->paramByName(QStringLiteral("CODIGO_EMPRESA")).setTyped(m_codigoEmpresa, db::FieldType::Float);
    qryDadosEmail->paramByName(QStringLiteral("ID_ENTIDADE")).setTyped(Entidade->idEntidade, db::FieldType::Float);
    qryDadosEmail->paramByName(QStringLiteral("ANO_PROCESSO")).setTyped(m_anoProcesso, db::FieldType::Float);
    qryDadosEmail->paramByName(QStringLiteral("NUMERO_PROCESSO")).setTyped(m_numeroProcesso, db::FieldType::Float);
    qryDadosEmail->open();
    // With no mail data, a parameter row whose first column is null means the auto-text is
    // missing; any other case, including no parameter row, gets the general warning.
    if (qryDadosEmail->isEmpty()) {
        db::DataSet parametro;
        parametro.SQL().setLines(db::sqlStatement(kUnidade, QStringLiteral("Q_ParametroAutoTexto")));
        parametro.paramByName(QStringLiteral("CODIGO_EMPRESA")).setTyped(m_codigoEmpresa, db::FieldType::Float);
        parametro.open();
        if (!parametro.isEmpty() && parametro.field(0)->isNull())
            ui::messageDlg(tr("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos "
                              "Parâmetros Materiais. Por favor verifique."),
                           ui::MsgType::Error);
        else
            ui::messageDlg(tr("ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros "
                              "no Cadastro de Empresa."),
                           ui::MsgType::Warning);
        return ResultadoEmail::Parar;
    }
    const QString remetente = qryRemetente->active() && !qryRemetente->isEmpty()
                                  ? qryRemetente->fieldByName(QStringLiteral("REMETENTE_DEFAULT"))->asString()
                                  : QString();
    // The sender is the current row of qryRemetente as the combo moved it; a blank one stops the
    // send.
    if (remetente.trimmed().isEmpty()) {
        ui::messageDlg(tr("ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor "
                          "verifique."),
                       ui::MsgType::Error);
        return ResultadoEmail::Parar;
    }
    // An auto-text id of 0 or below stops the send.
    if (qryDadosEmail->fieldByName(QStringLiteral("ID_AUTO_TEXTO_ORDEM_COMPRA"))->asFloat() <= 0) {
        ui::messageDlg(tr("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. "
                          "Por favor verifique."),
                       ui::MsgType::Error);
        return ResultadoEmail::Parar;
    }
    const double limiteMb = qryDadosEmail->fieldByName(QStringLiteral("TAMANHO_MAXIMO_ANEXO"))->asFloat();
    // Converted to bytes, so a limit of 2 gives 2097152; a limit of 0 makes every non-empty file
    // count as too large.
    const double limite = limiteMb * 1048576.0;

    auto n = std::make_unique<TNotificacoes>();
    n->chave = qryDadosEmail->fieldValues(QStringLiteral("ID_ORDEM_COMPRA"));
    n->tabela = QStringLiteral("NORTA_MAT.ORDEM_COMPRA");
    n->remetente = remetente;
    QStringList destinatarios;
    qryEntidade->close();
    qryEntidade->paramByName(QStringLiteral("id_entidade")).setTyped(Entidade->idEntidade, db::FieldType::Float);
    qryEntidade->open();
    for (qryEntidade->first(); !qryEntidade->eof(); qryEntidade->next())
        destinatarios << qryEntidade->fieldByName(QStringLiteral("email"))->asString();
    // All of the entity's addresses are joined with ";" into one recipient text; with none it is
    // empty and the notification is still queued.
    n->destinatario = destinatarios.join(u';');
    n->assunto = qryDadosEmail->fieldValues(QStringLiteral("ASSUNTO"));
    n->mensagem = qryDadosEmail->fieldValues(QStringLiteral("MENSAGEM"));
    n->nome = qryDadosEmail->fieldValues(QStringLiteral("RAZAO_SOCIAL"));
    n->codigoEmpresa = qryDadosEmail->fieldValues(QStringLiteral("CODIGO_EMPRESA"));
    n->idProcesso = qryDadosEmail->fieldValues(QStringLiteral("ID_PROCESSO_NOTIFICACAO"));
    n->Entidade = Entidade;

    // A file over the limit is left out (and named in the warning); the mail still goes.
    QString nota;
    auto acrescenta = [&nota](const QString &texto) {
        if (!nota.isEmpty()) nota += QStringLiteral(", ");
        nota += texto;
    };
    auto anexo = [](const QString &caminho) {
        TAnexo a;
        a.nomeArquivo = QFileInfo(caminho).fileName();
        a.caminhoArquivo = caminho;
        a.tamanhoArquivo = getTamanhoArquivoFormatado(caminho);
        return a;
    };
    const TAnexo documento = anexo(arquivo);
    // An order PDF over the limit is reported with the process number from the current file row
    // when there is one, else with m_numeroProcesso.
    if (double(TamanhoArquivoBytes(arquivo)) > limite) {
        const QString processo = qryAnexos->active() && !qryAnexos->isEmpty()
                                     ? qryAnexos->fieldByName(QStringLiteral("numero_processo"))->asString()
                                     : m_numeroProcesso.toString();
        acrescenta(QStringLiteral("Arquivo: ") + documento.nomeArquivo.toString() + QStringLiteral(" Processo: ") + processo);
    } else {
        n->ListaAnexos << documento;
    }
    // Each request file is written to m_pasta under its cleaned name, so its size can be measured
    // and it can be attached from disk.
    if (qryAnexos->active()) {
        for (qryAnexos->first(); !qryAnexos->eof(); qryAnexos->next()) {
            const QString caminho = m_pasta.filePath(nomeSeguro(qryAnexos->fieldByName(QStringLiteral("nome_arquivo"))->asString()));
            QFile f(caminho);
            // A write failure throws db::Exception, which leaves this supplier's mail and the rest
            // of b_EnviarClick.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw db::Exception(tr("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, f.errorString()));
            f.write(qryAnexos->fieldByName(QStringLiteral("anexo"))->value().toByteArray());
            f.close();
            const TAnexo a = anexo(caminho);
            if (double(TamanhoArquivoBytes(caminho)) > limite) {
                acrescenta(QStringLiteral("Arquivo: ") + a.nomeArquivo.toString() + QStringLiteral(" Solicitação: ")
                           + qryAnexos->fieldByName(QStringLiteral("ano_solicitacao"))->asString() + u'/'
                           + qryAnexos->fieldByName(QStringLiteral("numero_solicitacao"))->asString());
            } else {
                n->ListaAnexos << a;
                // Only attached request files add a <LISTA_ANEXO> tag; the order PDF's tag was set
                // by the caller even when the PDF is left out here.
                Entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), a.nomeArquivo);
            }
        }
    }
    // One warning lists every left-out file, joined by ", ", with the limit shown in Mb.
    if (!nota.isEmpty())
        ui::messageDlg(tr("ATENÇÃO: Cada arquivo anexado deverá ter no máximo ") + QString::number(limiteMb)
                           + QStringLiteral(" Mb.\r") + tr("Os Arquivos abaixo não serão anexados.") + u'\r' + nota,
                       ui::MsgType::Warning);

    TListaNotificacoes lista;
    // The notification is moved into a one-item list, so n no longer owns it after this line.
    lista.push_back(std::move(n));
    if (!EnfileiraNotificacoes(lista)) {
        ui::messageDlg(tr("ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."), ui::MsgType::Error);
        return ResultadoEmail::Falhou;
    }
    return ResultadoEmail::Enfileirado;
}
