-- What the quotation of a purchase process is made of: suppliers, currencies and their daily
-- values, payment terms, materials with their units, conversions and BRC types, the supplier
-- homologations, purchase requests, supply contracts, entry invoices, credits payable, mail
-- texts, and the quotes: one row per participant and material.
--
-- The demo of the purchase processes filled some older tables with bare supplier and material
-- codes before these records existed, and a demo always runs after every schema file: so the
-- supplier columns of participants and orders and the material column of order items get no
-- foreign key here. Currency 1 (the national one, every participant's default) is created
-- below, so currencies are checked everywhere.
SET client_encoding = 'UTF8';

CREATE SEQUENCE norta.sq_auto_texto;
CREATE SEQUENCE norta_fin.sq_credito_pagar;
CREATE SEQUENCE norta_mat.sq_condicao_pagamento_compra;
CREATE SEQUENCE norta_mat.sq_brc_homolog_fornecedor;
CREATE SEQUENCE norta_mat.sq_brc_homolog_fornec_material;
CREATE SEQUENCE norta_mat.sq_numero_solicitacao_compra;
CREATE SEQUENCE norta_mat.sq_contrato_fornecedor;
CREATE SEQUENCE norta_mat.sq_contrato_fornecedor_item;
CREATE SEQUENCE norta_mat.sq_nota_entrada;
CREATE SEQUENCE norta_mat.sq_item_entrada;
CREATE SEQUENCE norta_mat.sq_cotacao_compra_material;

-- Canned mail texts; their tags (<NUMERO_PROCESSO>, ...) are replaced when a mail is queued.
CREATE TABLE norta.auto_texto (
    id_auto_texto           numeric(10) NOT NULL DEFAULT nextval('norta.sq_auto_texto'),
    -- Notification process the text serves (2: purchasing).
    id_processo_notificacao numeric(10) NOT NULL,
    descricao               varchar(100),
    assunto                 varchar(200) NOT NULL,
    mensagem                varchar(4000),
    CONSTRAINT pk_auto_texto PRIMARY KEY (id_auto_texto)
);
CREATE INDEX ix_auto_texto_processo ON norta.auto_texto (id_processo_notificacao);

-- Currencies and other indexes.
CREATE TABLE norta_fin.indice (
    codigo_indice numeric(4) NOT NULL,
    descricao     varchar(60) NOT NULL,
    -- Symbol written before amounts (R$, US$).
    cifra         varchar(5),
    CONSTRAINT pk_indice PRIMARY KEY (codigo_indice)
);

-- Value of one unit of an index in the national currency, from its day on (see
-- norta_fin.valor_indice). The national currency has no values: it counts 1.
CREATE TABLE norta_fin.indice_valor (
    codigo_indice numeric(4) NOT NULL,
    data          timestamp(0) NOT NULL,
    valor         numeric NOT NULL,
    CONSTRAINT pk_indice_valor PRIMARY KEY (codigo_indice, data),
    CONSTRAINT fk_indice_valor_indice FOREIGN KEY (codigo_indice)
        REFERENCES norta_fin.indice (codigo_indice) ON DELETE CASCADE,
    CONSTRAINT ck_indice_valor_dia CHECK (data = date_trunc('day', data)),
    CONSTRAINT ck_indice_valor_valor CHECK (valor > 0)
);

-- Participants and orders default to currency 1.
INSERT INTO norta_fin.indice (codigo_indice, descricao, cifra)
VALUES (1, 'REAL', 'R$')
ON CONFLICT (codigo_indice) DO NOTHING;

CREATE TABLE norta_mat.fornecedor (
    codigo_fornecedor   numeric(10) NOT NULL,
    id_entidade         numeric(10),
    razao_social        varchar(100) NOT NULL,
    nome_fantasia       varchar(100),
    -- 'J' company (CNPJ in cgc), 'F' person (CPF).
    tipo_pessoa         varchar(1) NOT NULL DEFAULT 'J',
    cgc                 varchar(18),
    inscricao_estadual  varchar(20),
    endereco            varchar(100),
    numero              varchar(10),
    bairro              varchar(60),
    cep                 varchar(9),
    -- IBGE code of the city (norta_fin.cidade).
    codigo_cidade       numeric(7),
    fone                varchar(20),
    fax                 varchar(20),
    e_mail              varchar(200),
    nome_vendedor       varchar(60),
    -- How its last invitation went: 'F' printed, 'E' e-mail, 'W' web.
    forma_envio_cotacao varchar(1),
    -- 'A' active, 'B' blocked: never invited.
    situacao            varchar(1) NOT NULL DEFAULT 'A',
    CONSTRAINT pk_fornecedor PRIMARY KEY (codigo_fornecedor),
    CONSTRAINT fk_fornecedor_entidade FOREIGN KEY (id_entidade)
        REFERENCES norta_ven.entidade (id_entidade),
    CONSTRAINT ck_fornecedor_tipo_pessoa CHECK (tipo_pessoa IN ('J', 'F')),
    CONSTRAINT ck_fornecedor_forma_envio CHECK (forma_envio_cotacao IN ('F', 'E', 'W')),
    CONSTRAINT ck_fornecedor_situacao CHECK (situacao IN ('A', 'B'))
);
CREATE INDEX ix_fornecedor_entidade ON norta_mat.fornecedor (id_entidade);

CREATE TABLE norta_mat.condicao_pagamento_compra (
    id_condicao_pagamento_compra numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_condicao_pagamento_compra'),
    descricao                    varchar(100) NOT NULL,
    -- Percent granted when a participant chooses the term.
    desconto                     numeric DEFAULT 0,
    -- NULL: a term for every supplier; otherwise that supplier's own.
    codigo_fornecedor            numeric(10),
    CONSTRAINT pk_condicao_pagamento_compra PRIMARY KEY (id_condicao_pagamento_compra),
    CONSTRAINT fk_condicao_pagamento_compra_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES norta_mat.fornecedor (codigo_fornecedor),
    CONSTRAINT ck_condicao_pagamento_compra_desconto CHECK (desconto >= 0 AND desconto < 100)
);
CREATE INDEX ix_condicao_pagamento_compra_fornecedor
    ON norta_mat.condicao_pagamento_compra (codigo_fornecedor);

CREATE TABLE norta_mat.unidade_medida (
    codigo_unidade_medida varchar(6) NOT NULL,
    descricao             varchar(60) NOT NULL,
    CONSTRAINT pk_unidade_medida PRIMARY KEY (codigo_unidade_medida)
);

-- BRC food-safety classes of materials; a tracked material is bought only from suppliers
-- homologated for its class.
CREATE TABLE norta_mat.brc_tipo_material (
    id_tipo_material_brc numeric(10) NOT NULL,
    descricao            varchar(100) NOT NULL,
    CONSTRAINT pk_brc_tipo_material PRIMARY KEY (id_tipo_material_brc)
);

CREATE TABLE norta_mat.material (
    codigo_material       numeric(10) NOT NULL,
    nome                  varchar(250) NOT NULL,
    -- Stock unit: requests count in it and conversions lead to it.
    codigo_unidade_medida varchar(6) NOT NULL,
    codigo_familia        numeric(6),
    codigo_grupo          numeric(6),
    id_tipo_material_brc  numeric(10),
    -- Default warehouse.
    codigo_almoxarifado   numeric(6),
    estoque_minimo        numeric,
    estoque_maximo        numeric,
    -- Days from order to delivery.
    lead_time             numeric(5),
    ativo                 numeric(1) NOT NULL DEFAULT 1,
    CONSTRAINT pk_material PRIMARY KEY (codigo_material),
    CONSTRAINT fk_material_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES norta_mat.unidade_medida (codigo_unidade_medida),
    CONSTRAINT fk_material_brc_tipo FOREIGN KEY (id_tipo_material_brc)
        REFERENCES norta_mat.brc_tipo_material (id_tipo_material_brc),
    CONSTRAINT ck_material_ativo CHECK (ativo IN (0, 1))
);
CREATE INDEX ix_material_brc_tipo ON norta_mat.material (id_tipo_material_brc);

-- Other units a material is bought in: one unidade_medida_conversao holds fator_conversao
-- units of the material's own unit (a box of 50: fator 50). A row for the material's own unit
-- is ignored: that unit always counts 1.
CREATE TABLE norta_mat.conversao_unidade (
    codigo_material          numeric(10) NOT NULL,
    unidade_medida_conversao varchar(6) NOT NULL,
    fator_conversao          numeric NOT NULL,
    CONSTRAINT pk_conversao_unidade PRIMARY KEY (codigo_material, unidade_medida_conversao),
    CONSTRAINT fk_conversao_unidade_material FOREIGN KEY (codigo_material)
        REFERENCES norta_mat.material (codigo_material) ON DELETE CASCADE,
    CONSTRAINT fk_conversao_unidade_unidade FOREIGN KEY (unidade_medida_conversao)
        REFERENCES norta_mat.unidade_medida (codigo_unidade_medida),
    CONSTRAINT ck_conversao_unidade_fator CHECK (fator_conversao > 0)
);

CREATE TABLE norta_mat.brc_homolog_fornecedor (
    id_homolog_fornecedor numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_brc_homolog_fornecedor'),
    codigo_fornecedor     numeric(10) NOT NULL,
    data_inicial          timestamp(0) NOT NULL,
    -- Last day in force.
    data_final            timestamp(0) NOT NULL,
    -- 'A' approved (in force between the dates), 'S' suspended, 'C' cancelled.
    situacao              varchar(1) NOT NULL DEFAULT 'A',
    observacao            varchar(4000),
    CONSTRAINT pk_brc_homolog_fornecedor PRIMARY KEY (id_homolog_fornecedor),
    CONSTRAINT fk_brc_homolog_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES norta_mat.fornecedor (codigo_fornecedor),
    CONSTRAINT ck_brc_homolog_fornecedor_situacao CHECK (situacao IN ('A', 'S', 'C')),
    CONSTRAINT ck_brc_homolog_fornecedor_datas CHECK (data_final >= data_inicial)
);
CREATE INDEX ix_brc_homolog_fornecedor_fornecedor
    ON norta_mat.brc_homolog_fornecedor (codigo_fornecedor, data_final);

-- The material classes a homologation covers.
CREATE TABLE norta_mat.brc_homolog_fornec_material (
    id_homolog_fornec_material numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_brc_homolog_fornec_material'),
    id_homolog_fornecedor      numeric(10) NOT NULL,
    id_tipo_material_brc       numeric(10) NOT NULL,
    CONSTRAINT pk_brc_homolog_fornec_material PRIMARY KEY (id_homolog_fornec_material),
    CONSTRAINT uk_brc_homolog_fornec_material UNIQUE (id_homolog_fornecedor, id_tipo_material_brc),
    CONSTRAINT fk_brc_homolog_fornec_material_homolog FOREIGN KEY (id_homolog_fornecedor)
        REFERENCES norta_mat.brc_homolog_fornecedor (id_homolog_fornecedor) ON DELETE CASCADE,
    CONSTRAINT fk_brc_homolog_fornec_material_tipo FOREIGN KEY (id_tipo_material_brc)
        REFERENCES norta_mat.brc_tipo_material (id_tipo_material_brc)
);

-- Purchase requests. quantidade counts in the material's unit; codigo_unidade_medida is the
-- unit to buy in, so the process quotes quantidade / its conversion factor of those.
CREATE TABLE norta_mat.solicitacao_compra (
    ano_solicitacao               numeric(4) NOT NULL,
    numero_solicitacao            numeric(10) NOT NULL,
    codigo_empresa                numeric(4) NOT NULL,
    data                          timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    -- 1 replenishes stock, 2 direct application.
    tipo                          numeric(1) NOT NULL DEFAULT 1,
    codigo_material               numeric(10) NOT NULL,
    quantidade                    numeric NOT NULL,
    codigo_unidade_medida         varchar(6),
    marca                         varchar(60),
    previsao_entrega              timestamp(0),
    -- 1: urgent.
    prioridade                    numeric(1) NOT NULL DEFAULT 0,
    observacao                    varchar(1024),
    uso_interno                   varchar(250),
    codigo_funcionario            numeric(6),
    codigo_almoxarifado           numeric(6),
    sequencial_ordem_servico      numeric(10),
    codigo_objeto_custo_orcamento numeric(10),
    codigo_empenho                numeric(10),
    -- 'P' awaiting approval, 'S' approved, 'N' refused.
    aprovado                      varchar(1) NOT NULL DEFAULT 'P',
    data_aprovacao                timestamp(0),
    -- Who approved it (database user), and who raised it.
    autorizante                   varchar(30),
    codigo_usuario                varchar(30) NOT NULL DEFAULT upper(session_user),
    -- 1: bought through a purchase process.
    forma                         numeric(1) NOT NULL DEFAULT 1,
    -- The process it was gathered into; both NULL while it waits for one.
    ano_processo                  numeric(4),
    numero_processo               numeric(10),
    -- The order item that bought it.
    id_item_compra                numeric(10),
    data_baixa                    timestamp(0),
    usuario_baixa                 varchar(30),
    CONSTRAINT pk_solicitacao_compra PRIMARY KEY (ano_solicitacao, numero_solicitacao),
    CONSTRAINT fk_solicitacao_compra_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT fk_solicitacao_compra_material FOREIGN KEY (codigo_material)
        REFERENCES norta_mat.material (codigo_material),
    CONSTRAINT fk_solicitacao_compra_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES norta_mat.unidade_medida (codigo_unidade_medida),
    CONSTRAINT fk_solicitacao_compra_funcionario FOREIGN KEY (codigo_funcionario)
        REFERENCES norta_rh.funcionario (codigo_funcionario),
    -- A deleted process gives its requests back.
    CONSTRAINT fk_solicitacao_compra_processo FOREIGN KEY (ano_processo, numero_processo)
        REFERENCES norta_mat.processo_compra (ano_processo, numero_processo) ON DELETE SET NULL,
    -- Undoing a closing deletes the orders: the requests are in purchase again.
    CONSTRAINT fk_solicitacao_compra_item_compra FOREIGN KEY (id_item_compra)
        REFERENCES norta_mat.item_compra (id_item_compra) ON DELETE SET NULL,
    CONSTRAINT ck_solicitacao_compra_tipo CHECK (tipo IN (1, 2)),
    CONSTRAINT ck_solicitacao_compra_quantidade CHECK (quantidade > 0),
    CONSTRAINT ck_solicitacao_compra_prioridade CHECK (prioridade IN (0, 1)),
    CONSTRAINT ck_solicitacao_compra_aprovado CHECK (aprovado IN ('P', 'S', 'N')),
    CONSTRAINT ck_solicitacao_compra_processo
        CHECK ((ano_processo IS NULL) = (numero_processo IS NULL))
);
CREATE INDEX ix_solicitacao_compra_processo
    ON norta_mat.solicitacao_compra (ano_processo, numero_processo, codigo_material);
CREATE INDEX ix_solicitacao_compra_material ON norta_mat.solicitacao_compra (codigo_material);
CREATE INDEX ix_solicitacao_compra_item_compra ON norta_mat.solicitacao_compra (id_item_compra);

-- Supply contracts: prices agreed with a supplier for a company until data_validade.
CREATE TABLE norta_mat.contrato_fornecedor (
    id_contrato_fornecedor       numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_contrato_fornecedor'),
    codigo_fornecedor            numeric(10) NOT NULL,
    codigo_empresa               numeric(4) NOT NULL,
    descricao                    varchar(200),
    -- Last day in force.
    data_validade                timestamp(0) NOT NULL,
    -- Terms a participant takes over from the contract.
    tipo_frete                   varchar(1),
    prazo_entrega                numeric(5),
    id_condicao_pagamento_compra numeric(10),
    sequencial_local_entrega     numeric(6),
    CONSTRAINT pk_contrato_fornecedor PRIMARY KEY (id_contrato_fornecedor),
    CONSTRAINT fk_contrato_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES norta_mat.fornecedor (codigo_fornecedor),
    CONSTRAINT fk_contrato_fornecedor_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT fk_contrato_fornecedor_condicao FOREIGN KEY (id_condicao_pagamento_compra)
        REFERENCES norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra),
    CONSTRAINT fk_contrato_fornecedor_local FOREIGN KEY (sequencial_local_entrega)
        REFERENCES norta_mat.local_entrega (sequencial_local_entrega),
    CONSTRAINT ck_contrato_fornecedor_tipo_frete CHECK (tipo_frete IN ('C', 'F', 'R'))
);
CREATE INDEX ix_contrato_fornecedor_fornecedor
    ON norta_mat.contrato_fornecedor (codigo_fornecedor, codigo_empresa, data_validade);

