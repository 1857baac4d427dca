-- What taking suppliers into a quotation needs besides the supplier itself: the payment forms
-- an offer was made with, the suppliers linked to materials and to material groups (the
-- suggested suppliers), and the other registers an entity may have (customer, representative,
-- carrier), which follow the supplier's contact data.
SET client_encoding = 'UTF8';

CREATE SEQUENCE norta_mat.sq_cotacao_compra_forma_pagar;

-- Payment terms a participant offered; a new participant takes over those of the supplier's
-- latest valid offer.
CREATE TABLE norta_mat.cotacao_compra_forma_pagar (
    id_cotacao_compra_forma_pagar numeric(10) NOT NULL DEFAULT nextval('norta_mat.sq_cotacao_compra_forma_pagar'),
    id_cotacao_compra_fornecedor  numeric(10) NOT NULL,
    id_condicao_pagamento_compra  numeric(10) NOT NULL,
    CONSTRAINT pk_cotacao_compra_forma_pagar PRIMARY KEY (id_cotacao_compra_forma_pagar),
    -- Removing a participant removes its payment forms.
    CONSTRAINT fk_cotacao_compra_forma_pagar_fornecedor FOREIGN KEY (id_cotacao_compra_fornecedor)
        REFERENCES norta_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor) ON DELETE CASCADE,
    CONSTRAINT fk_cotacao_compra_forma_pagar_condicao FOREIGN KEY (id_condicao_pagamento_compra)
        REFERENCES norta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra)
);
CREATE INDEX ix_cotacao_compra_forma_pagar_fornecedor
    ON norta_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor);
CREATE INDEX ix_cotacao_compra_forma_pagar_condicao
    ON norta_mat.cotacao_compra_forma_pagar (id_condicao_pagamento_compra);

-- Suppliers known to sell a material.
CREATE TABLE norta_mat.material_fornecedor (
    codigo_material   numeric(10) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    CONSTRAINT pk_material_fornecedor PRIMARY KEY (codigo_material, codigo_fornecedor),
    CONSTRAINT fk_material_fornecedor_material FOREIGN KEY (codigo_material)
        REFERENCES norta_mat.material (codigo_material) ON DELETE CASCADE,
    CONSTRAINT fk_material_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES norta_mat.fornecedor (codigo_fornecedor) ON DELETE CASCADE
);
CREATE INDEX ix_material_fornecedor_fornecedor ON norta_mat.material_fornecedor (codigo_fornecedor);

-- Suppliers known to sell the materials of a group and family.
CREATE TABLE norta_mat.grupo_fornecedor (
    codigo_grupo      numeric(6) NOT NULL,
    codigo_familia    numeric(6) NOT NULL,
    codigo_fornecedor numeric(10) NOT NULL,
    CONSTRAINT pk_grupo_fornecedor PRIMARY KEY (codigo_grupo, codigo_familia, codigo_fornecedor),
    CONSTRAINT fk_grupo_fornecedor_fornecedor FOREIGN KEY (codigo_fornecedor)
        REFERENCES norta_mat.fornecedor (codigo_fornecedor) ON DELETE CASCADE
);
CREATE INDEX ix_grupo_fornecedor_fornecedor ON norta_mat.grupo_fornecedor (codigo_fornecedor);
CREATE INDEX ix_material_grupo_familia ON norta_mat.material (codigo_grupo, codigo_familia);

-- The roles an entity plays: 1 customer, 2 representative, 3 supplier, 4 carrier, 7 employee...
CREATE TABLE norta_ven.tipo_entidade (
    id_tipo_entidade     numeric(10) NOT NULL,
    codigo_tipo_entidade numeric(4) NOT NULL,
    descricao            varchar(60) NOT NULL,
    CONSTRAINT pk_tipo_entidade PRIMARY KEY (id_tipo_entidade),
    CONSTRAINT uk_tipo_entidade_codigo UNIQUE (codigo_tipo_entidade)
);

