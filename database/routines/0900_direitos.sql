-- What norta_user, the role of every buyer, may do with each table: exactly what the module's
-- statements (and the routines that run with the caller's rights) do with it, nothing more.
-- Runs again whenever it changes: when the module starts writing a table listed here, change
-- its line. A table created by a later file is granted in that file, the same way.
-- Nothing here is granted by default: a table nobody granted is refused to the buyer.
DO $$
DECLARE
    v_linha text[];
    v_nome  text;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'norta_user') THEN
        RAISE NOTICE 'role norta_user is missing: no privileges granted';
        RETURN;
    END IF;

    -- Tables the migrating role creates from now on get nothing until their file grants it.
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
        ['norta_mat.cotacao_compra_fornecedor',            'SELECT, UPDATE, DELETE'],
        ['norta_mat.cotacao_compra_material',              'SELECT, INSERT, UPDATE'],
        ['norta_mat.hist_alt_cotacao_compra',              'SELECT, DELETE'],
        ['norta_mat.ordem_compra',                         'SELECT'],
        ['norta_mat.item_compra',                          'SELECT'],
        ['norta_mat.ordem_compra_entregue',                'SELECT'],
        -- Registers the module reads.
        ['norta_fis.empresa',                              'SELECT'],
        ['norta_ven.entidade',                             'SELECT'],
        ['norta_rh.funcionario',                           'SELECT'],
        ['norta_mat.local_entrega',                        'SELECT'],
        ['norta_mat.parametro_materiais',                  'SELECT'],
        ['norta.auto_texto',                               'SELECT'],
        ['norta_fin.indice',                               'SELECT'],
        ['norta_fin.indice_valor',                         'SELECT'],
        ['norta_mat.fornecedor',                           'SELECT'],
        ['norta_mat.condicao_pagamento_compra',            'SELECT'],
        ['norta_mat.unidade_medida',                       'SELECT'],
        ['norta_mat.brc_tipo_material',                    'SELECT'],
        ['norta_mat.material',                             'SELECT'],
        ['norta_mat.conversao_unidade',                    'SELECT'],
        ['norta_mat.v_conversao_unidade',                  'SELECT'],
        ['norta_mat.brc_homolog_fornecedor',               'SELECT'],
        ['norta_mat.brc_homolog_fornec_material',          'SELECT'],
        ['norta_mat.v_brc_homolog_forncedor',              'SELECT'],
        ['norta_mat.solicitacao_compra',                   'SELECT'],
        ['norta_mat.contrato_fornecedor',                  'SELECT'],
        ['norta_mat.contrato_fornecedor_item',             'SELECT'],
        ['norta_mat.nota_entrada',                         'SELECT'],
        ['norta_mat.item_entrada',                         'SELECT'],
        ['norta_fin.credito_pagar',                        'SELECT']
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

