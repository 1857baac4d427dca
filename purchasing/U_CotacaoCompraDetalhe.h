#pragma once

#include "C_DetailGrid2.h"
#include "U_Notify_Fila.h"

#include <db/Decimal.h>

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <vector>

#include <map>
#include <memory>

class QLabel;
class QScrollArea;
class QToolButton;
class QTimer;
class TF_Loading;
namespace db { class DataSet; class Field; class DataSource; class UpdateSQL; class Decimal; class Pipeline; }
namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
class GridColumn;
class GridTableView;
class GridView;
}
class TF_CotacaoCompra;
class TF_CotacaoCompraDetalheFechamento;
class TPropostaCotacao;
namespace Ui { class TF_CotacaoCompraDetalhe; }
struct PainelFornecedor;

// Geometry shared by the participant panels and the fixed columns beside
// them, so that the item rows and the terms rows stay level.
namespace painel {
constexpr int Largura = 380;            // participant panel width
constexpr int AlturaMovimentacao = 0;   // pnlMovimentacao: its arrows are never shown, the rows get the room
constexpr int AlturaFornecedor = 48;    // PanelFornecedor (name, salesperson, picture)
constexpr int AlturaLinhaDados = 24;    // one row of terms in PanelFornecedorDados
constexpr int LinhasDados = 12;         // terms rows incl. the attachment row
constexpr int AlturaCotacao = AlturaLinhaDados * LinhasDados + 8;  // PanelFornecedorCotacao
constexpr int AlturaBotoes = 92;        // PanelFornecedorBotoes
constexpr int AlturaLinhaGrade = 19;    // grid data rows
}

// The stage of a process as the detail window derives it from the database.
enum class EstagioCotacao { Indefinido, Cotando, VencedoresApurados, Encerrada };