-- Prices count per unit of the material's own unit; valor_imposto is the IPI percent.
CREATE TABLE norta_mat.contrato_fornecedor_item (
    id_contrato_fornecedor_item numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_contrato_fornecedor_item'),
    id_contrato_fornecedor      numeric(10) NOT NULL,
    codigo_material             numeric(10) NOT NULL,
    valor_unitario              numeric NOT NULL,
    valor_imposto               numeric NOT NULL DEFAULT 0,
    CONSTRAINT pk_contrato_fornecedor_item PRIMARY KEY (id_contrato_fornecedor_item),
    CONSTRAINT uk_contrato_fornecedor_item_material UNIQUE (id_contrato_fornecedor, codigo_material),
    CONSTRAINT fk_contrato_fornecedor_item_contrato FOREIGN KEY (id_contrato_fornecedor)
        REFERENCES norta_mat.contrato_fornecedor (id_contrato_fornecedor) ON DELETE CASCADE,
    CONSTRAINT fk_contrato_fornecedor_item_material FOREIGN KEY (codigo_material)
        REFERENCES norta_mat.material (codigo_material),
    CONSTRAINT ck_contrato_fornecedor_item_valores CHECK (valor_unitario >= 0 AND valor_imposto >= 0)
);
CREATE INDEX ix_contrato_fornecedor_item_material ON norta_mat.contrato_fornecedor_item (codigo_material);

