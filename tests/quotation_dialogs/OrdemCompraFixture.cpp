/*
 * Fills a fresh test database with the company, people, suppliers, materials, process, orders,
 * requests, instalments and approvals that the quotation dialog tests read. Statements run in
 * dependency order. The company comes before the session selects it, cities before the delivery
 * place and suppliers, and materials and orders before their items and requests. The workflow
 * history comes last, because it reads a column generated by the order insert.
 */
#include "OrdemCompraFixture.h"

void OrdemCompraTest::SetUp()
{
    // The base SetUp comes first, since every insert below needs its database connection.
    DbTest::SetUp();
    exec("insert into norta.config_norta (ativa_log_auditoria, codigo_pais_empresa, mascara_cnpj) "
         "values (1, 1058, '00.000.000/0000-00')");
    exec("insert into norta_fis.empresa (codigo_empresa, razao_social, cnpj, inscricao_estadual, endereco, numero, "
         "cep, cidade, uf, fone, fax) values (1, 'ALFA INDUSTRIA LTDA', '12.345.678/0001-90', '111.222.333.444', "
         "'RUA DAS FLORES', '100', '01000-000', 'SÃO PAULO', 'SP', '(11) 1111-1111', '(11) 2222-2222')");
    // Links the connecting role, upper-cased, to company 1, so that set_empresa on the next line
    // can select it for this session.
    exec("insert into norta.empresa_usuario (usuario, codigo_empresa) values (upper(session_user), 1)");
    exec("select norta_pkg_norta.set_empresa(1)");
    exec("insert into norta_fin.cidade (codigo_cidade, nome, uf) values (3550308, 'SÃO PAULO', 'SP'), "
         "(3509502, 'CAMPINAS', 'SP')");
    exec("insert into norta_mat.local_entrega (sequencial_local_entrega, descricao_local, local_default, "
         "codigo_empresa, endereco, numero, bairro, cep, codigo_cidade) values (10, 'ALMOXARIFADO CENTRAL', 1, 1, "
         "'RUA DO CURTUME', '512', 'LAPA', '05065-001', 3550308)");
    // The minimal materials parameter row. EnviarTest later updates it, and one gap case deletes
    // it.
    exec("insert into norta_mat.parametro_materiais (codigo_empresa, metodo_calc_prazo_entrega_oc, "
         "imprime_prazo_pgto_oc) values (1, 'E', 'D')");
    // Entities 700 and 800 belong to the employees MARCOS and HELENA, not to suppliers.
    exec("insert into norta_ven.entidade (id_entidade, codigo_entidade, nome, e_mail) values "
         "(500, 500, 'BETA COMERCIO LTDA', 'vendas@beta.example'), (600, 600, 'GAMA LTDA', null), "
         "(700, 700, 'MARCOS', null), (800, 800, 'HELENA CAMPOS', null)");
    // The usernames COMPRADOR and GERENTE are the values used by usuario_criacao, autorizante and
    // the workflow history below.
    exec("insert into norta_rh.funcionario (codigo_funcionario, nome, username, id_entidade) values "
         "(1001, 'MARCOS PEREIRA', 'COMPRADOR', 700), (1002, 'ANA SOUZA', null, null), "
         "(1010, 'HELENA CAMPOS', 'GERENTE', 800)");
    // Supplier 7 sends by 'E' and names PAULO as seller. Supplier 8 has only a name, an entity and
    // 'F'.
    exec("insert into norta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, cgc, "
         "inscricao_estadual, endereco, numero, cep, codigo_cidade, fone, e_mail, nome_vendedor, forma_envio_cotacao) "
         "values (7, 500, 'BETA COMERCIO LTDA', 'BETA', '11.222.333/0001-44', '222.333.444.555', 'AV BRASIL', '900', "
         "'13000-000', 3509502, '(19) 3333-3333', 'vendas@beta.example', 'PAULO', 'E'), "
         "(8, 600, 'GAMA LTDA', null, null, null, null, null, null, null, null, null, null, 'F')");
    exec("insert into norta_mat.unidade_medida (codigo_unidade_medida, descricao) values ('UN', 'UNIDADE'), "
         "('RL', 'ROLO')");
    exec("insert into norta_mat.material (codigo_material, nome, codigo_unidade_medida) values "
         "(501, 'PARAFUSO SEXTAVADO M8', 'UN'), (502, 'FITA ADESIVA 45MM', 'RL')");
    exec("insert into norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, descricao, "
         "data_abertura, sequencial_local_entrega, situacao) values (2026, 900, 1, 'TESTE', '2026-03-10', 10, 'E')");
    exec("insert into norta_mat.cotacao_compra (ano_processo, numero_processo) values (2026, 900)");
    // Both orders are approved ('S'). 5001 is the richer one, with freight, IPI, a discount, an
    // addition and an observation.
    exec("insert into norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, "
         "numero_processo, codigo_fornecedor, sequencial_local_entrega, data_emissao, prazo_entrega, tipo_frete, "
         "frete, ipi, valor_descontos, valor_acrescimos, observacao, aprovado, data_aprovacao, usuario_criacao) values "
         "(2026, 5001, 1, 2026, 900, 7, 10, '2026-03-12 09:30', 10, 'C', 50, 12, 10, 5, 'ENTREGAR NA PORTARIA 2', "
         "'S', '2026-03-13 14:05', 'COMPRADOR'), "
         "(2026, 5002, 1, 2026, 900, 8, 10, '2026-03-12 09:30', 5, 'F', 0, 0, 0, 0, null, 'S', '2026-03-14', "
         "'COMPRADOR')");
    // Stored totals match quantity × price: 100 × 1.23456 rounds to 123.46, 12 × 10 = 120, and 7 ×
    // 2 = 14.
    exec("insert into norta_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
         "unidade_medida, quantidade, valor_unitario, valor_total, percentual_icms, percentual_ipi, valor_icms_st) values "
         "(9001, 2026, 5001, 501, 'UN', 100, 1.23456, 123.46, 18, 0, 2.5), "
         "(9002, 2026, 5001, 502, 'RL', 12, 10, 120, 12, 5, null), "
         "(9003, 2026, 5002, 501, 'UN', 7, 2, 14, 0, 0, null)");
    // Requests 11 and 12 share item 9001, and 60 + 40 gives its quantity of 100. Request 13 covers
    // item 9002's 12 rolls.
    exec("insert into norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, "
         "codigo_material, quantidade, aprovado, autorizante, codigo_usuario, codigo_funcionario, observacao, "
         "ano_processo, numero_processo, id_item_compra) values "
         "(2026, 11, 1, 501, 60, 'S', 'GERENTE', 'ANA', 1002, 'URGENTE PARA A LINHA 2', 2026, 900, 9001), "
         "(2026, 12, 1, 501, 40, 'S', 'ANA', 'ANA', 1002, null, 2026, 900, 9001), "
         "(2026, 13, 1, 502, 12, 'S', 'ANA', 'ANA', 1002, null, 2026, 900, 9002)");
    exec("insert into norta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values "
         "(900, '30 DIAS', 30), (901, '60 DIAS', 60)");
    // Two instalments of 169.79 add up to the order total of 339.58.
    exec("insert into norta_mat.pagamento_compra (ano_processo, numero_processo, codigo_fornecedor, "
         "codigo_forma_pagamento, data_vencimento, valor_parcela) values "
         "(2026, 900, 7, 900, '2026-04-11', 169.79), (2026, 900, 7, 901, '2026-05-11', 169.79)");
    // The select takes the sequencial_ordem_compra generated for order 5001, which a literal value
    // could not supply.
    exec("insert into norta_ger.historico_workflow (id_tabela_base, chave, usuario, resposta, data) "
         "select 2, sequencial_ordem_compra, 'GERENTE', 'A', '2026-03-13 14:05' from norta_mat.ordem_compra "
         "where numero_ordem_compra = 5001");
    // Order 5002 is approved through this table instead of the workflow history.
    exec("insert into norta_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_funcionario, "
         "data_aprovacao) values (2026, 5002, 1010, '2026-03-14')");
}
