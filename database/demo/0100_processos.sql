-- Demo purchase processes of the last six months for both companies, bought by COMPRADOR:
-- delivery places, purchasing parameters, participants, purchase orders with their items and
-- deliveries, in every supply state of the purchase-process list. Dates count back from the
-- day the file runs, so the list always has recent work.
--
-- Suppliers (codes 1..7), currency 1 (Real) and the materials below are only codes here;
-- their records come with the screens that show them.
SET client_encoding = 'UTF8';

-- The places of this file, numbered within their company; a database that has places of its
-- own keeps its default place.
CREATE TEMP TABLE demo_local (
    sequencial_local_entrega numeric,
    codigo_empresa           numeric,
    n                        integer
) ON COMMIT DROP;
WITH novos AS (
    INSERT INTO norta_mat.local_entrega
        (descricao_local, local_default, codigo_empresa, endereco, numero, bairro, cep, codigo_cidade,
         cnpj, inscricao_estadual)
    SELECT v.descricao_local,
           CASE WHEN v.padrao AND NOT EXISTS (SELECT 1 FROM norta_mat.local_entrega l WHERE l.local_default = 1)
                THEN 1 ELSE 0 END,
           v.codigo_empresa, v.endereco, v.numero, v.bairro, v.cep, v.codigo_cidade, v.cnpj, v.inscricao_estadual
      FROM (VALUES
        (1, 'ALMOXARIFADO CENTRAL - SÃO PAULO', true, 1, 'RUA DO CURTUME', '512', 'LAPA', '05065-001', 3550308,
         '48.273.561/0001-90', '114.627.380.115'),
        (2, 'FÁBRICA GUARULHOS - RECEBIMENTO', false, 1, 'AVENIDA SANTOS DUMONT', '1800', 'CUMBICA', '07220-000', 3518800,
         '48.273.561/0001-90', '114.627.380.115'),
        (3, 'CENTRO DE DISTRIBUIÇÃO JUNDIAÍ', false, 1, 'RODOVIA ANHANGUERA, KM 58', 'S/N', 'DISTRITO INDUSTRIAL', '13213-090', 3525904,
         '48.273.561/0001-90', '114.627.380.115'),
        (4, 'ALMOXARIFADO CURITIBA', false, 2, 'RUA JOÃO BETTEGA', '3500', 'CIDADE INDUSTRIAL', '81350-000', 4106902,
         '48.273.561/0002-71', '90.512.374-06'),
        (5, 'DEPÓSITO SÃO JOSÉ DOS PINHAIS', false, 2, 'AVENIDA RUI BARBOSA', '2400', 'AFONSO PENA', '83045-350', 4125506,
         '48.273.561/0002-71', '90.512.374-06'))
        AS v(ordem, descricao_local, padrao, codigo_empresa, endereco, numero, bairro, cep, codigo_cidade,
             cnpj, inscricao_estadual)
     ORDER BY v.ordem
    RETURNING sequencial_local_entrega, codigo_empresa
)
INSERT INTO demo_local
SELECT sequencial_local_entrega, codigo_empresa,
       row_number() OVER (PARTITION BY codigo_empresa ORDER BY sequencial_local_entrega)
  FROM novos;

INSERT INTO norta_mat.parametro_materiais
    (codigo_empresa, permite_varios_vencedores, utiliza_processo_web, url_processo_web,
     url_criptografia_cotacao, utiliza_normativa_brc, tipo_tolerancia_prazo_pagto,
     valor_tolerancia_prazo_pagto, metodo_calc_prazo_entrega_oc, link_cotacao_web)
VALUES
    (1, 1, 1, 'https://cotacao.norta.example/proposta/', 'https://cotacao.norta.example/api/link/',
     1, 'D', 5, 'E', 'https://cotacao.norta.example'),
    (2, 0, 0, NULL, NULL, 0, 'P', 10, 'A', NULL)
ON CONFLICT (codigo_empresa) DO NOTHING;

-- Materials bought by the demo orders: code, name, unit, usual price.
CREATE TEMP TABLE demo_material (
    codigo  integer PRIMARY KEY,
    nome    text,
    unidade text,
    preco   numeric
) ON COMMIT DROP;
INSERT INTO demo_material VALUES
    (1001, 'ROLAMENTO 6205 2RS', 'UN', 38.90),
    (1002, 'RETENTOR 45X62X8 NBR', 'UN', 12.40),
    (1003, 'PAPEL SULFITE A4 75G (RESMA 500 FLS)', 'RS', 24.90),
    (1004, 'CANETA ESFEROGRÁFICA AZUL (CX 50)', 'CX', 42.00),
    (1005, 'PASTA SUSPENSA MARMORIZADA', 'UN', 2.35),
    (1006, 'BUCHA DE BRONZE PRENSA EXCÊNTRICA', 'UN', 385.00),
    (1007, 'JOGO DE MOLAS DO EXTRATOR PRENSA 3', 'JG', 1240.00),
    (1008, 'FILME STRETCH 500MM X 25 MICRAS', 'RL', 89.90),
    (1009, 'BANDEJA PET 1KG TRANSPARENTE', 'MI', 310.00),
    (1010, 'DETERGENTE ALCALINO CLORADO 50L', 'BB', 268.00),
    (1011, 'SANITIZANTE À BASE DE ÁCIDO PERACÉTICO 20L', 'BB', 412.00),
    (1012, 'CHAPA AÇO INOX 304 2MM 1250X3000', 'UN', 2890.00),
    (1013, 'TUBO AÇO INOX 304 2" SANITÁRIO', 'BR', 640.00),
    (1014, 'ÓLEO HIDRÁULICO ISO VG 68 (BALDE 20L)', 'BD', 385.00),
    (1015, 'GRAXA DE LÍTIO EP2 (BALDE 20KG)', 'BD', 520.00),
    (1016, 'BOTINA DE SEGURANÇA BICO PVC', 'PR', 98.00),
    (1017, 'CALÇA BRIM AZUL MARINHO', 'UN', 64.00),
    (1018, 'CAIXA PAPELÃO ONDULADO 40X30X20', 'UN', 3.85),
    (1019, 'FITA ADESIVA TRANSPARENTE 48MM X 100M', 'RL', 7.90),
    (1020, 'TONER HP 26A COMPATÍVEL', 'UN', 189.00),
    (1021, 'CARTUCHO EPSON T544 PRETO', 'UN', 42.00),
    (1022, 'SACO DE RÁFIA 60X90 25KG', 'MI', 1150.00),
    (1023, 'VÁLVULA BORBOLETA INOX 2" SANITÁRIA', 'UN', 720.00),
    (1024, 'CURVA 90° INOX 2" SANITÁRIA', 'UN', 58.00),
    (1025, 'JOGO DE CHAVES COMBINADAS 6-32MM', 'JG', 489.00),
    (1026, 'TORQUÍMETRO DE ESTALO 40-200NM', 'UN', 1380.00),
    (1027, 'FILTRO DE AR EMPILHADEIRA GLP', 'UN', 142.00),
    (1028, 'FILTRO DE ÓLEO EMPILHADEIRA GLP', 'UN', 56.00),
    (1029, 'ÓCULOS DE PROTEÇÃO INCOLOR', 'UN', 9.80),
    (1030, 'LUVA NITRÍLICA DESCARTÁVEL (CX 100)', 'CX', 38.50),
    (1031, 'TERMÔMETRO ESPETO DIGITAL -50 A 300°C', 'UN', 164.00),
    (1032, 'DATALOGGER DE TEMPERATURA USB', 'UN', 412.00),
    (1033, 'ETIQUETA TÉRMICA 100X150MM (ROLO)', 'RL', 36.00),
    (1034, 'RIBBON CERA 110MM X 300M', 'RL', 28.50),
    (1035, 'LUMINÁRIA LED HIGH BAY 150W', 'UN', 690.00),
    (1036, 'LÂMPADA LED TUBULAR 18W', 'UN', 16.90),
    (1037, 'NOTEBOOK 15" I5 16GB SSD 512GB', 'UN', 4890.00),
    (1038, 'CADEIRA ERGONÔMICA COM APOIO DE BRAÇO', 'UN', 1290.00),
    (1039, 'MESA DE REFEITÓRIO 8 LUGARES', 'UN', 1850.00),
    (1040, 'CORREIA TRANSPORTADORA PVC 600MM', 'M', 310.00),
    (1041, 'ROLETE DE CARGA 89MM', 'UN', 74.00),
    (1042, 'CABO FLEXÍVEL 16MM² PRETO', 'M', 18.40),
    (1043, 'DISJUNTOR TRIPOLAR 100A', 'UN', 268.00),
    (1044, 'PALLET DE MADEIRA PBR 1,00X1,20', 'UN', 68.00),
    (1045, 'INIBIDOR DE CORROSÃO PARA CALDEIRA 50KG', 'BB', 980.00),
    (1046, 'SEQUESTRANTE DE OXIGÊNIO 25KG', 'BB', 615.00),
    (1047, 'CAMISA OPERACIONAL MANGA LONGA BRANCA', 'UN', 58.00),
    (1048, 'TOUCA DESCARTÁVEL SANFONADA (PCT 100)', 'PC', 14.90),
    (1049, 'RESINA EPÓXI AUTONIVELANTE (KIT 20KG)', 'KT', 1450.00),
    (1050, 'MANGUEIRA ATÓXICA 1" (ROLO 50M)', 'RL', 720.00),
    (1051, 'BICO DE LAVAGEM INOX 1"', 'UN', 132.00),
    (1052, 'TELHA TERMOACÚSTICA 30MM', 'M2', 148.00),
    (1053, 'TINTA ACRÍLICA BRANCA 18L', 'LT', 389.00),
    (1054, 'PNEU MACIÇO 18X7-8 EMPILHADEIRA', 'UN', 1190.00);

