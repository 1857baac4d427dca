-- Purchase processes: delivery places, purchasing parameters, the process with its quotation
-- and participants, and the purchase orders with their items and deliveries.
--
-- Tables of other areas that these columns point to (suppliers, currencies, payment terms,
-- materials, cities, auto-texts, entry invoices) do not exist yet: those columns carry no
-- foreign key for now.
SET client_encoding = 'UTF8';

CREATE SEQUENCE norta_mat.sq_numero_processo_compra;
CREATE SEQUENCE norta_mat.sq_cotacao_compra;
CREATE SEQUENCE norta_mat.sq_cotacao_compra_fornecedor;
CREATE SEQUENCE norta_mat.sq_numero_ordem_compra;
CREATE SEQUENCE norta_mat.sq_sequencial_ordem_compra;
CREATE SEQUENCE norta_mat.sq_item_compra;
CREATE SEQUENCE norta_mat.sq_ordem_compra_entregue;
CREATE SEQUENCE norta_mat.sq_hist_alt_cotacao_compra;
CREATE SEQUENCE norta_mat.sq_local_entrega;
CREATE SEQUENCE norta_mat.sq_parametro_materiais;

CREATE TABLE norta_mat.local_entrega (
    sequencial_local_entrega numeric(6) NOT NULL DEFAULT nextval('norta_mat.sq_local_entrega'),
    descricao_local          varchar(100) NOT NULL,
    -- New processes start with the first place marked 1.
    local_default            numeric(1) NOT NULL DEFAULT 0,
    codigo_empresa           numeric(4),
    endereco                 varchar(100),
    numero                   varchar(10),
    bairro                   varchar(60),
    cep                      varchar(9),
    -- IBGE code of the city (norta_fin.cidade).
    codigo_cidade            numeric(7),
    cnpj                     varchar(18),
    inscricao_estadual       varchar(20),
    CONSTRAINT pk_local_entrega PRIMARY KEY (sequencial_local_entrega),
    CONSTRAINT fk_local_entrega_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT ck_local_entrega_local_default CHECK (local_default IN (0, 1))
);

-- One row per company. More columns arrive with the screens that read them.
CREATE TABLE norta_mat.parametro_materiais (
    id_parametro_materiais        numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_parametro_materiais'),
    codigo_empresa                numeric(4) NOT NULL,
    -- Not 0: an item may have several winners.
    permite_varios_vencedores     numeric(1) NOT NULL DEFAULT 0,
    -- 1: suppliers quote on the web site.
    utiliza_processo_web          numeric(1) NOT NULL DEFAULT 0,
    url_processo_web              varchar(500),
    url_criptografia_cotacao      varchar(500),
    -- 1: BRC food-safety tracking of materials and suppliers.
    utiliza_normativa_brc         numeric(1) NOT NULL DEFAULT 0,
    -- Tolerance of installment due dates: 'D' days, 'P' percent of the average term.
    tipo_tolerancia_prazo_pagto   varchar(1),
    valor_tolerancia_prazo_pagto  numeric,
    -- Delivery term of a purchase order counted from: 'E' emission, 'A' approval, 'V' sending.
    metodo_calc_prazo_entrega_oc  varchar(1),
    -- Mail texts (norta.auto_texto) of invitations, purchase orders and web invitations.
    id_auto_texto_cotacao         numeric(10),
    id_auto_texto_ordem_compra    numeric(10),
    id_auto_texto_processo_web    numeric(10),
    link_cotacao_web              varchar(500),
    CONSTRAINT pk_parametro_materiais PRIMARY KEY (id_parametro_materiais),
    CONSTRAINT uk_parametro_materiais_empresa UNIQUE (codigo_empresa),
    CONSTRAINT fk_parametro_materiais_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT ck_parametro_materiais_varios_vencedores CHECK (permite_varios_vencedores IN (0, 1)),
    CONSTRAINT ck_parametro_materiais_processo_web CHECK (utiliza_processo_web IN (0, 1)),
    CONSTRAINT ck_parametro_materiais_normativa_brc CHECK (utiliza_normativa_brc IN (0, 1)),
    CONSTRAINT ck_parametro_materiais_tipo_tolerancia CHECK (tipo_tolerancia_prazo_pagto IN ('D', 'P')),
    CONSTRAINT ck_parametro_materiais_metodo_prazo CHECK (metodo_calc_prazo_entrega_oc IN ('E', 'A', 'V'))
);