// The purchase-process window, opened by the list on its current row through
// the detail protocol. Its header edits the process itself; beside the item
// list stands one column panel per participant, set up at run time from the
// panel template and found by name (component name + "_" + participant index).
// Layout and captions: U_CotacaoCompraDetalhe.ui and U_CotacaoCompraDetalhe_Painel.ui;
// statements: U_CotacaoCompraDetalhe.sql.
//
// The members are spread over several files by concern:
//  U_CotacaoCompraDetalhe.cpp               process datasets, opening, stage, closing
//  U_CotacaoCompraDetalhe_Participantes.cpp participant panels and datasets
//  U_CotacaoCompraDetalhe_Materiais.cpp     item query and its grids
//  U_CotacaoCompraDetalhe_Lancamento.cpp    posting an item row: checks, totals, writing
//  U_CotacaoCompraDetalhe_Vencedores.cpp    winners and the closing of the purchase
//  U_CotacaoCompraDetalhe_Participacao.cpp  participants joining, leaving and closing; attachment
class TF_CotacaoCompraDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // Owned by the list, whose row its header controls show.
    explicit TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista);
    ~TF_CotacaoCompraDetalhe() override;

    void FormCreate() override;
    void FormShow() override;

    // --- header and process ----------------------------------------------------
    void B_LocalizaClick();
    void DBEdit3Exit();
    void DBEdit3KeyDown(int &key);
    void b_LocalClick();
    void DBCkB_RedespachoClick();
    void SpeedButton3Click();
    void SpeedButton2Click();

    // The opening steps of FormShow: datasets, panels, item query, stage.
    void AbreProcesso();
    // Stage read from the database now (orders, then winners).
    EstagioCotacao EstagioAtual();
    // Toolbar and participant buttons for the stage found in the database.
    void AjustaEstagio();
    void AjustaEstagio(EstagioCotacao estagio);
    // The all-closed rule: the winner button needs every participant closed.
    void HabilitaDesabilitaBotaoVencedor();
    bool ExisteVencedor();
    // Q_Dados_Empresa for the process's company, read the first time it is asked for after an
    // opening.
    db::DataSet *DadosEmpresa();
    // The stage the toolbar shows (what the buttons' captions say).
    EstagioCotacao EstagioTela() const { return m_estagioTela; }
    // Both compare the stage on screen with the database's before acting.
    void b_vencedorClick();
    void b_FecharCotacaoClick();
    // Participant k's buttons of the winners stage (k from the sender's name).
    void AlterarVencedor(QObject *sender);
    void AdicionarRemoverVencedor(QObject *sender);
    // Names of the participants whose quotation is open, joined by "; " (empty when none).
    QString ParticipantesAbertos();
    // The error message naming the open participants, and a silent stop; `reler` reads
    // their state from the database first.
    void RecusaParticipantesAbertos(bool reler);
    // The participant-count bands of the purchasing parameters; throws their message.
    void VerificaQuantidadeParticipantes();
    // The closing's writing of a typed item row and of this process's participant rows;
    // throws (the window stays open) when one is refused.
    void GravaAoFechar();
    // The screen of the winners stage after the closing dialog undid a closing.
    void DesfazFechamentoTela();
    // The closing dialog, created with the first closing and kept for the form's lifetime.
    TF_CotacaoCompraDetalheFechamento *Fechamento();

    // --- participant panels ------------------------------------------------------
    static QString SufixoNomeComponente(const QString &nome);
    // A participant component by name; a control of a panel not built yet is built first.
    QObject *BuscaComponenteFornecedor(const QString &nome);
    template <typename T> T *BuscaComponenteFornecedor(const QString &nome)
    {
        return qobject_cast<T *>(BuscaComponenteFornecedor(nome));
    }
    // The same for UI scripts, which look controls up by name.
    Q_INVOKABLE QObject *componente(const QString &nome) { return BuscaComponenteFornecedor(nome); }
    // Participants of the process counted in the database (0 when none).
    int TotalFornecedores(bool forcar = true);
    // Sets up participant k's panel (once): its datasets and its frame, sized and placed as
    // the built panel; the controls inside follow when needed (PainelDoFornecedor). Without
    // `moldura` the frame is left for later: whatever reaches the panel makes it.
    void CriaPainelFornecedor(int k, bool moldura = true);
    // Participant k's panel with its controls, built now when they were not; the template
    // for 0; null when the panel was not set up.
    PainelFornecedor *PainelDoFornecedor(int k);
    // Participant k's panel only when its controls are built: what building applies by
    // itself (stage, terms, send type) is left to it.
    PainelFornecedor *PainelConstruido(int k) const;
    // Builds the controls of the panels shown in the scrolled area's visible part.
    void ConstroiPaineisVisiveis();
    // Builds those that will show there once the n participants are read, while the server reads them.
    void ConstroiPaineisPrevistos(int n);
    // Participant k's row (Q_Fornecedor_k); null when its panel was not built.
    db::DataSet *FornecedorDoPainel(int k) const;
    void PosicionaPaineisFornecedores(bool esconder);
    // Captions, hints and column titles of every panel built, in the active language.
    void TraduzPaineis();
    // With `junto`, the participants' rows are read in its round trip (what it holds first).
    void OpenQueryFornecedor(db::Pipeline *junto = nullptr);
    void AtualizaGradesFornecedores();
    void AtualizaDadosFornecedor(int indice);
    void PanelFornecedorCotacaoExit(QObject *sender);
    void Q_FornecedorAfterOpen(db::DataSet *ds);
    void Q_FornecedorBeforePost(db::DataSet *ds);
    void Q_FornecedorAfterPost(db::DataSet *ds);
    void btnVoltaClick(QObject *sender);
    void btnAvancaClick(QObject *sender);
    void pnlFornecedorResize(QObject *sender);
    void rdgFretePorContaClick(QObject *sender);
    void ExibeTipoEnvioFornecedor(int k);
    // Participant total from its stored items and its terms; leaves the dataset in edit.
    void ValorTotalFornecedor(db::DataSet *fornecedor);
    // The same from the sum of its stored items, already read.
    void AplicaTotalFornecedor(db::DataSet *fornecedor, const db::Decimal &totalItens);
    // The supplier's BRC homologation in force (its id), 0 when none.
    int VerificaHologBRCFornecedor(const QVariant &codigoFornecedor);
    // Light blue for odd participants, light yellow for even ones.
    static QColor CorParticipante(int k);
    static QColor CorCabecalhoParticipante(int k);
    // Index taken from a participant component's name (0 when it has none).
    static int IndiceFornecedor(const QObject *componente);

    // --- invitations ----------------------------------------------------------------
    // Participant k's send type or attachment format changed (k from the sender).
    void ComboPropostaClick(QObject *sender);
    // One invitation: the printed proposal in the preview, the proposal file by e-mail or the
    // web link, through the notification window.
    void EnviarProposta(QObject *sender);
    // Invitations, without a file, to every open participant sent by e-mail or web.
    void b_EnviarConviteClick();
    void EnviaNotificacao(const TListaEntidades &lista, const QString &anexo);
    // The supplier's usual send form ("F" printed, "E" e-mail, "W" web).
    void AtualizaTipoEnvioFornecedor(const QString &tipo, const QVariant &codigoFornecedor);
    // The proposal form, created when first needed.
    TPropostaCotacao *Proposta();

    // --- requests of the process ---------------------------------------------------
    // Saves a process being edited, then opens the dialog that adds pending requests.
    void b_AdicionaSolicitacaoClick();
    // The item list's button column: the last purchases of the current item.
    void cxGridDBTableView5DETALHESPropertiesButtonClick();
    // Gives back the current item's only request with its quotes, or one of its requests
    // chosen in a search; every participant's total follows.
    void b_ExcluiSolicitacaoClick();

    // --- participants joining, leaving and closing; attachments ---------------------
    // Adds one supplier as the next participant, with its quote rows, all or nothing;
    // `codigoMaterial` (may be null) picks the supply contract whose terms it takes.
    // The supplier search; the participants it added get their panels afterwards.
    void IncluiParticipante();
    void InsereFornecedor(const QVariant &codigoMaterial, const QVariant &codigoFornecedor);
    void ExcluiParticipante(db::DataSet *fornecedor);
    // The contact data of the participant of a panel control, in their own dialog.
    void AlteraParticipante(QObject *sender);
    void VerificarCreditos(QObject *sender);
    void AnexaDocumento(db::DataSet *fornecedor);
    void RemoveDocumento(db::DataSet *fornecedor);
    void AbreDocumento(db::DataSet *fornecedor);
    // Closes an open participant's quotation or reopens a closed one.
    void EncerrarCotacao(QObject *sender);
    // The participant dataset of a panel control (k from the control's name).
    db::DataSet *FornecedorDe(QObject *componente) const;

    // --- item query and grids ----------------------------------------------------
    // With `envio`, the item query is opened with its round trip (when it runs) instead of now.
    void MontaConsultaMateriais(db::Pipeline *envio = nullptr);
    void Q_MaterialBeforeOpen(db::DataSet *ds);
    void Q_MaterialAfterOpen(db::DataSet *ds);
    void Q_MaterialAfterInsert(db::DataSet *ds);
    void Q_MaterialBeforePost(db::DataSet *ds);
    void Q_MaterialAfterPost(db::DataSet *ds);
    void cxGridExit(QObject *sender);
    void cxGridForEditKeyPress(QObject *sender);
    void cxGridForEditKeyDown(QObject *sender, int &key);
    void HabilitaDesabilitaGrid();
    void AtualizaDadosMateriais();

    // --- posting an item row -------------------------------------------------------
    void RecalculaTotalItem();
    // The currency-index queries of a post, one per currency among the participants, their
    // parameters set, closed.
    std::vector<db::DataSet *> IndicesLancamento();
    void ValidaQuantidadeItem();
    void ValidaValorItem();
    void ValidaMaterialBRC();
    void VerificaCotacaoEncerrada();

    // --- fixed layout --------------------------------------------------------------
    QToolButton *B_Localiza, *b_EnviarConvite, *b_vencedor, *b_FecharCotacao;
    QWidget *Panel1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    ui::DBText *DBText2;       // process number
    ui::DBEdit *DBEdit2;       // description
    ui::DBText *DBText3;       // opening date
    ui::DBEdit *DBEdit3;       // delivery place code
    QToolButton *b_Local;
    ui::DBText *DBText1;       // delivery place description
    ui::DBCheckBox *DBCkB_Redespacho;
    QLabel *Destino;
    ui::DBText *DBT_Destino;
    QLabel *lbOrdemCompra;
    ui::DBText *DBTxtOrdemCompra;
    QToolButton *SpeedButton3, *SpeedButton2;
    // Picture sources of the participant panels (never shown).
    QLabel *ImageCotacaoAzul, *ImageCotacaoAmarelo, *ImageEncerradoAzul, *ImageEncerradoAmarelo,
        *ImageEncerradoWebAzul, *ImageEncerradoWebAmarelo, *Image1, *Image2, *ImageFax, *ImageMail, *ImageWeb;

    QWidget *pnlLabels;
    QWidget *Panel14;
    QToolButton *b_AdicionaSolicitacao, *b_ExcluiSolicitacao, *btnAdicionaFornecedor;
    QLabel *imgBRCFOOD;
    QWidget *cxGrid6;
    ui::GridTableView *cxGridDBTableView5;
    QWidget *Panel23;           // captions of the participant data rows
    QWidget *pnlFornecedorTotal;
    QWidget *cxGrid5;
    ui::GridTableView *cxGrid5DBTableView1;
    // Null until the layout exists: the event filter may run before.
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *ScrollBoxConteudo = nullptr; // the scrolled widget holding the panels
    QWidget *pnlFornecedor;     // hidden template panel
    QTimer *Timer1;

    // --- process-level datasets ---------------------------------------------------
    db::DataSet *Q_Parametros;
    db::DataSource *DS_Parametros;
    db::DataSet *Q_VerificaConversao;
    db::DataSet *Q_ExisteOrdemCompra;
    db::DataSet *Q_ExisteVencedor;
    db::DataSet *Q_TotalFornecedores;
    // The company, the buyer and the mail texts: read when a mail needs them (DadosEmpresa).
    db::DataSet *Q_Dados_Empresa;
    db::DataSet *Q_PermiteProrrogar;
    db::DataSet *Q_Material;
    db::UpdateSQL *Upd_Material;
    db::DataSource *DS_Material;
    db::DataSet *Q_ValorIndice;
    // Templates of the participant datasets (cloned per participant).
    db::DataSet *Q_Fornecedor;
    db::UpdateSQL *Upd_Fornecedor;
    db::DataSource *DS_Fornecedor;
    db::DataSet *Q_PrazoPagamento;
    db::DataSource *DS_PrazoPagamento;
    // Whether a homologation covers a BRC material type (run by the participant search).
    db::DataSet *Q_TipoMaterialHomologBRC = nullptr;

    // --- form state ------------------------------------------------------------------
    int FUltimoIndiceFornecedorCriado = 0;
    bool FConsultandoMaterial = false;
    bool FInserindoFornecedor = false;
    int FItensRastreados = -1;
    int v_permiteAlterar = 0;
    int v_informouJustificativa = 0;
    QVariant oldCondicaoPagamento;
    QWidget *Painel = nullptr;
    QPointer<TF_Loading> FLoading;

    TF_CotacaoCompra *Lista() const { return m_lista; }

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void retranslate() override;
    void CriaLayout();
    void CriaDatasets();
    // The item list's button column opening the item's last purchases.
    void CriaColunaDetalhes();
    void CriaModeloFornecedor();
    // Participant k's panel whether or not its controls are built, with its frame.
    PainelFornecedor *PainelRegistrado(int k);
    // The same, frame or not: for what only needs its datasets.
    PainelFornecedor *DadosDoPainel(int k) const;
    QFrame *CriaMolduraFornecedor(PainelFornecedor &p);
    // The controls of a panel set up without them, and the state the data gives them.
    void ConstroiControles(PainelFornecedor &p);
    void AplicaEstadoPainel(PainelFornecedor &p);
    // What a participant's row and the stage give its controls.
    void AplicaEstadoFornecedor(PainelFornecedor &p);
    void AplicaEstagioPainel(PainelFornecedor &p);
    void OrdemTab(PainelFornecedor &p);
    bool m_construindoVisiveis = false;
    bool m_aguardandoServidor = false;   // building while the server's answers are due
    // Connects the actions of participant k's panel (joining, leaving, closing, attachments).
    void LigaAcoesParticipante(int k);
    // Connects participant k's send-type combos and send button.
    void LigaConvitesParticipante(int k);
    void CriaDatasetsParticipacao();
    void AbreParametros();
    void PreencheTiposEnvio(int k);
    void AjustaLegendasEstagio();
    // Registers a participant component so BuscaComponenteFornecedor finds it without a tree walk.
    void RegistraComponente(QObject *componente);

    // While the participants' rows are read together: what each one's opening reads besides,
    // read afterwards for all of them at once.
    struct LeituraParticipantes {
        struct Homologacao {
            QPointer<QWidget> painel;
            QVariant fornecedor;
        };
        std::vector<db::DataSet *> prazos;
        std::vector<Homologacao> homologacoes;
        // The homologation queries, kept from one reading to the next (prepared when read again).
        std::vector<std::unique_ptr<db::DataSet>> *consultas = nullptr;
        // The client's work done while the server reads them.
        std::function<void()> enquanto;
        void conclui();
    };
    std::vector<std::unique_ptr<db::DataSet>> m_homologacoes;
    // An opening reads each participant's row, payment terms and homologations by the process's
    // key, in the round trip that counts the participants: the statements read for each
    // participant number and the values that give the numbers (kept: prepared when read again).
    struct LeituraDoProcesso {
        std::unique_ptr<db::DataSet> numeros, fornecedores;  // participant numbers; their suppliers
        std::unique_ptr<db::DataSet> fornecedor, prazo, homologacao;
    };
    LeituraDoProcesso m_leituraProcesso;
    // Whether the last opening of this window found participants, and in which process: the
    // item query's text (one for any number above 0) goes before the count is known.
    QVariant m_processoContado;
    bool m_tinhaParticipantes = true;
    // Participants 1..n's rows with this process's values, closed; the panels beyond them closed.
    std::vector<db::DataSet *> ParametrosFornecedores(int n);
    // Opens participants 1..n's rows (`fornecedores`), then their payment terms and
    // homologations, on what `leitura` read by the process's key (its readEach numbers).
    struct LidosPorProcesso {
        int fornecedores, prazos, homologacoes;
    };
    void AbreParticipantesLidos(db::Pipeline &leitura, const LidosPorProcesso &lidos,
                                const std::vector<db::DataSet *> &fornecedores, int n);
    // Shows the panels of the participants found, in order.
    void MostraFornecedores(int n);
    // The item query's text for n participants and its parameters, closed; the conversion as
    // Q_VerificaConversao read it, or left null (every index read) when not read yet.
    void PreparaConsultaMateriais(int n, bool conversaoLida);
    QString ConversaoLida() const;
    // Q_TotalFornecedores with this process's values, closed; false when there is no process.
    bool ParametrosTotalFornecedores();
    // The participants Q_TotalFornecedores counted, once open; closes it.
    int TotalFornecedoresLido();
    // Q_ExisteOrdemCompra and Q_ExisteVencedor with this process's values, closed.
    void ParametrosEstagio();
    LeituraParticipantes *m_leitura = nullptr;
    // While the window reads a process: its participants, counted once at the start.
    int m_totalLido = -1;
    // Whether the process has winners, as the row being posted read it: 1 or 0; -2 while
    // unread, -1 outside a post.
    int m_vencedorLido = -1;
    // The post's currency indexes, read with its checks; empty when not read yet.
    std::vector<db::DataSet *> m_indicesLidos;
    // Each participant's total, worked out while the post's checks were on the server; empty
    // when not worked out.
    std::vector<db::Decimal> m_totaisLidos;
    friend struct ContagemLida;

    TF_CotacaoCompra *m_lista;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalhe> m_ui;   // U_CotacaoCompraDetalhe.ui
    TF_CotacaoCompraDetalheFechamento *m_fechamento = nullptr;
    TPropostaCotacao *m_proposta = nullptr;
    EstagioCotacao m_estagioTela = EstagioCotacao::Indefinido;
    // The item query's fields as the last opening set them up (formats, limits, captions): a
    // reopening of the same layout only marks again which participants' columns are read-only.
    struct CamposParticipante {
        db::Field *encerrada = nullptr;
        std::vector<db::Field *> editaveis;
    };
    struct CamposMaterial {
        quint64 layout = 0;  // 0: to be set up
        std::vector<CamposParticipante> participantes;
    } m_camposMaterial;
    QHash<QString, QPointer<QObject>> m_componentes;
    std::unique_ptr<PainelFornecedor> m_modelo;
    std::map<int, std::unique_ptr<PainelFornecedor>> m_paineis;
};