-- The processes. dias: how many days ago it was opened; local: place number within its company
-- (1..3 for company 1, 1..2 for company 2); fornecedores: participants in column order, the
-- first encerrados of them closed; materiais: what its orders buy.
CREATE TEMP TABLE demo_processo (
    chave        integer PRIMARY KEY,
    empresa      integer,
    dias         integer,
    descricao    text,
    local        integer,
    redespacho   integer,
    situacao     text,
    fornecedores integer[],
    encerrados   integer,
    materiais    integer[],
    numero       numeric,
    ano          numeric,
    abertura     timestamp(0)
) ON COMMIT DROP;
INSERT INTO demo_processo (chave, empresa, dias, descricao, local, redespacho, situacao, fornecedores, encerrados, materiais) VALUES
    ( 1, 1, 178, 'ROLAMENTOS E RETENTORES PARA ESTEIRA 2', 2, 0, 'E', '{2,5,7}', 3, '{1001,1002}'),
    ( 2, 1, 172, 'MATERIAL DE ESCRITÓRIO', 1, 0, 'E', '{1,3,6}', 3, '{1003,1004,1005}'),
    ( 3, 1, 165, 'PEÇAS PARA MANUTENÇÃO DA PRENSA 3', 2, 0, 'E', '{2,5}', 2, '{1006,1007}'),
    ( 4, 2, 160, 'EMBALAGENS PLÁSTICAS PARA LINHA DE FRIOS', 1, 0, 'E', '{4,6}', 2, '{1008,1009}'),
    ( 5, 2, 150, 'PRODUTOS DE LIMPEZA E HIGIENIZAÇÃO', 1, 0, 'E', '{1,3,4}', 3, '{1010,1011}'),
    ( 6, 1, 145, 'CHAPAS DE AÇO INOX PARA TANQUES DE COZIMENTO', 2, 0, 'E', '{2,5,7}', 3, '{1012,1013}'),
    ( 7, 1, 142, 'ÓLEO LUBRIFICANTE E GRAXAS PARA MANUTENÇÃO', 2, 0, 'E', '{5,7}', 2, '{1014,1015}'),
    ( 8, 1, 140, 'UNIFORMES E EPIS - SEGUNDO SEMESTRE', 1, 0, 'E', '{1,4,6}', 3, '{1016,1017,1029,1030}'),
    ( 9, 2, 128, 'CAIXAS DE PAPELÃO ONDULADO', 2, 0, 'E', '{4,6}', 2, '{1018,1019}'),
    (10, 1, 120, 'CARTUCHOS E TONER PARA IMPRESSORAS', 1, 0, 'E', '{1,3,6}', 3, '{1020,1021}'),
    (11, 1, 110, 'SACOS DE RÁFIA PARA FARINHA', 3, 0, 'E', '{4,6}', 2, '{1022}'),
    (12, 1, 105, 'VÁLVULAS E CONEXÕES SANITÁRIAS EM INOX', 2, 0, 'E', '{2,5,7}', 3, '{1023,1024}'),
    (13, 2, 100, 'FERRAMENTAS PARA OFICINA DE MANUTENÇÃO', 1, 1, 'E', '{2,3,5}', 3, '{1025,1026}'),
    (14, 1,  95, 'FILTROS E LUBRIFICANTES PARA COMPRESSORES', 2, 0, 'E', '{5,7}', 2, '{1014,1015,1027}'),
    (15, 1,  85, 'EPIS PARA A LINHA DE DESOSSA', 1, 0, 'E', '{1,4}', 2, '{1029,1030}'),
    (16, 1,  80, 'FILTROS DE AR E DE ÓLEO PARA EMPILHADEIRAS', 3, 0, 'E', '{2,5}', 2, '{1027,1028}'),
    (17, 2,  75, 'EQUIPAMENTO DE PROTEÇÃO INDIVIDUAL', 1, 0, 'E', '{1,4,6}', 3, '{1016,1029,1030}'),
    (18, 1,  70, 'MATERIAL DE EXPEDIÇÃO - CAIXAS E FITAS', 3, 0, 'E', '{4,6}', 2, '{1018,1019}'),
    (19, 1,  65, 'NOTEBOOKS PARA O SETOR ADMINISTRATIVO', 1, 0, 'E', '{3,6}', 2, '{1037}'),
    (20, 1,  60, 'TERMÔMETROS E INSTRUMENTOS DE MEDIÇÃO', 1, 0, 'E', '{2,3,7}', 3, '{1031,1032}'),
    (21, 1,  55, 'CORREIAS TRANSPORTADORAS PARA LINHA DE ENSAQUE', 2, 0, 'E', '{2,5,7}', 3, '{1040,1041}'),
    (22, 2,  50, 'MATERIAL PARA MANUTENÇÃO PREDIAL', 1, 0, 'D', '{3,5}', 2, '{1052,1053}'),
    (23, 1,  45, 'ETIQUETAS E RIBBONS PARA ROTULADORA', 3, 0, 'E', '{1,6}', 2, '{1033,1034}'),
    (24, 2,  40, 'CADEIRAS ERGONÔMICAS PARA ESCRITÓRIO', 1, 0, 'E', '{1,3,6}', 3, '{1038,1005}'),
    (25, 2,  38, 'LÂMPADAS LED PARA GALPÃO', 2, 1, 'E', '{3,5}', 2, '{1035,1036}'),
    (26, 2,  35, 'MATERIAL ELÉTRICO PARA REFORMA DA SUBESTAÇÃO', 1, 0, 'E', '{2,3,5}', 3, '{1042,1043}'),
    (27, 1,  32, 'PRODUTOS QUÍMICOS PARA TRATAMENTO DE ÁGUA DA CALDEIRA', 2, 0, 'E', '{4,7}', 2, '{1045,1046}'),
    (28, 1,  30, 'MÓVEIS PARA O REFEITÓRIO', 1, 0, 'E', '{1,3,6}', 3, '{1039}'),
    (29, 1,  27, 'BANDEJAS E FILME PARA EMBALAGEM', 3, 0, 'E', '{4,6,7}', 3, '{1008,1009}'),
    (30, 2,  25, 'UNIFORMES PARA A EQUIPE DE PRODUÇÃO', 1, 0, 'E', '{1,4}', 2, '{1047,1048}'),
    (31, 1,  22, 'PALLETS DE MADEIRA PBR', 3, 0, 'E', '{2,6}', 2, '{1044}'),
    (32, 1,  20, 'PAPEL TOALHA E PAPEL HIGIÊNICO', 1, 0, 'D', '{1,3,4}', 3, NULL),
    (33, 1,  18, 'RESINA E CATALISADOR PARA PISO INDUSTRIAL', 2, 0, 'E', '{2,5}', 2, '{1049}'),
    (34, 1,  15, 'PEÇAS DE REPOSIÇÃO PARA ENVASADORA', 2, 0, 'D', '{2,5,7}', 1, NULL),
    (35, 1,  12, 'MANGUEIRAS E BICOS PARA LAVAGEM', 2, 0, 'E', '{5,7}', 2, '{1050,1051}'),
    (36, 2,  10, 'CAFÉ, AÇÚCAR E COPOS DESCARTÁVEIS', 1, 0, 'D', '{}', 0, NULL),
    (37, 1,   8, 'PNEUS PARA EMPILHADEIRAS', 3, 0, 'D', '{2,5}', 2, '{1054}'),
    (38, 1,   5, 'AR-CONDICIONADO PARA SALA DE SERVIDORES', 1, 0, 'D', '{3,6}', 0, NULL),
    (39, 2,   2, 'MATERIAL GRÁFICO PARA CAMPANHA INTERNA', 2, 0, 'D', '{1,3,6}', 2, NULL),
    (40, 1,   0, 'MATERIAL DE ESCRITÓRIO - REPOSIÇÃO MENSAL', 1, 0, 'D', '{}', 0, NULL);

