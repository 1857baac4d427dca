/*
 * Builds one purchase process, 2026/900 of company 1, for each CotacaoTest, along with its
 * requests, three quoting participants, their quoted items and earlier entry notes. SetUp runs the
 * base fixture's SetUp first, then inserts rows so that each row's parents already exist: company
 * and user link, delivery place, the set_empresa call, process and quotation, dollar index,
 * suppliers, units, materials, requests, participants, quoted items and notes. idParticipante
 * turns a participant's ordem into its row id by query, because the database generates those ids.
 */
#include "CotacaoFixture.h"

void CotacaoTest::SetUp()
{
    DbTest::SetUp();
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social) values (1, 'ALFA INDUSTRIA')");
    // The session user is upper-cased before it is linked to company 1, and set_empresa(1) is
    // called only after this link and the delivery place exist.
    exec("insert into norta.empresa_usuario (usuario, codigo_empresa) values (upper(session_user), 1)");
    exec("insert into norta_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default, "
         "codigo_empresa) values (10, 'ALMOXARIFADO', 1, 1)");
    exec("select norta_pkg_norta.set_empresa(1)");
    exec("insert into norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, descricao, "
         "data_abertura, sequencial_local_entrega) values (2026, 900, 1, 'TESTE', '2026-03-10', 10)");
    // No id is given here, so the quotation's id comes from the database, and later inserts reach
    // it through ano_processo and numero_processo.
    exec("insert into norta_mat.cotacao_compra (ano_processo, numero_processo) values (2026, 900)");
    exec("insert into norta_fin.indice (codigo_indice, descricao, cifra) values (2, 'DOLAR', 'US$')");
    // The dollar has two values, 5 on 1 March and 6 on 20 March. The process opens on 10 March, so
    // the value in force on that day is 5.
    exec("insert into norta_fin.indice_valor (codigo_indice, data, valor) values "
         "(2, '2026-03-01', 5), (2, '2026-03-20', 6)");
    exec("insert into norta_mat.fornecedor (codigo_fornecedor, razao_social) values "
         "(1, 'ALFA'), (2, 'BETA'), (3, 'GAMA'), (9, 'OMEGA')");
    exec("insert into norta_mat.unidade_medida (codigo_unidade_medida, descricao) values "
         "('UN', 'UNIDADE'), ('RL', 'ROLO'), ('CX', 'CAIXA')");
    exec("insert into norta_mat.brc_tipo_material (id_tipo_material_brc, descricao) values (1, 'EMBALAGEM')");
    exec("insert into norta_mat.material (codigo_material, nome, codigo_unidade_medida, id_tipo_material_brc) "
         "values (501, 'AAA PARAFUSO', 'UN', null), (502, 'BBB FITA', 'RL', null), "
         "(503, 'CCC BANDEJA', 'UN', 1), (504, 'DDD AVULSO', 'UN', null)");
    exec("insert into norta_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao) "
         "values (502, 'CX', 36)");
    // Request 2 has a null unit. Request 3 asks for 72 in CX of material 502, whose conversion row
    // above gives 36 per CX.
    exec("insert into norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
         "codigo_material, quantidade, codigo_unidade_medida, marca, aprovado, ano_processo, numero_processo) values "
         "(2026, 1, 1, 501, 10, 'UN', 'MARCA A', 'S', 2026, 900), "
         "(2026, 2, 1, 501, 5, null, 'MARCA B', 'S', 2026, 900), "
         "(2026, 3, 1, 502, 72, 'CX', null, 'S', 2026, 900), "
         "(2026, 4, 1, 503, 4, 'UN', null, 'S', 2026, 900), "
         "(2026, 5, 1, 504, 1, 'UN', null, 'S', 2026, 900)");
    // The cross join with the one quotation of 2026/900 gives each participant that quotation's
    // generated id. The values list sets ordem equal to the supplier code, currency 2 (the dollar
    // index) and closed only for supplier 2, and currency 1 and open for suppliers 1 and 3.
    exec("insert into norta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem, "
         "codigo_moeda, encerrada) select c.id_cotacao_compra, v.f, v.f, v.moeda, v.enc "
         "from norta_mat.cotacao_compra c, (values (1, 1, 0), (2, 2, 1), (3, 1, 0)) v(f, moeda, enc) "
         "where c.ano_processo = 2026 and c.numero_processo = 900");
    // (participant, material, unit, quantity, price, tax type, total, winner, brand)
    exec("insert into norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, "
         "codigo_unidade_medida, quantidade, quantidade_compra, valor_unitario, tipo_imposto, valor_total, "
         "vencedor, prazo_entrega, marca) "
         "select cf.id_cotacao_compra_fornecedor, v.m, v.u, v.q, v.q, v.p, v.t, v.total, v.venc, v.prazo, v.marca "
         "from norta_mat.cotacao_compra_fornecedor cf join (values "
         "(1, 501, 'UN', 15, 8, 'P', 120, 0, 5, 'FORTE'), "
         "(2, 501, 'UN', 15, 1.3333, 'V', 20, 1, 30, null), "
         "(3, 501, 'UN', 15, 0, 'P', 0, 0, null, null), "
         "(1, 502, 'CX', 2, 25, 'P', 50, 0, 7, null), "
         "(2, 502, 'RL', 72, 0.16667, 'P', 12, 0, 30, null), "
         "(1, 503, 'UN', 4, 0, 'V', -10, 0, 1, null), "
         "(2, 503, 'UN', 4, 0, 'P', 0, 0, 1, null), "
         "(3, 503, 'UN', 4, 7.5, 'P', 30, 1, 1, null)) "
         "v(ordem, m, u, q, p, t, total, venc, prazo, marca) on v.ordem = cf.ordem");
    // Last purchases. 501: the latest note is GAMA's (quantity 0 counts 1). 502: two notes on
    // the latest day, BETA's has the greater number. 503: the latest note is from a supplier
    // that does not take part, so there is none to show.
    exec("insert into norta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, "
         "nota_entrada, data_emissao, data_entrada) values "
         "(1, 1, 1, 11, '2026-01-01', '2026-01-05'), (2, 1, 3, 12, '2026-01-30', '2026-02-01'), "
         "(3, 1, 1, 13, '2026-02-09', '2026-02-10'), (4, 1, 2, 14, '2026-02-09', '2026-02-10'), "
         "(5, 1, 1, 15, '2026-01-01', '2026-01-02'), (6, 1, 9, 16, '2026-01-09', '2026-01-10')");
    // On every row, quantidade_conversao equals quantidade. Note 2 (501) has a later entry date
    // than note 1. Notes 3 and 4 (502) share both dates. Note 6 (503, supplier 9) has a later
    // entry date than note 5.
    exec("insert into norta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, "
         "quantidade_conversao, valor_total) values "
         "(1, 501, 10, 10, 110), (2, 501, 0, 0, 7), (3, 502, 1, 1, 99), (4, 502, 2, 2, 30), "
         "(5, 503, 1, 1, 8), (6, 503, 1, 1, 9)");
}

QVariant CotacaoTest::idParticipante(int ordem)
{
    // The filter is on ordem alone. With the single quotation SetUp creates, each ordem from 1 to
    // 3 matches exactly one row.
    return scalar(QStringLiteral("select id_cotacao_compra_fornecedor from norta_mat.cotacao_compra_fornecedor "
                                 "where ordem = %1").arg(ordem));
}
