-- Wording of error messages shown to the user.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_pkg_erro;

-- p_mensagem is the raw error as the application reports it: "SQLSTATE: primary message",
-- then optional lines of detail (the server writes in English). Messages raised by our own
-- routines (P0001) come back as written; errors without a SQLSTATE were raised by the
-- application itself and come back unchanged, as does anything not recognised.
CREATE OR REPLACE FUNCTION norta_pkg_erro.mensagem_erro(p_mensagem text)
RETURNS text
LANGUAGE plpgsql
STABLE
AS $$
DECLARE
    v_partes    text[];
    v_codigo    text;
    v_texto     text;  -- after the SQLSTATE, detail lines included
    v_primeira  text;  -- its first line
    v_restricao text;
    v_escolhida text;
    v_chave     text[];
    v_tabela    text;
    v_coluna    text;
    v_tamanho   text;
BEGIN
    v_partes := regexp_match(p_mensagem, '^\s*([0-9A-Z]{5}): ?(.*)$');
    IF v_partes IS NULL THEN
        RETURN p_mensagem;
    END IF;
    v_codigo := v_partes[1];
    v_texto := v_partes[2];
    v_primeira := rtrim(split_part(v_texto, E'\n', 1), E'\r ');

    IF v_codigo = 'P0001' THEN
        RETURN v_primeira;
    END IF;

    IF v_codigo LIKE '23%' THEN
        IF v_codigo = '23502' THEN
            -- A NOT NULL violation names no constraint: look it up as table.column.
            v_coluna := (regexp_match(v_primeira, 'column "([^"]+)"'))[1];
            v_tabela := (regexp_match(v_primeira, 'relation "([^"]+)"'))[1];
            v_restricao := v_tabela || '.' || v_coluna;
        ELSE
            v_restricao := (regexp_match(v_primeira, 'constraint "([^"]+)"'))[1];
        END IF;
        IF v_restricao IS NOT NULL THEN
            SELECT m.mensagem
              INTO v_escolhida
              FROM norta.mensagem_restricao m
             WHERE lower(m.nome_restricao) = lower(v_restricao)
             ORDER BY m.nome_restricao = v_restricao DESC
             LIMIT 1;
            IF v_escolhida IS NOT NULL THEN
                RETURN v_escolhida;
            END IF;
        END IF;
    END IF;

    CASE
    WHEN v_codigo = '23505' THEN
        v_chave := regexp_match(v_texto, 'Key \((.*)\)=\((.*)\) already exists');
        IF v_chave IS NULL THEN
            RETURN 'Registro já cadastrado: já existe um registro com esta chave.';
        ELSIF strpos(v_chave[1], ',') > 0 THEN
            RETURN format('Registro já cadastrado: já existe um registro com (%s) = (%s).',
                          v_chave[1], v_chave[2]);
        ELSE
            RETURN format('Registro já cadastrado: já existe um registro com %s = %s.',
                          v_chave[1], v_chave[2]);
        END IF;

    WHEN v_codigo = '23503' THEN
        IF v_primeira LIKE 'update or delete on table %' THEN
            v_tabela := coalesce((regexp_match(v_texto, 'is still referenced from table "([^"]+)"'))[1],
                                 (regexp_match(v_primeira, ' on table "([^"]+)"$'))[1]);
            IF v_tabela IS NULL THEN
                RETURN 'Este registro não pode ser excluído nem alterado porque ainda está em uso.';
            END IF;
            RETURN format('Este registro não pode ser excluído nem alterado porque ainda está em uso em %s.',
                          v_tabela);
        END IF;
        v_chave := regexp_match(v_texto, 'Key \((.*)\)=\((.*)\) is not present in table "([^"]+)"');
        IF v_chave IS NULL THEN
            RETURN 'Registro relacionado não encontrado: o valor informado não está cadastrado.';
        ELSIF strpos(v_chave[1], ',') > 0 THEN
            RETURN format('Registro relacionado não encontrado: (%s) = (%s) não está cadastrado em %s.',
                          v_chave[1], v_chave[2], v_chave[3]);
        ELSE
            RETURN format('Registro relacionado não encontrado: %s = %s não está cadastrado em %s.',
                          v_chave[1], v_chave[2], v_chave[3]);
        END IF;

    WHEN v_codigo = '23502' THEN
        IF v_coluna IS NULL THEN
            RETURN 'Campo obrigatório não preenchido.';
        END IF;
        RETURN format('Campo obrigatório não preenchido: %s.', v_coluna);

    WHEN v_codigo = '23514' THEN
        IF v_restricao IS NULL THEN
            RETURN 'Valor inválido: o registro não atende às regras de validação.';
        END IF;
        RETURN format('Valor inválido: o registro não atende à regra %s.', v_restricao);

    WHEN v_codigo = '22001' THEN
        v_tamanho := (regexp_match(v_primeira, '\((\d+)\)'))[1];
        IF v_tamanho IS NULL THEN
            RETURN 'Valor muito longo para o campo.';
        END IF;
        RETURN format('Valor muito longo: o campo aceita no máximo %s caracteres.', v_tamanho);

    WHEN v_codigo = '22003' THEN
        RETURN 'Valor numérico fora do limite permitido para o campo.';

    WHEN v_codigo IN ('40P01', '55P03') THEN
        RETURN 'Registro bloqueado por outro usuário. Aguarde alguns instantes e tente novamente.';

    WHEN v_codigo LIKE '08%' OR v_codigo IN ('57P01', '57P02', '57P03') THEN
        RETURN 'A conexão com o banco de dados foi perdida. Saia do sistema e entre novamente.';

    ELSE
        RETURN p_mensagem;
    END CASE;
EXCEPTION WHEN others THEN
    RETURN p_mensagem;
END;
$$;
