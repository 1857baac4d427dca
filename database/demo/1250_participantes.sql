-- Demo of taking suppliers into a quotation: three more suppliers (8 blocked; 9 also a
-- customer and a carrier of the company; 10 new, without offers, contracts or BRC
-- homologation), the roles of every supplier's entity, the suppliers linked to materials and
-- to material groups (the suggested ones), and the payment forms of the offers still valid.
SET client_encoding = 'UTF8';

DO $$
DECLARE
    d record;
    v_entidade numeric;
BEGIN
    FOR d IN SELECT * FROM (VALUES
                 (8, 'METALÚRGICA IRMÃOS CORSO LTDA', 'CORSO', '18.204.771/0001-50', '(11) 4055-1020',
                  'vendas@corso.example', 'ROBERTO CORSO', 'B'),
                 (9, 'TRANSLOG LOGÍSTICA E EMBALAGENS LTDA', 'TRANSLOG', '29.611.408/0001-03', '(19) 3881-4500',
                  'comercial@translog.example', 'SIMONE RIBEIRO', 'A'),
                 (10, 'NOVA ERA DISTRIBUIDORA DE ETIQUETAS LTDA', 'NOVA ERA', '41.930.256/0001-88', '(11) 3322-9090',
                  'contato@novaera.example', NULL, 'A'))
             AS t(codigo, razao, fantasia, cnpj, fone, e_mail, vendedor, situacao)
              WHERE NOT EXISTS (SELECT 1 FROM norta_mat.fornecedor x WHERE x.codigo_fornecedor = t.codigo)
    LOOP
        v_entidade := nextval('norta_ven.sq_entidade');
        INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, e_mail, ativa)
        VALUES (v_entidade, v_entidade, d.razao, d.fantasia, d.fone, d.e_mail, 1);
        INSERT INTO norta_mat.fornecedor
            (codigo_fornecedor, id_entidade, razao_social, nome_fantasia, tipo_pessoa, cgc, fone, e_mail,
             nome_vendedor, forma_envio_cotacao, situacao)
        VALUES (d.codigo, v_entidade, d.razao, d.fantasia, 'J', d.cnpj, d.fone, d.e_mail, d.vendedor, 'E',
                d.situacao);
    END LOOP;
END;
$$;

-- Every supplier's entity plays the supplier role; TRANSLOG's also the customer and carrier.
INSERT INTO norta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
SELECT f.id_entidade, 3 FROM norta_mat.fornecedor f WHERE f.id_entidade IS NOT NULL
ON CONFLICT DO NOTHING;
INSERT INTO norta_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
SELECT f.id_entidade, t.tipo FROM norta_mat.fornecedor f, (VALUES (1), (4)) t(tipo)
 WHERE f.codigo_fornecedor = 9
ON CONFLICT DO NOTHING;
INSERT INTO norta_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, fone, e_mail)
SELECT 5009, f.id_entidade, f.razao_social, f.nome_fantasia, f.fone, f.e_mail
  FROM norta_mat.fornecedor f WHERE f.codigo_fornecedor = 9
ON CONFLICT (codigo_cliente) DO NOTHING;
INSERT INTO norta_ven.transportadora (codigo_transportadora, id_entidade, razao_social, telefone)
SELECT 309, f.id_entidade, f.razao_social, f.fone
  FROM norta_mat.fornecedor f WHERE f.codigo_fornecedor = 9
ON CONFLICT (codigo_transportadora) DO NOTHING;

-- Groups and families: lubricants 10/1, packaging 20/1, bearings and rollers 30/1.
UPDATE norta_mat.material m
   SET codigo_grupo = g.grupo, codigo_familia = g.familia
  FROM (VALUES (1014, 10, 1), (1015, 10, 1), (1008, 20, 1), (1009, 20, 1), (1018, 20, 1), (1019, 20, 1),
               (1022, 20, 1), (1033, 20, 1), (1034, 20, 1), (1001, 30, 1), (1002, 30, 1), (1041, 30, 1))
       AS g(material, grupo, familia)
 WHERE m.codigo_material = g.material
   AND m.codigo_grupo IS NULL;

INSERT INTO norta_mat.material_fornecedor (codigo_material, codigo_fornecedor)
SELECT l.material, l.fornecedor
  FROM (VALUES (1014, 5), (1015, 7), (1018, 4), (1019, 6), (1033, 10), (1033, 9), (1001, 2), (1002, 2),
               (1041, 8), (1015, 8)) AS l(material, fornecedor)
 WHERE EXISTS (SELECT 1 FROM norta_mat.material m WHERE m.codigo_material = l.material)
ON CONFLICT DO NOTHING;

INSERT INTO norta_mat.grupo_fornecedor (codigo_grupo, codigo_familia, codigo_fornecedor) VALUES
    (10, 1, 7), (10, 1, 5), (20, 1, 4), (20, 1, 6), (20, 1, 9), (30, 1, 2), (30, 1, 1), (30, 1, 8)
ON CONFLICT DO NOTHING;

-- Offers still valid were made with their payment term and, for some, 45 days as well.
INSERT INTO norta_mat.cotacao_compra_forma_pagar (id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
SELECT cf.id_cotacao_compra_fornecedor, t.id_condicao_pagamento_compra
  FROM norta_mat.cotacao_compra_fornecedor cf
 CROSS JOIN LATERAL (
        SELECT cf.id_condicao_pagamento_compra
         WHERE cf.id_condicao_pagamento_compra IS NOT NULL
        UNION
        SELECT c.id_condicao_pagamento_compra
          FROM norta_mat.condicao_pagamento_compra c
         WHERE c.descricao = '45 DDL' AND c.codigo_fornecedor IS NULL AND cf.ordem % 2 = 1
       ) t
 WHERE cf.data_validade >= date_trunc('day', LOCALTIMESTAMP(0))
   AND NOT EXISTS (SELECT 1 FROM norta_mat.cotacao_compra_forma_pagar x
                    WHERE x.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor);
