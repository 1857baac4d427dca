-- Demo records behind the purchase processes: units, materials with BRC classes and unit
-- conversions, the suppliers 1..7 with their entities, the dollar with its daily values,
-- payment terms, mail texts, BRC homologations, a supply contract, credits payable, the entry
-- invoices of what the demo orders received, purchase requests and quotes.
--
-- The processes of the earlier demo get requests and quotes: those with orders are quoted so
-- that each order's supplier won what the order buys; the others are still being quoted. New
-- processes show each stage of the detail window with 0, 1, 3 and 7 participants:
--   Cotando (no winner):        LUVAS E TOUCAS... (0), ÓLEO HIDRÁULICO... (1),
--                               MATERIAL DE EXPEDIÇÃO... (3), MATERIAIS PARA A PARADA... (7)
--   Vencedores apurados:        TORQUÍMETRO... (1), LÂMPADAS E LUMINÁRIAS... (3), EPIS E UNIFORMES... (7)
--   Compra fechada (ordens):    NOTEBOOK... (1), FILTROS E PNEUS... (3), VÁLVULAS, CURVAS... (7)
-- In MATERIAL DE EXPEDIÇÃO the tape is bought by the box of 36 rolls and TECNOSUL quotes in
-- dollars; in VÁLVULAS, CURVAS... ROLAMAQ wins an item in dollars; AÇOFORTE's contract prices
-- the hydraulic oil of ÓLEO HIDRÁULICO... and MATERIAIS PARA A PARADA...; the tube lamps of
-- LÂMPADAS E LUMINÁRIAS... have two winners.
-- Dates count back from the day the file runs.
SET client_encoding = 'UTF8';

INSERT INTO norta_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('UN', 'UNIDADE'), ('RS', 'RESMA'), ('CX', 'CAIXA'), ('JG', 'JOGO'), ('RL', 'ROLO'),
    ('MI', 'MILHEIRO'), ('BB', 'BOMBONA'), ('BR', 'BARRA'), ('BD', 'BALDE'), ('PR', 'PAR'),
    ('M', 'METRO'), ('M2', 'METRO QUADRADO'), ('LT', 'LATA'), ('KT', 'KIT'), ('PC', 'PACOTE'),
    ('FD', 'FARDO'), ('KG', 'QUILOGRAMA'), ('L', 'LITRO')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;

INSERT INTO norta_mat.brc_tipo_material (id_tipo_material_brc, descricao) VALUES
    (1, 'EMBALAGEM PRIMÁRIA (CONTATO COM ALIMENTO)'),
    (2, 'EMBALAGEM SECUNDÁRIA'),
    (3, 'PRODUTO QUÍMICO DE HIGIENIZAÇÃO')
ON CONFLICT (id_tipo_material_brc) DO NOTHING;

-- Materials: the codes the earlier demo bought, and a few more for its open processes.
-- brc: BRC class; tracked materials never share a process with untracked ones.
CREATE TEMP TABLE demo_material (
    codigo  integer PRIMARY KEY,
    nome    text,
    unidade text,
    preco   numeric,
    brc     integer
) ON COMMIT DROP;
INSERT INTO demo_material VALUES
    (1001, 'ROLAMENTO 6205 2RS', 'UN', 38.90, NULL),
    (1002, 'RETENTOR 45X62X8 NBR', 'UN', 12.40, NULL),
    (1003, 'PAPEL SULFITE A4 75G (RESMA 500 FLS)', 'RS', 24.90, NULL),
    (1004, 'CANETA ESFEROGRÁFICA AZUL (CX 50)', 'CX', 42.00, NULL),
    (1005, 'PASTA SUSPENSA MARMORIZADA', 'UN', 2.35, NULL),
    (1006, 'BUCHA DE BRONZE PRENSA EXCÊNTRICA', 'UN', 385.00, NULL),
    (1007, 'JOGO DE MOLAS DO EXTRATOR PRENSA 3', 'JG', 1240.00, NULL),
    (1008, 'FILME STRETCH 500MM X 25 MICRAS', 'RL', 89.90, 2),
    (1009, 'BANDEJA PET 1KG TRANSPARENTE', 'MI', 310.00, 1),
    (1010, 'DETERGENTE ALCALINO CLORADO 50L', 'BB', 268.00, 3),
    (1011, 'SANITIZANTE À BASE DE ÁCIDO PERACÉTICO 20L', 'BB', 412.00, 3),
    (1012, 'CHAPA AÇO INOX 304 2MM 1250X3000', 'UN', 2890.00, NULL),
    (1013, 'TUBO AÇO INOX 304 2" SANITÁRIO', 'BR', 640.00, NULL),
    (1014, 'ÓLEO HIDRÁULICO ISO VG 68 (BALDE 20L)', 'BD', 385.00, NULL),
    (1015, 'GRAXA DE LÍTIO EP2 (BALDE 20KG)', 'BD', 520.00, NULL),
    (1016, 'BOTINA DE SEGURANÇA BICO PVC', 'PR', 98.00, NULL),
    (1017, 'CALÇA BRIM AZUL MARINHO', 'UN', 64.00, NULL),
    (1018, 'CAIXA PAPELÃO ONDULADO 40X30X20', 'UN', 3.85, NULL),
    (1019, 'FITA ADESIVA TRANSPARENTE 48MM X 100M', 'RL', 7.90, NULL),
    (1020, 'TONER HP 26A COMPATÍVEL', 'UN', 189.00, NULL),
    (1021, 'CARTUCHO EPSON T544 PRETO', 'UN', 42.00, NULL),
    (1022, 'SACO DE RÁFIA 60X90 25KG', 'MI', 1150.00, 1),
    (1023, 'VÁLVULA BORBOLETA INOX 2" SANITÁRIA', 'UN', 720.00, NULL),
    (1024, 'CURVA 90° INOX 2" SANITÁRIA', 'UN', 58.00, NULL),
    (1025, 'JOGO DE CHAVES COMBINADAS 6-32MM', 'JG', 489.00, NULL),
    (1026, 'TORQUÍMETRO DE ESTALO 40-200NM', 'UN', 1380.00, NULL),
    (1027, 'FILTRO DE AR EMPILHADEIRA GLP', 'UN', 142.00, NULL),
    (1028, 'FILTRO DE ÓLEO EMPILHADEIRA GLP', 'UN', 56.00, NULL),
    (1029, 'ÓCULOS DE PROTEÇÃO INCOLOR', 'UN', 9.80, NULL),
    (1030, 'LUVA NITRÍLICA DESCARTÁVEL (CX 100)', 'CX', 38.50, NULL),
    (1031, 'TERMÔMETRO ESPETO DIGITAL -50 A 300°C', 'UN', 164.00, NULL),
    (1032, 'DATALOGGER DE TEMPERATURA USB', 'UN', 412.00, NULL),
    (1033, 'ETIQUETA TÉRMICA 100X150MM (ROLO)', 'RL', 36.00, NULL),
    (1034, 'RIBBON CERA 110MM X 300M', 'RL', 28.50, NULL),
    (1035, 'LUMINÁRIA LED HIGH BAY 150W', 'UN', 690.00, NULL),
    (1036, 'LÂMPADA LED TUBULAR 18W', 'UN', 16.90, NULL),
    (1037, 'NOTEBOOK 15" I5 16GB SSD 512GB', 'UN', 4890.00, NULL),
    (1038, 'CADEIRA ERGONÔMICA COM APOIO DE BRAÇO', 'UN', 1290.00, NULL),
    (1039, 'MESA DE REFEITÓRIO 8 LUGARES', 'UN', 1850.00, NULL),
    (1040, 'CORREIA TRANSPORTADORA PVC 600MM', 'M', 310.00, NULL),
    (1041, 'ROLETE DE CARGA 89MM', 'UN', 74.00, NULL),
    (1042, 'CABO FLEXÍVEL 16MM² PRETO', 'M', 18.40, NULL),
    (1043, 'DISJUNTOR TRIPOLAR 100A', 'UN', 268.00, NULL),
    (1044, 'PALLET DE MADEIRA PBR 1,00X1,20', 'UN', 68.00, NULL),
    (1045, 'INIBIDOR DE CORROSÃO PARA CALDEIRA 50KG', 'BB', 980.00, NULL),
    (1046, 'SEQUESTRANTE DE OXIGÊNIO 25KG', 'BB', 615.00, NULL),
    (1047, 'CAMISA OPERACIONAL MANGA LONGA BRANCA', 'UN', 58.00, NULL),
    (1048, 'TOUCA DESCARTÁVEL SANFONADA (PCT 100)', 'PC', 14.90, NULL),
    (1049, 'RESINA EPÓXI AUTONIVELANTE (KIT 20KG)', 'KT', 1450.00, NULL),
    (1050, 'MANGUEIRA ATÓXICA 1" (ROLO 50M)', 'RL', 720.00, NULL),
    (1051, 'BICO DE LAVAGEM INOX 1"', 'UN', 132.00, NULL),
    (1052, 'TELHA TERMOACÚSTICA 30MM', 'M2', 148.00, NULL),
    (1053, 'TINTA ACRÍLICA BRANCA 18L', 'LT', 389.00, NULL),
    (1054, 'PNEU MACIÇO 18X7-8 EMPILHADEIRA', 'UN', 1190.00, NULL),
    (1055, 'PAPEL TOALHA INTERFOLHADO 2 DOBRAS (FD 1000 FLS)', 'FD', 38.90, NULL),
    (1056, 'PAPEL HIGIÊNICO ROLÃO 8 X 300M', 'FD', 72.00, NULL),
    (1057, 'AR-CONDICIONADO SPLIT INVERTER 24.000 BTU', 'UN', 5890.00, NULL),
    (1058, 'BANNER EM LONA 90X120CM COM ILHÓS', 'UN', 85.00, NULL),
    (1059, 'CAFÉ TORRADO E MOÍDO 500G', 'PC', 21.90, NULL),
    (1060, 'AÇÚCAR REFINADO 1KG', 'PC', 4.95, NULL),
    (1061, 'COPO DESCARTÁVEL 180ML (CX 2500)', 'CX', 98.00, NULL),
    (1062, 'FOLDER A4 COUCHÉ 150G 4X4 CORES', 'MI', 640.00, NULL);

