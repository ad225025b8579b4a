/*
 * Empty company store: tables, generators, the computing rules of invoices and the settings row.
 * Run on an empty database created with DEFAULT CHARACTER SET UTF8 (isql-fb -q -i data.sql, or
 * the program's own set-up, which runs this very file).
 *
 * The text is kept to ASCII: isql stores the source of triggers and procedures in the character
 * set of its connection, which need not be UTF8.
 *
 * Money is exact (NUMERIC) and rounded half away from zero. The rules compute in whole units of
 * each column's last digit as BIGINT (kurus for money, ten-thousandths for quantities, millionths
 * for prices and rates; KURUS, ON_BINDE, MILYONDA), and every product or quotient goes through
 * CARP_BOL, which multiplies and divides in 128 bits: a product of two column values cannot
 * overflow on its way, so every amount the columns can hold computes exactly, and a result that a
 * column cannot hold is refused with TUTAR_SIGMIYOR, naming the field, before anything is written.
 */

CREATE SEQUENCE GEN_CARI_KART_ID;
CREATE SEQUENCE GEN_STOK_KARTI_ID;
CREATE SEQUENCE GEN_SATIS_FATURASI_UST_ID;
CREATE SEQUENCE GEN_SATIS_FATURASI_ALT_ID;
CREATE SEQUENCE GEN_TANIMLAR_ID;
CREATE SEQUENCE GEN_SABLON_ID;

/* A result that does not fit into 64 bits, raised by the arithmetic below; the rules that call it
   turn it into TUTAR_SIGMIYOR naming their field. */
CREATE EXCEPTION SAYI_SIGMIYOR 'Sonuc 64 bitlik tamsayiya sigmiyor';
/* What the user is told when a computed amount does not fit its column (the text, from TURKCE). */
CREATE EXCEPTION TUTAR_SIGMIYOR '@1';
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

/* Lets a typed code find its card without reading every card, in Turkish without regard to case:
   the key is the code in Turkish capitals ("urn-001" with the Turkish u finds "URN-001", dotless i
   is the small I, dotted i the dotted capital I, which is no I). UPPER follows the Unicode case
   tables alone; an ICU collation would pin the store to the ICU version of the machine that made
   it, and a data folder moved to a machine with another one could then no longer use the index
   or the rules that compare codes. SATIS_FATURASI_ALT_HESAPLA repeats the expression. */
CREATE INDEX STOK_KARTI_KODU_BUYUK ON STOK_KARTI
    COMPUTED BY (UPPER(REPLACE(STOK_KODU, 'i', _UTF8 x'C4B0')));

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

/* The version of the computing rules in this file: raise it with every change of an exception,
   function, procedure or trigger here. The program re-creates the rules of a company store whose
   version is lower when it opens the store, so that a store keeps computing as its program does. */
CREATE FUNCTION KURAL_SURUMU RETURNS INTEGER
AS
BEGIN
    RETURN 2;
END^

/* Texts for the user, written here in ASCII with the Turkish letters in braces: {c} {g} {i} {o}
   {s} {u} are c-cedilla, g-breve, dotless i, o and u with diaeresis, s-cedilla; {C} {G} {I} {O}
   {S} {U} their capitals, {I} the dotted capital I. */
CREATE FUNCTION TURKCE (METIN VARCHAR(1000) CHARACTER SET UTF8)
RETURNS VARCHAR(1000) CHARACTER SET UTF8
AS
BEGIN
    RETURN REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(
               REPLACE(REPLACE(METIN,
               '{c}', _UTF8 x'C3A7'), '{C}', _UTF8 x'C387'), '{g}', _UTF8 x'C49F'),
               '{G}', _UTF8 x'C49E'), '{i}', _UTF8 x'C4B1'), '{I}', _UTF8 x'C4B0'),
               '{o}', _UTF8 x'C3B6'), '{O}', _UTF8 x'C396'), '{s}', _UTF8 x'C59F'),
               '{S}', _UTF8 x'C59E'), '{u}', _UTF8 x'C3BC'), '{U}', _UTF8 x'C39C');