-- The purchase orders. emissao: days after the opening; prazo: delivery term in days;
-- recebimento: 'nada' nothing received, 'parcial' part of it, 'total' everything,
-- 'faltou' everything but the last item, which never came; baixa: written off.
CREATE TEMP TABLE demo_ordem (
    chave        integer,
    seq          integer,
    fornecedor   integer,
    emissao      integer,
    prazo        integer,
    aprovado     text,
    enviada      integer,
    recebimento  text,
    baixa        boolean,
    ano          numeric,
    numero       numeric,
    emitida      timestamp(0),
    previsao     timestamp(0),
    PRIMARY KEY (chave, seq)
) ON COMMIT DROP;
INSERT INTO demo_ordem (chave, seq, fornecedor, emissao, prazo, aprovado, enviada, recebimento, baixa) VALUES
    -- Baixadas: written off with an item never received.
    ( 1, 1, 5, 6, 20, 'S', 1, 'faltou', true),
    ( 4, 1, 6, 5, 15, 'S', 1, 'faltou', true),
    ( 8, 1, 4, 7, 20, 'S', 1, 'total', false),
    ( 8, 2, 6, 7, 20, 'S', 1, 'faltou', true),
    -- Recebimento Integral, one of them written off after a partial delivery.
    ( 2, 1, 3, 4, 10, 'S', 1, 'total', false),
    ( 3, 1, 2, 6, 30, 'S', 1, 'total', false),
    ( 3, 2, 5, 6, 25, 'S', 1, 'total', false),
    ( 5, 1, 1, 5, 10, 'S', 1, 'total', false),
    ( 7, 1, 7, 5, 15, 'S', 1, 'parcial', true),
    (10, 1, 6, 4, 10, 'S', 1, 'total', false),
    -- Recebimento Parcial.
    ( 6, 1, 5, 8, 45, 'S', 1, 'parcial', false),
    ( 9, 1, 4, 5, 20, 'S', 1, 'parcial', false),
    (12, 1, 2, 6, 30, 'S', 1, 'parcial', false),
    (14, 1, 5, 5, 20, 'S', 1, 'total', false),
    (14, 2, 7, 5, 25, 'S', 1, 'parcial', false),
    -- Recebimento em Atraso: sent, due date gone, nothing delivered.
    (11, 1, 6, 6, 30, 'S', 1, 'nada', false),
    (13, 1, 3, 7, 20, 'S', 1, 'nada', false),
    (16, 1, 2, 5, 30, 'S', 1, 'nada', false),
    (18, 1, 4, 4, 10, 'S', 1, 'total', false),
    (18, 2, 6, 4, 30, 'S', 1, 'nada', false),
    -- Aguardando Recebimento: sent, due date still ahead.
    (15, 1, 4, 6, 90, 'S', 1, 'nada', false),
    (17, 1, 1, 5, 90, 'S', 1, 'nada', false),
    (20, 1, 7, 5, 75, 'S', 1, 'nada', false),
    (23, 1, 6, 4, 60, 'S', 1, 'nada', false),
    (25, 1, 5, 5, 45, 'S', 1, 'nada', false),
    -- Reprovado: every order rejected.
    (19, 1, 3, 5, 15, 'N', 0, 'nada', false),
    (24, 1, 1, 4, 20, 'N', 0, 'nada', false),
    (24, 2, 6, 4, 10, 'N', 0, 'nada', false),
    (28, 1, 3, 6, 30, 'N', 0, 'nada', false),
    -- Aprovado, not sent yet.
    (21, 1, 7, 6, 30, 'S', 0, 'nada', false),
    (26, 1, 3, 5, 20, 'S', 0, 'nada', false),
    (29, 1, 4, 5, 15, 'S', 0, 'nada', false),
    (29, 2, 7, 5, 15, 'N', 0, 'nada', false),
    (31, 1, 2, 4, 10, 'S', 0, 'nada', false),
    -- Liberado Aprovação: released, awaiting approval.
    (27, 1, 7, 5, 20, NULL, 0, 'nada', false),
    (30, 1, 4, 6, 30, NULL, 0, 'nada', false),
    (33, 1, 5, 4, 15, NULL, 0, 'nada', false),
    (35, 1, 7, 3, 10, NULL, 0, 'nada', false),
    -- Pendente with orders: closed, not released yet.
    (22, 1, 5, 8, 20, NULL, 0, 'nada', false),
    (37, 1, 2, 3, 15, NULL, 0, 'nada', false);