CREATE TABLE norta_mat.processo_compra (
    ano_processo             numeric(4) NOT NULL,
    numero_processo          numeric(10) NOT NULL,
    codigo_empresa           numeric(4) NOT NULL,
    descricao                varchar(200),
    data_abertura            timestamp(0) NOT NULL,
    data_encerramento        timestamp(0),
    -- 'D' while the buyer works on it, 'E' once its orders went for approval.
    situacao                 varchar(1) NOT NULL DEFAULT 'D',
    -- Database user who opened it (upper case).
    codigo_usuario           varchar(30) NOT NULL DEFAULT upper(session_user),
    -- The list joins the place: a process without one would not be listed.
    sequencial_local_entrega numeric(6) NOT NULL,
    pos_for1                 numeric(10),
    pos_for2                 numeric(10),
    pos_for3                 numeric(10),
    pos_for4                 numeric(10),
    pos_for5                 numeric(10),
    redespacho               numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_processo_compra PRIMARY KEY (ano_processo, numero_processo),
    CONSTRAINT fk_processo_compra_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT fk_processo_compra_local_entrega FOREIGN KEY (sequencial_local_entrega)
        REFERENCES norta_mat.local_entrega (sequencial_local_entrega),
    CONSTRAINT ck_processo_compra_situacao CHECK (situacao IN ('D', 'E')),
    CONSTRAINT ck_processo_compra_redespacho CHECK (redespacho IN (0, 1))
);
-- The list: one company's processes opened within a period.
CREATE INDEX ix_processo_compra_empresa_abertura
    ON norta_mat.processo_compra (codigo_empresa, data_abertura);

-- Exactly one per process, created together with it.
CREATE TABLE norta_mat.cotacao_compra (
    id_cotacao_compra numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_cotacao_compra'),
    ano_processo      numeric(4) NOT NULL,
    numero_processo   numeric(10) NOT NULL,
    CONSTRAINT pk_cotacao_compra PRIMARY KEY (id_cotacao_compra),
    CONSTRAINT uk_cotacao_compra_processo UNIQUE (ano_processo, numero_processo),
    CONSTRAINT fk_cotacao_compra_processo FOREIGN KEY (ano_processo, numero_processo)
        REFERENCES norta_mat.processo_compra (ano_processo, numero_processo)
);

-- Participants: the suppliers quoting a process.
CREATE TABLE norta_mat.cotacao_compra_fornecedor (
    id_cotacao_compra_fornecedor numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_cotacao_compra_fornecedor'),
    id_cotacao_compra            numeric(10) NOT NULL,
    codigo_fornecedor            numeric(10) NOT NULL,
    -- Column of the participant on the screen, 1..N without gaps.
    ordem                        numeric(3) NOT NULL,
    -- Currency (norta_fin.indice).
    codigo_moeda                 numeric(4) NOT NULL DEFAULT 1,
    -- 'C' issuer (CIF), 'F' addressee (FOB), 'R' collected by us; none chosen is NULL.
    tipo_frete                   varchar(1) DEFAULT 'C',
    -- The amounts are typed on the screen, which may leave them empty.
    valor_frete                  numeric DEFAULT 0,
    desconto                     numeric DEFAULT 0,
    -- 'P' percent, 'V' amount.
    tipo_desconto                varchar(1) NOT NULL DEFAULT 'P',
    acrescimo                    numeric DEFAULT 0,
    tipo_acrescimo               varchar(1) NOT NULL DEFAULT 'P',
    -- Days.
    prazo_entrega                numeric(5),
    valor_total                  numeric DEFAULT 0,
    -- 1: the buyer closed this participant's quotation.
    encerrada                    numeric(1) NOT NULL DEFAULT 0,
    -- 1: the supplier finished typing on the web site.
    encerrada_web                numeric(1) NOT NULL DEFAULT 0,
    data_validade                timestamp(0),
    observacao                   varchar(4000),
    observacao_fornecedor        varchar(4000),
    enviou_proposta              numeric(1) NOT NULL DEFAULT 0,
    sequencial_local_entrega     numeric(6),
    -- Payment term (norta_mat.condicao_pagamento_compra).
    id_condicao_pagamento_compra numeric(10),
    nome_anexo                   varchar(255),
    anexo                        bytea,
    -- 'I' printed, 'E' e-mail, 'W' web.
    formato_envio                varchar(1),
    CONSTRAINT pk_cotacao_compra_fornecedor PRIMARY KEY (id_cotacao_compra_fornecedor),
    CONSTRAINT fk_cotacao_compra_fornecedor_cotacao FOREIGN KEY (id_cotacao_compra)
        REFERENCES norta_mat.cotacao_compra (id_cotacao_compra),
    CONSTRAINT fk_cotacao_compra_fornecedor_local FOREIGN KEY (sequencial_local_entrega)
        REFERENCES norta_mat.local_entrega (sequencial_local_entrega),
    -- Checked at the end of each statement, so that closing a gap can shift the others.
    CONSTRAINT uk_cotacao_compra_fornecedor_ordem UNIQUE (id_cotacao_compra, ordem)
        DEFERRABLE INITIALLY IMMEDIATE,
    CONSTRAINT uk_cotacao_compra_fornecedor_fornecedor UNIQUE (id_cotacao_compra, codigo_fornecedor),
    CONSTRAINT ck_cotacao_compra_fornecedor_ordem CHECK (ordem > 0),
    CONSTRAINT ck_cotacao_compra_fornecedor_tipo_frete CHECK (tipo_frete IN ('C', 'F', 'R')),
    CONSTRAINT ck_cotacao_compra_fornecedor_tipo_desconto CHECK (tipo_desconto IN ('P', 'V')),
    CONSTRAINT ck_cotacao_compra_fornecedor_tipo_acrescimo CHECK (tipo_acrescimo IN ('P', 'V')),
    CONSTRAINT ck_cotacao_compra_fornecedor_encerrada CHECK (encerrada IN (0, 1)),
    CONSTRAINT ck_cotacao_compra_fornecedor_encerrada_web CHECK (encerrada_web IN (0, 1)),
    CONSTRAINT ck_cotacao_compra_fornecedor_enviou_proposta CHECK (enviou_proposta IN (0, 1)),
    CONSTRAINT ck_cotacao_compra_fornecedor_formato_envio CHECK (formato_envio IN ('I', 'E', 'W'))
);