END^

/* A column's value as the whole number of its last digit: kurus, ten-thousandths, millionths.
   X * 100 would overflow on the way for the largest values; the whole part and the fraction
   each fit. */
CREATE FUNCTION KURUS (X NUMERIC(18,2)) RETURNS BIGINT
AS
BEGIN
    RETURN CAST(TRUNC(X) AS BIGINT) * 100 + CAST((X - TRUNC(X)) * 100 AS BIGINT);
END^

CREATE FUNCTION ON_BINDE (X NUMERIC(18,4)) RETURNS BIGINT
AS
BEGIN
    RETURN CAST(TRUNC(X) AS BIGINT) * 10000 + CAST((X - TRUNC(X)) * 10000 AS BIGINT);
END^

CREATE FUNCTION MILYONDA (X NUMERIC(18,6)) RETURNS BIGINT
AS
BEGIN
    RETURN CAST(TRUNC(X) AS BIGINT) * 1000000 + CAST((X - TRUNC(X)) * 1000000 AS BIGINT);
END^

/*
 * A * B / C for C > 0, exactly, whatever the size of the product: BOLUM is the quotient rounded
 * down (towards minus infinity) and KALAN the remainder, 0 <= KALAN < C, so that A * B =
 * BOLUM * C + KALAN. SAYI_SIGMIYOR when the quotient does not fit into 64 bits.
 *
 * The magnitudes are split into limbs of 30 bits and multiplied into five limbs (no partial sum
 * passes 2^62), then divided limb by limb while the remainder times 2^30 stays below 2^63 (C up
 * to 2^33), else bit by bit, without ever doubling a remainder that could overflow. The functions
 * below come here only when the product does not fit into 64 bits.
 */
CREATE PROCEDURE TAM_CARP_BOL (A BIGINT, B BIGINT, C BIGINT)
RETURNS (BOLUM BIGINT, KALAN BIGINT)
AS
    DECLARE VARIABLE U BIGINT = 1073741824; /* 2^30 */
    DECLARE VARIABLE T BIGINT;
    DECLARE VARIABLE Q BIGINT;
    DECLARE VARIABLE A0 BIGINT;
    DECLARE VARIABLE A1 BIGINT;
    DECLARE VARIABLE A2 BIGINT;
    DECLARE VARIABLE B0 BIGINT;
    DECLARE VARIABLE B1 BIGINT;
    DECLARE VARIABLE B2 BIGINT;
    DECLARE VARIABLE P0 BIGINT;
    DECLARE VARIABLE P1 BIGINT;
    DECLARE VARIABLE P2 BIGINT;
    DECLARE VARIABLE P3 BIGINT;
    DECLARE VARIABLE P4 BIGINT;
    DECLARE VARIABLE SIRA INTEGER;
    DECLARE VARIABLE BASAMAK BIGINT;
    DECLARE VARIABLE BIT_DEGERI BIGINT;
    DECLARE VARIABLE SIRADAKI_BIT BIGINT;
