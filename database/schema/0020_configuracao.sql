-- System configuration, user rights, audit log and the wording of constraint errors.

-- One row only: GetConfiguracao reads the first row of a plain SELECT.
CREATE TABLE norta.config_norta (
    -- 0 turns the audit log ON; 1 or NULL leaves it off.
    ativa_log_auditoria      numeric(1),
    -- BACEN country code of the companies (1058 Brazil, 5860 Paraguay).
    codigo_pais_empresa      numeric(4),
    -- Display mask of CNPJ numbers on printed documents.
    mascara_cnpj             varchar(30),
    plano_contas_unificado   numeric(1) NOT NULL DEFAULT 0,
    -- Stock account of a material: 0 = from its group, 1 = from the group's account per company.
    utiliza_grupo_contas     numeric(1) NOT NULL DEFAULT 0,
    -- 0 = the date of a purchase request is fixed when the request is created.
    data_solicitacao_compra  numeric(1) NOT NULL DEFAULT 0,
    -- 1 = companies come from replication and cannot be changed on a request.
    utiliza_replicacao_dados numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT ck_config_norta_ativa_log_auditoria CHECK (ativa_log_auditoria IN (0, 1)),
    CONSTRAINT ck_config_norta_plano_contas_unificado CHECK (plano_contas_unificado IN (0, 1)),
    CONSTRAINT ck_config_norta_utiliza_grupo_contas CHECK (utiliza_grupo_contas IN (0, 1)),
    CONSTRAINT ck_config_norta_data_solicitacao_compra CHECK (data_solicitacao_compra IN (0, 1)),
    CONSTRAINT ck_config_norta_utiliza_replicacao_dados CHECK (utiliza_replicacao_dados IN (0, 1))
);
CREATE UNIQUE INDEX ux_config_norta_uma_linha ON norta.config_norta ((true));

-- A user without a row has every right.
CREATE TABLE norta.permissao_usuario (
    usuario   varchar(30) NOT NULL,
    no_insert numeric(1),
    no_update numeric(1),
    no_delete numeric(1),
    CONSTRAINT pk_permissao_usuario PRIMARY KEY (usuario),
    CONSTRAINT ck_permissao_usuario_no_insert CHECK (no_insert IN (0, 1)),
    CONSTRAINT ck_permissao_usuario_no_update CHECK (no_update IN (0, 1)),
    CONSTRAINT ck_permissao_usuario_no_delete CHECK (no_delete IN (0, 1))
);

CREATE TABLE norta.log_norta (
    usuario    varchar(30),
    data       timestamp(0),
    form       varchar(100),
    action     varchar(30),
    observacao varchar(4000)
);
CREATE INDEX ix_log_norta_data ON norta.log_norta (data);

-- Message shown instead of the generic text when the named constraint is violated.
-- For a NOT NULL column, whose violation names no constraint, the name is table.column.
CREATE TABLE norta.mensagem_restricao (
    nome_restricao varchar(128) NOT NULL,
    mensagem       varchar(4000) NOT NULL,
    CONSTRAINT pk_mensagem_restricao PRIMARY KEY (nome_restricao)
);