CREATE TABLE norta_ven.relacionamento_entidade (
    id_entidade      numeric(10) NOT NULL,
    id_tipo_entidade numeric(10) NOT NULL,
    CONSTRAINT pk_relacionamento_entidade PRIMARY KEY (id_entidade, id_tipo_entidade),
    CONSTRAINT fk_relacionamento_entidade_entidade FOREIGN KEY (id_entidade)
        REFERENCES norta_ven.entidade (id_entidade) ON DELETE CASCADE,
    CONSTRAINT fk_relacionamento_entidade_tipo FOREIGN KEY (id_tipo_entidade)
        REFERENCES norta_ven.tipo_entidade (id_tipo_entidade)
);

INSERT INTO norta_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES
    (1, 1, 'CLIENTE'),
    (2, 2, 'REPRESENTANTE'),
    (3, 3, 'FORNECEDOR'),
    (4, 4, 'TRANSPORTADORA'),
    (5, 5, 'BANCO'),
    (6, 6, 'CONTATO'),
    (7, 7, 'FUNCIONÁRIO');

-- The other registers of an entity, as far as the supplier's contact data reach them.
CREATE TABLE norta_fin.cliente (
    codigo_cliente numeric(10) NOT NULL,
    id_entidade    numeric(10),
    razao_social   varchar(100) NOT NULL,
    -- Spelled so in this register.
    nome_fantazia  varchar(100),
    fone           varchar(20),
    fax            varchar(20),
    e_mail         varchar(200),
    CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente),
    CONSTRAINT fk_cliente_entidade FOREIGN KEY (id_entidade)
        REFERENCES norta_ven.entidade (id_entidade)
);
CREATE INDEX ix_cliente_entidade ON norta_fin.cliente (id_entidade);

CREATE TABLE norta_fin.representante (
    codigo_representante numeric(10) NOT NULL,
    id_entidade          numeric(10),
    razao_social         varchar(100) NOT NULL,
    nome_fantasia        varchar(100),
    fone                 varchar(20),
    fax                  varchar(20),
    e_mail               varchar(200),
    CONSTRAINT pk_representante PRIMARY KEY (codigo_representante),
    CONSTRAINT fk_representante_entidade FOREIGN KEY (id_entidade)
        REFERENCES norta_ven.entidade (id_entidade)
);
CREATE INDEX ix_representante_entidade ON norta_fin.representante (id_entidade);

CREATE TABLE norta_ven.transportadora (
    codigo_transportadora numeric(10) NOT NULL,
    id_entidade           numeric(10),
    razao_social          varchar(100) NOT NULL,
    telefone              varchar(20),
    fax                   varchar(20),
    CONSTRAINT pk_transportadora PRIMARY KEY (codigo_transportadora),
    CONSTRAINT fk_transportadora_entidade FOREIGN KEY (id_entidade)
        REFERENCES norta_ven.entidade (id_entidade)
);
CREATE INDEX ix_transportadora_entidade ON norta_ven.transportadora (id_entidade);

-- Suppliers already linked to an entity get their supplier role.
INSERT INTO norta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
SELECT DISTINCT f.id_entidade, 3
  FROM norta_mat.fornecedor f
 WHERE f.id_entidade IS NOT NULL
ON CONFLICT DO NOTHING;

INSERT INTO norta.mensagem_restricao (nome_restricao, mensagem) VALUES
    ('uk_cotacao_compra_fornecedor_fornecedor', 'Este fornecedor já é participante deste processo de compra.'),
    ('uk_cotacao_compra_fornecedor_ordem',
     'Outro usuário incluiu um participante neste processo ao mesmo tempo. Por favor, tente novamente.'),
    ('fk_cotacao_compra_forma_pagar_condicao', 'Condição de pagamento não cadastrada.')
ON CONFLICT (nome_restricao) DO NOTHING;
