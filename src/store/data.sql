/*
 * Empty company store: tables, generators, the computing rules of invoices and the settings row.
 * Run on an empty database created with DEFAULT CHARACTER SET UTF8 (isql-fb -q -i data.sql, or
 * the program's own set-up, which runs this very file).
 *
 * The text is kept to ASCII: isql stores the source of triggers and procedures in the character
 * set of its connection, which need not be UTF8.
 *
 * Money is exact (NUMERIC) and rounded half away from zero to 2 decimals by ROUND. Dialect 3
 * gives a quotient the sum of its operands' scales and truncates the rest, so every division
 * below first widens its dividend's scale with a 1.000... factor before rounding.
 */

/* Turkish case-insensitive comparison: "urn-001" finds "URN-001" written with the Turkish
   letters, dotless i matches I, and dotted i does not. */
CREATE COLLATION TR_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=tr_TR';

CREATE SEQUENCE GEN_CARI_KART_ID;
CREATE SEQUENCE GEN_STOK_KARTI_ID;
CREATE SEQUENCE GEN_SATIS_FATURASI_UST_ID;
CREATE SEQUENCE GEN_SATIS_FATURASI_ALT_ID;
CREATE SEQUENCE GEN_TANIMLAR_ID;
CREATE SEQUENCE GEN_SABLON_ID;

/* SURUM in every table the program edits row by row: the row's version, NULL until the program
   first updates the row and counted up by each of its updates, which find the row only at the
   version they read. A change another workstation made meanwhile is then reported instead of
   overwritten. The computing rules below never touch it. */

CREATE TABLE CARI_KART (
    ID             INTEGER NOT NULL PRIMARY KEY,
    UNVANI         VARCHAR(250),
    ADRES_1        VARCHAR(250),
    ADRES_2        VARCHAR(250),
    VERGI_DAIRESI  VARCHAR(100),
    VERGI_NO       VARCHAR(50),
    SURUM          INTEGER
);

CREATE TABLE STOK_KARTI (
    ID           INTEGER NOT NULL PRIMARY KEY,
    STOK_KODU    VARCHAR(100),
    STOK_ADI     VARCHAR(250),
    KDV          INTEGER,
    BIRIM        VARCHAR(30),
    BIRIM_FIYAT  NUMERIC(18,6),
    KDV_DURUM    INTEGER,
    OZEL_ALAN    VARCHAR(250),
    SURUM        INTEGER
);

/* Lets a typed code find its card without reading every card. */
CREATE INDEX STOK_KARTI_KODU_TR_CI ON STOK_KARTI COMPUTED BY (STOK_KODU COLLATE TR_CI);

CREATE TABLE SATIS_FATURASI_UST (
    ID              INTEGER NOT NULL PRIMARY KEY,
    CARI_KART_ID    INTEGER,
    TARIH           DATE,
    SAAT            TIME,
    SERI            VARCHAR(20),
    EVRAK_NO        VARCHAR(30),
    VADE_TARIHI     DATE,
    VADE            VARCHAR(50),
    SEVK_TARIHI     DATE,
    SEVK_NO         VARCHAR(50),
    UNVANI          VARCHAR(250),
    ADRES_1         VARCHAR(250),
    ADRES_2         VARCHAR(250),
    VERGI_DAIRESI   VARCHAR(100),
    VERGI_NO        VARCHAR(50),
    TOPLAM          NUMERIC(18,2),
    ISKONTO_TOPLAM  NUMERIC(18,2),
    MATRAH          NUMERIC(18,2),
    KDV_TOPLAM      NUMERIC(18,2),
    GENEL_TOPLAM    NUMERIC(18,2),
    TESLIM_EDEN     VARCHAR(100),
    TESLIM_ALAN     VARCHAR(100),
    ACIKLAMA        BLOB SUB_TYPE TEXT,
    OZEL_ALAN_1     VARCHAR(250),
    OZEL_ALAN_2     VARCHAR(250),
    ALT_ISK_ORAN    NUMERIC(18,6),
    ALT_ISK_TUTAR   NUMERIC(18,2),
    ISLEM           INTEGER DEFAULT 0,
    YUVARLA         NUMERIC(18,2),
    TEVKIFAT_PAY    INTEGER,
    TEVKIFAT_PAYDA  INTEGER,
    TEVKIFAT        NUMERIC(18,2),
    ALAN_VERGISI    NUMERIC(18,2),
    SURUM           INTEGER
);