-- Numbers from the sequences, oldest process first; the year is the one of its opening.
DO $$
DECLARE
    v_hoje   timestamp(0) := date_trunc('day', LOCALTIMESTAMP(0));
    v_base   bigint;
    v_total  integer;
BEGIN
    SELECT count(*) INTO v_total FROM demo_processo;
    v_base := nextval('norta_mat.sq_numero_processo_compra') - 1;
    PERFORM setval('norta_mat.sq_numero_processo_compra', v_base + v_total);
    UPDATE demo_processo d
       SET numero = v_base + o.n,
           abertura = v_hoje - make_interval(days => d.dias),
           ano = extract(year FROM v_hoje - make_interval(days => d.dias))
      FROM (SELECT chave, row_number() OVER (ORDER BY dias DESC, chave) n FROM demo_processo) o
     WHERE o.chave = d.chave;

    SELECT count(*) INTO v_total FROM demo_ordem;
    v_base := nextval('norta_mat.sq_numero_ordem_compra') - 1;
    PERFORM setval('norta_mat.sq_numero_ordem_compra', v_base + v_total);
    UPDATE demo_ordem d
       SET numero = v_base + o.n,
           emitida = o.emitida,
           ano = extract(year FROM o.emitida),
           previsao = date_trunc('day', o.emitida) + make_interval(days => d.prazo)
      FROM (SELECT d2.chave, d2.seq,
                   p.abertura + make_interval(days => d2.emissao, hours => 9, mins => 30) emitida,
                   row_number() OVER (ORDER BY p.abertura + make_interval(days => d2.emissao), d2.chave, d2.seq) n
              FROM demo_ordem d2
              JOIN demo_processo p ON p.chave = d2.chave) o
     WHERE o.chave = d.chave AND o.seq = d.seq;
