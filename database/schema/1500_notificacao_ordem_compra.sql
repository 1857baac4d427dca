-- The mail queue (notifications with their attachments, written here and delivered by another
-- part of the ERP), the e-mail addresses of entities, the files attached to purchase requests,
-- and what the printed purchase order reads: cities, payment forms and instalments, general
-- supply conditions, approval records, cost objects, commitments and accounts.
--
-- Some of these tables are read or written by other screens too; they are created only when
-- missing and the columns read here are added when missing, so whichever screen brings a table
-- first, the others find it as they need it.
SET client_encoding = 'UTF8';

CREATE SEQUENCE norta.sq_notificacao;
CREATE SEQUENCE norta.sq_notificacao_anexo;

-- Kinds of notification (1 finance, 2 purchasing) and the sender each uses unless told otherwise.
CREATE TABLE norta.processo_notificacao (
    id_processo_notificacao numeric(10) NOT NULL,
    descricao               varchar(100) NOT NULL,
    remetente_default       varchar(200),
    CONSTRAINT pk_processo_notificacao PRIMARY KEY (id_processo_notificacao)
);

-- One message to one entity; the delivery service picks the rows with enviado = 0.
CREATE TABLE norta.notificacao (
    id_notificacao          numeric(10) NOT NULL,
    id_processo_notificacao numeric(10) NOT NULL,
    data_criacao            timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    usuario_criacao         varchar(30) NOT NULL DEFAULT upper(session_user),
    -- 'E' e-mail.
    tipo                    varchar(1) NOT NULL DEFAULT 'E',
    remetente               varchar(200) NOT NULL,
    -- Addresses separated by ';'.
    destinatario            varchar(4000) NOT NULL,
    assunto                 varchar(500) NOT NULL,
    mensagem                text NOT NULL,
    enviado                 numeric(1) NOT NULL DEFAULT 0,
    data_envio              timestamp(0),
    -- The record the message is about: its table and key.
    tabela                  varchar(100),
    chave                   varchar(100),
    codigo_empresa          numeric(4),
    CONSTRAINT pk_notificacao PRIMARY KEY (id_notificacao),
    CONSTRAINT fk_notificacao_processo FOREIGN KEY (id_processo_notificacao)
        REFERENCES norta.processo_notificacao (id_processo_notificacao),
    CONSTRAINT ck_notificacao_tipo CHECK (tipo IN ('E')),
    CONSTRAINT ck_notificacao_enviado CHECK (enviado IN (0, 1))
);
CREATE INDEX ix_notificacao_enviado ON norta.notificacao (enviado, id_notificacao);
CREATE INDEX ix_notificacao_tabela ON norta.notificacao (tabela, chave);

-- The file itself travels in the row: the delivery service runs on another machine.
CREATE TABLE norta.notificacao_anexo (
    id_notificacao_anexo numeric(10) NOT NULL,
    id_notificacao       numeric(10) NOT NULL,
    anexo                bytea NOT NULL,
    nome_arquivo         varchar(255) NOT NULL,
    CONSTRAINT pk_notificacao_anexo PRIMARY KEY (id_notificacao_anexo),
    CONSTRAINT fk_notificacao_anexo_notificacao FOREIGN KEY (id_notificacao)
        REFERENCES norta.notificacao (id_notificacao) ON DELETE CASCADE
);
CREATE INDEX ix_notificacao_anexo_notificacao ON norta.notificacao_anexo (id_notificacao);

INSERT INTO norta.processo_notificacao (id_processo_notificacao, descricao, remetente_default) VALUES
    (1, 'FINANCEIRO', NULL),
    (2, 'COMPRAS', NULL);

