-- What the purchase-process list shows of each process beyond its own row, kept up to date by
-- the triggers of the routines that follow (filled there too), so that the list reads one row
-- per process instead of gathering its orders, items, deliveries, participants and history.
SET client_encoding = 'UTF8';

CREATE TABLE norta_mat.resumo_processo_compra (
    ano_processo       numeric(4) NOT NULL,
    numero_processo    numeric(10) NOT NULL,
    -- The process's quotation; NULL while it has none (such a process is not listed).
    id_cotacao_compra  numeric(10),
    -- Supply state 9..1 by the first rule that holds; NULL when none does. Rules 6 and 5 depend
    -- on the day, so both are stored as 5 with the earliest forecast they look at: a reader
    -- makes it 6 when that forecast is before today.
    codigo_situacao    numeric(1),
    previsao_pendente  timestamp(0),
    -- Participants: how many closed their quotation, how many there are.
    qtde_encerrada     numeric(6) NOT NULL DEFAULT 0,
    qtde_total         numeric(6) NOT NULL DEFAULT 0,
    -- The purchase orders as the list shows them ("2026/15, 2026/16", at most 100 characters).
    ordem_compra       varchar(100),
    -- Rows of the quotation's prorogation history.
    qtde_historico     numeric(10) NOT NULL DEFAULT 0,
    CONSTRAINT pk_resumo_processo_compra PRIMARY KEY (ano_processo, numero_processo),
    CONSTRAINT fk_resumo_processo_compra_processo FOREIGN KEY (ano_processo, numero_processo)
        REFERENCES norta_mat.processo_compra (ano_processo, numero_processo)
        ON UPDATE CASCADE ON DELETE CASCADE,
    CONSTRAINT ck_resumo_processo_compra_situacao CHECK (codigo_situacao BETWEEN 1 AND 9 AND codigo_situacao <> 6)
);

