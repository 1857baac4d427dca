-- Checks of requests in and out of a purchase process: tying a request together with its
-- quotes (or neither), the suppliers that may join by contract and the places left for them,
-- and giving requests back. Run as a superuser on a migrated database (with or without the
-- demo data):
--   psql -X -v ON_ERROR_STOP=1 -d DB -f 1300_solicitacoes_processo_test.sql
-- A failed check raises an exception naming it. Everything runs in one transaction that is
-- rolled back.
SET client_encoding = 'UTF8';
BEGIN;

CREATE FUNCTION pg_temp.confere(p_caso text, p_obtido text, p_esperado text)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    IF p_obtido IS DISTINCT FROM p_esperado THEN
        RAISE EXCEPTION 'FALHOU %: obtido [%], esperado [%]', p_caso, p_obtido, p_esperado;
    END IF;
END;
$$;

-- The quotes of a material in a quotation: "ordem:quantidade:quantidade_compra unidade", by column.
CREATE FUNCTION pg_temp.cotacoes(p_cotacao numeric, p_material numeric)
RETURNS text
LANGUAGE sql
AS $$
    SELECT coalesce(string_agg(cf.ordem || ':' || cm.quantidade || ':' || cm.quantidade_compra || ' '
                               || cm.codigo_unidade_medida, ', ' ORDER BY cf.ordem), '-')
      FROM norta_mat.cotacao_compra_material cm
      JOIN norta_mat.cotacao_compra_fornecedor cf
        ON cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor
     WHERE cf.id_cotacao_compra = p_cotacao
       AND cm.codigo_material = p_material;
$$;

CREATE FUNCTION pg_temp.processo_da(p_numero numeric)
RETURNS text
LANGUAGE sql
AS $$
    SELECT coalesce(s.ano_processo || '/' || s.numero_processo, '-')
      FROM norta_mat.solicitacao_compra s
     WHERE s.ano_solicitacao = 2023 AND s.numero_solicitacao = p_numero;
$$;

-- Two companies; process A (quotation 991301) with four participants, process B (991302) with
-- participants at columns 1 and 5, process C (991303) with none.
INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (9913, 'EMPRESA TESTE'), (9914, 'OUTRA TESTE');
INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('TUN', 'UNIDADE TESTE'), ('TCX', 'CAIXA TESTE');
INSERT INTO norta_mat.material (codigo_material, nome, codigo_unidade_medida) VALUES
    (991301, 'PARAFUSO TESTE', 'TUN'), (991302, 'GRAXA TESTE', 'TUN'), (991303, 'OLEO TESTE', 'TUN');
-- A box holds 5 screws.
INSERT INTO norta_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao)
VALUES (991301, 'TCX', 5);
INSERT INTO norta_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, situacao)
SELECT 99130 + n, 'FORNECEDOR TESTE ' || n, 'J', 'A' FROM generate_series(1, 9) n;
INSERT INTO norta_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa)
VALUES (99131, 'LOCAL TESTE', 9913);
INSERT INTO norta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, data_abertura,
                                       sequencial_local_entrega)
VALUES (2026, 991301, 9913, '2026-02-01', 99131), (2026, 991302, 9913, '2026-02-02', 99131),
       (2026, 991303, 9913, '2026-02-03', 99131);
INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
VALUES (991301, 2026, 991301), (991302, 2026, 991302), (991303, 2026, 991303);
INSERT INTO norta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, ordem)
VALUES (991311, 991301, 99131, 1), (991312, 991301, 99132, 2), (991313, 991301, 99133, 3), (991314, 991301, 99134, 4),
       (991321, 991302, 99131, 1), (991325, 991302, 99132, 5);

-- Contracts of material 991302: suppliers 99135 (two contracts) and 99136 valid, 99137 expired,
-- 99138 of another company, 99131 already a participant of A. Material 991303: 99139 alone.
INSERT INTO norta_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, codigo_empresa, data_validade)
VALUES (991301, 99135, 9913, date_trunc('day', LOCALTIMESTAMP(0))),
       (991302, 99135, 9913, date_trunc('day', LOCALTIMESTAMP(0)) + interval '30 days'),
       (991303, 99136, 9913, date_trunc('day', LOCALTIMESTAMP(0)) + interval '30 days'),
       (991304, 99137, 9913, date_trunc('day', LOCALTIMESTAMP(0)) - interval '1 day'),
       (991305, 99138, 9914, date_trunc('day', LOCALTIMESTAMP(0)) + interval '30 days'),
       (991306, 99131, 9913, date_trunc('day', LOCALTIMESTAMP(0)) + interval '30 days'),
       (991307, 99139, 9913, date_trunc('day', LOCALTIMESTAMP(0)) + interval '30 days');
