-- Central database (DB_TARVIK), Db2 form.

-- Operators of the console. USER_PASSWORD holds a password hash
-- (libsodium "$argon2id$..." or crypt "$6$..."); older rows may hold the password itself.
CREATE TABLE MAIN.LOGIN (
    USER_EMAIL      VARCHAR(128) NOT NULL PRIMARY KEY,
    USER_PASSWORD   VARCHAR(255),
    FLAG_MASTER     INTEGER,
    CODCF           VARCHAR(32),
    USER_HOST       VARCHAR(128),
    USER_PORT       INTEGER,
    USER_DB_NAME    VARCHAR(64),
    USER_FULL_NAME  VARCHAR(128)
);

-- Ground elevation in feet per cell of 0.001 degree.
CREATE TABLE ETL.ELEV (
    LATIT   DOUBLE NOT NULL,
    LONGIT  DOUBLE NOT NULL,
    ELEV    INTEGER NOT NULL
);
CREATE INDEX ETL.ELEV_LATIT_LONGIT ON ETL.ELEV (LATIT, LONGIT);
