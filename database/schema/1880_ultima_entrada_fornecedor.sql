-- The supplier of each material's latest entry note, kept beside the note by the same triggers
-- (routines that follow), so that the last purchase of a process's materials sees whether that
-- supplier takes part without reading the note of every material first.
SET client_encoding = 'UTF8';

ALTER TABLE norta_mat.ultima_entrada_material ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric(10);
-- A row whose note is gone has no supplier to take; the routines look every material up again.
DELETE FROM norta_mat.ultima_entrada_material u
 WHERE NOT EXISTS (SELECT 1 FROM norta_mat.nota_entrada n WHERE n.sequencial_nota_entrada = u.sequencial_nota_entrada);
UPDATE norta_mat.ultima_entrada_material u
   SET codigo_fornecedor = n.codigo_fornecedor
  FROM norta_mat.nota_entrada n
 WHERE n.sequencial_nota_entrada = u.sequencial_nota_entrada
   AND u.codigo_fornecedor IS DISTINCT FROM n.codigo_fornecedor;
ALTER TABLE norta_mat.ultima_entrada_material ALTER COLUMN codigo_fornecedor SET NOT NULL;