-- E-mail addresses of an entity by kind: 'FI' finance, 'FA' invoicing, 'CO' commercial,
-- 'EX' export, 'PE' personal, 'CP' purchasing, 'TA' file transfer.
CREATE SEQUENCE IF NOT EXISTS norta_ven.sq_entidade_email;
CREATE TABLE IF NOT EXISTS norta_ven.entidade_email (
    id_entidade_email numeric(10) NOT NULL DEFAULT nextval('norta_ven.sq_entidade_email'),
    id_entidade       numeric(10) NOT NULL,
    tipo_mail         varchar(2),
    email             varchar(200) NOT NULL,
    CONSTRAINT pk_entidade_email PRIMARY KEY (id_entidade_email),
    CONSTRAINT fk_entidade_email_entidade FOREIGN KEY (id_entidade)
        REFERENCES norta_ven.entidade (id_entidade) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_entidade_email_entidade ON norta_ven.entidade_email (id_entidade, tipo_mail);

-- Files attached to a purchase request; enviar_fornecedor = 1 goes with the purchase-order mail.
CREATE SEQUENCE IF NOT EXISTS norta_mat.sq_solicitacao_compra_anexos;
CREATE TABLE IF NOT EXISTS norta_mat.solicitacao_compra_anexos (
    id_solicitacao_compra_anexos numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_solicitacao_compra_anexos'),
    ano_solicitacao              numeric(4) NOT NULL,
    numero_solicitacao           numeric(10) NOT NULL,
    nome_arquivo                 varchar(255) NOT NULL,
    observacao                   varchar(4000),
    anexo                        bytea,
    enviar_fornecedor            numeric(1) NOT NULL DEFAULT 0,
    usuario                      varchar(30) NOT NULL DEFAULT upper(session_user),
    data                         timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    CONSTRAINT pk_solicitacao_compra_anexos PRIMARY KEY (id_solicitacao_compra_anexos),
    CONSTRAINT fk_solicitacao_compra_anexos_solicitacao FOREIGN KEY (ano_solicitacao, numero_solicitacao)
        REFERENCES norta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS ix_solicitacao_compra_anexos_solicitacao
    ON norta_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao);

-- Cities by IBGE code.
CREATE TABLE IF NOT EXISTS norta_fin.cidade (
    codigo_cidade numeric(7) NOT NULL,
    CONSTRAINT pk_cidade PRIMARY KEY (codigo_cidade)
);
ALTER TABLE norta_fin.cidade
    ADD COLUMN IF NOT EXISTS nome varchar(100),
    ADD COLUMN IF NOT EXISTS uf varchar(2);

-- Payment forms (one instalment of a term) and the instalments of a supplier in a process.
CREATE TABLE IF NOT EXISTS norta_mat.forma_pagamento (
    codigo_forma_pagamento numeric(6) NOT NULL,
    CONSTRAINT pk_forma_pagamento PRIMARY KEY (codigo_forma_pagamento)
);
ALTER TABLE norta_mat.forma_pagamento
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS dias numeric(5);

CREATE TABLE IF NOT EXISTS norta_mat.pagamento_compra (
    ano_processo           numeric(4) NOT NULL,
    numero_processo        numeric(10) NOT NULL,
    codigo_fornecedor      numeric(10) NOT NULL,
    codigo_forma_pagamento numeric(6) NOT NULL,
    CONSTRAINT pk_pagamento_compra PRIMARY KEY (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento)
);
ALTER TABLE norta_mat.pagamento_compra
    ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
    ADD COLUMN IF NOT EXISTS valor_parcela numeric;

-- The account a group's stock is kept in, and per company (NULL company: every company).
ALTER TABLE norta_mat.grupo ADD COLUMN IF NOT EXISTS conta_contabil numeric(10);

CREATE SEQUENCE norta_mat.sq_grupo_conta_contabil;
CREATE TABLE norta_mat.grupo_conta_contabil (
    id_grupo_conta_contabil numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_grupo_conta_contabil'),
    codigo_familia          numeric(6) NOT NULL,
    codigo_grupo            numeric(6) NOT NULL,
    codigo_empresa          numeric(4),
    conta_estoque           numeric(10) NOT NULL,
    CONSTRAINT pk_grupo_conta_contabil PRIMARY KEY (id_grupo_conta_contabil),
    CONSTRAINT fk_grupo_conta_contabil_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
        REFERENCES norta_mat.grupo (codigo_familia, codigo_grupo),
    CONSTRAINT fk_grupo_conta_contabil_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa)
);
CREATE INDEX ix_grupo_conta_contabil_grupo
    ON norta_mat.grupo_conta_contabil (codigo_familia, codigo_grupo, codigo_empresa);

CREATE TABLE norta_fin.conta_contabil (
    codigo_conta_contabil numeric(10) NOT NULL,
    descricao             varchar(100) NOT NULL,
    CONSTRAINT pk_conta_contabil PRIMARY KEY (codigo_conta_contabil)
);

-- Cost objects of the budget and commitments a request is charged to.
CREATE TABLE IF NOT EXISTS norta_fin.objeto_custo_orcamento (
    codigo_objeto_custo_orcamento numeric(10) NOT NULL,
    CONSTRAINT pk_objeto_custo_orcamento PRIMARY KEY (codigo_objeto_custo_orcamento)
);
ALTER TABLE norta_fin.objeto_custo_orcamento ADD COLUMN IF NOT EXISTS descricao varchar(100);