INSERT INTO norta_mat.material
    (codigo_material, nome, codigo_unidade_medida, id_tipo_material_brc, estoque_minimo,
     estoque_maximo, lead_time, ativo)
SELECT d.codigo, d.nome, d.unidade, d.brc,
       CASE WHEN d.preco >= 1000 THEN 1 WHEN d.preco >= 100 THEN 4 ELSE 20 END,
       CASE WHEN d.preco >= 1000 THEN 3 WHEN d.preco >= 100 THEN 12 ELSE 100 END,
       CASE WHEN d.preco >= 1000 THEN 30 ELSE 10 END,
       1
  FROM demo_material d
ON CONFLICT (codigo_material) DO NOTHING;

-- Bought in bigger units than they are stocked in.
INSERT INTO norta_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao) VALUES
    (1005, 'CX', 50),
    (1019, 'CX', 36),
    (1036, 'CX', 25),
    (1042, 'RL', 100)
ON CONFLICT (codigo_material, unidade_medida_conversao) DO NOTHING;

-- Suppliers 1..7, each with its entity. forma: how its invitations usually go.
CREATE TEMP TABLE demo_fornecedor (
    codigo     integer PRIMARY KEY,
    razao      text,
    fantasia   text,
    cnpj       text,
    ie         text,
    endereco   text,
    numero     text,
    bairro     text,
    cep        text,
    cidade     integer,
    fone       text,
    fax        text,
    e_mail     text,
    vendedor   text,
    forma      text
) ON COMMIT DROP;
INSERT INTO demo_fornecedor VALUES
    (1, 'DISTRIBUIDORA PAULISTA DE SUPRIMENTOS LTDA', 'DIPASUL', '61.482.907/0001-35', '116.482.903.117',
     'RUA DOS PATRIOTAS', '1245', 'IPIRANGA', '04207-040', 3550308, '(11) 2063-4410', '(11) 2063-4411',
     'vendas@dipasul.example', 'FERNANDA ALVES', 'E'),
    (2, 'ROLAMAQ COMÉRCIO DE PEÇAS INDUSTRIAIS LTDA', 'ROLAMAQ', '07.931.526/0001-08', '336.120.845.110',
     'AVENIDA SANTOS DUMONT', '3870', 'CUMBICA', '07220-000', 3518800, '(11) 2412-7788', NULL,
     'comercial@rolamaq.example', 'PAULO HENRIQUE MATOS', 'W'),
    (3, 'TECNOSUL INFORMÁTICA E SUPRIMENTOS LTDA', NULL, '23.654.118/0001-72', '90.427.135-51',
     'RUA MARECHAL DEODORO', '630', 'CENTRO', '80010-010', 4106902, '(41) 3225-9010', '(41) 3225-9011',
     'orcamentos@tecnosul.example', NULL, 'F'),
    (4, 'EMBALAGENS VALE DO PARAÍBA S.A.', 'EMBAVALE', '45.019.362/0001-40', '645.233.908.114',
     'RODOVIA PRESIDENTE DUTRA, KM 148', 'S/N', 'DISTRITO INDUSTRIAL', '12240-420', 3549904, '(12) 3928-5500', NULL,
     'vendas@embavale.example', 'RICARDO NOGUEIRA', 'W'),
    (5, 'AÇOFORTE INDÚSTRIA E COMÉRCIO DE METAIS LTDA', 'AÇOFORTE', '52.704.883/0001-91', '244.701.359.119',
     'AVENIDA DOS ESTADOS', '5120', 'UTINGA', '09220-570', 3547809, '(11) 4433-2200', '(11) 4433-2201',
     'comercial@acoforte.example', 'MARCELO TEIXEIRA', 'E'),
    (6, 'CASA DAS EMBALAGENS E PAPÉIS LTDA', 'CASA DAS EMBALAGENS', '10.583.274/0001-66', '148.920.417.111',
     'RUA DA MOOCA', '2890', 'MOOCA', '03104-002', 3550308, '(11) 2695-3030', NULL,
     'atendimento@casadasembalagens.example', 'JULIANA PRADO', 'F'),
    (7, 'HIDROTEC SOLUÇÕES INDUSTRIAIS LTDA', 'HIDROTEC', '33.876.450/0001-27', '407.115.382.116',
     'AVENIDA JOHN BOYD DUNLOP', '4100', 'JARDIM IPAUSSURAMA', '13060-905', 3509502, '(19) 3227-6600', '(19) 3227-6601',
     'vendas@hidrotec.example', 'ANDRÉ LUIZ CAMARGO', 'E');

DO $$
DECLARE
    d record;
    v_entidade numeric;
