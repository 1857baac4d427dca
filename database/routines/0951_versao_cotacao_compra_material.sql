-- Moves a quote's version on when what the buyers type or the winner determination decides
-- changes. A justification recorded or cleared alone leaves it as it was: the posting of a row
-- records one on the quote it then writes.
SET client_encoding = 'UTF8';

CREATE OR REPLACE FUNCTION norta_mat.tg_versao_cotacao_compra_material()
RETURNS trigger
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF (NEW.id_cotacao_compra_fornecedor, NEW.codigo_material, NEW.codigo_unidade_medida, NEW.quantidade,
        NEW.quantidade_compra, NEW.valor_unitario, NEW.tipo_imposto, NEW.valor_imposto, NEW.percentual_icms,
        NEW.valor_acrescimo, NEW.valor_desconto, NEW.valor_icms_st, NEW.valor_total, NEW.vencedor,
        NEW.prazo_entrega, NEW.marca)
       IS DISTINCT FROM
       (OLD.id_cotacao_compra_fornecedor, OLD.codigo_material, OLD.codigo_unidade_medida, OLD.quantidade,
        OLD.quantidade_compra, OLD.valor_unitario, OLD.tipo_imposto, OLD.valor_imposto, OLD.percentual_icms,
        OLD.valor_acrescimo, OLD.valor_desconto, OLD.valor_icms_st, OLD.valor_total, OLD.vencedor,
        OLD.prazo_entrega, OLD.marca) THEN
        NEW.versao := OLD.versao + 1;
    ELSE
        NEW.versao := OLD.versao;
    END IF;
    RETURN NEW;
END;
$$;

DROP TRIGGER IF EXISTS tg_versao_cotacao_compra_material ON norta_mat.cotacao_compra_material;
CREATE TRIGGER tg_versao_cotacao_compra_material
    BEFORE UPDATE ON norta_mat.cotacao_compra_material
    FOR EACH ROW EXECUTE FUNCTION norta_mat.tg_versao_cotacao_compra_material();
