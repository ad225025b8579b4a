/*
 * System store: the companies and the users who may sign in. Run on an empty database created
 * with DEFAULT CHARACTER SET UTF8 (isql-fb -q -i firma.sql, or the program's own set-up, which
 * runs this very file). Companies and users draw their keys from the one generator
 * GEN_FIRMA_TANIM_ID.
 */

CREATE SEQUENCE GEN_FIRMA_TANIM_ID;

CREATE TABLE FIRMA_TANIM (
    ID             INTEGER NOT NULL PRIMARY KEY,
    FIRMA_KODU     VARCHAR(50),
    UNVANI         VARCHAR(250),
    ADRES_1        VARCHAR(250),
    ADRES_2        VARCHAR(250),
    POSTA_KODU     VARCHAR(20),
    ILCE           VARCHAR(100),
    IL             VARCHAR(100),
    TELEFON_1      VARCHAR(50),
    TELEFON_2      VARCHAR(50),
    FAKS           VARCHAR(50),
    GSM            VARCHAR(50),
    VERGI_DAIRESI  VARCHAR(100),
    VERGI_NO       VARCHAR(50),
    WEB_ADRESI     VARCHAR(250),
    EMAIL_ADRESI   VARCHAR(250),
    OZEL_ALAN_1    VARCHAR(250),
    OZEL_ALAN_2    VARCHAR(250),
    OZEL_ALAN_3    VARCHAR(250),
    OZEL_ALAN_4    VARCHAR(250),
    DATA_YOL       VARCHAR(250),
    NOTLAR         BLOB SUB_TYPE TEXT
);

/* SIFRE holds a salted slow hash of the password (libsodium crypto_pwhash_str, argon2id),
   never the password itself. */
CREATE TABLE KULLANICI (
    ID             INTEGER NOT NULL PRIMARY KEY,
    KULLANICI_ADI  VARCHAR(100),
    SIFRE          VARCHAR(255),
    EKLE           SMALLINT,
    SIL            SMALLINT,
    DEGISTIR       SMALLINT,
    INCELE         SMALLINT,
    YONETICI       SMALLINT
);

SET TERM ^ ;

/* Keys of rows inserted without one (the program always draws its own). */
CREATE TRIGGER FIRMA_TANIM_ID FOR FIRMA_TANIM BEFORE INSERT AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_FIRMA_TANIM_ID;
END^

CREATE TRIGGER KULLANICI_ID FOR KULLANICI BEFORE INSERT AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_FIRMA_TANIM_ID;
END^

SET TERM ; ^

COMMIT;