BEGIN
    FOR d IN SELECT * FROM demo_fornecedor f
              WHERE NOT EXISTS (SELECT 1 FROM norta_mat.fornecedor x WHERE x.codigo_fornecedor = f.codigo)
              ORDER BY f.codigo
    LOOP
        v_entidade := nextval('norta_ven.sq_entidade');
        INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, fax, e_mail, ativa)
        VALUES (v_entidade, v_entidade, d.razao, d.fantasia, d.fone, d.fax, d.e_mail, 1);
        INSERT INTO norta_mat.fornecedor
            (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc,
             inscricao_estadual, endereco, numero, bairro, cep, codigo_cidade, fone, fax, e_mail,
             nome_vendedor, forma_envio_cotacao, situacao)
        VALUES (d.codigo, v_entidade, d.razao, d.fantasia, 'J', d.cnpj, d.ie, d.endereco, d.numero,
                d.bairro, d.cep, d.cidade, d.fone, d.fax, d.e_mail, d.vendedor, d.forma, 'A');
    END LOOP;
END;
$$;

-- The dollar, valued on working days back to well before the oldest demo process.
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra)
VALUES (2, 'DOLAR', 'US$')
ON CONFLICT (codigo_indice) DO NOTHING;
INSERT INTO norta_fin.indice_valor (codigo_indice, data, valor)
SELECT 2, d.dia, round(5.35 + 0.22 * sin(d.n / 23.0) + 0.06 * sin(d.n / 4.0), 4)
  FROM (SELECT n, date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => n) dia
          FROM generate_series(0, 420) n) d
 WHERE extract(isodow FROM d.dia) < 6
ON CONFLICT (codigo_indice, data) DO NOTHING;

INSERT INTO norta_mat.condicao_pagamento_compra (descricao, desconto, codigo_fornecedor) VALUES
    ('À VISTA', 2, NULL),
    ('28 DDL', 0, NULL),
    ('30/60 DDL', 0, NULL),
    ('30/60/90 DDL', 0, NULL),
    ('45 DDL', 0, NULL),
    ('28/42/56 DDL - ROLAMAQ', 0, 2),
    ('30/45/60 DDL - AÇOFORTE', 1.5, 5);

-- Mail texts of purchasing (notification process 2) and the companies' choice of them.
CREATE TEMP TABLE demo_texto (chave text PRIMARY KEY, id numeric) ON COMMIT DROP;
WITH novos AS (
    INSERT INTO norta.auto_texto (id_processo_notificacao, descricao, assunto, mensagem)
    VALUES
        (2, 'CONVITE PARA COTAÇÃO', 'Convite para cotação - Processo de Compra <NUMERO_PROCESSO>',
         E'Prezado(a) <NOME_VENDEDOR>,\n\nA <RAZAO_SOCIAL_EMPRESA> convida a <RAZAO_SOCIAL_FORNECEDOR> a apresentar proposta para o processo de compra <NUMERO_PROCESSO>, conforme o formulário anexo (<LISTA_ANEXO>).\n\nAtenciosamente,\n<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR> - <FONE_EMPRESA>\n<ENDERECO_EMPRESA>'),
        (2, 'ORDEM DE COMPRA', 'Ordem de Compra <NUMERO_ORDEM_COMPRA> - <RAZAO_SOCIAL_EMPRESA>',
         E'Prezado(a) <NOME_VENDEDOR>,\n\nSegue a ordem de compra <NUMERO_ORDEM_COMPRA> referente ao processo <NUMERO_PROCESSO> (<LISTA_ANEXO>). Informe o número da ordem de compra na nota fiscal.\n\nAtenciosamente,\n<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR> - <FONE_EMPRESA>'),
        (2, 'CONVITE PARA COTAÇÃO NA WEB', 'Cotação on-line - Processo de Compra <NUMERO_PROCESSO>',
         E'Prezado(a) <NOME_VENDEDOR>,\n\nA <RAZAO_SOCIAL_EMPRESA> convida a <RAZAO_SOCIAL_FORNECEDOR> a informar seus preços para o processo de compra <NUMERO_PROCESSO> no endereço abaixo:\n\n<LINK_COTACAO>\n\nAtenciosamente,\n<NOME_COMPRADOR>\n<E_MAIL_COMPRADOR> - <FONE_EMPRESA>')
    RETURNING id_auto_texto, descricao
)
INSERT INTO demo_texto SELECT descricao, id_auto_texto FROM novos;

UPDATE norta_mat.parametro_materiais p
   SET id_auto_texto_cotacao = (SELECT id FROM demo_texto WHERE chave = 'CONVITE PARA COTAÇÃO'),
       id_auto_texto_ordem_compra = (SELECT id FROM demo_texto WHERE chave = 'ORDEM DE COMPRA'),
       id_auto_texto_processo_web = CASE WHEN p.utiliza_processo_web = 1
                                         THEN (SELECT id FROM demo_texto WHERE chave = 'CONVITE PARA COTAÇÃO NA WEB') END,
       tamanho_maximo_anexo = CASE p.codigo_empresa WHEN 1 THEN 5 ELSE 2 END,
       imprime_prazo_pgto_oc = CASE p.codigo_empresa WHEN 1 THEN 'D' ELSE 'P' END
 WHERE p.codigo_empresa IN (1, 2)
   AND p.id_auto_texto_cotacao IS NULL;

-- People who raise requests.
INSERT INTO norta_rh.funcionario (codigo_funcionario, nome, username, id_entidade, permite_prorrogar_entr_venc) VALUES
    (1002, 'ANA CAROLINA SOUZA', NULL, NULL, 0),
    (1003, 'JOSÉ ROBERTO LIMA', NULL, NULL, 0),
    (1004, 'PATRÍCIA HELENA MORAES', NULL, NULL, 0)
ON CONFLICT (codigo_funcionario) DO NOTHING;

-- BRC: the packaging suppliers are homologated; ROLAMAQ's expired, AÇOFORTE's is suspended.
DO $$
DECLARE
    v_hoje timestamp(0) := date_trunc('day', LOCALTIMESTAMP(0));
    h      record;
    v_id   numeric;
BEGIN
    FOR h IN SELECT * FROM (VALUES
                 (4, -300, 65, 'A', '{1,2,3}'),
                 (6, -120, 245, 'A', '{1,2}'),
                 (7, -700, -335, 'A', '{1}'),
                 (7, -334, 30, 'A', '{1,2,3}'),
                 (2, -400, -35, 'A', '{2}'),
                 (5, -90, 275, 'S', '{3}'))
             AS t(fornecedor, inicio, fim, situacao, tipos)
    LOOP
        INSERT INTO norta_mat.brc_homolog_fornecedor (codigo_fornecedor, data_inicial, data_final, situacao, observacao)
        VALUES (h.fornecedor, v_hoje + make_interval(days => h.inicio), v_hoje + make_interval(days => h.fim),
                h.situacao, CASE h.situacao WHEN 'S' THEN 'Suspensa até a reauditoria do plano de higienização.' END)
        RETURNING id_homolog_fornecedor INTO v_id;
        INSERT INTO norta_mat.brc_homolog_fornec_material (id_homolog_fornecedor, id_tipo_material_brc)
        SELECT v_id, unnest(CAST(h.tipos AS integer[]));
    END LOOP;
END;
$$;

-- Credits payable: TECNOSUL and AÇOFORTE owe returned goods; ROLAMAQ's credit was identified.
INSERT INTO norta_fin.credito_pagar
    (codigo_empresa, codigo_fornecedor, data, valor, data_identificacao, usuario_identificacao, observacao)
