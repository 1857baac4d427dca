-- The version of a quote's values: a window writes a quote only while it is at the version the
-- window read, so that two buyers typing into one process never overwrite each other unseen.
-- The trigger of the routine file of the same name moves it on whenever the values change.
SET client_encoding = 'UTF8';

ALTER TABLE norta_mat.cotacao_compra_material
    ADD COLUMN versao numeric(12) NOT NULL DEFAULT 0;
