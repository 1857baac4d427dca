-- Taking a supplier into a quotation: its standing, the texts the participant search shows,
-- the entity view, and the creation of a participant row from the supplier's latest valid
-- offer and its supply contract.
SET client_encoding = 'UTF8';

CREATE SCHEMA IF NOT EXISTS norta_mat_pkg_cotacao_compra_fornecedor;

-- The digits of a text ('61.482.907/0001-35' gives '61482907000135'); NULL stays NULL.
CREATE OR REPLACE FUNCTION norta.so_numero(p_texto varchar)
RETURNS varchar
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CAST(regexp_replace(p_texto, '[^0-9]', '', 'g') AS varchar)
$$;

-- A company's number as 00.000.000/0000-00; what is not 14 digits comes back as it was.
CREATE OR REPLACE FUNCTION norta.formata_cnpj(p_cnpj varchar)
RETURNS varchar
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CASE WHEN length(norta.so_numero(p_cnpj)) = 14
                THEN CAST(regexp_replace(norta.so_numero(p_cnpj), '^(..)(...)(...)(....)(..)$', '\1.\2.\3/\4-\5')
                          AS varchar)
                ELSE p_cnpj
           END
$$;

-- A person's number as 000.000.000-00; what is not 11 digits comes back as it was.
CREATE OR REPLACE FUNCTION norta.formata_cpf(p_cpf varchar)
RETURNS varchar
LANGUAGE sql
IMMUTABLE
AS $$
    SELECT CASE WHEN length(norta.so_numero(p_cpf)) = 11
                THEN CAST(regexp_replace(norta.so_numero(p_cpf), '^(...)(...)(...)(..)$', '\1.\2.\3-\4')
                          AS varchar)
                ELSE p_cpf
           END
$$;

-- 'A' active, 'B' blocked (never invited); NULL for an unknown supplier.
CREATE OR REPLACE FUNCTION norta_mat.situacao_fornecedor(p_codigo_fornecedor numeric)
RETURNS varchar
LANGUAGE sql
STABLE
AS $$
    SELECT f.situacao FROM norta_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor
$$;

CREATE OR REPLACE VIEW norta_ven.v_entidade AS
SELECT e.id_entidade,
       e.codigo_entidade,
       e.nome,
       e.fantasia,
       e.fone,
       e.fax,
       e.e_mail,
       e.ativa
  FROM norta_ven.entidade e;

-- Creates participant p_id_cotacao_compra_fornecedor of a quotation for a supplier, at column
-- p_ordem. Its terms come from the supplier's latest offer still valid in any process; a
-- supply contract of the company valid today for material p_codigo_material gives freight,
-- delivery time, payment term, delivery place and validity instead. The payment forms of that
-- offer are copied. The quote rows are not made here (gera_cotacao_material).
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_fornecedor.insere_fornecedor(
    p_codigo_fornecedor            numeric,
    p_codigo_empresa               numeric,
    p_codigo_material              numeric,
    p_id_cotacao_compra_fornecedor numeric,
    p_id_cotacao_compra            numeric,
    p_ordem                        numeric)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    v_hoje        timestamp(0) := date_trunc('day', LOCALTIMESTAMP(0));
    v_id_proposta numeric := 0;
    v_moeda       numeric := 1;
    v_desconto    numeric := 0;
    v_tipo_desc   varchar := 'P';
    v_tipo_frete  varchar := 'C';
    v_frete       numeric := 0;
    v_prazo       numeric := 0;
    v_local       numeric;
    v_condicao    numeric;
    v_validade    timestamp(0);
    p             record;
    c             record;