SELECT 1, c.fornecedor, date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => c.dias), c.valor,
       CASE WHEN c.identificado THEN date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => c.dias - 12) END,
       CASE WHEN c.identificado THEN 'COMPRADOR' END,
       c.observacao
  FROM (VALUES (3, 48, 480.00, false, 'DEVOLUÇÃO DE 2 TONERS COM DEFEITO'),
               (3, 20, 125.40, false, 'DEVOLUÇÃO DE CARTUCHOS INCOMPATÍVEIS COM A IMPRESSORA'),
               (5, 33, 2310.00, false, 'DEVOLUÇÃO DE CHAPA INOX COM AVARIA NO TRANSPORTE'),
               (2, 90, 389.00, true, 'DEVOLUÇÃO DE ROLAMENTOS EM DUPLICIDADE'))
       AS c(fornecedor, dias, valor, identificado, observacao);

-- Entry invoices of what the demo orders received: one per order, at its first delivery.
DO $$
DECLARE
    o      record;
    v_nota numeric;
    v_n    integer := 0;
BEGIN
    FOR o IN SELECT oc.ano_ordem_compra, oc.numero_ordem_compra, oc.codigo_empresa, oc.codigo_fornecedor,
                    oc.codigo_indice, min(e.data_entrega) AS chegada,
                    min(e.sequencial_ordem_compra_entregue) AS primeira
               FROM norta_mat.ordem_compra oc
               JOIN norta_mat.ordem_compra_entregue e
                 ON e.ano_ordem_compra = oc.ano_ordem_compra AND e.numero_ordem_compra = oc.numero_ordem_compra
              WHERE e.sequencial_nota_entrada IS NULL
                AND EXISTS (SELECT 1 FROM norta_mat.fornecedor f WHERE f.codigo_fornecedor = oc.codigo_fornecedor)
                AND EXISTS (SELECT 1 FROM norta_mat.item_compra i
                             WHERE i.ano_ordem_compra = oc.ano_ordem_compra
                               AND i.numero_ordem_compra = oc.numero_ordem_compra
                               AND i.quantidade_recebida > 0)
              GROUP BY oc.ano_ordem_compra, oc.numero_ordem_compra, oc.codigo_empresa, oc.codigo_fornecedor,
                       oc.codigo_indice
              ORDER BY min(e.data_entrega), oc.numero_ordem_compra
    LOOP
        v_n := v_n + 1;
        INSERT INTO norta_mat.nota_entrada
            (codigo_empresa, codigo_fornecedor, nota_entrada, serie, data_emissao, data_entrada, codigo_indice)
        VALUES (o.codigo_empresa, o.codigo_fornecedor, 31400 + 17 * v_n, '1',
                date_trunc('day', o.chegada) - interval '2 days', o.chegada, o.codigo_indice)
        RETURNING sequencial_nota_entrada INTO v_nota;
        INSERT INTO norta_mat.item_entrada
            (sequencial_nota_entrada, codigo_material, codigo_unidade_medida, quantidade,
             quantidade_conversao, valor_unitario, valor_total)
        SELECT v_nota, i.codigo_material, i.unidade_medida, i.quantidade_recebida, i.quantidade_recebida,
               i.valor_unitario, round(i.quantidade_recebida * i.valor_unitario, 2)
          FROM norta_mat.item_compra i
         WHERE i.ano_ordem_compra = o.ano_ordem_compra
           AND i.numero_ordem_compra = o.numero_ordem_compra
           AND i.quantidade_recebida > 0
           AND EXISTS (SELECT 1 FROM norta_mat.material m WHERE m.codigo_material = i.codigo_material)
         ORDER BY i.codigo_material;
        UPDATE norta_mat.nota_entrada n
           SET valor_total = (SELECT coalesce(sum(ie.valor_total), 0) FROM norta_mat.item_entrada ie
                               WHERE ie.sequencial_nota_entrada = v_nota)
         WHERE n.sequencial_nota_entrada = v_nota;
        UPDATE norta_mat.ordem_compra_entregue e
           SET sequencial_nota_entrada = v_nota
         WHERE e.sequencial_ordem_compra_entregue = o.primeira;
    END LOOP;
END;
$$;

-- The processes this file quotes. chave: 'A' + number for an earlier process with orders,
-- its description for an earlier one still being quoted, a short name for a new one.
-- estagio: 'Q' quoting, 'W' winners determined, 'C' closed.
CREATE TEMP TABLE demo_proc (
    chave        text PRIMARY KEY,
    nova         boolean,
    estagio      text,
    empresa      integer,
    dias         integer,
    local        integer,
    descricao    text,
    situacao     text,
    -- New processes: participants in column order; the closed ones; the open ones that typed
    -- some prices; those quoting in dollars.
    fornecedores integer[],
    fechados     integer[],
    parciais     integer[],
    dolar        integer[],
    ano          numeric,
    numero       numeric,
    id_cotacao   numeric,
    abertura     timestamp(0),
    sequencial_local_entrega numeric
) ON COMMIT DROP;

INSERT INTO demo_proc (chave, nova, estagio, empresa, dias, local, descricao, situacao, fornecedores, fechados, parciais, dolar) VALUES
    ('Q0', true, 'Q', 1,  2, 1, 'LUVAS E TOUCAS PARA A LINHA DE PRODUÇÃO', 'D', '{}', '{}', '{}', '{}'),
    ('Q1', true, 'Q', 1,  4, 2, 'ÓLEO HIDRÁULICO E GRAXA PARA AS PRENSAS', 'D', '{5}', '{}', '{5}', '{}'),
    ('Q3', true, 'Q', 1,  6, 3, 'MATERIAL DE EXPEDIÇÃO - FITAS, CAIXAS E ETIQUETAS', 'D', '{4,6,3}', '{4,6}', '{3}', '{3}'),
    ('Q7', true, 'Q', 1,  9, 2, 'MATERIAIS PARA A PARADA PROGRAMADA DE MANUTENÇÃO', 'D', '{1,2,3,4,5,6,7}', '{1,5,6,7}', '{2,3}', '{}'),
    ('W1', true, 'W', 2, 12, 1, 'TORQUÍMETRO PARA A OFICINA DE MANUTENÇÃO', 'D', '{2}', '{2}', '{}', '{}'),
    ('W3', true, 'W', 1, 14, 1, 'LÂMPADAS E LUMINÁRIAS LED - AMPLIAÇÃO DO GALPÃO', 'D', '{3,5,1}', '{3,5,1}', '{}', '{}'),
    ('W7', true, 'W', 1, 17, 1, 'EPIS E UNIFORMES - REPOSIÇÃO TRIMESTRAL', 'D', '{1,2,3,4,5,6,7}', '{1,2,3,4,5,6,7}', '{}', '{}'),
    ('C1', true, 'C', 2, 20, 1, 'NOTEBOOK PARA A CONTROLADORIA', 'D', '{3}', '{3}', '{}', '{}'),
    ('C3', true, 'C', 1, 24, 3, 'FILTROS E PNEUS PARA EMPILHADEIRAS', 'D', '{2,5,7}', '{2,5,7}', '{}', '{}'),
    ('C7', true, 'C', 1, 27, 2, 'VÁLVULAS, CURVAS E MANGUEIRAS - NOVA LINHA DE ENVASE', 'E', '{1,2,3,4,5,6,7}', '{1,2,3,4,5,6,7}', '{}', '{2}');