CREATE INDEX SATIS_FATURASI_UST_EVRAK_NO ON SATIS_FATURASI_UST (EVRAK_NO);
/* Series, then number as a number, for numbers that are digits only: the next number of a
   series is read from the top of this index however many invoices the store holds. The trigger
   SATIS_FATURASI_UST_HESAPLA repeats the expression word for word so the index is used. */
CREATE DESCENDING INDEX SATIS_FATURASI_UST_SERI_SIRA ON SATIS_FATURASI_UST COMPUTED BY (
    IIF(TRIM(EVRAK_NO) SIMILAR TO '[0-9]{1,18}',
        COALESCE(SERI, '') || ASCII_CHAR(1) || LPAD(CAST(TRIM(EVRAK_NO) AS BIGINT), 19, '0'),
        NULL));
CREATE INDEX SATIS_FATURASI_UST_TARIH ON SATIS_FATURASI_UST (TARIH);

CREATE TABLE SATIS_FATURASI_ALT (
    ID              INTEGER NOT NULL PRIMARY KEY,
    TARIH           DATE,
    FATURA_ID       INTEGER,
    STOK_KART_ID    INTEGER,
    STOK_KODU       VARCHAR(100),
    STOK_ADI        VARCHAR(250),
    MIKTAR          NUMERIC(18,4),
    BIRIM           VARCHAR(30),
    BIRIM_FIYAT     NUMERIC(18,6),
    ISKONTO_ORANI   NUMERIC(18,6),
    ISK_TUTAR       NUMERIC(18,2),
    ALT_ISK         NUMERIC(18,6),
    ALT_ISK_TUTAR   NUMERIC(18,2),
    KDV_DURUM       INTEGER,
    KDV_ORANI       INTEGER,
    TUTAR           NUMERIC(18,2),
    KDV_TUTARI      NUMERIC(18,2),
    INDIRIM_TUTARI  NUMERIC(18,2),
    MATRAH          NUMERIC(18,2),
    KDVLI_MATRAH    NUMERIC(18,2),
    SATIR_FIYAT     NUMERIC(18,6),
    SATIR_TUTAR     NUMERIC(18,2),
    SURUM           INTEGER,
    CONSTRAINT SATIS_FATURASI_ALT_KDV_ORANI CHECK (KDV_ORANI IS NULL OR KDV_ORANI >= 0)
);

/* An invoice's lines in key order straight from this index: the lines dataset selects them
   ORDER BY ID, which would otherwise walk the primary key over the lines of every invoice. */
CREATE INDEX SATIS_FATURASI_ALT_FATURA_ID ON SATIS_FATURASI_ALT (FATURA_ID, ID);

CREATE TABLE TANIMLAR (
    ID                    INTEGER NOT NULL PRIMARY KEY,
    SERI                  VARCHAR(20),
    FATURA_NO             INTEGER,
    PARA_ONDALIK          INTEGER,
    MIKTAR_ONDALIK        INTEGER,
    VARSAYILAN_KDV        INTEGER,
    VARSAYILAN_KDV_DURUM  INTEGER,
    DIP_NOTLAR            BLOB SUB_TYPE TEXT,
    VARSAYILAN_ACIKLAMA   BLOB SUB_TYPE TEXT,
    TEVKIFAT_PAY          INTEGER,
    TEVKIFAT_PAYDA        INTEGER,
    SURUM                 INTEGER
);

CREATE TABLE SABLON (
    ID          INTEGER NOT NULL PRIMARY KEY,
    ACIKLAMA    VARCHAR(250),
    DOSYA_YOLU  VARCHAR(1000),
    ISLEM_YERI  INTEGER,
    SORGU_GRUP  INTEGER,
    SURUM       INTEGER
);

