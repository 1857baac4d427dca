/*
 * Draws the process list and the detail windows of four demo processes, saving each picture as a
 * PNG through arquivo(), and counts the visible pnlFornecedor_k panels against the participants
 * each process is expected to have. The pictures are saved for a person or another tool to
 * compare; only the row count, the panel counts and the successful save are asserted.
 */
#include "DetalheFixture.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"

#include <db/DataSet.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QToolButton>

namespace {

// Where the pictures go: NORTA_TELAS_DIR when set (to compare two builds), else the temp folder.
QString arquivo(const QString &nome)
{
    const QString pasta = qEnvironmentVariableIsSet("NORTA_TELAS_DIR") ? qEnvironmentVariable("NORTA_TELAS_DIR")
                                                                        : QDir::temp().filePath(QStringLiteral("norta_telas"));
    // mkpath creates the folder and any parents, and succeeds when it already exists.
    QDir().mkpath(pasta);
    return QDir(pasta).filePath(nome + QStringLiteral(".png"));
}

} // namespace

class TelasTest : public DetalheFixture {};

// The list and the detail window with 0, 1, 3 and 7 participants, drawn and saved;
// each window shows one panel per participant.
TEST_F(TelasTest, TheListAndTheDetailWindowDrawWithTheirPanels)
{
    lista->B_Localiza->click();
    QApplication::processEvents();
    EXPECT_GT(lista->Q_Maintable->recordCount(), 0);
    EXPECT_TRUE(lista->grab().toImage().save(arquivo(QStringLiteral("lista"))));

    const std::pair<const char *, int> processos[] = {
        {"LUVAS E TOUCAS PARA A LINHA DE PRODUÇÃO", 0},
        {"ÓLEO HIDRÁULICO E GRAXA PARA AS PRENSAS", 1},
        {"MATERIAL DE EXPEDIÇÃO - FITAS, CAIXAS E ETIQUETAS", 3},
        {"MATERIAIS PARA A PARADA PROGRAMADA DE MANUTENÇÃO", 7},
    };
    for (const auto &[descricao, participantes] : processos) {
        SCOPED_TRACE(participantes);
        abre(QString::fromUtf8(descricao), [&](TF_CotacaoCompraDetalhe *d) {
            d->resize(1600, 900);
            QApplication::processEvents();
            int paineis = 0;
            // Only panels 1 to 10 are looked for; the largest case expects 7.
            for (int k = 1; k <= 10; ++k)
                if (auto *p = d->findChild<QWidget *>(QStringLiteral("pnlFornecedor_%1").arg(k)); p && p->isVisibleTo(d))
                    ++paineis;
            EXPECT_EQ(paineis, participantes);
            EXPECT_TRUE(d->grab().toImage().save(arquivo(QStringLiteral("detalhe_%1").arg(participantes))));
        }, true);
    }
}
