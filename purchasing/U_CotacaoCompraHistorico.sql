-- The prorogation history of one quotation, newest first.

-- name: Q_Historico
SELECT /*PRG# 8477*/ TMP.*
  FROM (SELECT H.DATA_ALTERACAO,
               H.USUARIO,
               H.NOME_CAMPO,
               -- A blank value shows as 0: trimmed blanks are an empty text here, not NULL.
               TO_NUMBER(NVL(NULLIF(TRIM(H.VALOR_ANTERIOR),''),'0')) VALOR_ANTERIOR,
               TO_NUMBER(NVL(NULLIF(TRIM(H.VALOR_ATUAL),''),'0')) VALOR_ATUAL,
               H.ID_COTACAO_COMPRA
          FROM NORTA_MAT.HIST_ALT_COTACAO_COMPRA H
         WHERE H.ID_COTACAO_COMPRA = :ID_COTACAO_COMPRA) TMP
 ORDER BY TMP.DATA_ALTERACAO DESC
