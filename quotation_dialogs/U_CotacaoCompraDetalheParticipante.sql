-- The suppliers that may join the quotation: not blocked, not yet participants, either
-- suggested for the requested materials (linked to a material or to its group and family)
-- or all the others. The search cuts the text at the marker lines: in Q_Sugerido its
-- condition filters the outer columns, in Q_Todos it goes inside the inner select and closes
-- it again.

-- name: Q_Sugerido
SELECT /*PRG #7128*/ SUGERIDO.*
  FROM (SELECT F.codigo_fornecedor "Fornecedor",
               nvl(F.razao_social,' ') "Razão Social",
               nvl(F.Nome_Fantasia,' ') "Nome Fantasia",
               norta.so_numero(f.cgc) "CNPJ",
               substr(decode(f.tipo_pessoa,'J',norta.formata_cnpj(f.cgc),norta.formata_cpf(f.cgc)),1,20) CNPJ_FORMATADO
          FROM norta_mat.fornecedor F
          JOIN norta_ven.v_entidade e ON F.id_entidade = e.id_entidade
         WHERE norta_mat.situacao_fornecedor(F.codigo_fornecedor) <> 'B'
           AND NOT EXISTS (SELECT 1
                             FROM norta_mat.cotacao_compra_fornecedor CF
                            WHERE CF.id_cotacao_compra = :id_cotacao_compra
                              AND CF.codigo_fornecedor = F.codigo_fornecedor)
           AND F.codigo_fornecedor IN (SELECT MF.codigo_fornecedor
                                         FROM norta_mat.material_fornecedor MF
                                         JOIN norta_mat.solicitacao_compra SOL ON MF.codigo_material = SOL.codigo_material
                                        WHERE SOL.ano_processo = :ano_processo
                                          AND SOL.numero_processo = :numero_processo
                                       UNION ALL
                                       SELECT GF.codigo_fornecedor
                                         FROM norta_mat.grupo_fornecedor GF,
                                              norta_mat.material M,
                                              norta_mat.solicitacao_compra SOL
                                        WHERE SOL.ano_processo = :ano_processo
                                          AND SOL.numero_processo = :numero_processo
                                          AND M.codigo_material = SOL.codigo_material
                                          AND M.codigo_grupo = GF.codigo_grupo
                                          AND M.codigo_familia = GF.codigo_familia)) SUGERIDO
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Razão Social"

-- name: Q_Todos
SELECT /*PRG #7128*/ TODOS.*
  FROM (SELECT F.codigo_fornecedor "Fornecedor",
               nvl(F.razao_social,' ') "Razão Social",
               nvl(F.Nome_Fantasia,' ') "Nome Fantasia",
               norta.so_numero(f.cgc) "CNPJ",
               substr(decode(f.tipo_pessoa,'J',norta.formata_cnpj(f.cgc),norta.formata_cpf(f.cgc)),1,20) CNPJ_FORMATADO
          FROM norta_mat.fornecedor F
          JOIN norta_ven.v_entidade e ON F.id_entidade = e.id_entidade
         WHERE norta_mat.situacao_fornecedor(F.codigo_fornecedor) <> 'B'
           AND NOT EXISTS (SELECT 1
                             FROM norta_mat.cotacao_compra_fornecedor CF
                            WHERE CF.id_cotacao_compra = :id_cotacao_compra
                              AND CF.codigo_fornecedor = F.codigo_fornecedor)
           AND F.codigo_fornecedor NOT IN (SELECT MF.codigo_fornecedor
                                             FROM norta_mat.material_fornecedor MF
                                             JOIN norta_mat.solicitacao_compra SOL ON MF.codigo_material = SOL.codigo_material
                                            WHERE SOL.ano_processo = :ano_processo
                                              AND SOL.numero_processo = :numero_processo
                                           UNION ALL
                                           SELECT GF.codigo_fornecedor
                                             FROM norta_mat.grupo_fornecedor GF,
                                                  norta_mat.material M,
                                                  norta_mat.solicitacao_compra SOL
                                            WHERE SOL.ano_processo = :ano_processo
                                              AND SOL.numero_processo = :numero_processo
                                              AND M.codigo_material = SOL.codigo_material
                                              AND M.codigo_grupo = GF.codigo_grupo
                                              AND M.codigo_familia = GF.codigo_familia)
/* Clausula WHERE */
       ) TODOS
/* Clausula ORDER BY */
ORDER BY "Razão Social"