INSERT INTO norta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario)
VALUES (991301, 991302, 10), (991302, 991302, 11), (991303, 991302, 12), (991304, 991302, 13),
       (991305, 991302, 14), (991306, 991302, 15), (991307, 991303, 20);

-- Requests 2023/...: 15 and 16 of 10 and 5 screws in boxes, 17 of grease, 18 approved but
-- written off, 19 awaiting approval, 20 of grease again.
INSERT INTO norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, codigo_unidade_medida, aprovado, data_baixa)
VALUES (2023, 15, 9913, 991301, 10, 'TCX', 'S', NULL), (2023, 16, 9913, 991301, 5, 'TCX', 'S', NULL),
       (2023, 17, 9913, 991302, 4, NULL, 'S', NULL), (2023, 18, 9913, 991302, 4, NULL, 'S', '2026-01-01'),
       (2023, 19, 9913, 991302, 4, NULL, 'P', NULL), (2023, 20, 9913, 991302, 3, NULL, 'S', NULL);

-- Tying requests: every participant gets the material at the converted quantity, a second
-- request of the same material adds to it.
SELECT pg_temp.confere('inclui devolve o material',
       CAST(norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(991301, 2023, 15) AS text), '991301');
SELECT pg_temp.confere('inclui 2023/15', pg_temp.cotacoes(991301, 991301),
       '1:2:2 TCX, 2:2:2 TCX, 3:2:2 TCX, 4:2:2 TCX');
SELECT norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(991301, 2023, 16);
SELECT pg_temp.confere('inclui 2023/16 no mesmo item', pg_temp.cotacoes(991301, 991301),
       '1:3:3 TCX, 2:3:3 TCX, 3:3:3 TCX, 4:3:3 TCX');
SELECT pg_temp.confere('2023/15 e 2023/16 no processo A', pg_temp.processo_da(15) || ' ' || pg_temp.processo_da(16),
       '2026/991301 2026/991301');
-- A quotation without participants takes the request and has no quotes yet.
SELECT norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(991303, 2023, 20);
SELECT pg_temp.confere('cotação sem participantes', pg_temp.processo_da(20) || ' ' || pg_temp.cotacoes(991303, 991302),
       '2026/991303 -');

-- Requests that are not pending (tied elsewhere meanwhile, written off, not approved) are
-- refused and nothing changes.
CREATE TEMP TABLE casos_recusa (caso text, numero numeric, mensagem text);
INSERT INTO casos_recusa VALUES
    ('já está em outro processo', 15, 'A solicitação 2023/15 não está mais pendente%'),
    ('baixada', 18, 'A solicitação 2023/18 não está mais pendente%'),
    ('aguardando aprovação', 19, 'A solicitação 2023/19 não está mais pendente%'),
    ('inexistente', 99, 'Solicitação 2023/99 não encontrada.');
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM casos_recusa LOOP
        BEGIN
            PERFORM norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(991302, 2023, c.numero);
            RAISE EXCEPTION 'FALHOU recusa %: aceita', c.caso;
        EXCEPTION WHEN raise_exception THEN
            IF SQLERRM NOT LIKE c.mensagem THEN
                RAISE EXCEPTION 'FALHOU recusa %: %', c.caso, SQLERRM;
            END IF;
        END;
    END LOOP;
END;
$$;
SELECT pg_temp.confere('recusas não mexem em nada',
       pg_temp.processo_da(15) || ' ' || pg_temp.processo_da(18) || ' ' || pg_temp.processo_da(19) || ' '
       || pg_temp.cotacoes(991302, 991301) || ' ' || pg_temp.cotacoes(991302, 991302),
       '2026/991301 - - - -');

-- A failure while generating the quotes leaves the request untied.
CREATE FUNCTION pg_temp.falha_geracao() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'falha injetada na geração';
END;
$$;
CREATE TRIGGER tg_falha_geracao BEFORE INSERT ON norta_mat.cotacao_compra_material
    FOR EACH ROW EXECUTE FUNCTION pg_temp.falha_geracao();
DO $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(991301, 2023, 17);
    RAISE EXCEPTION 'FALHOU falha injetada: a inclusão passou';
