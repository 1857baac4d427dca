-- Rows private to one database session. The application works on the views
-- norta.clausula_in and norta.norta_session (created with the routines), which show and change
-- only the rows of the current session; the column sessao gets its default there as well,
-- because it calls a routine.

CREATE TABLE norta.clausula_in_sessao (
    sessao   varchar(60) NOT NULL,
    chave    integer,
    numero   numeric,
    data     timestamp(0),
    caracter varchar(4000)
);
CREATE INDEX ix_clausula_in_sessao ON norta.clausula_in_sessao (sessao, chave, numero);

CREATE TABLE norta.norta_session_sessao (
    sessao  varchar(60) NOT NULL,
    name    varchar(100),
    c_value varchar(4000),
    n_value numeric
);
CREATE INDEX ix_norta_session_sessao ON norta.norta_session_sessao (sessao, name);