SET TERM ^ ;

/* Keys of rows inserted without one (the program always draws its own). */
CREATE TRIGGER CARI_KART_ID FOR CARI_KART BEFORE INSERT AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_CARI_KART_ID;
END^

CREATE TRIGGER STOK_KARTI_ID FOR STOK_KARTI BEFORE INSERT AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_STOK_KARTI_ID;
END^

CREATE TRIGGER TANIMLAR_ID FOR TANIMLAR BEFORE INSERT AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_TANIMLAR_ID;
END^

CREATE TRIGGER SABLON_ID FOR SABLON BEFORE INSERT AS
BEGIN
    IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_SABLON_ID;
END^

/*
 * Brings the lines of one invoice into line with its sub-discount and returns the header's sums.
 *
 * Every line already holds its own figures (trigger SATIS_FATURASI_ALT_HESAPLA); what depends on
 * the whole invoice is the line's share of the sub-discount A. A is spread in proportion to each
 * line's net N in whole kurus by largest remainder (ties to the lower ID), so the shares add up
 * to A exactly. Only lines whose share changes are written. While this runs, the context variable
 * KOVRA_FATURA_HESAP tells the line triggers not to recompute the header themselves, which keeps
 * the header -> lines -> header chain from recursing.
 *
 * GIRILEN_TUTAR is a sub-discount amount just typed into the header (NULL when the rate drives);
 * ESKI_B is the lines' net sum the header was last computed with (NULL when the rate changed):
 * while the net sum stays the same the amount is kept, so a typed amount survives recomputation
 * even where its 6-decimal rate alone would no longer give it back. HEPSI = 1 rewrites every line.
 */
CREATE PROCEDURE FATURA_HESAPLA (
    FATURA_ID      INTEGER,
    ORAN           NUMERIC(18,6),
    GIRILEN_TUTAR  NUMERIC(18,2),
    ESKI_TUTAR     NUMERIC(18,2),
    ESKI_B         NUMERIC(18,2),
    HEPSI          SMALLINT)
RETURNS (
    ALT_ISK_ORAN    NUMERIC(18,6),
    ALT_ISK_TUTAR   NUMERIC(18,2),
    TOPLAM          NUMERIC(18,2),
    ISKONTO_TOPLAM  NUMERIC(18,2),
    MATRAH          NUMERIC(18,2),
    KDV_TOPLAM      NUMERIC(18,2))
AS
    DECLARE VARIABLE ONCEKI_BAYRAK VARCHAR(10);
    DECLARE VARIABLE SATIR_SAYISI INTEGER;
    DECLARE VARIABLE B NUMERIC(18,2);
    DECLARE VARIABLE A_KURUS BIGINT;
    DECLARE VARIABLE PAYDA BIGINT;
    DECLARE VARIABLE ISARET BIGINT;
    DECLARE VARIABLE ARTAN BIGINT;
    DECLARE VARIABLE SIRA BIGINT;
    DECLARE VARIABLE SATIR_ID INTEGER;
    DECLARE VARIABLE PAY BIGINT;
    DECLARE VARIABLE TABAN BIGINT;
    DECLARE VARIABLE PAYI NUMERIC(18,2);
    DECLARE VARIABLE ESKI_PAYI NUMERIC(18,2);
    DECLARE VARIABLE ESKI_ORAN NUMERIC(18,6);
