-- What determining the winners and closing a purchase need besides the quotes: the bands of
-- participants a process's value asks for, the payment forms with their days, the instalments
-- of a payment term, the instalments of each order, and the financial calendar that moves a due
-- date off weekends and holidays.
SET client_encoding = 'UTF8';

CREATE SEQUENCE norta_mat.sq_param_cotacao_participante;
CREATE SEQUENCE norta_mat.sq_condicao_pagamento_compra_i;
CREATE SEQUENCE norta_fin.sq_feriado;

-- When the highest participant total of a process lies between valor_inicial and valor_final,
-- the process needs at least quantidade_participante participants.
CREATE TABLE norta_mat.parametro_cotacao_participante (
    id_param_cotacao_participante numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_param_cotacao_participante'),
    id_parametro_materiais        numeric(10) NOT NULL,
    valor_inicial                 numeric NOT NULL,
    valor_final                   numeric NOT NULL,
    quantidade_participante       numeric(3) NOT NULL,
    CONSTRAINT pk_parametro_cotacao_participante PRIMARY KEY (id_param_cotacao_participante),
    CONSTRAINT fk_parametro_cotacao_participante_parametro FOREIGN KEY (id_parametro_materiais)
        REFERENCES norta_mat.parametro_materiais (id_parametro_materiais) ON DELETE CASCADE,
    CONSTRAINT ck_parametro_cotacao_participante_faixa CHECK (valor_final >= valor_inicial),
    CONSTRAINT ck_parametro_cotacao_participante_quantidade CHECK (quantidade_participante > 0)
);
CREATE INDEX ix_parametro_cotacao_participante_parametro
    ON norta_mat.parametro_cotacao_participante (id_parametro_materiais, valor_inicial);

-- Payment forms: an instalment falls dias days after the delivery; data 1 asks for a fixed date.
CREATE TABLE norta_mat.forma_pagamento (
    codigo_forma_pagamento numeric(4) NOT NULL,
    descricao              varchar(60) NOT NULL,
    dias                   numeric(4) NOT NULL DEFAULT 0,
    data                   numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_forma_pagamento PRIMARY KEY (codigo_forma_pagamento),
    CONSTRAINT ck_forma_pagamento_dias CHECK (dias >= 0),
    CONSTRAINT ck_forma_pagamento_data CHECK (data IN (0, 1))
);

-- The instalments of a payment term: each a share of the total, in percent.
CREATE TABLE norta_mat.condicao_pagamento_compra_item (
    id_condicao_pagamento_compra_i numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_condicao_pagamento_compra_i'),
    id_condicao_pagamento_compra   numeric(10) NOT NULL,
    codigo_forma_pagamento         numeric(4) NOT NULL,
    percentual_pagamento           numeric NOT NULL DEFAULT 0,
    -- Only for a payment form that asks for a fixed date.
    data                           timestamp(0),
    CONSTRAINT pk_condicao_pagamento_compra_item PRIMARY KEY (id_condicao_pagamento_compra_i),
    CONSTRAINT fk_condicao_pagamento_compra_item_condicao FOREIGN KEY (id_condicao_pagamento_compra)
        REFERENCES norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra) ON DELETE CASCADE,
    CONSTRAINT fk_condicao_pagamento_compra_item_forma FOREIGN KEY (codigo_forma_pagamento)
        REFERENCES norta_mat.forma_pagamento (codigo_forma_pagamento),
    CONSTRAINT ck_condicao_pagamento_compra_item_percentual
        CHECK (percentual_pagamento >= 0 AND percentual_pagamento <= 100)
);
CREATE INDEX ix_condicao_pagamento_compra_item_condicao
    ON norta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra);
CREATE INDEX ix_condicao_pagamento_compra_item_forma
    ON norta_mat.condicao_pagamento_compra_item (codigo_forma_pagamento);

-- Instalments of the order of one supplier in one process: one per payment form of its term.
-- Built when the purchase is closed; the buyer may move a due date or change a value before
-- the orders go for approval, which requires them to add up to each order's total.
CREATE TABLE norta_mat.pagamento_compra (
    ano_processo           numeric(4) NOT NULL,
    numero_processo        numeric(10) NOT NULL,
    codigo_fornecedor      numeric(10) NOT NULL,
    codigo_forma_pagamento numeric(4) NOT NULL,
    data_vencimento        timestamp(0) NOT NULL,
    valor_parcela          numeric NOT NULL,
    CONSTRAINT pk_pagamento_compra PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento),
    CONSTRAINT fk_pagamento_compra_processo FOREIGN KEY (ano_processo, numero_processo)
        REFERENCES norta_mat.processo_compra (ano_processo, numero_processo),
    CONSTRAINT fk_pagamento_compra_forma FOREIGN KEY (codigo_forma_pagamento)
        REFERENCES norta_mat.forma_pagamento (codigo_forma_pagamento),
    CONSTRAINT ck_pagamento_compra_valor CHECK (valor_parcela >= 0)
);
CREATE INDEX ix_pagamento_compra_forma ON norta_mat.pagamento_compra (codigo_forma_pagamento);

-- Days without payments: of one company, or of all when codigo_empresa is NULL.
CREATE TABLE norta_fin.feriado (
    id_feriado     numeric(10) NOT NULL DEFAULT nextval('norta_fin.sq_feriado'),
    data           timestamp(0) NOT NULL,
    codigo_empresa numeric(4),
    descricao      varchar(100),
    CONSTRAINT pk_feriado PRIMARY KEY (id_feriado),
    CONSTRAINT fk_feriado_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa) ON DELETE CASCADE,
    CONSTRAINT ck_feriado_dia CHECK (data = date_trunc('day', data))
);
CREATE UNIQUE INDEX uk_feriado_data_empresa ON norta_fin.feriado (data, coalesce(codigo_empresa, 0));

-- Wording of the constraints above.
INSERT INTO norta.mensagem_restricao (nome_restricao, mensagem) VALUES
    ('fk_pagamento_compra_processo',
     'Este processo de compra tem parcelas de ordens de compra e não pode ser excluído. Desfaça o fechamento antes.'),
    ('fk_pagamento_compra_forma', 'Forma de pagamento não cadastrada.'),
    ('fk_condicao_pagamento_compra_item_forma', 'Forma de pagamento não cadastrada.'),
    ('ck_pagamento_compra_valor', 'O valor da parcela não pode ser negativo.'),
    ('ck_condicao_pagamento_compra_item_percentual', 'O percentual da parcela deve estar entre 0 e 100%.'),
    ('ck_parametro_cotacao_participante_faixa', 'O valor final da faixa deve ser maior ou igual ao valor inicial.'),
    ('ck_parametro_cotacao_participante_quantidade', 'A quantidade de participantes deve ser maior que zero.')
ON CONFLICT (nome_restricao) DO NOTHING;