BEGIN
    IF (C IS NULL OR C <= 0) THEN
        EXCEPTION SAYI_SIGMIYOR;

    /* |A| = A2 * 2^60 + A1 * 2^30 + A0 without forming |A|, which need not fit. */
    T = A / U;
    A0 = ABS(A - T * U);
    T = ABS(T);
    A1 = MOD(T, U);
    A2 = T / U;
    T = B / U;
    B0 = ABS(B - T * U);
    T = ABS(T);
    B1 = MOD(T, U);
    B2 = T / U;

    T = A0 * B0;
    P0 = MOD(T, U);
    T = T / U + A0 * B1 + A1 * B0;
    P1 = MOD(T, U);
    T = T / U + A0 * B2 + A1 * B1 + A2 * B0;
    P2 = MOD(T, U);
    T = T / U + A1 * B2 + A2 * B1;
    P3 = MOD(T, U);
    P4 = T / U + A2 * B2;

    BOLUM = 0;
    KALAN = 0;
    SIRA = 4;
    WHILE (SIRA >= 0) DO
    BEGIN
        BASAMAK = DECODE(SIRA, 4, P4, 3, P3, 2, P2, 1, P1, P0);
        IF (C <= 8589934592) THEN
        BEGIN
            T = KALAN * U + BASAMAK;
            Q = T / C;
            IF (BOLUM > (9223372036854775807 - Q) / U) THEN
                EXCEPTION SAYI_SIGMIYOR;
            BOLUM = BOLUM * U + Q;
            KALAN = T - Q * C;
        END
        ELSE IF (BOLUM > 0 OR KALAN > 0 OR BASAMAK > 0) THEN
        BEGIN
            BIT_DEGERI = 536870912;
            WHILE (BIT_DEGERI > 0) DO
            BEGIN
                SIRADAKI_BIT = 0;
                IF (BASAMAK >= BIT_DEGERI) THEN
                BEGIN
                    SIRADAKI_BIT = 1;
                    BASAMAK = BASAMAK - BIT_DEGERI;
                END
                IF (BOLUM > 4611686018427387903) THEN
                    EXCEPTION SAYI_SIGMIYOR;
                BOLUM = BOLUM + BOLUM;
                IF (KALAN >= C - KALAN) THEN
                BEGIN
                    KALAN = KALAN - (C - KALAN) + SIRADAKI_BIT;
                    BOLUM = BOLUM + 1;
                END
                ELSE
                BEGIN
                    KALAN = KALAN + KALAN + SIRADAKI_BIT;
                    IF (KALAN >= C) THEN
                    BEGIN
                        KALAN = KALAN - C;
                        BOLUM = BOLUM + 1;
                    END
                END
                BIT_DEGERI = BIT_DEGERI / 2;
            END
        END
        SIRA = SIRA - 1;
    END

    IF ((A < 0 AND B > 0) OR (A > 0 AND B < 0)) THEN
    BEGIN
        BOLUM = -BOLUM;
        IF (KALAN > 0) THEN
        BEGIN
            BOLUM = BOLUM - 1;
            KALAN = C - KALAN;
        END
    END
END^

/* A * B / C rounded down (C > 0). Like the two below, it forms the product directly where it
   fits into 64 bits and leaves the rest to TAM_CARP_BOL. */
CREATE FUNCTION CARP_BOL_TABAN (A BIGINT, B BIGINT, C BIGINT) RETURNS BIGINT
AS
    DECLARE VARIABLE T BIGINT;
    DECLARE VARIABLE BOLUM BIGINT;
    DECLARE VARIABLE KALAN BIGINT;
BEGIN
    IF (A = 0 OR B = 0) THEN
        T = 0;
    ELSE IF (A > -9223372036854775808 AND B > -9223372036854775808) THEN
        IF (ABS(A) <= 9223372036854775807 / ABS(B)) THEN
            T = A * B;
    IF (T IS NULL OR C <= 0) THEN
    BEGIN
        EXECUTE PROCEDURE TAM_CARP_BOL(A, B, C) RETURNING_VALUES BOLUM, KALAN;
        RETURN BOLUM;
    END
    BOLUM = T / C;
    IF (BOLUM * C > T) THEN
        BOLUM = BOLUM - 1;
    RETURN BOLUM;
END^

/* The remainder of A * B / C (C > 0), 0 <= remainder < C. */
CREATE FUNCTION CARP_BOL_KALAN (A BIGINT, B BIGINT, C BIGINT) RETURNS BIGINT
AS
    DECLARE VARIABLE T BIGINT;
    DECLARE VARIABLE BOLUM BIGINT;
    DECLARE VARIABLE KALAN BIGINT;