EXCEPTION WHEN raise_exception THEN
    IF SQLERRM <> 'falha injetada na geração' THEN
        RAISE;
    END IF;
END;
$$;
DROP TRIGGER tg_falha_geracao ON norta_mat.cotacao_compra_material;
SELECT pg_temp.confere('falha na geração: solicitação livre e sem cotações',
       pg_temp.processo_da(17) || ' ' || pg_temp.cotacoes(991301, 991302), '- -');

-- Suppliers that may join by contract, and the places left after the highest column.
SELECT pg_temp.confere('contratos disponíveis do material 991302 em A',
       (SELECT string_agg(CAST(codigo_fornecedor AS text), ',')
          FROM norta_mat_pkg_cotacao_compra_fornecedor.contrato_disponivel(991301, 991302)),
       '99135,99136');
SELECT pg_temp.confere('contratos disponíveis do material 991303 em A',
       (SELECT string_agg(CAST(codigo_fornecedor AS text), ',')
          FROM norta_mat_pkg_cotacao_compra_fornecedor.contrato_disponivel(991301, 991303)),
       '99139');
SELECT pg_temp.confere('material sem contrato',
       (SELECT count(*) FROM norta_mat_pkg_cotacao_compra_fornecedor.contrato_disponivel(991301, 991301))::text, '0');
CREATE TEMP TABLE casos_vagas (caso text, cotacao numeric, esperado numeric);
INSERT INTO casos_vagas VALUES
    ('quatro participantes: uma vaga', 991301, 1),
    ('participantes nas colunas 1 e 5: nenhuma vaga', 991302, 0),
    ('sem participantes: cinco vagas', 991303, 5);
SELECT pg_temp.confere('vagas: ' || caso,
       CAST(norta_mat_pkg_cotacao_compra_fornecedor.vagas_participante(cotacao) AS text), CAST(esperado AS text))
  FROM casos_vagas;

-- Giving back one of two requests of a material: the other's quantity stays for the item.
SELECT pg_temp.confere('exclui 2023/15 devolve o material',
       CAST(norta_mat_pkg_cotacao_compra_material.exclui_solicitacao(991301, 2023, 15) AS text), '991301');
SELECT pg_temp.confere('2023/15 livre, 2023/16 no processo',
       pg_temp.processo_da(15) || ' ' || pg_temp.processo_da(16), '- 2026/991301');
SELECT pg_temp.confere('quantidade restante convertida',
       (SELECT quantidade || ' ' || unidade
          FROM norta_mat_pkg_cotacao_compra_material.quantidade_pedida(2026, 991301)
         WHERE codigo_material = 991301), '1 TCX');
DO $$
BEGIN
    PERFORM norta_mat_pkg_cotacao_compra_material.exclui_solicitacao(991302, 2023, 16);
    RAISE EXCEPTION 'FALHOU solicitação de outro processo: devolvida';
EXCEPTION WHEN raise_exception THEN
    IF SQLERRM NOT LIKE 'A solicitação 2023/16 não pertence mais a este processo de compra.' THEN
        RAISE;
    END IF;
END;
$$;
SELECT pg_temp.confere('solicitação de outro processo continua', pg_temp.processo_da(16), '2026/991301');

-- Giving back the material: its requests and only its quotes of this quotation go.
SELECT norta_mat_pkg_cotacao_compra_material.inclui_solicitacao(991301, 2023, 17);
INSERT INTO norta_mat.cotacao_compra_material (id_cotacao_compra_fornecedor, codigo_material, codigo_unidade_medida,
                                              quantidade, quantidade_compra)
VALUES (991321, 991301, 'TUN', 7, 7);
SELECT pg_temp.confere('exclui material devolve suas solicitações',
       CAST(norta_mat_pkg_cotacao_compra_material.exclui_material(991301, 991301) AS text), '1');
SELECT pg_temp.confere('material fora do processo A, outro item e outra cotação intactos',
       pg_temp.processo_da(16) || ' ' || pg_temp.cotacoes(991301, 991301) || ' ' || pg_temp.processo_da(17) || ' '
       || pg_temp.cotacoes(991301, 991302) || ' ' || pg_temp.cotacoes(991302, 991301),
       '- - 2026/991301 1:4:4 TUN, 2:4:4 TUN, 3:4:4 TUN, 4:4:4 TUN 1:7:7 TUN');

ROLLBACK;
