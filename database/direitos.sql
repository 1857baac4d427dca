-- What norta_user, the role of every buyer, may do with each table and view: exactly what the
-- module's statements (and the routines that run with the caller's rights) do with it, nothing
-- more. One line a table. tools/migrate.sh runs this file after the schema and routines files,
-- whenever it or any of them changed, so every table exists here. Nothing is granted by
-- default: a table without its line is refused to the buyer, and database/tests fail naming it.
DO $$
DECLARE
    v_linha text[];
    v_nome  text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        RAISE NOTICE 'role norta_user is missing: no privileges granted';
        RETURN;
    END IF;

    -- Nothing but what the list below grants, also on a table created with the former defaults.
    FOR v_nome IN
        SELECT n.nspname FROM pg_catalog.pg_namespace n WHERE n.nspname LIKE 'norta%'
    LOOP
        EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA %I FROM norta_user', v_nome);
    END LOOP;
    ALTER DEFAULT PRIVILEGES REVOKE ALL ON TABLES FROM norta_user;
    ALTER DEFAULT PRIVILEGES REVOKE ALL ON SEQUENCES FROM norta_user;
    ALTER DEFAULT PRIVILEGES GRANT USAGE ON SEQUENCES TO norta_user;

    FOREACH v_linha SLICE 1 IN ARRAY ARRAY[
        -- Session state and the session-private rows, through their views.
        ['norta.clausula_in',                              'SELECT, INSERT, DELETE'],
        ['norta.norta_session',                            'SELECT, INSERT, DELETE'],
        ['norta_fis.inconsistencia_contabil_pendente',     'SELECT, INSERT, DELETE'],
        ['norta_fis.inconsistencia_contabilizacao',        'SELECT, INSERT, DELETE'],
        ['norta.clausula_in_sessao',                       ''],
        ['norta.norta_session_sessao',                     ''],
        ['norta_fis.inconsistencia_contabil_pendente_sessao', ''],
        ['norta_fis.inconsistencia_contabilizacao_sessao', ''],
        -- Settings, rights and companies of users are the administrator's.
        ['norta.config_norta',                             'SELECT'],
        ['norta.permissao_usuario',                        'SELECT'],
        ['norta.empresa_usuario',                          'SELECT'],
        ['norta.empresas_permitidas',                      'SELECT'],
        ['norta.mensagem_restricao',                       'SELECT'],
        -- Written only through norta.grava_log_norta, never read by the module.
        ['norta.log_norta',                                ''],
        -- Read to learn whether anything is pending; written only by whoever migrates.
        ['norta.versao_banco',                             'SELECT'],
        ['public.all_users',                               'SELECT'],
        -- The purchase process.
        ['norta_mat.processo_compra',                      'SELECT, INSERT, UPDATE, DELETE'],
        ['norta_mat.cotacao_compra',                       'SELECT, INSERT, DELETE'],
        ['norta_mat.cotacao_compra_fornecedor',            'SELECT, INSERT, UPDATE, DELETE'],
        ['norta_mat.cotacao_compra_forma_pagar',           'SELECT, INSERT, DELETE'],
        ['norta_mat.cotacao_compra_material',              'SELECT, INSERT, UPDATE, DELETE'],
        ['norta_mat.hist_alt_cotacao_compra',              'SELECT, DELETE'],
        ['norta_mat.ordem_compra',                         'SELECT, INSERT, UPDATE, DELETE'],
        ['norta_mat.item_compra',                          'SELECT, INSERT, UPDATE, DELETE'],
        ['norta_mat.pagamento_compra',                     'SELECT, INSERT, UPDATE, DELETE'],
        ['norta_mat.ordem_compra_entregue',                'SELECT'],
        ['norta_mat.solicitacao_compra',                   'SELECT, UPDATE'],
        -- Registers the module reads.
        ['norta_fis.empresa',                              'SELECT'],
        -- The contact data of a participant's entity and its registers (details dialog).
        ['norta_ven.entidade',                             'SELECT, UPDATE (nome, fantasia, fone, fax, e_mail)'],
        ['norta_rh.funcionario',                           'SELECT, UPDATE (nome)'],
        ['norta_mat.local_entrega',                        'SELECT'],
        ['norta_mat.parametro_materiais',                  'SELECT'],
        ['norta.auto_texto',                               'SELECT'],
        ['norta_fin.indice',                               'SELECT'],
        ['norta_fin.indice_valor',                         'SELECT'],
        -- The buyer records how a supplier's invitation went and its contact data, nothing else of it.
        ['norta_mat.fornecedor',                           'SELECT, UPDATE (razao_social, nome_fantasia, fone, fax, e_mail, nome_vendedor, forma_envio_cotacao)'],
        ['norta_mat.condicao_pagamento_compra',            'SELECT'],
        ['norta_mat.unidade_medida',                       'SELECT'],
        ['norta_mat.brc_tipo_material',                    'SELECT'],
        ['norta_mat.material',                             'SELECT'],
        ['norta_mat.conversao_unidade',                    'SELECT'],
        ['norta_mat.v_conversao_unidade',                  'SELECT'],
        ['norta_mat.brc_homolog_fornecedor',               'SELECT'],
        ['norta_mat.brc_homolog_fornec_material',          'SELECT'],
        ['norta_mat.v_brc_homolog_forncedor',              'SELECT'],
        ['norta_mat.contrato_fornecedor',                  'SELECT'],
        ['norta_mat.contrato_fornecedor_item',             'SELECT'],
        ['norta_mat.nota_entrada',                         'SELECT'],
        ['norta_mat.item_entrada',                         'SELECT'],
        ['norta_mat.ultima_entrada_material',              'SELECT'],
        ['norta_fin.credito_pagar',                        'SELECT'],
        ['norta_mat.material_fornecedor',                  'SELECT'],
        ['norta_mat.grupo_fornecedor',                     'SELECT'],
        ['norta_ven.tipo_entidade',                        'SELECT'],
        ['norta_ven.relacionamento_entidade',              'SELECT'],
        ['norta_ven.v_entidade',                           'SELECT'],
        ['norta_fin.cliente',                              'SELECT, UPDATE (razao_social, nome_fantazia, fone, fax, e_mail)'],
        ['norta_fin.representante',                        'SELECT, UPDATE (razao_social, nome_fantasia, fone, fax, e_mail)'],
        ['norta_ven.transportadora',                       'SELECT, UPDATE (razao_social, telefone, fax)'],
        ['norta_mat.parametro_cotacao_participante',       'SELECT'],
        ['norta_mat.forma_pagamento',                      'SELECT'],
        ['norta_mat.condicao_pagamento_compra_item',       'SELECT'],
        ['norta_fin.feriado',                              'SELECT'],
        ['norta_mat.familia',                              'SELECT'],
        ['norta_mat.grupo',                                'SELECT'],
        ['norta.processo_notificacao',                   'SELECT'],
        ['norta.notificacao',                            'SELECT, INSERT'],
        ['norta.notificacao_anexo',                      'SELECT, INSERT'],
        ['norta_ven.entidade_email',                     'SELECT, INSERT'],
        ['norta_mat.solicitacao_compra_anexos',          'SELECT'],
        ['norta_fin.cidade',                             'SELECT'],
        ['norta_mat.grupo_conta_contabil',               'SELECT'],
        ['norta_fin.conta_contabil',                     'SELECT'],
        ['norta_fin.objeto_custo_orcamento',             'SELECT'],
        ['norta_fin.empenho',                            'SELECT'],
        ['norta_mat.condicoes_compra',                   'SELECT'],
        ['norta_mat.alcada',                             'SELECT'],
        ['norta_mat.alcada_especial',                    'SELECT'],
        ['norta_ger.historico_workflow',                 'SELECT'],
        ['norta_mat.aprovacao_ordem_compra',             'SELECT']
    ]
    LOOP
        IF pg_catalog.to_regclass(v_linha[1]) IS NULL THEN
            RAISE EXCEPTION 'rights of %: no such table or view', v_linha[1];
        END IF;
        EXECUTE format('REVOKE ALL ON %s FROM norta_user', v_linha[1]);
        IF v_linha[2] <> '' THEN
            EXECUTE format('GRANT %s ON %s TO norta_user', v_linha[2], v_linha[1]);
        END IF;
    END LOOP;

    -- Sequences: nextval and currval, never setval.
    FOR v_nome IN
        SELECT format('%I.%I', n.nspname, c.relname)
          FROM pg_catalog.pg_class c
          JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
         WHERE c.relkind = 'S' AND n.nspname LIKE 'norta%'
    LOOP
        EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM norta_user', v_nome);
        EXECUTE format('GRANT USAGE ON SEQUENCE %s TO norta_user', v_nome);
    END LOOP;
END;
$$;

