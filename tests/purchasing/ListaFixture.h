#pragma once

#include "TestDatabase.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"

#include <ui/Dialogs.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace ui { class DBEdit; }

// A process of the fixture: its key.
struct Processo {
    double ano = 0;
    double numero = 0;
};

// One purchase order of a fixture process: approval ('S', 'N' or null), sent,
// delivery forecast in days from today (none: null), written off, its items
// (quantity, received) and how many deliveries it had.
struct Ordem {
    const char *aprovado = nullptr;
    int enviada = 0;
    std::optional<int> previsao;
    bool baixa = false;
    std::vector<std::pair<double, double>> itens;
    int entregas = 0;
};

// The list on a database of two companies (1 and 2) the test user may see,
// with delivery places 10 (default) and 11 of company 1 and 20 of company 2.
class ListaTest : public testsupport::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the list (its show refreshes it).
    void abreLista();
    // A process with its quotation row, opened `dias` days before today.
    Processo processo(const QString &descricao, int dias = 0, const QString &situacao = QStringLiteral("D"),
                      int empresa = 1);
    void ordem(const Processo &p, const Ordem &o);
    void participante(const Processo &p, int ordem, bool encerrada);
    void historico(const Processo &p, const QString &antes, const QString &depois, int diasAtras);
    QVariant idCotacao(const Processo &p);

    // The list's rows as "numero" in list order.
    QStringList numerosListados();
    bool posicionaEm(const Processo &p);
    // Key 99 of this session, "1,3,6".
    QString chave99();
    void marcaSituacoes(const QList<ui::CheckBox *> &marcadas);

    std::unique_ptr<ui::DialogScript> script;
    QStringList erros;       // what reached the exception handler
    TF_CotacaoCompra *lista = nullptr;
};

// Types ASCII text into a data-aware edit as a user would.
void digita(ui::DBEdit *edit, const QString &texto);
QString numero(const Processo &p);