-- Earlier processes still being quoted, found by their description.
INSERT INTO demo_proc (chave, nova, estagio, ano, numero, id_cotacao, empresa, abertura)
SELECT p.descricao, false, 'Q', p.ano_processo, p.numero_processo, c.id_cotacao_compra, p.codigo_empresa, p.data_abertura
  FROM norta_mat.processo_compra p
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo
 WHERE p.codigo_usuario = 'COMPRADOR'
   AND p.descricao IN ('PAPEL TOALHA E PAPEL HIGIÊNICO', 'PEÇAS DE REPOSIÇÃO PARA ENVASADORA',
                       'CAFÉ, AÇÚCAR E COPOS DESCARTÁVEIS', 'AR-CONDICIONADO PARA SALA DE SERVIDORES',
                       'MATERIAL GRÁFICO PARA CAMPANHA INTERNA', 'MATERIAL DE ESCRITÓRIO - REPOSIÇÃO MENSAL')
   AND NOT EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                    WHERE o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo)
   AND NOT EXISTS (SELECT 1 FROM norta_mat.solicitacao_compra s
                    WHERE s.ano_processo = p.ano_processo AND s.numero_processo = p.numero_processo)
   -- One process per description, should a description repeat.
   AND p.numero_processo = (SELECT min(p2.numero_processo) FROM norta_mat.processo_compra p2
                             WHERE p2.descricao = p.descricao AND p2.codigo_usuario = 'COMPRADOR');

-- Earlier processes with orders whose suppliers and materials this file knows.
INSERT INTO demo_proc (chave, nova, estagio, ano, numero, id_cotacao, empresa, abertura)
SELECT 'A' || p.ano_processo || '/' || p.numero_processo, false, 'C', p.ano_processo, p.numero_processo,
       c.id_cotacao_compra, p.codigo_empresa, p.data_abertura
  FROM norta_mat.processo_compra p
  JOIN norta_mat.cotacao_compra c ON c.ano_processo = p.ano_processo AND c.numero_processo = p.numero_processo
 WHERE p.codigo_usuario = 'COMPRADOR'
   AND EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                WHERE o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo)
   AND NOT EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                     JOIN norta_mat.item_compra i
                       ON i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
                    WHERE o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo
                      AND (NOT EXISTS (SELECT 1 FROM norta_mat.material m WHERE m.codigo_material = i.codigo_material)
                           OR NOT EXISTS (SELECT 1 FROM norta_mat.cotacao_compra_fornecedor cf
                                           WHERE cf.id_cotacao_compra = c.id_cotacao_compra
                                             AND cf.codigo_fornecedor = o.codigo_fornecedor)))
   AND NOT EXISTS (SELECT 1 FROM norta_mat.solicitacao_compra s
                    WHERE s.ano_processo = p.ano_processo AND s.numero_processo = p.numero_processo)
   AND NOT EXISTS (SELECT 1 FROM norta_mat.cotacao_compra_fornecedor cf
                     JOIN norta_mat.cotacao_compra_material cm
                       ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
                    WHERE cf.id_cotacao_compra = c.id_cotacao_compra);

-- What the processes ask for. quantidade counts in the material's unit; unidade is the unit to
-- buy in (the material's own when empty); vencedor: the supplier that wins it.
CREATE TEMP TABLE demo_item (
    chave      text,
    material   integer,
    quantidade numeric,
    unidade    text,
    marca      text,
    vencedor   integer,
    id_item_compra numeric
) ON COMMIT DROP;
INSERT INTO demo_item (chave, material, quantidade, unidade, marca, vencedor) VALUES
    ('Q0', 1030, 40, NULL, NULL, NULL),
    ('Q0', 1048, 60, NULL, NULL, NULL),
    ('Q1', 1014, 12, NULL, 'LUBRAX', NULL),
    ('Q1', 1015, 6, NULL, NULL, NULL),
    ('Q3', 1019, 360, 'CX', NULL, NULL),
    ('Q3', 1018, 500, NULL, NULL, NULL),
    ('Q3', 1033, 40, NULL, 'ZEBRA', NULL),
    ('Q7', 1001, 20, NULL, 'SKF', NULL),
    ('Q7', 1002, 40, NULL, NULL, NULL),
    ('Q7', 1014, 8, NULL, NULL, NULL),
    ('Q7', 1015, 4, NULL, NULL, NULL),
    ('Q7', 1041, 30, NULL, NULL, NULL),
    ('Q7', 1042, 500, 'RL', NULL, NULL),
    ('W1', 1026, 2, NULL, 'GEDORE', 2),
    ('W3', 1035, 12, NULL, NULL, 5),
    ('W3', 1036, 100, NULL, NULL, 3),
    ('W7', 1016, 40, NULL, NULL, 4),
    ('W7', 1017, 60, NULL, NULL, 1),
    ('W7', 1029, 100, NULL, '3M', 6),
    ('W7', 1030, 30, NULL, NULL, 4),
    ('W7', 1047, 60, NULL, NULL, 1),
    ('W7', 1048, 50, NULL, NULL, 6),
    ('C1', 1037, 1, NULL, 'DELL OU LENOVO', 3),
    ('C3', 1027, 6, NULL, NULL, 5),
    ('C3', 1028, 6, NULL, NULL, 5),
    ('C3', 1054, 4, NULL, NULL, 2),
    ('C7', 1023, 8, NULL, NULL, 7),
    ('C7', 1024, 24, NULL, NULL, 7),
    ('C7', 1050, 3, NULL, NULL, 5),
    ('C7', 1051, 10, NULL, NULL, 2),
    ('PAPEL TOALHA E PAPEL HIGIÊNICO', 1055, 40, NULL, NULL, NULL),
    ('PAPEL TOALHA E PAPEL HIGIÊNICO', 1056, 30, NULL, NULL, NULL),
    ('PEÇAS DE REPOSIÇÃO PARA ENVASADORA', 1001, 12, NULL, 'SKF', NULL),
    ('PEÇAS DE REPOSIÇÃO PARA ENVASADORA', 1002, 24, NULL, NULL, NULL),
    ('PEÇAS DE REPOSIÇÃO PARA ENVASADORA', 1051, 6, NULL, NULL, NULL),
    ('CAFÉ, AÇÚCAR E COPOS DESCARTÁVEIS', 1059, 60, NULL, NULL, NULL),
    ('CAFÉ, AÇÚCAR E COPOS DESCARTÁVEIS', 1060, 50, NULL, NULL, NULL),
    ('CAFÉ, AÇÚCAR E COPOS DESCARTÁVEIS', 1061, 8, NULL, NULL, NULL),
    ('AR-CONDICIONADO PARA SALA DE SERVIDORES', 1057, 2, NULL, NULL, NULL),
    ('MATERIAL GRÁFICO PARA CAMPANHA INTERNA', 1058, 12, NULL, NULL, NULL),
    ('MATERIAL GRÁFICO PARA CAMPANHA INTERNA', 1062, 5, NULL, NULL, NULL),
    ('MATERIAL DE ESCRITÓRIO - REPOSIÇÃO MENSAL', 1003, 40, NULL, NULL, NULL),
    ('MATERIAL DE ESCRITÓRIO - REPOSIÇÃO MENSAL', 1004, 6, NULL, NULL, NULL),
    ('MATERIAL DE ESCRITÓRIO - REPOSIÇÃO MENSAL', 1005, 200, 'CX', NULL, NULL);

-- Earlier processes with orders ask for what their orders bought, won by the order's supplier.
INSERT INTO demo_item (chave, material, quantidade, unidade, marca, vencedor, id_item_compra)
SELECT d.chave, i.codigo_material, i.quantidade, i.unidade_medida, i.marca, o.codigo_fornecedor, i.id_item_compra
  FROM demo_proc d
  JOIN norta_mat.ordem_compra o ON o.ano_processo = d.ano AND o.numero_processo = d.numero
  JOIN norta_mat.item_compra i
    ON i.ano_ordem_compra = o.ano_ordem_compra AND i.numero_ordem_compra = o.numero_ordem_compra
 WHERE d.estagio = 'C' AND NOT d.nova;

-- New processes: numbers from the sequence, oldest first, and their quotation rows.
DO $$
DECLARE
    v_hoje  timestamp(0) := date_trunc('day', LOCALTIMESTAMP(0));
    d       record;
BEGIN
    FOR d IN SELECT * FROM demo_proc WHERE nova ORDER BY dias DESC, chave LOOP
        UPDATE demo_proc x
           SET abertura = v_hoje - make_interval(days => d.dias),
               ano = extract(year FROM v_hoje - make_interval(days => d.dias)),
               numero = nextval('norta_mat.sq_numero_processo_compra'),
               sequencial_local_entrega =
                   (SELECT l.sequencial_local_entrega
                      FROM norta_mat.local_entrega l
                     WHERE l.codigo_empresa = d.empresa
                     ORDER BY l.sequencial_local_entrega
                    OFFSET d.local - 1 LIMIT 1)
         WHERE x.chave = d.chave;
    END LOOP;
END;
$$;

INSERT INTO norta_mat.processo_compra
    (ano_processo, numero_processo, codigo_empresa, descricao, data_abertura, situacao,
     codigo_usuario, sequencial_local_entrega, redespacho)
SELECT d.ano, d.numero, d.empresa, d.descricao, d.abertura, d.situacao, 'COMPRADOR',
       d.sequencial_local_entrega, 0
  FROM demo_proc d
 WHERE d.nova
 ORDER BY d.numero;

WITH novas AS (
    INSERT INTO norta_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)
    SELECT nextval('norta_mat.sq_cotacao_compra'), d.ano, d.numero
      FROM demo_proc d
     WHERE d.nova
     ORDER BY d.numero
    RETURNING id_cotacao_compra, ano_processo, numero_processo
)
UPDATE demo_proc d
   SET id_cotacao = n.id_cotacao_compra
  FROM novas n
 WHERE n.ano_processo = d.ano AND n.numero_processo = d.numero;