END;
$$;

INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, data_encerramento,
     situacao, codigo_usuario, sequencial_local_entrega, redespacho)
SELECT d.ano, d.numero, d.empresa, d.descricao, d.abertura, NULL, d.situacao, 'COMPRADOR',
       l.sequencial_local_entrega, d.redespacho
  FROM demo_processo d
  JOIN demo_local l ON l.codigo_empresa = d.empresa AND l.n = d.local
 ORDER BY d.numero;

INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
SELECT nextval('norta_mat.sq_cotacao_compra'), d.ano, d.numero
  FROM demo_processo d
 ORDER BY d.numero;

-- Participants: closed ones sent their proposal and have terms; the first of them in column
-- order quotes lowest.
INSERT INTO norta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete,
     desconto, tipo_desconto, acrescimo, tipo_acrescimo, prazo_entrega, valor_total, encerrada,
     encerrada_web, data_validade, observacao, enviou_proposta, sequencial_local_entrega,
     formato_envio)
SELECT c.id_cotacao_compra, f.fornecedor, f.ordem, 1, 'C', 0,
       CASE WHEN f.ordem = 2 THEN 3 ELSE 0 END, 'P', 0, 'P',
       CASE WHEN f.ordem <= d.encerrados THEN 10 + 5 * f.ordem END,
       CASE WHEN f.ordem <= d.encerrados
            THEN round(coalesce((SELECT sum(m.preco * 10) FROM demo_material m
                                  WHERE m.codigo = ANY (d.materiais)), 1500) * (1 + 0.06 * f.ordem), 2)
            ELSE 0 END,
       CASE WHEN f.ordem <= d.encerrados THEN 1 ELSE 0 END,
       0,
       CASE WHEN f.ordem <= d.encerrados THEN d.abertura + interval '30 days' END,
       NULL,
       CASE WHEN f.ordem <= d.encerrados THEN 1 ELSE 0 END,
       NULL,
       CASE f.fornecedor % 3 WHEN 0 THEN 'I' WHEN 1 THEN 'E' ELSE 'W' END
  FROM demo_processo d
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = d.ano AND c.numero_processo = d.numero
 CROSS JOIN LATERAL unnest(d.fornecedores) WITH ORDINALITY AS f(fornecedor, ordem);