BEGIN
    ONCEKI_BAYRAK = RDB$GET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP');
    RDB$SET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', '1');

    IF (HEPSI = 1) THEN
        UPDATE SATIS_FATURASI_ALT SET ID = ID WHERE FATURA_ID = :FATURA_ID;

    SELECT COUNT(*), COALESCE(SUM(COALESCE(TUTAR, 0) - COALESCE(ISK_TUTAR, 0)), 0)
      FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
      INTO :SATIR_SAYISI, :B;

    ALT_ISK_ORAN = COALESCE(ORAN, 0);
    IF (GIRILEN_TUTAR IS NOT NULL) THEN
    BEGIN
        IF (B = 0) THEN
        BEGIN
            ALT_ISK_ORAN = 0;
            ALT_ISK_TUTAR = 0;
        END
        ELSE
        BEGIN
            ALT_ISK_TUTAR = GIRILEN_TUTAR;
            ALT_ISK_ORAN = ROUND(CAST(GIRILEN_TUTAR * 100 AS BIGINT) * 100.0000000
                                 / CAST(B * 100 AS BIGINT), 6);
        END
    END
    ELSE IF (SATIR_SAYISI = 0) THEN
        ALT_ISK_TUTAR = 0;
    ELSE IF (ESKI_B IS NOT NULL AND ESKI_B = B) THEN
        ALT_ISK_TUTAR = COALESCE(ESKI_TUTAR, 0);
    ELSE
        ALT_ISK_TUTAR = ROUND(B * ALT_ISK_ORAN / 100, 2);

    /* Largest remainder in kurus over the denominator |B|; each line's exact share is
       A * N / B = TABAN + ARTAN / PAYDA with 0 <= ARTAN < PAYDA. */
    A_KURUS = CAST(ALT_ISK_TUTAR * 100 AS BIGINT);
    PAYDA = ABS(CAST(B * 100 AS BIGINT));
    ISARET = IIF(B < 0, -1, 1);
    IF (PAYDA = 0) THEN
        A_KURUS = 0;

    /* Kurus left over after every line took the floor of its share. */
    SIRA = A_KURUS;
    IF (PAYDA > 0) THEN
        FOR SELECT ISARET_PAY
              FROM (SELECT :ISARET * :A_KURUS
                           * CAST((COALESCE(TUTAR, 0) - COALESCE(ISK_TUTAR, 0)) * 100 AS BIGINT)
                           AS ISARET_PAY
                      FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID)
              INTO :PAY
        DO
        BEGIN
            TABAN = PAY / PAYDA;
            IF (TABAN * PAYDA > PAY) THEN
                TABAN = TABAN - 1;
            SIRA = SIRA - TABAN;
        END
    ARTAN = SIRA;

    FOR SELECT ID, ISARET_PAY, ALT_ISK_TUTAR, ALT_ISK
          FROM (SELECT ID, ALT_ISK_TUTAR, ALT_ISK,
                       :ISARET * :A_KURUS
                       * CAST((COALESCE(TUTAR, 0) - COALESCE(ISK_TUTAR, 0)) * 100 AS BIGINT)
                       AS ISARET_PAY
                  FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID)
          ORDER BY IIF(:PAYDA = 0, 0, MOD(MOD(ISARET_PAY, NULLIF(:PAYDA, 0)) + :PAYDA,
                                          NULLIF(:PAYDA, 0))) DESC, ID
          INTO :SATIR_ID, :PAY, :ESKI_PAYI, :ESKI_ORAN
    DO
    BEGIN
        IF (PAYDA = 0) THEN
            TABAN = 0;
        ELSE
        BEGIN
            TABAN = PAY / PAYDA;
            IF (TABAN * PAYDA > PAY) THEN
                TABAN = TABAN - 1;
            IF (ARTAN > 0) THEN
            BEGIN
                TABAN = TABAN + 1;
                ARTAN = ARTAN - 1;
            END
        END
        PAYI = TABAN * 0.01;
        IF (ESKI_PAYI IS DISTINCT FROM PAYI OR ESKI_ORAN IS DISTINCT FROM ALT_ISK_ORAN) THEN
            UPDATE SATIS_FATURASI_ALT SET ALT_ISK_TUTAR = :PAYI, ALT_ISK = :ALT_ISK_ORAN
             WHERE ID = :SATIR_ID;
    END

    SELECT COALESCE(SUM(TUTAR), 0), COALESCE(SUM(INDIRIM_TUTARI), 0),
           COALESCE(SUM(MATRAH), 0), COALESCE(SUM(KDV_TUTARI), 0)
      FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
      INTO :TOPLAM, :ISKONTO_TOPLAM, :MATRAH, :KDV_TOPLAM;

    RDB$SET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', ONCEKI_BAYRAK);

    WHEN ANY DO
    BEGIN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', ONCEKI_BAYRAK);
        EXCEPTION;
    END
