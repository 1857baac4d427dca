-- What the purchase-process list shows of each process beyond its own row, kept on the row
-- itself by the triggers of the routines that follow (filled there too), so that the list reads
-- the processes of its period and nothing else: no gathering of orders, items, deliveries,
-- participants and history, and no second lookup per process.
-- The names start with resumo_ so that a select of p.* next to the list's own columns
-- (id_cotacao_compra, ordem_compra, qtde_total...) never gives two columns one name.
SET client_encoding = 'UTF8';

ALTER TABLE norta_mat.processo_compra
    -- The process's quotation; NULL while it has none (such a process is not listed).
    ADD COLUMN resumo_id_cotacao_compra numeric(10),
    -- Supply state 9..1 by the first rule that holds; NULL when none does. Rules 6 and 5 depend
    -- on the day, so both are stored as 5 with the earliest forecast they look at: a reader
    -- makes it 6 when that forecast is before today.
    ADD COLUMN resumo_situacao numeric(1),
    ADD COLUMN resumo_previsao_pendente timestamp(0),
    -- Participants: how many closed their quotation, how many there are.
    ADD COLUMN resumo_qtde_encerrada numeric(6) NOT NULL DEFAULT 0,
    ADD COLUMN resumo_qtde_total numeric(6) NOT NULL DEFAULT 0,
    -- The purchase orders as the list shows them ("2026/15, 2026/16", at most 100 characters).
    ADD COLUMN resumo_ordem_compra varchar(100),
    -- Rows of the quotation's prorogation history.
    ADD COLUMN resumo_qtde_historico numeric(10) NOT NULL DEFAULT 0,
    ADD CONSTRAINT ck_processo_compra_resumo_situacao
        CHECK (resumo_situacao BETWEEN 1 AND 9 AND resumo_situacao <> 6);