-- Changes of dates and terms after the purchase, shown as the prorogation history.
CREATE TABLE norta_mat.hist_alt_cotacao_compra (
    id_hist_alt_cotacao_compra numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_hist_alt_cotacao_compra'),
    id_cotacao_compra          numeric(10) NOT NULL,
    data_alteracao             timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario                    varchar(30) NOT NULL DEFAULT upper(session_user),
    nome_campo                 varchar(60) NOT NULL,
    -- Numbers as text; the history screen reads them back with to_number.
    valor_anterior             varchar(4000),
    valor_atual                varchar(4000),
    CONSTRAINT pk_hist_alt_cotacao_compra PRIMARY KEY (id_hist_alt_cotacao_compra),
    CONSTRAINT fk_hist_alt_cotacao_compra_cotacao FOREIGN KEY (id_cotacao_compra)
        REFERENCES norta_mat.cotacao_compra (id_cotacao_compra)
);
CREATE INDEX ix_hist_alt_cotacao_compra_cotacao
    ON norta_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao);

CREATE TABLE norta_mat.ordem_compra (
    ano_ordem_compra         numeric(4) NOT NULL,
    numero_ordem_compra      numeric(10) NOT NULL,
    -- Single-column key for the approval workflow.
    sequencial_ordem_compra  numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_sequencial_ordem_compra'),
    codigo_empresa           numeric(4) NOT NULL,
    ano_processo             numeric(4),
    numero_processo          numeric(10),
    codigo_fornecedor        numeric(10) NOT NULL,
    -- Currency (norta_fin.indice).
    codigo_indice            numeric(4) NOT NULL DEFAULT 1,
    sequencial_local_entrega numeric(6),
    data_emissao             timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    -- Days, and the delivery date they give.
    prazo_entrega            numeric(5),
    previsao_entrega         timestamp(0),
    -- 'C' CIF, 'F' FOB, 'R' collected by us.
    tipo_frete               varchar(1),
    frete                    numeric NOT NULL DEFAULT 0,
    ipi                      numeric NOT NULL DEFAULT 0,
    desconto                 numeric NOT NULL DEFAULT 0,
    acrescimos               numeric NOT NULL DEFAULT 0,
    valor_descontos          numeric NOT NULL DEFAULT 0,
    valor_acrescimos         numeric NOT NULL DEFAULT 0,
    observacao               varchar(4000),
    -- NULL while awaiting approval, then 'S' approved or 'N' rejected.
    aprovado                 varchar(1),
    data_aprovacao           timestamp(0),
    enviada                  numeric(1) NOT NULL DEFAULT 0,
    data_envio               timestamp(0),
    -- Written off: closed whatever was received.
    data_baixa               timestamp(0),
    usuario_criacao          varchar(30) NOT NULL DEFAULT upper(session_user),
    CONSTRAINT pk_ordem_compra PRIMARY KEY (ano_ordem_compra, numero_ordem_compra),
    CONSTRAINT uk_ordem_compra_sequencial UNIQUE (sequencial_ordem_compra),
    CONSTRAINT fk_ordem_compra_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT fk_ordem_compra_processo FOREIGN KEY (ano_processo, numero_processo)
        REFERENCES norta_mat.processo_compra (ano_processo, numero_processo),
    CONSTRAINT fk_ordem_compra_local_entrega FOREIGN KEY (sequencial_local_entrega)
        REFERENCES norta_mat.local_entrega (sequencial_local_entrega),
    CONSTRAINT ck_ordem_compra_tipo_frete CHECK (tipo_frete IN ('C', 'F', 'R')),
    CONSTRAINT ck_ordem_compra_aprovado CHECK (aprovado IN ('S', 'N')),
    CONSTRAINT ck_ordem_compra_enviada CHECK (enviada IN (0, 1))
);
-- The list derives each process's state from its orders.
CREATE INDEX ix_ordem_compra_processo ON norta_mat.ordem_compra (ano_processo, numero_processo);