CREATE TABLE IF NOT EXISTS norta_fin.empenho (
    codigo_empenho numeric(10) NOT NULL,
    CONSTRAINT pk_empenho PRIMARY KEY (codigo_empenho)
);
ALTER TABLE norta_fin.empenho ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- General supply conditions printed on a company's purchase orders.
CREATE TABLE norta_mat.condicoes_compra (
    codigo_empresa  numeric(4) NOT NULL,
    codigo_condicao numeric(6) NOT NULL,
    descricao       varchar(4000) NOT NULL,
    CONSTRAINT pk_condicoes_compra PRIMARY KEY (codigo_empresa, codigo_condicao),
    CONSTRAINT fk_condicoes_compra_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa)
);

-- Approval levels of a company; imprime = 1 prints the general conditions on its orders.
CREATE SEQUENCE norta_mat.sq_alcada;
CREATE TABLE norta_mat.alcada (
    id_alcada      numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_alcada'),
    codigo_empresa numeric(4) NOT NULL,
    descricao      varchar(100),
    valor_limite   numeric,
    imprime        numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_alcada PRIMARY KEY (id_alcada),
    CONSTRAINT fk_alcada_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT ck_alcada_imprime CHECK (imprime IN (0, 1))
);
CREATE INDEX ix_alcada_empresa ON norta_mat.alcada (codigo_empresa);

-- Special levels for a group and family of materials; imprime_condicoes = 1 prints the
-- conditions (all of the company's) on orders with such an item instead of the general ones.
CREATE SEQUENCE norta_mat.sq_alcada_especial;
CREATE TABLE norta_mat.alcada_especial (
    id_alcada_especial numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_alcada_especial'),
    codigo_empresa     numeric(4) NOT NULL,
    codigo_grupo       numeric(6),
    codigo_familia     numeric(6),
    imprime_condicoes  numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_alcada_especial PRIMARY KEY (id_alcada_especial),
    CONSTRAINT fk_alcada_especial_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT ck_alcada_especial_imprime CHECK (imprime_condicoes IN (0, 1))
);
CREATE INDEX ix_alcada_especial_empresa ON norta_mat.alcada_especial (codigo_empresa);

-- Answers given in the approval workflow; id_tabela_base 2 is a purchase order whose
-- sequencial_ordem_compra is the chave. resposta: 'A' approved, 'R' refused.
CREATE SEQUENCE norta_ger.sq_historico_workflow;
CREATE TABLE norta_ger.historico_workflow (
    id_historico_workflow numeric(10) NOT NULL DEFAULT nextval('norta_ger.sq_historico_workflow'),
    id_tabela_base        numeric(4) NOT NULL,
    chave                 numeric(10) NOT NULL,
    usuario               varchar(30) NOT NULL,
    resposta              varchar(1) NOT NULL,
    data                  timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    observacao            varchar(4000),
    CONSTRAINT pk_historico_workflow PRIMARY KEY (id_historico_workflow),
    CONSTRAINT ck_historico_workflow_resposta CHECK (resposta IN ('A', 'R'))
);
CREATE INDEX ix_historico_workflow_chave ON norta_ger.historico_workflow (id_tabela_base, chave);

-- Approvals of an order recorded outside the workflow (by whom, when).
CREATE SEQUENCE norta_mat.sq_aprovacao_ordem_compra;
CREATE TABLE norta_mat.aprovacao_ordem_compra (
    id_aprovacao_ordem_compra numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_aprovacao_ordem_compra'),
    ano_ordem_compra          numeric(4) NOT NULL,
    numero_ordem_compra       numeric(10) NOT NULL,
    codigo_funcionario        numeric(6) NOT NULL,
    data_aprovacao            timestamp(0) NOT NULL DEFAULT LOCALTIMESTAMP(0),
    CONSTRAINT pk_aprovacao_ordem_compra PRIMARY KEY (id_aprovacao_ordem_compra),
    CONSTRAINT fk_aprovacao_ordem_compra_ordem FOREIGN KEY (ano_ordem_compra, numero_ordem_compra)
        REFERENCES norta_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra) ON DELETE CASCADE,
    CONSTRAINT fk_aprovacao_ordem_compra_funcionario FOREIGN KEY (codigo_funcionario)
        REFERENCES norta_rh.funcionario (codigo_funcionario)
);
CREATE INDEX ix_aprovacao_ordem_compra_ordem
    ON norta_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra, data_aprovacao);

INSERT INTO norta.mensagem_restricao (nome_restricao, mensagem) VALUES
    ('fk_notificacao_processo', 'Processo de notificação não cadastrado.'),
    ('notificacao.remetente', 'É necessário informar o remetente da notificação.'),
    ('notificacao.destinatario', 'É necessário informar o e-mail do destinatário da notificação.'),
    ('notificacao.assunto', 'É necessário informar o assunto da notificação.'),
    ('notificacao.mensagem', 'É necessário informar a mensagem da notificação.')
ON CONFLICT (nome_restricao) DO NOTHING;