-- Entry invoices: what arrived, from whom, at what price.
CREATE TABLE norta_mat.nota_entrada (
    sequencial_nota_entrada numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_nota_entrada'),
    codigo_empresa          numeric(4) NOT NULL,
    codigo_fornecedor       numeric(10) NOT NULL,
    -- The supplier's invoice number and series.
    nota_entrada            numeric(10) NOT NULL,
    serie                   varchar(3),
    data_emissao            timestamp(0) NOT NULL,
    data_entrada            timestamp(0) NOT NULL,
    codigo_indice           numeric(4) NOT NULL DEFAULT 1,
    valor_total             numeric NOT NULL DEFAULT 0,
    CONSTRAINT pk_nota_entrada PRIMARY KEY (sequencial_nota_entrada),
    CONSTRAINT fk_nota_entrada_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT fk_nota_entrada_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES norta_mat.fornecedor (codigo_fornecedor),
    CONSTRAINT fk_nota_entrada_indice FOREIGN KEY (codigo_indice)
        REFERENCES norta_fin.indice (codigo_indice)
);
CREATE INDEX ix_nota_entrada_fornecedor ON norta_mat.nota_entrada (codigo_fornecedor);
CREATE INDEX ix_nota_entrada_data ON norta_mat.nota_entrada (data_entrada);

