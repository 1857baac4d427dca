-- Database users by name, as the screens join them to the user columns of their tables
-- (codigo_usuario, usuario), which hold names in upper case.

-- Besides the roles, the employees' user names: people who worked in the system keep their
-- name on what they did even when they have no role in this server (any more). No role
-- creation date is kept by PostgreSQL, so created is NULL.
CREATE OR REPLACE VIEW public.all_users (username, user_id, created) AS
SELECT CAST(upper(r.rolname) AS varchar(128)),
       CAST(min(CAST(r.oid AS bigint)) AS numeric),
       CAST(NULL AS timestamp(0))
  FROM pg_catalog.pg_roles r
 WHERE r.rolname NOT LIKE 'pg\_%'
 GROUP BY upper(r.rolname)
UNION ALL
SELECT DISTINCT CAST(upper(trim(f.username)) AS varchar(128)),
       CAST(NULL AS numeric),
       CAST(NULL AS timestamp(0))
  FROM norta_rh.funcionario f
 WHERE trim(f.username) <> ''
   AND NOT EXISTS (SELECT 1
                     FROM pg_catalog.pg_roles r
                    WHERE upper(r.rolname) = upper(trim(f.username)));
