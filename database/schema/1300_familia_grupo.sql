-- Families and groups of materials, by which the pending purchase requests are browsed, and
-- the index that finds the pending requests of a company.
SET client_encoding = 'UTF8';

CREATE TABLE norta_mat.familia (
    codigo_familia numeric(6) NOT NULL,
    nome           varchar(60) NOT NULL,
    CONSTRAINT pk_familia PRIMARY KEY (codigo_familia)
);

-- A group is numbered within its family.
CREATE TABLE norta_mat.grupo (
    codigo_familia numeric(6) NOT NULL,
    codigo_grupo   numeric(6) NOT NULL,
    nome           varchar(60) NOT NULL,
    CONSTRAINT pk_grupo PRIMARY KEY (codigo_familia, codigo_grupo),
    CONSTRAINT fk_grupo_familia FOREIGN KEY (codigo_familia)
        REFERENCES norta_mat.familia (codigo_familia)
);

-- Pending: approved, bought through a process, in none yet and not written off.
CREATE INDEX ix_solicitacao_compra_pendente
    ON norta_mat.solicitacao_compra (codigo_empresa, codigo_material)
 WHERE ano_processo IS NULL AND forma = 1 AND aprovado = 'S'
   AND data_baixa IS NULL AND usuario_baixa IS NULL;