-- Participants of the new processes. Those with prices sent their proposal and gave their
-- terms; a closed one's offer is valid for 30 days from the opening.
INSERT INTO norta_mat.cotacao_compra_fornecedor
    (id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, tipo_frete, valor_frete, desconto,
     tipo_desconto, acrescimo, tipo_acrescimo, prazo_entrega, valor_total, encerrada, encerrada_web,
     data_validade, observacao, observacao_fornecedor, enviou_proposta, sequencial_local_entrega,
     id_condicao_pagamento_compra, nome_anexo, anexo, formato_envio)
SELECT d.id_cotacao, f.fornecedor, f.ordem,
       CASE WHEN f.fornecedor = ANY (d.dolar) THEN 2 ELSE 1 END,
       CASE WHEN f.ordem = 2 THEN 'F' WHEN f.ordem = 5 THEN 'R' ELSE 'C' END,
       CASE WHEN f.ordem = 2 AND q.cotou THEN 150 ELSE 0 END,
       CASE WHEN f.ordem = 3 THEN 2 WHEN f.ordem = 4 AND q.cotou THEN 50 ELSE 0 END,
       CASE WHEN f.ordem = 4 THEN 'V' ELSE 'P' END,
       CASE WHEN f.ordem = 6 THEN 1.5 ELSE 0 END, 'P',
       CASE WHEN q.cotou THEN 7 + 3 * f.ordem END,
       0,
       CASE WHEN f.fornecedor = ANY (d.fechados) THEN 1 ELSE 0 END,
       CASE WHEN q.cotou AND f.fornecedor <> ALL (d.fechados) AND s.forma = 'W' AND pm.utiliza_processo_web = 1
            THEN 1 ELSE 0 END,
       CASE WHEN q.cotou THEN date_trunc('day', d.abertura) + interval '30 days' END,
       CASE WHEN f.ordem = 1 AND q.cotou THEN 'CONFERIR A MARCA NA ENTREGA.' END,
       CASE WHEN f.ordem = 2 AND q.cotou THEN 'Preços válidos para pedido mínimo de R$ 500,00. Frete por conta do destinatário.' END,
       CASE WHEN q.cotou THEN 1 ELSE 0 END,
       CASE WHEN q.cotou THEN d.sequencial_local_entrega END,
       CASE WHEN NOT q.cotou THEN NULL
            WHEN f.ordem = 3 THEN (SELECT c.id_condicao_pagamento_compra FROM norta_mat.condicao_pagamento_compra c
                                    WHERE c.descricao = 'À VISTA' AND c.codigo_fornecedor IS NULL
                                    ORDER BY 1 LIMIT 1)
            ELSE coalesce((SELECT c.id_condicao_pagamento_compra FROM norta_mat.condicao_pagamento_compra c
                            WHERE c.codigo_fornecedor = f.fornecedor ORDER BY 1 LIMIT 1),
                          (SELECT c.id_condicao_pagamento_compra FROM norta_mat.condicao_pagamento_compra c
                            WHERE c.descricao = CASE f.ordem % 2 WHEN 0 THEN '30/60 DDL' ELSE '28 DDL' END
                              AND c.codigo_fornecedor IS NULL
                            ORDER BY 1 LIMIT 1))
       END,
       CASE WHEN f.ordem = 2 AND q.cotou THEN 'PROPOSTA_' || f.fornecedor || '.TXT' END,
       CASE WHEN f.ordem = 2 AND q.cotou
            THEN convert_to('Proposta comercial do fornecedor ' || s.razao || E'\nValidade: 30 dias.\n', 'UTF8') END,
       CASE s.forma WHEN 'F' THEN 'I'
                    WHEN 'W' THEN CASE WHEN pm.utiliza_processo_web = 1 THEN 'W' ELSE 'E' END
                    ELSE 'E' END
  FROM demo_proc d
 CROSS JOIN LATERAL unnest(d.fornecedores) WITH ORDINALITY AS f(fornecedor, ordem)
 CROSS JOIN LATERAL (SELECT f.fornecedor = ANY (d.fechados) OR f.fornecedor = ANY (d.parciais) AS cotou) q
  JOIN demo_fornecedor s ON s.codigo = f.fornecedor
  LEFT JOIN norta_mat.parametro_materiais pm ON pm.codigo_empresa = d.empresa
 WHERE d.nova;

-- Closed participants of the earlier processes get the payment term they closed with.
UPDATE norta_mat.cotacao_compra_fornecedor cf
   SET id_condicao_pagamento_compra =
           (SELECT c.id_condicao_pagamento_compra FROM norta_mat.condicao_pagamento_compra c
             WHERE c.descricao = CASE cf.ordem % 2 WHEN 0 THEN '30/60 DDL' ELSE '28 DDL' END
               AND c.codigo_fornecedor IS NULL
             ORDER BY 1 LIMIT 1),
       sequencial_local_entrega = coalesce(cf.sequencial_local_entrega,
           (SELECT p.sequencial_local_entrega FROM norta_mat.processo_compra p
             WHERE p.ano_processo = d.ano AND p.numero_processo = d.numero))
  FROM demo_proc d
 WHERE NOT d.nova
   AND cf.id_cotacao_compra = d.id_cotacao
   AND cf.encerrada = 1
   AND cf.id_condicao_pagamento_compra IS NULL;