-- Items go with their order when the closing is undone.
CREATE TABLE norta_mat.item_compra (
    id_item_compra      numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_item_compra'),
    ano_ordem_compra    numeric(4) NOT NULL,
    numero_ordem_compra numeric(10) NOT NULL,
    -- Material (norta_mat.material).
    codigo_material     numeric(10) NOT NULL,
    unidade_medida      varchar(6),
    marca               varchar(60),
    quantidade          numeric NOT NULL DEFAULT 0,
    quantidade_recebida numeric NOT NULL DEFAULT 0,
    valor_unitario      numeric NOT NULL DEFAULT 0,
    valor_total         numeric NOT NULL DEFAULT 0,
    percentual_icms     numeric NOT NULL DEFAULT 0,
    percentual_ipi      numeric NOT NULL DEFAULT 0,
    valor_icms_st       numeric,
    aprovado            numeric(1) NOT NULL DEFAULT 1,
    CONSTRAINT pk_item_compra PRIMARY KEY (id_item_compra),
    CONSTRAINT uk_item_compra_material UNIQUE (ano_ordem_compra, numero_ordem_compra, codigo_material),
    CONSTRAINT fk_item_compra_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
        REFERENCES norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) ON DELETE CASCADE,
    CONSTRAINT ck_item_compra_quantidade CHECK (quantidade >= 0 AND quantidade_recebida >= 0),
    CONSTRAINT ck_item_compra_aprovado CHECK (aprovado IN (0, 1))
);

-- Deliveries received against an order; an order with deliveries cannot be deleted.
CREATE TABLE norta_mat.ordem_compra_entregue (
    sequencial_ordem_compra_entregue numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_ordem_compra_entregue'),
    ano_ordem_compra                 numeric(4) NOT NULL,
    numero_ordem_compra              numeric(10) NOT NULL,
    -- Entry invoice (norta_mat.nota_entrada) that brought the goods.
    sequencial_nota_entrada          numeric(10),
    data_entrega                     timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    CONSTRAINT pk_ordem_compra_entregue PRIMARY KEY (sequencial_ordem_compra_entregue),
    CONSTRAINT fk_ordem_compra_entregue_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
        REFERENCES norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra)
);
CREATE INDEX ix_ordem_compra_entregue_ordem
    ON norta_mat.ordem_compra_entregue (ano_ordem_compra, numero_ordem_compra);

INSERT INTO norta.mensagem_restricao (nome_restricao, mensagem) VALUES
    ('processo_compra.sequencial_local_entrega', 'Informe o local de entrega do processo de compra.'),
    ('cotacao_compra_fornecedor.codigo_moeda', 'Informe a moeda da cotação do participante.'),
    ('fk_ordem_compra_processo',
     'Este processo de compra tem ordens de compra e não pode ser excluído. Desfaça o fechamento antes.'),
    ('fk_ordem_compra_entregue_ordem',
     'Esta ordem de compra já tem entregas registradas e não pode ser excluída.');