CREATE TABLE norta_mat.item_entrada (
    sequencial_item_entrada numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_item_entrada'),
    sequencial_nota_entrada numeric(10) NOT NULL,
    codigo_material         numeric(10) NOT NULL,
    -- As invoiced, and the quantity in the material's own unit.
    codigo_unidade_medida   varchar(6),
    quantidade              numeric NOT NULL,
    quantidade_conversao    numeric NOT NULL,
    valor_unitario          numeric NOT NULL DEFAULT 0,
    valor_total             numeric NOT NULL DEFAULT 0,
    CONSTRAINT pk_item_entrada PRIMARY KEY (sequencial_item_entrada),
    CONSTRAINT fk_item_entrada_nota FOREIGN KEY (sequencial_nota_entrada)
        REFERENCES norta_mat.nota_entrada (sequencial_nota_entrada) ON DELETE CASCADE,
    CONSTRAINT fk_item_entrada_material FOREIGN KEY (codigo_material)
        REFERENCES norta_mat.material (codigo_material)
);
-- The last purchase of a material: its latest note.
CREATE INDEX ix_item_entrada_material ON norta_mat.item_entrada (codigo_material, sequencial_nota_entrada);
CREATE INDEX ix_item_entrada_nota ON norta_mat.item_entrada (sequencial_nota_entrada);