-- Requests, tied to their process, raised a few days before it opened and approved the day
-- after; numbered oldest first. A few more wait for a process.
CREATE TEMP TABLE demo_solicitacao (
    n              integer,
    empresa        integer,
    material       integer,
    quantidade     numeric,
    unidade        text,
    marca          text,
    data           timestamp(0),
    ano_processo   numeric,
    numero_processo numeric,
    id_item_compra numeric
) ON COMMIT DROP;
INSERT INTO demo_solicitacao
SELECT row_number() OVER (ORDER BY s.data, s.material), s.*
  FROM (SELECT d.empresa, i.material, i.quantidade, i.unidade, i.marca,
               date_trunc('day', d.abertura) - make_interval(days => 3 + i.material % 5, hours => -9 - i.material % 7) AS data,
               d.ano, d.numero, i.id_item_compra
          FROM demo_item i
          JOIN demo_proc d ON d.chave = i.chave
        UNION ALL
        SELECT p.empresa, p.material, p.quantidade, p.unidade, NULL,
               date_trunc('day', LOCALTIMESTAMP(0)) - make_interval(days => p.dias, hours => -10),
               NULL, NULL, NULL
          FROM (VALUES (1, 1020, 6, NULL, 3), (1, 1021, 10, NULL, 5), (1, 1033, 60, NULL, 2),
                       (1, 1019, 720, 'CX', 1), (2, 1044, 40, NULL, 4), (2, 1053, 8, NULL, 6),
                       (2, 1036, 50, 'CX', 2))
               AS p(empresa, material, quantidade, unidade, dias)) s;

INSERT INTO norta_mat.solicitacao_compra
    (ano_solicitacao, numero_solicitacao, codigo_empresa, data, tipo, codigo_material, quantidade,
     codigo_unidade_medida, marca, previsao_entrega, prioridade, observacao, uso_interno,
     codigo_funcionario, aprovado, data_aprovacao, autorizante, codigo_usuario, forma,
     ano_processo, numero_processo, id_item_compra)
SELECT extract(year FROM s.data), nextval('norta_mat.sq_numero_solicitacao_compra'), s.empresa, s.data,
       CASE WHEN s.material % 4 = 0 THEN 2 ELSE 1 END, s.material, s.quantidade,
       coalesce(s.unidade, m.codigo_unidade_medida), s.marca,
       date_trunc('day', s.data) + interval '30 days',
       CASE WHEN s.material % 9 = 0 THEN 1 ELSE 0 END,
       CASE WHEN s.material % 3 = 0 THEN 'ENTREGAR NO ALMOXARIFADO, AOS CUIDADOS DO SETOR SOLICITANTE.' END,
       CASE WHEN s.material % 5 = 0 THEN 'REPOSIÇÃO DO ESTOQUE MÍNIMO.' END,
       1001 + s.material % 4,
       'S', least(s.data + interval '1 day', LOCALTIMESTAMP(0)), 'COMPRADOR', 'COMPRADOR', 1,
       s.ano_processo, s.numero_processo, s.id_item_compra
  FROM demo_solicitacao s
  JOIN norta_mat.material m ON m.codigo_material = s.material
 ORDER BY s.n;

-- Quotes of every participant for every requested material (the same server routine the
-- detail window calls); the earlier processes are quoted before the contract below exists.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT cf.id_cotacao_compra, cf.id_cotacao_compra_fornecedor
               FROM demo_proc d
               JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = d.id_cotacao
              WHERE NOT d.nova
              ORDER BY d.numero, cf.ordem
    LOOP
        PERFORM norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(
            r.id_cotacao_compra, 'F', r.id_cotacao_compra_fornecedor);
    END LOOP;
END;
$$;

-- AÇOFORTE's supply contract: the hydraulic oil at a fixed price for the head office.
WITH contrato AS (
    INSERT INTO norta_mat.contrato_fornecedor
        (codigo_fornecedor, codigo_empresa, descricao, data_validade, tipo_frete, prazo_entrega,
         id_condicao_pagamento_compra, sequencial_local_entrega)
    SELECT 5, 1, 'CONTRATO DE FORNECIMENTO DE LUBRIFICANTES 2026',
           date_trunc('day', LOCALTIMESTAMP(0)) + interval '180 days', 'C', 7,
           (SELECT c.id_condicao_pagamento_compra FROM norta_mat.condicao_pagamento_compra c
             WHERE c.codigo_fornecedor = 5 ORDER BY 1 LIMIT 1),
           (SELECT l.sequencial_local_entrega FROM norta_mat.local_entrega l
             WHERE l.codigo_empresa = 1 ORDER BY l.sequencial_local_entrega OFFSET 1 LIMIT 1)
    RETURNING id_contrato_fornecedor
)
INSERT INTO norta_mat.contrato_fornecedor_item (id_contrato_fornecedor, codigo_material, valor_unitario, valor_imposto)
SELECT id_contrato_fornecedor, 1014, 372.00, 0 FROM contrato;

DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT cf.id_cotacao_compra, cf.id_cotacao_compra_fornecedor
               FROM demo_proc d
               JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = d.id_cotacao
              WHERE d.nova
              ORDER BY d.numero, cf.ordem
    LOOP
        PERFORM norta_mat_pkg_cotacao_compra_material.gera_cotacao_material(
            r.id_cotacao_compra, 'F', r.id_cotacao_compra_fornecedor);
    END LOOP;
END;
$$;

-- CASA DAS EMBALAGENS quotes the tape by the roll instead of by the box.
UPDATE norta_mat.cotacao_compra_material cm
   SET codigo_unidade_medida = 'RL', quantidade = 360, quantidade_compra = 360
  FROM demo_proc d, norta_mat.cotacao_compra_fornecedor cf
 WHERE d.chave = 'Q3'
   AND cf.id_cotacao_compra = d.id_cotacao
   AND cf.codigo_fornecedor = 6
   AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   AND cm.codigo_material = 1019;

-- Prices. Who typed prices: the closed participants, and the open ones of the new processes
-- listed as partial (every other material); in the earlier processes the first open one in
-- column order typed some. A material's winner quotes lowest: the price its order paid, or
-- 4 % below the usual price; the others above. Without a winner prices vary around the usual
-- one. Dollar quotes are the same offer at the dollar of the opening day. Contract prices stay.
UPDATE norta_mat.cotacao_compra_material cm
   SET valor_unitario = x.preco,
       tipo_imposto = 'P',
       percentual_icms = 18,
       valor_imposto = x.ipi,
       prazo_entrega = x.prazo
  FROM (SELECT c2.id_cotacao_compra_material,
               round(m.preco * norta_mat.f_fator_conversao_compra(c2.codigo_material, c2.codigo_unidade_medida)
                     * CASE WHEN i.vencedor IS NULL
                            THEN 0.94 + 0.03 * ((cf.codigo_fornecedor * 3 + c2.codigo_material + d.numero) % 7)
                            WHEN i.vencedor = cf.codigo_fornecedor AND NOT d.nova THEN 1
                            WHEN i.vencedor = cf.codigo_fornecedor THEN 0.96
                            ELSE 1.02 + 0.03 * ((cf.codigo_fornecedor * 3 + c2.codigo_material) % 5)
                       END
                     / CASE WHEN cf.codigo_moeda = 1 THEN 1
                            ELSE norta_fin.valor_indice(cf.codigo_moeda, d.abertura) END, 2) AS preco,
               CASE WHEN m.preco > 1000 THEN 5 ELSE 0 END AS ipi,
               cf.prazo_entrega AS prazo
          FROM demo_proc d
          JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = d.id_cotacao
          JOIN norta_mat.cotacao_compra_material c2 ON c2.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
          JOIN demo_material m ON m.codigo = c2.codigo_material
          LEFT JOIN demo_item i ON i.chave = d.chave AND i.material = c2.codigo_material
         WHERE c2.id_contrato_fornecedor_item IS NULL
           AND (cf.encerrada = 1
                OR (d.nova AND cf.codigo_fornecedor = ANY (d.parciais)
                    AND (c2.codigo_material + cf.codigo_fornecedor) % 2 = 0)
                OR (NOT d.nova AND cf.ordem = (SELECT count(*) + 1 FROM norta_mat.cotacao_compra_fornecedor x
                                                WHERE x.id_cotacao_compra = cf.id_cotacao_compra
                                                  AND x.encerrada = 1)
                    AND c2.codigo_material % 2 = 1))) x
 WHERE cm.id_cotacao_compra_material = x.id_cotacao_compra_material;

