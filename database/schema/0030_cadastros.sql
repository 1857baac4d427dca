-- Companies, the companies each user may work with, entities and employees.

CREATE TABLE norta_fis.empresa (
    codigo_empresa        numeric(4) NOT NULL,
    razao_social          varchar(100) NOT NULL,
    nome_fantasia         varchar(60),
    -- Branches name their head office.
    codigo_empresa_matriz numeric(4),
    cnpj                  varchar(18),
    inscricao_estadual    varchar(20),
    endereco              varchar(100),
    numero                varchar(10),
    bairro                varchar(60),
    cep                   varchar(9),
    cidade                varchar(60),
    uf                    varchar(2),
    fone                  varchar(20),
    fax                   varchar(20),
    -- Outgoing mail of the purchasing department.
    e_mail_comprador      varchar(200),
    smtp                  varchar(100),
    porta                 numeric(5),
    -- Image shown on reports (PNG).
    logotipo              bytea,
    CONSTRAINT pk_empresa PRIMARY KEY (codigo_empresa),
    CONSTRAINT fk_empresa_matriz FOREIGN KEY (codigo_empresa_matriz)
        REFERENCES norta_fis.empresa (codigo_empresa),
    CONSTRAINT ck_empresa_porta CHECK (porta BETWEEN 1 AND 65535)
);

CREATE TABLE norta.empresa_usuario (
    usuario        varchar(30) NOT NULL,
    codigo_empresa numeric(4) NOT NULL,
    CONSTRAINT pk_empresa_usuario PRIMARY KEY (usuario, codigo_empresa),
    CONSTRAINT fk_empresa_usuario_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES norta_fis.empresa (codigo_empresa) ON DELETE CASCADE
);

CREATE SEQUENCE norta_ven.sq_entidade;

CREATE TABLE norta_ven.entidade (
    id_entidade     numeric(10) NOT NULL,
    codigo_entidade numeric(10) NOT NULL,
    nome            varchar(100) NOT NULL,
    fantasia        varchar(100),
    fone            varchar(20),
    fax             varchar(20),
    e_mail          varchar(200),
    ativa           numeric(1) NOT NULL DEFAULT 1,
    CONSTRAINT pk_entidade PRIMARY KEY (id_entidade),
    CONSTRAINT uk_entidade_codigo UNIQUE (codigo_entidade),
    CONSTRAINT ck_entidade_ativa CHECK (ativa IN (0, 1))
);

CREATE TABLE norta_rh.funcionario (
    codigo_funcionario          numeric(6) NOT NULL,
    nome                        varchar(100) NOT NULL,
    -- Database user of the employee, upper case.
    username                    varchar(30),
    id_entidade                 numeric(10),
    -- 1 = may extend delivery and due dates of purchase orders.
    permite_prorrogar_entr_venc numeric(1) NOT NULL DEFAULT 0,
    CONSTRAINT pk_funcionario PRIMARY KEY (codigo_funcionario),
    CONSTRAINT uk_funcionario_username UNIQUE (username),
    CONSTRAINT fk_funcionario_entidade FOREIGN KEY (id_entidade)
        REFERENCES norta_ven.entidade (id_entidade),
    CONSTRAINT ck_funcionario_permite_prorrogar CHECK (permite_prorrogar_entr_venc IN (0, 1))
);
CREATE INDEX ix_funcionario_entidade ON norta_rh.funcionario (id_entidade);