INSERT INTO norta_mat.ordem_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, numero_processo,
     codigo_fornecedor, codigo_indice, sequencial_local_entrega, data_emissao, prazo_entrega,
     previsao_entrega, tipo_frete, frete, observacao, aprovado, data_aprovacao, enviada,
     data_envio, usuario_criacao)
SELECT o.ano, o.numero, p.codigo_empresa, p.ano_processo, p.numero_processo,
       o.fornecedor, 1, p.sequencial_local_entrega, o.emitida, o.prazo,
       o.previsao, 'C', 0, 'ENTREGAR NO HORÁRIO DAS 7H ÀS 16H. INFORMAR O NÚMERO DA O.C. NA NOTA FISCAL.',
       o.aprovado,
       CASE WHEN o.aprovado IS NOT NULL THEN o.emitida + interval '1 day' END,
       o.enviada,
       CASE WHEN o.enviada = 1 THEN date_trunc('day', o.emitida) + interval '2 days' END,
       'COMPRADOR'
  FROM demo_ordem o
  JOIN demo_processo d ON d.chave = o.chave
  JOIN norta_mat.processo_compra p ON p.ano_processo = d.ano AND p.numero_processo = d.numero
 ORDER BY o.numero;

-- Items: a process's materials dealt among its orders in turn. How much arrived follows the
-- order's recebimento.
INSERT INTO norta_mat.item_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_material, unidade_medida, quantidade,
     quantidade_recebida, valor_unitario, valor_total, percentual_icms, percentual_ipi, aprovado)
