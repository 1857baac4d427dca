// The winners and the closing on the server, against one plain set-based SELECT that computes
// the same winners over the same rows, for processes of 10 participants and 100, 1,000 and
// 5,000 items (half of the participants quoting in dollars, so totals are converted):
//  - apurar_vencedor_N/dataset: the routine on a process without winners;
//  - gerar_ordem_compra_N/dataset: closing a process whose winners are determined (10 orders
//    with their items, requests and instalments);
//  - each .../libpq: the SELECT of the winners.
// Each iteration runs in a transaction that is rolled back; only the routine's (or the
// SELECT's) round trip is timed. The ratios show the routines' cost over the bare reading, and
// the times from 100 to 5,000 items how they grow (linearly: nothing loops over rows).

#include "BenchSupport.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kParticipantes = 10;
const int kTamanhos[] = {100, 1000, 5000};

// One process per size and purpose ('A' to determine, 'G' to close), described by
// "BENCH VENCEDOR <A|G> <items>". Materials 960001.. are shared.
constexpr const char *kDataSql = R"SQL(
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'EMPRESA DE TESTE UM')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta_mat.parametro_materiais (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DOLAR', 'US$')
ON CONFLICT (codigo_indice) DO NOTHING;
INSERT INTO norta_fin.indice_valor (codigo_indice, data, valor)
VALUES (2, date_trunc('day', LOCALTIMESTAMP(0)) - interval '10 days', 5.1234) ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'UNIDADE')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida)
SELECT 960000 + m, concat('MATERIAL DE BENCHMARK ', m), 'UN' FROM generate_series(1, 5000) m
ON CONFLICT (codigo_material) DO NOTHING;
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social)
SELECT 96000 + f, concat('FORNECEDOR DE BENCHMARK ', f) FROM generate_series(1, 10) f
ON CONFLICT (codigo_fornecedor) DO NOTHING;
INSERT INTO norta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias)
VALUES (9601, '30 DIAS', 30), (9602, '60 DIAS', 60) ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao)
VALUES (96001, '30/60 BENCH') ON CONFLICT DO NOTHING;
INSERT INTO norta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento)
VALUES (96001, 9601, 50), (96001, 9602, 50);
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (96001, 'ALMOXARIFADO DE BENCHMARK', 1) ON CONFLICT DO NOTHING;

CREATE TEMP TABLE bench_processo ON COMMIT DROP AS
SELECT p.proposito, i.itens, CAST(extract(year FROM LOCALTIMESTAMP(0)) AS numeric) ano,
       nextval('norta_mat.sq_numero_processo_compra') numero
  FROM (VALUES ('A'), ('G')) AS p(proposito)
 CROSS JOIN (VALUES (100), (1000), (5000)) AS i(itens);
INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, sequencial_local_entrega)
SELECT b.ano, b.numero, 1, concat('BENCH VENCEDOR ', b.proposito, ' ', b.itens),
       date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day', 96001
  FROM bench_processo b;
INSERT INTO norta_mat.cotacao_compra (ano_processo, numero_processo) SELECT ano, numero FROM bench_processo;
INSERT INTO norta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, prazo_entrega, encerrada, id_condicao_pagamento_compra)
SELECT c.id_cotacao_compra, 96000 + f, f, CASE WHEN f % 2 = 0 THEN 2 ELSE 1 END, 5 + f % 4, 1, 96001
  FROM bench_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
 CROSS JOIN generate_series(1, 10) f;
INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade, codigo_unidade_medida,
     aprovado, ano_processo, numero_processo)
SELECT b.ano, nextval('norta_mat.sq_numero_solicitacao_compra'), 1, 960000 + m, 10 + m % 50, 'UN', 'S', b.ano, b.numero
  FROM bench_processo b CROSS JOIN LATERAL generate_series(1, b.itens) m;
-- Prices that vary by participant and material, so the winners spread over all of them; some
-- ties on the total, some quotes left empty.
INSERT INTO norta_mat.cotacao_compra_material
    (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida, quantidade, quantidade_compra,
     valor_unitario, tipo_imposto, valor_imposto, percentual_icms, valor_total, prazo_entrega)
SELECT cf.id_cotacao_compra_fornecedor, 960000 + m, 'UN', 10 + m % 50, 10 + m % 50, x.preco, 'P', 5, 18,
       CASE WHEN (m + cf.ordem) % 17 = 0 THEN 0 ELSE round((10 + m % 50) * x.preco * 1.23, 2) END,
       5 + (m + cf.ordem) % 9
  FROM bench_processo b
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = b.ano AND c.numero_processo = b.numero
  JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra
 CROSS JOIN LATERAL generate_series(1, b.itens) m
 CROSS JOIN LATERAL (SELECT round((20 + (m * 7 + cf.ordem * 13) % 23) / CASE WHEN cf.codigo_moeda = 2 THEN 5.1234 ELSE 1 END, 2) preco) x;
)SQL";

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    std::exit(2);
}