END^

/*
 * A line's own figures, from its quantity q, unit price p, discount rate d, VAT rate r, VAT
 * status s and its share of the sub-discount; and the fill from a picked or typed product card.
 */
CREATE TRIGGER SATIS_FATURASI_ALT_HESAPLA FOR SATIS_FATURASI_ALT BEFORE INSERT OR UPDATE AS
    DECLARE VARIABLE KART_ID INTEGER;
    DECLARE VARIABLE ESLESEN INTEGER;
    DECLARE VARIABLE KODU VARCHAR(100);
    DECLARE VARIABLE ADI VARCHAR(250);
    DECLARE VARIABLE BIRIMI VARCHAR(30);
    DECLARE VARIABLE FIYATI NUMERIC(18,6);
    DECLARE VARIABLE KDVSI INTEGER;
    DECLARE VARIABLE DURUMU INTEGER;
    DECLARE VARIABLE Q NUMERIC(18,4);
    DECLARE VARIABLE P NUMERIC(18,6);
    DECLARE VARIABLE D NUMERIC(18,6);
    DECLARE VARIABLE R INTEGER;
    DECLARE VARIABLE KDVLI NUMERIC(18,2);
    DECLARE VARIABLE KDVLI_NET NUMERIC(18,2);
    DECLARE VARIABLE NET NUMERIC(18,2);
    DECLARE VARIABLE PAYI NUMERIC(18,2);