BEGIN
    IF p_codigo_fornecedor IS NULL OR p_id_cotacao_compra_fornecedor IS NULL
       OR p_id_cotacao_compra IS NULL OR p_ordem IS NULL THEN
        RAISE EXCEPTION 'Informe o fornecedor, a cotação, o participante e a ordem para incluir o participante.';
    END IF;

    -- c_proposta_valida
    SELECT cf.* INTO p
      FROM norta_mat.cotacao_compra_fornecedor cf
     WHERE cf.codigo_fornecedor = p_codigo_fornecedor
       AND cf.data_validade >= v_hoje
     ORDER BY cf.data_validade DESC, cf.id_cotacao_compra_fornecedor DESC
     LIMIT 1;
    IF FOUND THEN
        v_id_proposta := p.id_cotacao_compra_fornecedor;
        v_moeda       := p.codigo_moeda;
        v_desconto    := coalesce(p.desconto, 0);
        v_tipo_desc   := p.tipo_desconto;
        v_tipo_frete  := p.tipo_frete;
        v_frete       := coalesce(p.valor_frete, 0);
        v_prazo       := p.prazo_entrega;
        v_local       := p.sequencial_local_entrega;
        v_condicao    := p.id_condicao_pagamento_compra;
        v_validade    := p.data_validade;
    END IF;

    -- c_contrato_fornecedor
    SELECT ct.tipo_frete, ct.prazo_entrega, ct.id_condicao_pagamento_compra, ct.sequencial_local_entrega,
           ct.data_validade, ci.id_contrato_fornecedor_item, ci.valor_unitario, ci.valor_imposto
      INTO c
      FROM norta_mat.contrato_fornecedor ct
      JOIN norta_mat.contrato_fornecedor_item ci ON ci.id_contrato_fornecedor = ct.id_contrato_fornecedor
     WHERE ct.codigo_fornecedor = p_codigo_fornecedor
       AND ct.codigo_empresa = p_codigo_empresa
       AND ct.data_validade >= v_hoje
       AND ci.codigo_material = p_codigo_material
     ORDER BY ct.data_validade, ct.id_contrato_fornecedor
     LIMIT 1;
    IF FOUND THEN
        v_tipo_frete := c.tipo_frete;
        v_prazo      := c.prazo_entrega;
        v_condicao   := c.id_condicao_pagamento_compra;
        v_local      := c.sequencial_local_entrega;
        v_validade   := c.data_validade;
        -- Only an existing quote of the material takes the price; a new participant's quotes
        -- are generated afterwards with the contract's prices.
        UPDATE norta_mat.cotacao_compra_material cm
           SET valor_unitario = c.valor_unitario,
               valor_total = cm.quantidade * c.valor_unitario,
               valor_imposto = c.valor_imposto,
               prazo_entrega = c.prazo_entrega,
               id_contrato_fornecedor_item = c.id_contrato_fornecedor_item
         WHERE cm.id_cotacao_compra_fornecedor = p_id_cotacao_compra_fornecedor
           AND cm.codigo_material = p_codigo_material;
    END IF;

    INSERT INTO norta_mat.cotacao_compra_fornecedor
        (id_cotacao_compra_fornecedor, id_cotacao_compra, codigo_fornecedor, codigo_moeda, ordem,
         desconto, tipo_desconto, tipo_frete, valor_frete, prazo_entrega, sequencial_local_entrega,
         id_condicao_pagamento_compra, data_validade)
    VALUES (p_id_cotacao_compra_fornecedor, p_id_cotacao_compra, p_codigo_fornecedor, v_moeda, p_ordem,
            v_desconto, v_tipo_desc, v_tipo_frete, v_frete, v_prazo, v_local,
            v_condicao, v_validade);

    INSERT INTO norta_mat.cotacao_compra_forma_pagar
        (id_cotacao_compra_forma_pagar, id_cotacao_compra_fornecedor, id_condicao_pagamento_compra)
    SELECT nextval('norta_mat.sq_cotacao_compra_forma_pagar'), p_id_cotacao_compra_fornecedor,
           fp.id_condicao_pagamento_compra
      FROM norta_mat.cotacao_compra_forma_pagar fp
     WHERE fp.id_cotacao_compra_fornecedor = v_id_proposta
     ORDER BY fp.id_cotacao_compra_forma_pagar;
END;
$$;

-- The contact data of a supplier written to its entity and to every other register of that
-- entity (customer, representative, supplier, carrier, employee).
CREATE OR REPLACE FUNCTION norta_mat_pkg_cotacao_compra_fornecedor.atualiza_dados_entidade(
    p_id_entidade   numeric,
    p_razao_social  varchar,
    p_nome_fantasia varchar,
    p_telefone      varchar,
    p_fax           varchar,
    p_e_mail        varchar,
    p_nome_vendedor varchar)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    t record;
BEGIN
    UPDATE norta_ven.entidade
       SET nome = p_razao_social,
           fantasia = p_nome_fantasia,
           fone = p_telefone,
           fax = p_fax,
           e_mail = p_e_mail
     WHERE id_entidade = p_id_entidade;

    -- The supplier's own register, also when the entity's roles were never recorded.
    UPDATE norta_mat.fornecedor
       SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia, fone = p_telefone,
           fax = p_fax, e_mail = p_e_mail, nome_vendedor = p_nome_vendedor
     WHERE id_entidade = p_id_entidade;

    FOR t IN SELECT te.codigo_tipo_entidade
               FROM norta_ven.tipo_entidade te
               JOIN norta_ven.relacionamento_entidade r ON te.id_tipo_entidade = r.id_tipo_entidade
              WHERE te.codigo_tipo_entidade IN (1, 2, 4, 7)
                AND r.id_entidade = p_id_entidade
    LOOP
        IF t.codigo_tipo_entidade = 1 THEN
            UPDATE norta_fin.cliente
               SET razao_social = p_razao_social, nome_fantazia = p_nome_fantasia, fone = p_telefone,
                   fax = p_fax, e_mail = p_e_mail
             WHERE id_entidade = p_id_entidade;
        ELSIF t.codigo_tipo_entidade = 2 THEN
            UPDATE norta_fin.representante
               SET razao_social = p_razao_social, nome_fantasia = p_nome_fantasia, fone = p_telefone,
                   fax = p_fax, e_mail = p_e_mail
             WHERE id_entidade = p_id_entidade;
        ELSIF t.codigo_tipo_entidade = 4 THEN
            UPDATE norta_ven.transportadora
               SET razao_social = p_razao_social, telefone = p_telefone, fax = p_fax
             WHERE id_entidade = p_id_entidade;
        ELSIF t.codigo_tipo_entidade = 7 THEN
            UPDATE norta_rh.funcionario
               SET nome = p_razao_social
             WHERE id_entidade = p_id_entidade;
        END IF;
    END LOOP;
END;
$$;