BEGIN
    IF (A = 0 OR B = 0) THEN
        T = 0;
    ELSE IF (A > -9223372036854775808 AND B > -9223372036854775808) THEN
        IF (ABS(A) <= 9223372036854775807 / ABS(B)) THEN
            T = A * B;
    IF (T IS NULL OR C <= 0) THEN
    BEGIN
        EXECUTE PROCEDURE TAM_CARP_BOL(A, B, C) RETURNING_VALUES BOLUM, KALAN;
        RETURN KALAN;
    END
    KALAN = MOD(T, C);
    IF (KALAN < 0) THEN
        KALAN = KALAN + C;
    RETURN KALAN;
END^

/* A * B / C rounded half away from zero, for any C other than 0. */
CREATE FUNCTION CARP_BOL (A BIGINT, B BIGINT, C BIGINT) RETURNS BIGINT
AS
    DECLARE VARIABLE T BIGINT;
    DECLARE VARIABLE BOLUM BIGINT;
    DECLARE VARIABLE KALAN BIGINT;
BEGIN
    IF (C < 0) THEN
    BEGIN
        C = -C;
        IF (A > -9223372036854775808) THEN
            A = -A;
        ELSE
            B = -B;
    END
    IF (A = 0 OR B = 0) THEN
        T = 0;
    ELSE IF (A > -9223372036854775808 AND B > -9223372036854775808) THEN
        IF (ABS(A) <= 9223372036854775807 / ABS(B)) THEN
            T = A * B;
    IF (T IS NULL OR C = 0) THEN
        EXECUTE PROCEDURE TAM_CARP_BOL(A, B, C) RETURNING_VALUES BOLUM, KALAN;
    ELSE
    BEGIN
        BOLUM = T / C;
        KALAN = T - BOLUM * C;
        IF (KALAN < 0) THEN
        BEGIN
            BOLUM = BOLUM - 1;
            KALAN = KALAN + C;
        END
    END
    /* The fraction is KALAN / C: a quotient of 0 or more goes up from one half on, a negative one
       (rounded down so far) only above one half. */
    IF (KALAN > C - KALAN OR (KALAN = C - KALAN AND BOLUM >= 0)) THEN
        BOLUM = BOLUM + 1;
    RETURN BOLUM;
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
    DECLARE VARIABLE ALAN VARCHAR(40);
    DECLARE VARIABLE SATIR_SAYISI INTEGER;
    DECLARE VARIABLE B BIGINT;
    DECLARE VARIABLE A BIGINT;
    DECLARE VARIABLE PAYDA BIGINT;
    DECLARE VARIABLE ARTAN BIGINT;
    DECLARE VARIABLE SATIR_ID INTEGER;
    DECLARE VARIABLE N BIGINT;
    DECLARE VARIABLE TABAN BIGINT;
    DECLARE VARIABLE PAYI NUMERIC(18,2);
    DECLARE VARIABLE ESKI_PAYI NUMERIC(18,2);
    DECLARE VARIABLE ESKI_ORAN NUMERIC(18,6);
