-- Demo installation: two companies (head office and branch) and the buyer COMPRADOR.
SET client_encoding = 'UTF8';

INSERT INTO norta.config_norta
    (ativa_log_auditoria, codigo_pais_empresa, mascara_cnpj, plano_contas_unificado,
     utiliza_grupo_contas, data_solicitacao_compra, utiliza_replicacao_dados)
VALUES (0, 1058, '00.000.000/0000-00', 0, 0, 0, 0);

INSERT INTO norta_fis.empresa
    (codigo_empresa, razao_social, nome_fantasia, codigo_empresa_matriz, cnpj, inscricao_estadual,
     endereco, numero, bairro, cep, cidade, uf, fone, fax,
     e_mail_comprador, smtp, porta, logotipo)
VALUES
    (1, 'NORTA ALIMENTOS DO BRASIL LTDA', 'NORTA ALIMENTOS', NULL, '48.273.561/0001-90', '114.627.380.115',
     'AVENIDA PAULISTA', '1578', 'BELA VISTA', '01310-200', 'SÃO PAULO', 'SP',
     '(11) 3251-4000', '(11) 3251-4001',
     'compras.sp@norta.example', 'smtp.norta.example', 587,
     decode('iVBORw0KGgoAAAANSUhEUgAAAHgAAAAoCAIAAAC6iKlyAAAAj0lEQVR42u3aMQ6AIAwF0J6Rq3kl76UmLkYGQjSCzWv+ZJjegC0QURb5IghAg5aH0Jt6tUCDBq1AgwbdAb3GkbpZOb9f01gDGnRy6HwjCWjQoG9Lu1mrNaCHQfsZggYNOvEerY8GDdoI7qwDNGhdx/x7N2jQoE2GRnCXsy5nQYMGrUCDBu0huhf/oAX0H7IDpdG/DI6Q9DMAAAAASUVORK5CYII=', 'base64')),
    (2, 'NORTA ALIMENTOS DO BRASIL LTDA - FILIAL CURITIBA', 'NORTA CURITIBA', 1, '48.273.561/0002-71', '90.512.374-06',
     'RUA XV DE NOVEMBRO', '700', 'CENTRO', '80020-310', 'CURITIBA', 'PR',
     '(41) 3322-1500', '(41) 3322-1501',
     'compras.pr@norta.example', 'smtp.norta.example', 465,
     decode('iVBORw0KGgoAAAANSUhEUgAAAHgAAAAoCAIAAAC6iKlyAAAAkklEQVR42u3aQQqAIBAFUK/loq2H6sBdo4Q2kRBFkTW84a/C1VvYjJrSOMgbQQAatNyEntWjBRo0aAUaNOjz0FMuNW2zsn7f5ngNaNDRoeONJKBBg94tvcrargHdDdrPEDRo0IH3aH00aNBGcGcdoEHrOr6/d4MGDdpkaAR3OetyFjRo0Ao0aNAeonvxD1pA/yELhH/uLnRqO0wAAAAASUVORK5CYII=', 'base64'));

INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, fone, fax, e_mail, ativa)
VALUES (nextval('norta_ven.sq_entidade'), currval('norta_ven.sq_entidade'),
        'MARCOS ANTÔNIO PEREIRA', 'MARCOS', '(11) 3251-4012', NULL, 'marcos.pereira@norta.example', 1);

INSERT INTO norta_rh.funcionario (codigo_funcionario, nome, username, id_entidade, permite_prorrogar_entr_venc)
VALUES (1001, 'MARCOS ANTÔNIO PEREIRA', 'COMPRADOR', currval('norta_ven.sq_entidade'), 1);

INSERT INTO norta.empresa_usuario (usuario, codigo_empresa)
VALUES ('COMPRADOR', 1), ('COMPRADOR', 2);