SELECT o.ano, o.numero, m.codigo, m.unidade, q.quantidade,
       CASE o.recebimento
           WHEN 'total' THEN q.quantidade
           WHEN 'parcial' THEN CASE WHEN i.pos = 1 THEN floor(q.quantidade / 2) ELSE q.quantidade END
           WHEN 'faltou' THEN CASE WHEN i.pos = i.total THEN 0 ELSE q.quantidade END
           ELSE 0
       END,
       m.preco, round(m.preco * q.quantidade, 2), 18, CASE WHEN m.preco > 1000 THEN 5 ELSE 0 END, 1
  FROM demo_ordem o
  JOIN demo_processo d ON d.chave = o.chave
 CROSS JOIN LATERAL (
        SELECT x.codigo, row_number() OVER (ORDER BY x.k) pos, count(*) OVER () total
          FROM unnest(d.materiais) WITH ORDINALITY AS x(codigo, k)
         WHERE (x.k - 1) % (SELECT count(*) FROM demo_ordem o2 WHERE o2.chave = o.chave) = o.seq - 1
       ) i
  JOIN demo_material m ON m.codigo = i.codigo
 CROSS JOIN LATERAL (
        SELECT CAST(CASE WHEN m.preco >= 1000 THEN 2 + o.seq
                         WHEN m.preco >= 100 THEN 6 + 2 * o.seq
                         ELSE 40 + 10 * (i.codigo % 5) END AS numeric) AS quantidade
       ) q;

-- Deliveries of everything that arrived, never later than today; written-off orders were
-- closed ten days after.
INSERT INTO norta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra, data_entrega)
SELECT o.ano, o.numero,
       least(o.previsao + make_interval(days => e.atraso, hours => 14), date_trunc('day', LOCALTIMESTAMP(0)))
  FROM demo_ordem o
 CROSS JOIN LATERAL (VALUES (-2), (5)) AS e(atraso)
 WHERE o.recebimento <> 'nada'
   AND (e.atraso = -2 OR o.recebimento = 'total' AND o.chave % 2 = 0)
 ORDER BY o.numero;

UPDATE norta_mat.ordem_compra oc
   SET data_baixa = least((SELECT max(e.data_entrega) FROM norta_mat.ordem_compra_entregue e
                            WHERE e.ano_ordem_compra = oc.ano_ordem_compra
                              AND e.numero_ordem_compra = oc.numero_ordem_compra) + interval '10 days',
                          LOCALTIMESTAMP(0))
  FROM demo_ordem o
 WHERE o.baixa AND oc.ano_ordem_compra = o.ano AND oc.numero_ordem_compra = o.numero;

-- Delivery terms extended after the purchase.
INSERT INTO norta_mat.hist_alt_cotacao_compra
    (id_cotacao_compra, data_alteracao, usuario, nome_campo, valor_anterior, valor_atual)
SELECT c.id_cotacao_compra, o.emitida + make_interval(days => h.depois), 'COMPRADOR', 'PRAZO_ENTREGA',
       h.antes, h.novo
  FROM (VALUES (6, 1, 10, '30', '45'), (11, 1, 12, '20', '30'), (16, 1, 8, '20', '25'),
               (16, 1, 20, '25', '30'), (20, 1, 6, '60', '75')) AS h(chave, seq, depois, antes, novo)
  JOIN demo_ordem o ON o.chave = h.chave AND o.seq = h.seq
  JOIN demo_processo d ON d.chave = h.chave
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = d.ano AND c.numero_processo = d.numero;