BEGIN
    ONCEKI_BAYRAK = RDB$GET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP');
    RDB$SET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', '1');

    IF (HEPSI = 1) THEN
        UPDATE SATIS_FATURASI_ALT SET ID = ID WHERE FATURA_ID = :FATURA_ID;

    /* Amounts in kurus from here on; ALAN names the field being computed for TUTAR_SIGMIYOR. */
    ALAN = 'Toplam';
    SELECT COUNT(*), KURUS(COALESCE(SUM(COALESCE(TUTAR, 0) - COALESCE(ISK_TUTAR, 0)), 0))
      FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
      INTO :SATIR_SAYISI, :B;

    ALAN = 'Alt {I}skonto';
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
            ALT_ISK_ORAN = CARP_BOL(KURUS(GIRILEN_TUTAR), 100000000, B) * 0.000001;
        END
    END
    ELSE IF (SATIR_SAYISI = 0) THEN
        ALT_ISK_TUTAR = 0;
    ELSE IF (ESKI_B IS NOT NULL AND KURUS(ESKI_B) = B) THEN
        ALT_ISK_TUTAR = COALESCE(ESKI_TUTAR, 0);
    ELSE
        ALT_ISK_TUTAR = CARP_BOL(B, MILYONDA(ALT_ISK_ORAN), 100000000) * 0.01;

    /* Largest remainder over the denominator |B|: each line's exact share is A * N / B =
       TABAN + remainder / |B| with A signed as B is; the kurus the floors leave over go to the
       largest remainders. Without a sub-discount every share is 0. */
    A = KURUS(ALT_ISK_TUTAR);
    PAYDA = ABS(B);
    IF (PAYDA = 0) THEN
        A = 0;
    ARTAN = A;
    IF (B < 0) THEN
        A = -A;
    IF (A = 0) THEN
        UPDATE SATIS_FATURASI_ALT SET ALT_ISK_TUTAR = 0, ALT_ISK = :ALT_ISK_ORAN
         WHERE FATURA_ID = :FATURA_ID
           AND (ALT_ISK_TUTAR IS DISTINCT FROM 0 OR ALT_ISK IS DISTINCT FROM :ALT_ISK_ORAN);
    ELSE
    BEGIN
        FOR SELECT KURUS(COALESCE(TUTAR, 0) - COALESCE(ISK_TUTAR, 0))
              FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
              INTO :N
        DO
            ARTAN = ARTAN - CARP_BOL_TABAN(A, N, PAYDA);

        FOR SELECT ID, ALT_ISK_TUTAR, ALT_ISK, N
              FROM (SELECT ID, ALT_ISK_TUTAR, ALT_ISK,
                           KURUS(COALESCE(TUTAR, 0) - COALESCE(ISK_TUTAR, 0)) AS N
                      FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID)
              ORDER BY CARP_BOL_KALAN(:A, N, :PAYDA) DESC, ID
              INTO :SATIR_ID, :ESKI_PAYI, :ESKI_ORAN, :N
        DO
        BEGIN
            TABAN = CARP_BOL_TABAN(A, N, PAYDA);
            IF (ARTAN > 0) THEN
            BEGIN
                TABAN = TABAN + 1;
                ARTAN = ARTAN - 1;
            END
            PAYI = TABAN * 0.01;
            IF (ESKI_PAYI IS DISTINCT FROM PAYI OR ESKI_ORAN IS DISTINCT FROM ALT_ISK_ORAN) THEN
                UPDATE SATIS_FATURASI_ALT SET ALT_ISK_TUTAR = :PAYI, ALT_ISK = :ALT_ISK_ORAN
                 WHERE ID = :SATIR_ID;
        END
    END

    ALAN = 'Toplam';
    SELECT COALESCE(SUM(TUTAR), 0) FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
      INTO :TOPLAM;
    ALAN = '{I}skonto Toplam';
    SELECT COALESCE(SUM(INDIRIM_TUTARI), 0) FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
      INTO :ISKONTO_TOPLAM;
    ALAN = 'KDV Matrah{i}';
    SELECT COALESCE(SUM(MATRAH), 0) FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
      INTO :MATRAH;
    ALAN = 'Kdv Toplam';
    SELECT COALESCE(SUM(KDV_TUTARI), 0) FROM SATIS_FATURASI_ALT WHERE FATURA_ID = :FATURA_ID
      INTO :KDV_TOPLAM;

    RDB$SET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', ONCEKI_BAYRAK);

    WHEN EXCEPTION SAYI_SIGMIYOR, GDSCODE exception_integer_overflow, GDSCODE arith_except DO
    BEGIN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'KOVRA_FATURA_HESAP', ONCEKI_BAYRAK);
        EXCEPTION TUTAR_SIGMIYOR USING (TURKCE('Faturan{i}n ' || ALAN || ' de{g}eri '
            || 's{i}{g}mayacak kadar b{u}y{u}k; sat{i}rlar{i}n tutarlar{i}n{i} ya da alt '
            || 'iskontoyu k{u}{c}{u}lt{u}n.'));
    END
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
    DECLARE VARIABLE ALAN VARCHAR(40);
    DECLARE VARIABLE Q BIGINT;
    DECLARE VARIABLE P BIGINT;
    DECLARE VARIABLE D BIGINT;
    DECLARE VARIABLE R INTEGER;
    DECLARE VARIABLE PAYI BIGINT;
    DECLARE VARIABLE KDVLI BIGINT;
    DECLARE VARIABLE KDVLI_NET BIGINT;
    DECLARE VARIABLE TUTAR BIGINT;
    DECLARE VARIABLE ISK BIGINT;
    DECLARE VARIABLE NET BIGINT;
    DECLARE VARIABLE MATRAH BIGINT;
    DECLARE VARIABLE KDV BIGINT;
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
         WHERE UPPER(REPLACE(STOK_KODU, 'i', _UTF8 x'C4B0'))
               = UPPER(REPLACE(NEW.STOK_KODU, 'i', _UTF8 x'C4B0'))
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

    /* In whole units: Q ten-thousandths, P and D millionths, money in kurus. ALAN names the
       field being computed for TUTAR_SIGMIYOR. */
    BEGIN
        ALAN = 'Tutar';
        Q = ON_BINDE(COALESCE(NEW.MIKTAR, 0));
        P = MILYONDA(COALESCE(NEW.BIRIM_FIYAT, 0));
        D = MILYONDA(COALESCE(NEW.ISKONTO_ORANI, 0));
        R = COALESCE(NEW.KDV_ORANI, 0);
        PAYI = KURUS(COALESCE(NEW.ALT_ISK_TUTAR, 0));

        IF (NEW.KDV_DURUM = 2) THEN
        BEGIN
            /* The price includes VAT: take the base out of the discounted gross. */
            KDVLI = CARP_BOL(Q, P, 100000000);
            TUTAR = CARP_BOL(KDVLI, 100, 100 + R);
            ALAN = '{I}skonto Tutar{i}';
            KDVLI_NET = KDVLI - CARP_BOL(KDVLI, D, 100000000);
            NET = CARP_BOL(KDVLI_NET, 100, 100 + R);
            ISK = TUTAR - NET;
        END
        ELSE
        BEGIN
            TUTAR = CARP_BOL(Q, P, 100000000);
            ALAN = '{I}skonto Tutar{i}';
            ISK = CARP_BOL(TUTAR, D, 100000000);
            NET = TUTAR - ISK;
        END

        ALAN = '{I}ndirim Tutar{i}';
        NEW.INDIRIM_TUTARI = (ISK + PAYI) * 0.01;
        ALAN = 'Matrah';
        MATRAH = NET - PAYI;
        ALAN = 'Kdv Tutar{i}';
        /* Without a sub-discount share a VAT-inclusive line adds up to exactly what q * p said. */
        IF (NEW.KDV_DURUM = 2 AND PAYI = 0) THEN
            KDV = KDVLI_NET - MATRAH;
        ELSE
            KDV = CARP_BOL(MATRAH, R, 100);
        ALAN = 'Sat{i}r Toplam{i}';
        NEW.KDVLI_MATRAH = (MATRAH + KDV) * 0.01;
        ALAN = 'Sat{i}r Fiyat{i}';
        NEW.SATIR_FIYAT = IIF(Q = 0, 0, CARP_BOL(MATRAH, 100000000, Q) * 0.000001);

        NEW.TUTAR = TUTAR * 0.01;
        NEW.ISK_TUTAR = ISK * 0.01;
        NEW.ALT_ISK_TUTAR = PAYI * 0.01;
        NEW.MATRAH = MATRAH * 0.01;
        NEW.KDV_TUTARI = KDV * 0.01;
        NEW.SATIR_TUTAR = NEW.MATRAH;

        WHEN EXCEPTION SAYI_SIGMIYOR, GDSCODE exception_integer_overflow, GDSCODE arith_except DO
            EXCEPTION TUTAR_SIGMIYOR USING (TURKCE('Sat{i}r{i}n ' || ALAN || ' de{g}eri '
                || 's{i}{g}mayacak kadar b{u}y{u}k; miktar{i}, fiyat{i} ya da oranlar{i} '
                || 'k{u}{c}{u}lt{u}n.'));
    END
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
    DECLARE VARIABLE ALAN VARCHAR(40);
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

    BEGIN
        ALAN = 'Tevkifat';
        NEW.TEVKIFAT = 0;
        IF (NEW.TEVKIFAT_PAY > 0 AND NEW.TEVKIFAT_PAYDA > 0) THEN
            NEW.TEVKIFAT = CARP_BOL(KURUS(NEW.KDV_TOPLAM), NEW.TEVKIFAT_PAY, NEW.TEVKIFAT_PAYDA)
                           * 0.01;
        ALAN = 'Genel Toplam';
        NEW.GENEL_TOPLAM = NEW.MATRAH + NEW.KDV_TOPLAM - NEW.TEVKIFAT
                         + COALESCE(NEW.YUVARLA, 0) + COALESCE(NEW.ALAN_VERGISI, 0);

        WHEN EXCEPTION SAYI_SIGMIYOR, GDSCODE exception_integer_overflow, GDSCODE arith_except DO
            EXCEPTION TUTAR_SIGMIYOR USING (TURKCE('Faturan{i}n ' || ALAN || ' de{g}eri '
                || 's{i}{g}mayacak kadar b{u}y{u}k; sat{i}rlar{i}n tutarlar{i}n{i} ya da '
                || 'girilen tutarlar{i} k{u}{c}{u}lt{u}n.'));
    END
