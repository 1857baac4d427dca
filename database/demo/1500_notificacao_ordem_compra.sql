-- Demo: the purchasing sender, purchasing e-mail addresses of the suppliers and of the buyer,
-- cities, payment forms and the instalments of the approved orders, the general supply
-- conditions of the head office, the approver and the workflow answers of the approved orders,
-- and one request file meant for suppliers.
SET client_encoding = 'UTF8';

UPDATE norta.processo_notificacao
   SET remetente_default = 'compras@norta.example'
 WHERE id_processo_notificacao = 2 AND remetente_default IS NULL;

-- Purchasing addresses: the supplier's e-mail, and a second one for DIPASUL.
INSERT INTO norta_ven.entidade_email (id_entidade, tipo_mail, email)
SELECT f.id_entidade, 'CP', lower(f.e_mail)
  FROM norta_mat.fornecedor f
 WHERE f.id_entidade IS NOT NULL AND f.e_mail IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM norta_ven.entidade_email e
                    WHERE e.id_entidade = f.id_entidade AND e.tipo_mail = 'CP');
INSERT INTO norta_ven.entidade_email (id_entidade, tipo_mail, email)
SELECT f.id_entidade, 'CP', 'compras.dipasul@dipasul.example'
  FROM norta_mat.fornecedor f
 WHERE f.codigo_fornecedor = 1
   AND NOT EXISTS (SELECT 1 FROM norta_ven.entidade_email e
                    WHERE e.id_entidade = f.id_entidade AND e.email = 'compras.dipasul@dipasul.example');
INSERT INTO norta_ven.entidade_email (id_entidade, tipo_mail, email)
SELECT f.id_entidade, 'FI', 'financeiro@dipasul.example'
  FROM norta_mat.fornecedor f
 WHERE f.codigo_fornecedor = 1
   AND NOT EXISTS (SELECT 1 FROM norta_ven.entidade_email e
                    WHERE e.id_entidade = f.id_entidade AND e.email = 'financeiro@dipasul.example');
-- The buyer's own address, offered as a sender.
INSERT INTO norta_ven.entidade_email (id_entidade, tipo_mail, email)
SELECT fu.id_entidade, 'CP', 'marcos.pereira@norta.example'
  FROM norta_rh.funcionario fu
 WHERE fu.username = 'COMPRADOR' AND fu.id_entidade IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM norta_ven.entidade_email e WHERE e.id_entidade = fu.id_entidade);

-- The approver answers the newest released process of the head office, as the approval
-- workflow does: its orders become approved and ready to be sent.
INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa)
SELECT nextval('norta_ven.sq_entidade'), currval('norta_ven.sq_entidade'), 'HELENA DUARTE CAMPOS', 'HELENA', 1
 WHERE NOT EXISTS (SELECT 1 FROM norta_rh.funcionario WHERE codigo_funcionario = 1010);
INSERT INTO norta_rh.funcionario (codigo_funcionario, nome, username, id_entidade, permite_prorrogar_entr_venc)
SELECT 1010, 'HELENA DUARTE CAMPOS', 'GERENTE', currval('norta_ven.sq_entidade'), 0
 WHERE NOT EXISTS (SELECT 1 FROM norta_rh.funcionario WHERE codigo_funcionario = 1010);
SELECT norta_ger_pkg_workflow.responder_ordem_compra(p.ano_processo, p.numero_processo, 'A', 'GERENTE')
  FROM (SELECT p.ano_processo, p.numero_processo
          FROM norta_mat.processo_compra p
         WHERE p.codigo_empresa = 1 AND p.situacao = 'E'
           AND EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                        WHERE o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo)
           AND NOT EXISTS (SELECT 1 FROM norta_mat.ordem_compra o
                            WHERE o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo
                              AND o.aprovado IS NOT NULL)
         ORDER BY p.data_abertura DESC, p.numero_processo DESC
         LIMIT 1) p;

INSERT INTO norta_fin.cidade (codigo_cidade, nome, uf) VALUES
    (3550308, 'SÃO PAULO', 'SP'),
    (3518800, 'GUARULHOS', 'SP'),
    (3525904, 'JUNDIAÍ', 'SP'),
    (3549904, 'SÃO JOSÉ DOS CAMPOS', 'SP'),
    (3547809, 'SANTO ANDRÉ', 'SP'),
    (3509502, 'CAMPINAS', 'SP'),
    (4106902, 'CURITIBA', 'PR'),
    (4125506, 'SÃO JOSÉ DOS PINHAIS', 'PR')
ON CONFLICT (codigo_cidade) DO NOTHING;

INSERT INTO norta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES
    (900, 'PARCELA 30 DIAS', 30),
    (901, 'PARCELA 60 DIAS', 60)
ON CONFLICT (codigo_forma_pagamento) DO NOTHING;

-- Two instalments (30 and 60 days from the emission) for each approved order without any: the
-- order's total split in halves, the cent left over in the first.
INSERT INTO norta_mat.pagamento_compra
    (ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento, data_vencimento, valor_parcela)