BEGIN
    IF (INSERTING AND NEW.ID IS NULL) THEN
        NEW.ID = NEXT VALUE FOR GEN_SATIS_FATURASI_ALT_ID;

    /* The sub-discount share is the invoice's to set (FATURA_HESAPLA); a value posted with the
       row from an earlier read must not stick. */
    IF (UPDATING AND RDB$GET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP') IS NULL) THEN
    BEGIN
        NEW.ALT_ISK_TUTAR = OLD.ALT_ISK_TUTAR;
        NEW.ALT_ISK = OLD.ALT_ISK;
    END

    /* A card picked by its key, or a code typed that names exactly one card. A copied line
       (inserted with its texts) keeps what it carries. */
    KART_ID = NULL;
    IF (NEW.STOK_KART_ID > 0 AND
        ((INSERTING AND NEW.STOK_KODU IS NULL) OR
         (UPDATING AND NEW.STOK_KART_ID IS DISTINCT FROM OLD.STOK_KART_ID))) THEN
        KART_ID = NEW.STOK_KART_ID;
    ELSE IF (UPDATING AND NEW.STOK_KODU IS NOT NULL
             AND NEW.STOK_KODU IS DISTINCT FROM OLD.STOK_KODU) THEN
    BEGIN
        SELECT COUNT(*), MAX(ID) FROM STOK_KARTI
         WHERE STOK_KODU COLLATE TR_CI = NEW.STOK_KODU
          INTO :ESLESEN, :KART_ID;
        IF (ESLESEN <> 1) THEN
            KART_ID = NULL;
    END
    IF (KART_ID IS NOT NULL) THEN
    BEGIN
        SELECT STOK_KODU, STOK_ADI, BIRIM, BIRIM_FIYAT, KDV, KDV_DURUM
          FROM STOK_KARTI WHERE ID = :KART_ID
          INTO :KODU, :ADI, :BIRIMI, :FIYATI, :KDVSI, :DURUMU;
        IF (ROW_COUNT > 0) THEN
        BEGIN
            NEW.STOK_KART_ID = KART_ID;
            NEW.STOK_KODU = KODU;
            NEW.STOK_ADI = ADI;
            NEW.BIRIM = BIRIMI;
            NEW.BIRIM_FIYAT = FIYATI;
            NEW.KDV_ORANI = KDVSI;
            NEW.KDV_DURUM = DURUMU;
        END
    END

    Q = COALESCE(NEW.MIKTAR, 0);
    P = COALESCE(NEW.BIRIM_FIYAT, 0);
    D = COALESCE(NEW.ISKONTO_ORANI, 0);
    R = COALESCE(NEW.KDV_ORANI, 0);
    PAYI = COALESCE(NEW.ALT_ISK_TUTAR, 0);

    IF (NEW.KDV_DURUM = 2) THEN
    BEGIN
        /* The price includes VAT: take the base out of the discounted gross. */
        KDVLI = ROUND(Q * P, 2);
        KDVLI_NET = KDVLI - ROUND(KDVLI * D / 100, 2);
        NEW.TUTAR = ROUND(KDVLI * 100.000000 / (100 + R), 2);
        NET = ROUND(KDVLI_NET * 100.000000 / (100 + R), 2);
        NEW.ISK_TUTAR = NEW.TUTAR - NET;
    END
    ELSE
    BEGIN
        NEW.TUTAR = ROUND(Q * P, 2);
        NEW.ISK_TUTAR = ROUND(NEW.TUTAR * D / 100, 2);
        NET = NEW.TUTAR - NEW.ISK_TUTAR;
    END

    NEW.ALT_ISK_TUTAR = PAYI;
    NEW.INDIRIM_TUTARI = NEW.ISK_TUTAR + PAYI;
    NEW.MATRAH = NET - PAYI;
    /* Without a sub-discount share a VAT-inclusive line adds up to exactly what q * p said. */
    IF (NEW.KDV_DURUM = 2 AND PAYI = 0) THEN
        NEW.KDV_TUTARI = KDVLI_NET - NEW.MATRAH;
    ELSE
        NEW.KDV_TUTARI = ROUND(NEW.MATRAH * R / 100.0000, 2);
    NEW.KDVLI_MATRAH = NEW.MATRAH + NEW.KDV_TUTARI;
    NEW.SATIR_TUTAR = NEW.MATRAH;
    NEW.SATIR_FIYAT = IIF(Q = 0, 0, ROUND(NEW.MATRAH * 1.0 / Q, 6));
END^

/* Any change of a line recomputes its invoice (and the invoice it left, if moved). */
CREATE TRIGGER SATIS_FATURASI_ALT_FATURA FOR SATIS_FATURASI_ALT
    AFTER INSERT OR UPDATE OR DELETE AS
BEGIN
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP') IS NULL) THEN
    BEGIN
        IF (NOT DELETING) THEN
            UPDATE SATIS_FATURASI_UST SET ISLEM = ISLEM WHERE ID = NEW.FATURA_ID;
        IF (DELETING OR (UPDATING AND NEW.FATURA_ID IS DISTINCT FROM OLD.FATURA_ID)) THEN
            UPDATE SATIS_FATURASI_UST SET ISLEM = ISLEM WHERE ID = OLD.FATURA_ID;
    END
END^

/*
 * Header: date, time, series and number of a new invoice; customer fill; term and due date;
 * the sub-discount and every total.
 */
CREATE TRIGGER SATIS_FATURASI_UST_HESAPLA FOR SATIS_FATURASI_UST BEFORE INSERT OR UPDATE AS
    DECLARE VARIABLE AYAR_SERI VARCHAR(20);
    DECLARE VARIABLE AYAR_NO INTEGER;
    DECLARE VARIABLE SON_NO BIGINT;
    DECLARE VARIABLE SIRA_ANAHTARI VARCHAR(60);
    DECLARE VARIABLE SIRADAKI VARCHAR(20);
    DECLARE VARIABLE C_UNVANI VARCHAR(250);
    DECLARE VARIABLE C_ADRES_1 VARCHAR(250);
    DECLARE VARIABLE C_ADRES_2 VARCHAR(250);
    DECLARE VARIABLE C_VERGI_DAIRESI VARCHAR(100);
    DECLARE VARIABLE C_VERGI_NO VARCHAR(50);
    DECLARE VARIABLE VADE_GUN INTEGER;
    DECLARE VARIABLE GIRILEN_TUTAR NUMERIC(18,2);
    DECLARE VARIABLE ESKI_B NUMERIC(18,2);
BEGIN
    IF (INSERTING) THEN
    BEGIN
        IF (NEW.ID IS NULL) THEN
            NEW.ID = NEXT VALUE FOR GEN_SATIS_FATURASI_UST_ID;
        IF (NEW.TARIH IS NULL) THEN
            NEW.TARIH = CURRENT_DATE;
        IF (NEW.SAAT IS NULL) THEN
            NEW.SAAT = CURRENT_TIME;

        /* Next number of the settings' series. Only the settings and the headers are read:
           nothing shared by all invoices is written, so two workstations never wait on it. */
        IF (COALESCE(TRIM(NEW.EVRAK_NO), '') = '') THEN
        BEGIN
            SELECT FIRST 1 SERI, FATURA_NO FROM TANIMLAR ORDER BY ID INTO :AYAR_SERI, :AYAR_NO;
            SIRA_ANAHTARI = NULL;
            SELECT FIRST 1
                   IIF(TRIM(EVRAK_NO) SIMILAR TO '[0-9]{1,18}',
                       COALESCE(SERI, '') || ASCII_CHAR(1)
                       || LPAD(CAST(TRIM(EVRAK_NO) AS BIGINT), 19, '0'),
                       NULL) AS SIRA
              FROM SATIS_FATURASI_UST
             WHERE IIF(TRIM(EVRAK_NO) SIMILAR TO '[0-9]{1,18}',
                       COALESCE(SERI, '') || ASCII_CHAR(1)
                       || LPAD(CAST(TRIM(EVRAK_NO) AS BIGINT), 19, '0'),
                       NULL) STARTING WITH COALESCE(:AYAR_SERI, '') || ASCII_CHAR(1)
             ORDER BY 1 DESC
              INTO :SIRA_ANAHTARI;
            SON_NO = 1;
            IF (SIRA_ANAHTARI IS NOT NULL) THEN
                SON_NO = CAST(RIGHT(SIRA_ANAHTARI, 19) AS BIGINT) + 1;
            IF (COALESCE(AYAR_NO, 0) > SON_NO) THEN
                SON_NO = AYAR_NO;
            SIRADAKI = SON_NO;
            NEW.SERI = AYAR_SERI;
            NEW.EVRAK_NO = IIF(CHAR_LENGTH(SIRADAKI) < 6, LPAD(SIRADAKI, 6, '0'), SIRADAKI);
        END
    END

    /* Customer fill when the key changes to a card (the program writes 0, then the key). */
    IF (NEW.CARI_KART_ID > 0 AND
        ((INSERTING AND NEW.UNVANI IS NULL) OR
         (UPDATING AND NEW.CARI_KART_ID IS DISTINCT FROM OLD.CARI_KART_ID))) THEN
    BEGIN
        SELECT UNVANI, ADRES_1, ADRES_2, VERGI_DAIRESI, VERGI_NO FROM CARI_KART
         WHERE ID = NEW.CARI_KART_ID
          INTO :C_UNVANI, :C_ADRES_1, :C_ADRES_2, :C_VERGI_DAIRESI, :C_VERGI_NO;
        IF (ROW_COUNT > 0) THEN
        BEGIN
            NEW.UNVANI = C_UNVANI;
            NEW.ADRES_1 = C_ADRES_1;
            NEW.ADRES_2 = C_ADRES_2;
            NEW.VERGI_DAIRESI = C_VERGI_DAIRESI;
            NEW.VERGI_NO = C_VERGI_NO;
        END
    END

    /* Term in days (VADE) and due date (VADE_TARIHI): whichever changed sets the other. */
    VADE_GUN = NULL;
    IF (TRIM(NEW.VADE) SIMILAR TO '[-]?[0-9]{1,6}') THEN
        VADE_GUN = CAST(TRIM(NEW.VADE) AS INTEGER);
    IF (INSERTING) THEN
    BEGIN
        IF (VADE_GUN IS NOT NULL AND NEW.TARIH IS NOT NULL) THEN
            NEW.VADE_TARIHI = NEW.TARIH + VADE_GUN;
        ELSE IF (NEW.VADE IS NULL AND NEW.VADE_TARIHI IS NOT NULL AND NEW.TARIH IS NOT NULL) THEN
            NEW.VADE = NEW.VADE_TARIHI - NEW.TARIH;
    END
    ELSE IF (NEW.VADE IS DISTINCT FROM OLD.VADE) THEN
    BEGIN
        IF (VADE_GUN IS NOT NULL AND NEW.TARIH IS NOT NULL) THEN
            NEW.VADE_TARIHI = NEW.TARIH + VADE_GUN;
    END
    ELSE IF (NEW.VADE_TARIHI IS DISTINCT FROM OLD.VADE_TARIHI) THEN
    BEGIN
        IF (NEW.VADE_TARIHI IS NULL) THEN
            NEW.VADE = NULL;
        ELSE IF (NEW.TARIH IS NOT NULL) THEN
            NEW.VADE = NEW.VADE_TARIHI - NEW.TARIH;
    END
    ELSE IF (NEW.TARIH IS DISTINCT FROM OLD.TARIH AND VADE_GUN IS NOT NULL
             AND NEW.TARIH IS NOT NULL) THEN
        NEW.VADE_TARIHI = NEW.TARIH + VADE_GUN;

    /* A typed sub-discount amount (rate untouched) is kept and sets the rate; otherwise the
       rate drives. A row posted from a read made before its lines last changed carries the old
       amount together with the old base (MATRAH): that amount was not typed, it is only stale. */
    GIRILEN_TUTAR = NULL;
    ESKI_B = NULL;
    IF (UPDATING) THEN
    BEGIN
        IF (NEW.ALT_ISK_TUTAR IS DISTINCT FROM OLD.ALT_ISK_TUTAR
            AND NEW.ALT_ISK_ORAN IS NOT DISTINCT FROM OLD.ALT_ISK_ORAN
            AND NEW.MATRAH IS NOT DISTINCT FROM OLD.MATRAH) THEN
            GIRILEN_TUTAR = COALESCE(NEW.ALT_ISK_TUTAR, 0);
        ELSE IF (NEW.ALT_ISK_ORAN IS NOT DISTINCT FROM OLD.ALT_ISK_ORAN) THEN
            ESKI_B = COALESCE(OLD.MATRAH, 0) + COALESCE(OLD.ALT_ISK_TUTAR, 0);
    END

    EXECUTE PROCEDURE FATURA_HESAPLA(NEW.ID, NEW.ALT_ISK_ORAN, :GIRILEN_TUTAR,
                                     IIF(UPDATING, OLD.ALT_ISK_TUTAR, NULL), :ESKI_B,
                                     IIF(NEW.ISLEM = 1, 1, 0))
        RETURNING_VALUES NEW.ALT_ISK_ORAN, NEW.ALT_ISK_TUTAR, NEW.TOPLAM, NEW.ISKONTO_TOPLAM,
                         NEW.MATRAH, NEW.KDV_TOPLAM;

    NEW.TEVKIFAT = 0;
    IF (NEW.TEVKIFAT_PAY > 0 AND NEW.TEVKIFAT_PAYDA > 0) THEN
        NEW.TEVKIFAT = ROUND(NEW.KDV_TOPLAM * NEW.TEVKIFAT_PAY * 1.000000 / NEW.TEVKIFAT_PAYDA, 2);
    NEW.GENEL_TOPLAM = NEW.MATRAH + NEW.KDV_TOPLAM - NEW.TEVKIFAT
                     + COALESCE(NEW.YUVARLA, 0) + COALESCE(NEW.ALAN_VERGISI, 0);
END^

SET TERM ; ^

INSERT INTO TANIMLAR (ID, SERI, FATURA_NO, PARA_ONDALIK, MIKTAR_ONDALIK, VARSAYILAN_KDV,
                      VARSAYILAN_KDV_DURUM, TEVKIFAT_PAY, TEVKIFAT_PAYDA)
VALUES (NEXT VALUE FOR GEN_TANIMLAR_ID, 'A', 1, 2, 2, 20, 1, 0, 0);

COMMIT;