END^

SET TERM ; ^

INSERT INTO TANIMLAR (ID, SERI, FATURA_NO, PARA_ONDALIK, MIKTAR_ONDALIK, VARSAYILAN_KDV,
                      VARSAYILAN_KDV_DURUM, TEVKIFAT_PAY, TEVKIFAT_PAYDA)
VALUES (NEXT VALUE FOR GEN_TANIMLAR_ID, 'A', 1, 2, 2, 20, 1, 0, 0);

/* Invoice print templates (place of use 1) for a few of the layouts shipped in Rapor/ beside the
   program, so that a new company prints at once; a relative path is read against the program's
   folder. The three names with Turkish letters ("Fatura Aciklamali (A4)", "Irsaliye Standart
   (A4)" and "e-Arsiv Fatura (A4)" as they are spelt in Turkish) are written as their UTF-8 bytes,
   to keep this file ASCII. */
INSERT INTO SABLON (ID, ACIKLAMA, DOSYA_YOLU, ISLEM_YERI)
VALUES (NEXT VALUE FOR GEN_SABLON_ID, 'Fatura Standart (A4)', 'Rapor/5.fr3', 1);
INSERT INTO SABLON (ID, ACIKLAMA, DOSYA_YOLU, ISLEM_YERI)
VALUES (NEXT VALUE FOR GEN_SABLON_ID, _UTF8 x'4661747572612041C3A7C4B16B6C616D616CC4B12028413429',
        'Rapor/1.fr3', 1);
INSERT INTO SABLON (ID, ACIKLAMA, DOSYA_YOLU, ISLEM_YERI)
VALUES (NEXT VALUE FOR GEN_SABLON_ID, 'Fatura Standart (A5)', 'Rapor/7.fr3', 1);
INSERT INTO SABLON (ID, ACIKLAMA, DOSYA_YOLU, ISLEM_YERI)
VALUES (NEXT VALUE FOR GEN_SABLON_ID, _UTF8 x'C4B07273616C697965205374616E646172742028413429',
        'Rapor/9.fr3', 1);
INSERT INTO SABLON (ID, ACIKLAMA, DOSYA_YOLU, ISLEM_YERI)
VALUES (NEXT VALUE FOR GEN_SABLON_ID, _UTF8 x'652D4172C59F6976204661747572612028413429',
        'Rapor/27.fr3', 1);

COMMIT;
