#pragma once
// Shared by the participant tests: component look-ups by suffix and a second session.
#include "DetalheFixture.h"

#include "U_CotacaoCompraDetalhe.h"

#include <db/DataSet.h>
#include <db/Database.h>

#include <QStringList>

#include <stdexcept>

inline const QString Expedicao = QStringLiteral("MATERIAL DE EXPEDIÇÃO - FITAS, CAIXAS E ETIQUETAS");
inline const QString Luvas = QStringLiteral("LUVAS E TOUCAS PARA A LINHA DE PRODUÇÃO");

inline QString nome(const char *n, int k) { return QString::fromLatin1(n) + QLatin1Char('_') + QString::number(k); }

template <class T> inline T *busca(TF_CotacaoCompraDetalhe *d, const char *n, int k)
{
    T *c = d->BuscaComponenteFornecedor<T>(nome(n, k));
    if (!c) throw std::runtime_error("not found: " + nome(n, k).toStdString());
    return c;
}

inline db::DataSet *fornecedor(TF_CotacaoCompraDetalhe *d, int k) { return busca<db::DataSet>(d, "Q_Fornecedor", k); }

// The grid's rows as the values of one field, in order.
inline QStringList coluna(db::DataSet *q, const char *campo)
{
    QStringList r;
    const int i = q->fieldByName(QLatin1String(campo))->index();
    for (int row = 0; row < q->recordCount(); ++row) r << q->valueAt(row, i).toString();
    return r;
}


// The participant panels of the demo processes, and another session changing them.
class ParticipacaoFixture : public DetalheFixture {
protected:
    // Participant k of the demo process, as stored.
    QString participante(const QString &descricao, int k, const QString &expr)
    {
        return scalar(QStringLiteral("select %1 from norta_mat.cotacao_compra_fornecedor where id_cotacao_compra = %2 "
                                     "and ordem = %3").arg(expr, idCotacao(descricao)).arg(k)).toString();
    }
    // Runs `sql` in a session of its own (another buyer, or the administrator).
    void outraSessao(const QString &sql)
    {
        PGconn *outra = testDb->connect();
        db::Database segundo(QStringLiteral("Outra_Base"));
        segundo.attach(outra);
        try {
            segundo.execSQL(sql);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        segundo.detach();
        db::disconnectRaw(outra);
    }
    // Another buyer changes participant k of the process.
    void outroUsuario(const QString &descricao, int k, const QString &ajuste)
    {
        outraSessao(QStringLiteral("update norta_mat.cotacao_compra_fornecedor set %1 where id_cotacao_compra = %2 "
                                   "and ordem = %3").arg(ajuste, idCotacao(descricao)).arg(k));
    }
};