-- Money a supplier owes the company (returned goods); pending until identified against payments.
CREATE TABLE norta_fin.credito_pagar (
    id_credito_pagar      numeric(10) NOT NULL DEFAULT nextval('norta_fin.sq_credito_pagar'),
    codigo_empresa        numeric(4),
    codigo_fornecedor     numeric(10) NOT NULL,
    data                  timestamp(0) NOT NULL,
    valor                 numeric NOT NULL,
    codigo_tipo_baixa     numeric(4),
    -- Return invoice (norta_mat.nota_devolucao) the credit comes from.
    id_nota_devolucao     numeric(10),
    data_identificacao    timestamp(0),
    usuario_identificacao varchar(30),
    observacao            varchar(4000),
    CONSTRAINT pk_credito_pagar PRIMARY KEY (id_credito_pagar),
    CONSTRAINT fk_credito_pagar_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT fk_credito_pagar_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES norta_mat.fornecedor (codigo_fornecedor),
    CONSTRAINT ck_credito_pagar_valor CHECK (valor > 0)
);
-- Participants show whether their supplier has pending credits.
CREATE INDEX ix_credito_pagar_fornecedor
    ON norta_fin.credito_pagar (codigo_fornecedor, data_identificacao);

-- Quotes: one per participant and material. Amounts may be left empty on the screen.
CREATE TABLE norta_mat.cotacao_compra_material (
    id_cotacao_compra_material   numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_cotacao_compra_material'),
    id_cotacao_compra_fornecedor numeric(10) NOT NULL,
    codigo_material              numeric(10) NOT NULL,
    -- Unit of this quote: the material's own or one of its conversions.
    codigo_unidade_medida        varchar(6),
    -- What this participant is to supply (split among several winners), and what it offers.
    quantidade                   numeric DEFAULT 0,
    quantidade_compra            numeric DEFAULT 0,
    valor_unitario               numeric DEFAULT 0,
    -- 'P': percentual_icms and valor_imposto (IPI) are percentages of quantity times price;
    -- 'V': they are amounts.
    tipo_imposto                 varchar(1) DEFAULT 'P',
    valor_imposto                numeric DEFAULT 0,
    percentual_icms              numeric DEFAULT 0,
    valor_acrescimo              numeric DEFAULT 0,
    valor_desconto               numeric DEFAULT 0,
    valor_icms_st                numeric DEFAULT 0,
    valor_total                  numeric DEFAULT 0,
    -- 1: this participant wins the material.
    vencedor                     numeric(1) NOT NULL DEFAULT 0,
    -- Days.
    prazo_entrega                numeric(5),
    marca                        varchar(60),
    -- Set when the price came from a supply contract; such a price is not typed over.
    id_contrato_fornecedor_item  numeric(10),
    -- Why the quantity differs from the requested one.
    justificativa_quantidade     varchar(500),
    data_justificativa_qtd       timestamp(0),
    usuario_justificativa_qtd    varchar(30),
    -- Why the buyer moved the material's winner here.
    justificativa_vencedor       varchar(500),
    CONSTRAINT pk_cotacao_compra_material PRIMARY KEY (id_cotacao_compra_material),
    CONSTRAINT uk_cotacao_compra_material UNIQUE (id_cotacao_compra_fornecedor, codigo_material),
    -- Removing a participant removes its quotes.
    CONSTRAINT fk_cotacao_compra_material_fornecedor FOREIGN KEY (id_cotacao_compra_fornecedor)
        REFERENCES norta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor) ON DELETE CASCADE,
    CONSTRAINT fk_cotacao_compra_material_material FOREIGN KEY (codigo_material)
        REFERENCES norta_mat.material (codigo_material),
    CONSTRAINT fk_cotacao_compra_material_unidade FOREIGN KEY (codigo_unidade_medida)
        REFERENCES norta_mat.unidade_medida (codigo_unidade_medida),
    CONSTRAINT fk_cotacao_compra_material_contrato FOREIGN KEY (id_contrato_fornecedor_item)
        REFERENCES norta_mat.contrato_fornecedor_item (id_contrato_fornecedor_item) ON DELETE SET NULL,
    CONSTRAINT ck_cotacao_compra_material_tipo_imposto CHECK (tipo_imposto IN ('P', 'V')),
    CONSTRAINT ck_cotacao_compra_material_vencedor CHECK (vencedor IN (0, 1))
);
CREATE INDEX ix_cotacao_compra_material_material ON norta_mat.cotacao_compra_material (codigo_material);
CREATE INDEX ix_cotacao_compra_material_contrato
    ON norta_mat.cotacao_compra_material (id_contrato_fornecedor_item);