struct Processo {
    std::string id, ano, numero, dataBase;
};

Processo processo(PGconn *conn, char proposito, int itens)
{
    const std::string sql = "select c.id_cotacao_compra, p.ano_processo, p.numero_processo, "
                            "to_char(p.data_abertura, 'YYYY-MM-DD') from norta_mat.processo_compra p "
                            "join norta_mat.cotacao_compra c using (ano_processo, numero_processo) "
                            "where p.descricao = 'BENCH VENCEDOR " + std::string(1, proposito) + " " + std::to_string(itens) + "'";
    PGresult *r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) die("process not found: " + sql);
    Processo p{PQgetvalue(r, 0, 0), PQgetvalue(r, 0, 1), PQgetvalue(r, 0, 2), PQgetvalue(r, 0, 3)};
    PQclear(r);
    return p;
}

// The statement timed between a BEGIN and a ROLLBACK that are not.
void emTransacao(benchmark::State &state, const std::string &sql, int linhasEsperadas)
{
    PGconn *conn = bench::connection();
    for (auto _ : state) {
        state.PauseTiming();
        bench::execOrDie(conn, "BEGIN");
        state.ResumeTiming();
        PGresult *r = PQexec(conn, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && (linhasEsperadas < 0 || PQntuples(r) == linhasEsperadas);
        const std::string erro = ok ? std::string() : std::string(PQresultErrorMessage(r)) + " (" + std::to_string(PQntuples(r)) + " rows)";
        PQclear(r);
        state.PauseTiming();
        bench::execOrDie(conn, "ROLLBACK");
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(erro.c_str());
            return;
        }
    }
}

// The winners straight from the quotes: each participant's currency value read once, the
// quotes sorted by material, converted total, delivery time and participant.
std::string selectVencedores(const Processo &p)
{
    return "WITH participante AS MATERIALIZED (SELECT cf.id_cotacao_compra_fornecedor, cf.ordem, cf.prazo_entrega, "
           "norta_fin.valor_indice(cf.codigo_moeda, '" + p.dataBase + "') indice "
           "FROM norta_mat.cotacao_compra_fornecedor cf WHERE cf.id_cotacao_compra = " + p.id + ") "
           "SELECT DISTINCT ON (cm.codigo_material) cm.id_cotacao_compra_material "
           "FROM participante pa "
           "JOIN norta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = pa.id_cotacao_compra_fornecedor "
           "WHERE cm.valor_total > 0 "
           "ORDER BY cm.codigo_material, round(cm.valor_total * pa.indice, 2), "
           "coalesce(cm.prazo_entrega, pa.prazo_entrega) NULLS LAST, pa.ordem";
}

} // namespace

int main(int argc, char **argv)
{
    PGconn *conn = bench::connection();
    if (bench::scalarOrDie(conn, "select count(*) from norta_mat.processo_compra where descricao like 'BENCH VENCEDOR %'") == 0) {
        bench::execOrDie(conn, (std::string("BEGIN;") + kDataSql + "COMMIT;").c_str());
        for (int n : kTamanhos) {
            const Processo g = processo(conn, 'G', n);
            bench::execOrDie(conn, ("select norta_mat_pkg_cotacao_compra.apurar_vencedor(" + g.id + ", '" + g.dataBase
                                    + "', 'S')").c_str());
        }
        bench::execOrDie(conn, "VACUUM ANALYZE");
    }

    for (int n : kTamanhos) {
        const Processo a = processo(conn, 'A', n);
        const Processo g = processo(conn, 'G', n);
        // Both read the same quotes and sort them once; the routine also reads the
        // participants' homologations and writes the winner marks.
        bench::registerPair("apurar_vencedor_" + std::to_string(n), 3.0,
                            [a](benchmark::State &s) {
                                emTransacao(s, "select norta_mat_pkg_cotacao_compra.apurar_vencedor(" + a.id + ", '"
                                                   + a.dataBase + "', 'S')", 1);
                            },
                            [a, n](benchmark::State &s) { emTransacao(s, selectVencedores(a), n); });
        // Closing writes 10 orders, an item per material, the requests' links and the
        // instalments, and keeps the list's summary: several times the reading.
        bench::registerPair("gerar_ordem_compra_" + std::to_string(n), 15.0,
                            [g](benchmark::State &s) {
                                emTransacao(s, "select norta_mat_pkg_cotacao_compra.gerar_ordem_compra(" + g.ano + ", "
                                                   + g.numero + ")", 1);
                            },
                            [g, n](benchmark::State &s) { emTransacao(s, selectVencedores(g), n); });
    }
    return bench::run(argc, argv);
}