SELECT o.ano_processo, o.numero_processo, o.codigo_fornecedor, f.codigo_forma_pagamento,
       date_trunc('day', o.data_emissao) + make_interval(days => CAST(f.dias AS integer)),
       CASE f.codigo_forma_pagamento
           WHEN 900 THEN t.total - trunc(t.total / 2, 2)
           ELSE trunc(t.total / 2, 2)
       END
  FROM norta_mat.ordem_compra o
  JOIN LATERAL (SELECT round(sum(i.valor_total
                                 + round(i.quantidade * i.valor_unitario * i.percentual_ipi / 100, 2)
                                 + round(i.quantidade * i.valor_unitario * i.percentual_icms / 100, 2))
                             + o.frete - o.valor_descontos + o.valor_acrescimos, 2) AS total
                  FROM norta_mat.item_compra i
                 WHERE i.ano_ordem_compra = o.ano_ordem_compra
                   AND i.numero_ordem_compra = o.numero_ordem_compra) t ON t.total IS NOT NULL
 CROSS JOIN norta_mat.forma_pagamento f
 WHERE o.aprovado = 'S' AND o.ano_processo IS NOT NULL
   AND f.codigo_forma_pagamento IN (900, 901)
   AND NOT EXISTS (SELECT 1 FROM norta_mat.pagamento_compra p
                    WHERE p.ano_processo = o.ano_processo AND p.numero_processo = o.numero_processo
                      AND p.codigo_fornecedor = o.codigo_fornecedor);

INSERT INTO norta_mat.condicoes_compra (codigo_empresa, codigo_condicao, descricao) VALUES
    (1, 1, 'A NOTA FISCAL DEVE INFORMAR O NÚMERO DESTA ORDEM DE COMPRA.'),
    (1, 2, 'MERCADORIA ENTREGUE EM DESACORDO COM ESTA ORDEM DE COMPRA SERÁ DEVOLVIDA.'),
    (1, 3, 'RECEBIMENTO DE SEGUNDA A SEXTA-FEIRA, DAS 7H ÀS 16H.')
ON CONFLICT (codigo_empresa, codigo_condicao) DO NOTHING;
INSERT INTO norta_mat.alcada (codigo_empresa, descricao, valor_limite, imprime)
SELECT 1, 'GERÊNCIA DE SUPRIMENTOS', 50000, 1
 WHERE NOT EXISTS (SELECT 1 FROM norta_mat.alcada a WHERE a.codigo_empresa = 1);

-- The workflow answers of the older approved orders of the head office (the branch approves
-- outside the workflow: its orders show the approver's name only).

INSERT INTO norta_ger.historico_workflow (id_tabela_base, chave, usuario, resposta, data)
SELECT 2, o.sequencial_ordem_compra, 'GERENTE', 'A', coalesce(o.data_aprovacao, o.data_emissao)
  FROM norta_mat.ordem_compra o
 WHERE o.aprovado = 'S' AND o.codigo_empresa = 1
   AND NOT EXISTS (SELECT 1 FROM norta_ger.historico_workflow h
                    WHERE h.id_tabela_base = 2 AND h.chave = o.sequencial_ordem_compra);
INSERT INTO norta_mat.aprovacao_ordem_compra (ano_ordem_compra, numero_ordem_compra, codigo_funcionario, data_aprovacao)
SELECT o.ano_ordem_compra, o.numero_ordem_compra, 1010, coalesce(o.data_aprovacao, o.data_emissao)
  FROM norta_mat.ordem_compra o
 WHERE o.aprovado = 'S' AND o.codigo_empresa = 2
   AND NOT EXISTS (SELECT 1 FROM norta_mat.aprovacao_ordem_compra a
                    WHERE a.ano_ordem_compra = o.ano_ordem_compra AND a.numero_ordem_compra = o.numero_ordem_compra);

-- A technical data sheet sent with the orders of the newest approved process of the head
-- office, and an internal note that is not sent.
INSERT INTO norta_mat.solicitacao_compra_anexos
    (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao, anexo, enviar_fornecedor, usuario)
SELECT s.ano_solicitacao, s.numero_solicitacao, v.nome, v.observacao, convert_to(v.texto, 'UTF8'), v.enviar, 'COMPRADOR'
  FROM (SELECT s.ano_solicitacao, s.numero_solicitacao
          FROM norta_mat.solicitacao_compra s
          JOIN norta_mat.ordem_compra o ON o.ano_processo = s.ano_processo AND o.numero_processo = s.numero_processo
         WHERE o.aprovado = 'S' AND o.enviada = 0 AND o.codigo_empresa = 1
         ORDER BY o.data_emissao DESC, s.numero_solicitacao
         LIMIT 1) s
 CROSS JOIN (VALUES
        ('ESPECIFICACAO_TECNICA.TXT', 'Especificação para o fornecedor',
         E'ESPECIFICAÇÃO TÉCNICA\n\nMaterial conforme norma ABNT, com laudo de qualidade do lote.\n', 1),
        ('COTACOES_ANTERIORES.TXT', 'Uso interno',
         E'Histórico de cotações (uso interno, não enviar).\n', 0)) AS v(nome, observacao, texto, enviar)
 WHERE NOT EXISTS (SELECT 1 FROM norta_mat.solicitacao_compra_anexos a
                    WHERE a.ano_solicitacao = s.ano_solicitacao AND a.numero_solicitacao = s.numero_solicitacao);
