-- The inconsistencies the online accounting step left for this session.

-- name: Q_Inconsistencia
select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from norta_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie
