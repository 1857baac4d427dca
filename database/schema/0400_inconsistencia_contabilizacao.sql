-- Inconsistencies of the online accounting step, private to the session that ran it (like
-- norta.clausula_in). The application works on the views created with the routines:
--   norta_fis.inconsistencia_contabil_pendente  what the accounting step of this session
--                                                reported and nobody has listed yet;
--   norta_fis.inconsistencia_contabilizacao     what the error window lists, filled from the
--                                                pending rows by
--                                                norta_fis_pkg_inconsistencia_contabil.grava_inconsistencia().
-- norta.sessao_id() exists already (routines 0100), so the column sessao gets its default here.

CREATE TABLE norta_fis.inconsistencia_contabil_pendente_sessao (
    sessao         varchar(60) NOT NULL DEFAULT norta.sessao_id(),
    codigo_empresa numeric(4),
    data           timestamp(0),
    chave          varchar(100),
    especie        varchar(20),
    documento      varchar(60),
    descricao_erro text
);
CREATE INDEX ix_inconsistencia_contabil_pendente_sessao
    ON norta_fis.inconsistencia_contabil_pendente_sessao (sessao);

CREATE TABLE norta_fis.inconsistencia_contabilizacao_sessao (
    sessao         varchar(60) NOT NULL DEFAULT norta.sessao_id(),
    codigo_empresa numeric(4),
    data           timestamp(0),
    chave          varchar(100),
    especie        varchar(20),
    documento      varchar(60),
    descricao_erro text
);
CREATE INDEX ix_inconsistencia_contabilizacao_sessao
    ON norta_fis.inconsistencia_contabilizacao_sessao (sessao, data, especie);