-- Participants: their currency and payment term are checked now that both tables exist.
ALTER TABLE norta_mat.cotacao_compra_fornecedor
    ADD CONSTRAINT fk_cotacao_compra_fornecedor_indice FOREIGN KEY (codigo_moeda)
        REFERENCES norta_fin.indice (codigo_indice),
    ADD CONSTRAINT fk_cotacao_compra_fornecedor_condicao FOREIGN KEY (id_condicao_pagamento_compra)
        REFERENCES norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra);
CREATE INDEX ix_cotacao_compra_fornecedor_fornecedor
    ON norta_mat.cotacao_compra_fornecedor (codigo_fornecedor);

ALTER TABLE norta_mat.ordem_compra
    ADD CONSTRAINT fk_ordem_compra_indice FOREIGN KEY (codigo_indice)
        REFERENCES norta_fin.indice (codigo_indice);

ALTER TABLE norta_mat.ordem_compra_entregue
    ADD CONSTRAINT fk_ordem_compra_entregue_nota FOREIGN KEY (sequencial_nota_entrada)
        REFERENCES norta_mat.nota_entrada (sequencial_nota_entrada) ON DELETE SET NULL;

ALTER TABLE norta_mat.parametro_materiais
    -- Largest file attached to a purchase-order mail, in megabytes.
    ADD COLUMN tamanho_maximo_anexo numeric,
    -- Installments on a printed order: 'D' due dates, 'P' days.
    ADD COLUMN imprime_prazo_pgto_oc varchar(1),
    ADD CONSTRAINT ck_parametro_materiais_imprime_prazo CHECK (imprime_prazo_pgto_oc IN ('D', 'P')),
    ADD CONSTRAINT ck_parametro_materiais_tamanho_anexo CHECK (tamanho_maximo_anexo > 0),
    ADD CONSTRAINT fk_parametro_materiais_texto_cotacao FOREIGN KEY (id_auto_texto_cotacao)
        REFERENCES norta.auto_texto (id_auto_texto),
    ADD CONSTRAINT fk_parametro_materiais_texto_ordem FOREIGN KEY (id_auto_texto_ordem_compra)
        REFERENCES norta.auto_texto (id_auto_texto),
    ADD CONSTRAINT fk_parametro_materiais_texto_web FOREIGN KEY (id_auto_texto_processo_web)
        REFERENCES norta.auto_texto (id_auto_texto);

INSERT INTO norta.mensagem_restricao (nome_restricao, mensagem) VALUES
    ('fk_cotacao_compra_fornecedor_indice', 'Moeda não cadastrada. Informe o código de uma moeda existente.'),
    ('fk_cotacao_compra_fornecedor_condicao', 'Condição de pagamento não cadastrada.'),
    ('fk_cotacao_compra_material_unidade',
     'Unidade de medida não cadastrada. Informe uma unidade válida para o material.'),
    ('ck_cotacao_compra_material_tipo_imposto', 'Tipo imposto inválido. Os valores permitidos são "%" e "$" !'),
    ('uk_cotacao_compra_material', 'Este participante já tem cotação para este material.'),
    ('fk_solicitacao_compra_processo', 'Processo de compra não encontrado para a solicitação.'),
    ('ck_conversao_unidade_fator', 'O fator de conversão deve ser maior que zero.'),
    ('fk_condicao_pagamento_compra_fornecedor', 'Fornecedor não cadastrado.'),
    ('ck_condicao_pagamento_compra_desconto', 'O desconto da condição de pagamento deve estar entre 0 e 100%.');
