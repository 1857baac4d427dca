#include "FormsFixture.h"
#include "UiScript.h"

#include <QDir>
#include <QImage>

TEST_F(FormsTest, AScriptDrivesTheListAndItsDetailForm)
{
    const QString shot = QDir::temp().filePath("norta-roteiro-produto.png");
    QFile::remove(shot);
    UiScript roteiro;
    roteiro.loadText(QStringLiteral(
        "# a new product through the windows\n"
        "click B_Novo\n"
        "wait-window F_DetalheProduto\n"
        "set edtNome Régua de aço\n"
        "set edtPreco 4,50\n"
        "click B_Grava\n"
        "wait-window F_ListaProduto\n"
        "expect-rows DTVMaintable 4\n"
        "expect-grid DTVMaintable NOME Régua de aço\n"
        "select DTVMaintable 2\n"
        "answer No\n"
        "click B_Exclui\n"
        "expect-message Deseja excluir registro?\n"
        "expect B_Altera &Altera\n"
        "expect F_ListaProduto Produtos\n"
        "screenshot %1\n").arg(shot));
    roteiro.install();
    roteiro.runOn(lista);
    EXPECT_FALSE(roteiro.failed()) << roteiro.failure().toStdString();
    EXPECT_TRUE(roteiro.finished());
    EXPECT_TRUE(tabela().contains("10:Régua de aço:4.50"));
    EXPECT_EQ(tabela().size(), 4);  // the delete was answered No
    EXPECT_FALSE(QImage(shot).isNull());
}

TEST_F(FormsTest, AFailedStepStopsTheScriptAndNamesItsLine)
{
    struct C { const char *texto; const char *falha; };
    const C cases[] = {
        {"expect B_Novo &Novo\n\nexpect B_Novo Outro\nclick B_Novo", "linha 3: B_Novo mostra 'Novo', esperado 'Outro'"},
        {"click B_Exclui", "linha 1: "},                         // a question nobody answered
        {"click Nada", "linha 1: 'Nada' não encontrado em F_ListaProduto"},
        {"# comentário\nvoa B_Novo", "linha 2: passo desconhecido: voa"},
        {"expect-rows DTVMaintable 7", "linha 1: DTVMaintable mostra 3 linhas, esperado 7"},
        {"select DTVMaintable 9", "linha 1: linha 9 não existe em DTVMaintable"},
    };
    for (const C &c : cases) {
        SCOPED_TRACE(c.texto);
        lista->show();
        UiScript roteiro;
        roteiro.loadText(c.texto);
        roteiro.install();
        roteiro.runOn(lista);
        EXPECT_TRUE(roteiro.failed());
        EXPECT_TRUE(roteiro.failure().startsWith(c.falha)) << roteiro.failure().toStdString();
    }
    EXPECT_EQ(tabela().size(), 3);  // nothing was deleted, nothing new
}