UPDATE norta_mat.cotacao_compra_material cm
   SET valor_total = norta_mat_pkg_cotacao_compra_material.valor_total_item(
           cm.quantidade_compra, cm.valor_unitario, cm.tipo_imposto, cm.valor_imposto,
           cm.percentual_icms, cm.valor_icms_st, cm.valor_desconto, cm.valor_acrescimo)
  FROM demo_proc d, norta_mat.cotacao_compra_fornecedor cf
 WHERE cf.id_cotacao_compra = d.id_cotacao
   AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor;

-- Winners of the processes past quoting.
UPDATE norta_mat.cotacao_compra_material cm
   SET vencedor = 1
  FROM demo_proc d, demo_item i, norta_mat.cotacao_compra_fornecedor cf
 WHERE d.estagio IN ('W', 'C')
   AND i.chave = d.chave
   AND cf.id_cotacao_compra = d.id_cotacao
   AND cf.codigo_fornecedor = i.vencedor
   AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   AND cm.codigo_material = i.material;

-- The tube lamps go to two winners: 60 from AÇOFORTE and 40 from TECNOSUL.
UPDATE norta_mat.cotacao_compra_material cm
   SET vencedor = 1,
       quantidade = CASE cf.codigo_fornecedor WHEN 5 THEN 60 ELSE 40 END,
       justificativa_quantidade = 'Fornecimento dividido entre dois fornecedores para garantir a entrega antes da inauguração do galpão.',
       data_justificativa_qtd = date_trunc('day', d.abertura) + interval '3 days',
       usuario_justificativa_qtd = 'COMPRADOR',
       justificativa_vencedor = CASE WHEN cf.codigo_fornecedor = 5
                                     THEN 'Segundo vencedor: o menor preço não tem estoque para a quantidade toda.' END
  FROM demo_proc d, norta_mat.cotacao_compra_fornecedor cf
 WHERE d.chave = 'W3'
   AND cf.id_cotacao_compra = d.id_cotacao
   AND cf.codigo_fornecedor IN (3, 5)
   AND cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   AND cm.codigo_material = 1036;

-- Participant totals as the detail window computes them: items, freight, addition, discount.
UPDATE norta_mat.cotacao_compra_fornecedor cf
   SET valor_total = trim_scale(
                     coalesce(cf.valor_frete, 0) + t.itens
                   + CASE WHEN cf.tipo_acrescimo = 'P' THEN coalesce(cf.acrescimo, 0) / 100 * t.itens
                          ELSE coalesce(cf.acrescimo, 0) END
                   - CASE WHEN cf.tipo_desconto = 'P' THEN coalesce(cf.desconto, 0) / 100 * t.itens
                          ELSE coalesce(cf.desconto, 0) END)
  FROM demo_proc d,
       (SELECT cm.id_cotacao_compra_fornecedor, coalesce(sum(cm.valor_total), 0) AS itens
          FROM norta_mat.cotacao_compra_material cm
         GROUP BY cm.id_cotacao_compra_fornecedor) t
 WHERE t.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
   AND cf.id_cotacao_compra = d.id_cotacao;

-- Orders of the new closed processes: one per winning supplier, issued two days after the
-- opening and not yet approved.
CREATE TEMP TABLE demo_ordem_nova (
    chave       text,
    id_cotacao_compra_fornecedor numeric,
    ano         numeric,
    numero      numeric,
    emitida     timestamp(0)
) ON COMMIT DROP;
INSERT INTO demo_ordem_nova (chave, id_cotacao_compra_fornecedor, emitida)
SELECT d.chave, cf.id_cotacao_compra_fornecedor,
       least(date_trunc('day', d.abertura) + interval '2 days 10 hours', LOCALTIMESTAMP(0))
  FROM demo_proc d
  JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = d.id_cotacao
 WHERE d.nova AND d.estagio = 'C'
   AND EXISTS (SELECT 1 FROM norta_mat.cotacao_compra_material cm
                WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor AND cm.vencedor = 1);

DO $$
DECLARE
    o record;
BEGIN
    FOR o IN SELECT n.chave, n.id_cotacao_compra_fornecedor
               FROM demo_ordem_nova n
               JOIN demo_proc d ON d.chave = n.chave
               JOIN norta_mat.cotacao_compra_fornecedor cf
                 ON cf.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
              ORDER BY n.emitida, d.numero, cf.ordem
    LOOP
        UPDATE demo_ordem_nova n
           SET numero = nextval('norta_mat.sq_numero_ordem_compra'),
               ano = extract(year FROM n.emitida)
         WHERE n.id_cotacao_compra_fornecedor = o.id_cotacao_compra_fornecedor;
    END LOOP;
END;
$$;

INSERT INTO norta_mat.ordem_compra
    (ano_ordem_compra, numero_ordem_compra, codigo_empresa, ano_processo, numero_processo,
     codigo_fornecedor, codigo_indice, sequencial_local_entrega, data_emissao, prazo_entrega,
     previsao_entrega, tipo_frete, frete, observacao, aprovado, enviada, usuario_criacao)
SELECT n.ano, n.numero, d.empresa, d.ano, d.numero, cf.codigo_fornecedor, cf.codigo_moeda,
       coalesce(cf.sequencial_local_entrega, d.sequencial_local_entrega), n.emitida, cf.prazo_entrega,
       date_trunc('day', n.emitida) + make_interval(days => CAST(cf.prazo_entrega AS integer)),
       cf.tipo_frete, coalesce(cf.valor_frete, 0),
       'ENTREGAR NO HORÁRIO DAS 7H ÀS 16H. INFORMAR O NÚMERO DA O.C. NA NOTA FISCAL.',
       NULL, 0, 'COMPRADOR'
  FROM demo_ordem_nova n
  JOIN demo_proc d ON d.chave = n.chave
  JOIN norta_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
 ORDER BY n.numero;

WITH itens AS (
    INSERT INTO norta_mat.item_compra
        (ano_ordem_compra, numero_ordem_compra, codigo_material, unidade_medida, marca, quantidade,
         quantidade_recebida, valor_unitario, valor_total, percentual_icms, percentual_ipi, valor_icms_st, aprovado)
    SELECT n.ano, n.numero, cm.codigo_material, cm.codigo_unidade_medida, cm.marca, cm.quantidade, 0,
           cm.valor_unitario, round(cm.quantidade * cm.valor_unitario, 2),
           cm.percentual_icms, cm.valor_imposto, cm.valor_icms_st, 1
      FROM demo_ordem_nova n
      JOIN norta_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor = n.id_cotacao_compra_fornecedor
     WHERE cm.vencedor = 1
     ORDER BY n.numero, cm.codigo_material
    RETURNING id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material
)
UPDATE norta_mat.solicitacao_compra s
   SET id_item_compra = i.id_item_compra
  FROM itens i
  JOIN norta_mat.ordem_compra o
    ON o.ano_ordem_compra = i.ano_ordem_compra AND o.numero_ordem_compra = i.numero_ordem_compra
 WHERE s.ano_processo = o.ano_processo
   AND s.numero_processo = o.numero_processo
   AND s.codigo_material = i.codigo_material;
