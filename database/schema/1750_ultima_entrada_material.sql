-- The latest entry note of each material (the greatest note number among the notes of its latest
-- entry date that hold a line of it), kept by the triggers of the routines that follow (filled
-- there too), so that the last purchase of a process's materials is one index probe per material
-- and not a walk over every note that ever brought it. A material without entry lines has no row.
SET client_encoding = 'UTF8';

CREATE TABLE norta_mat.ultima_entrada_material (
    codigo_material         numeric(10) NOT NULL,
    sequencial_nota_entrada numeric(10) NOT NULL,
    -- The note's entry date, so that a new note is compared with the latest without reading it.
    data_entrada            timestamp(0) NOT NULL,
    CONSTRAINT pk_ultima_entrada_material PRIMARY KEY (codigo_material)
);
-- The materials whose latest note a change of that note touches.
CREATE INDEX ix_ultima_entrada_material_nota ON norta_mat.ultima_entrada_material (sequencial_nota_entrada);
