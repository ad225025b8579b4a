/*
 * The e-document step of the company store: the columns an invoice needs to be written as a
 * UBL-TR e-document and the customer fill of province and district. Nullable additions only;
 * nothing the older columns hold changes meaning.
 *
 * A new store runs this after data.sql. An existing store without these columns gets them on
 * opening (StoreUpgrade), all statements in one transaction, so this script holds no COMMIT and
 * its trigger may name the columns it adds. Kept to ASCII, as data.sql is.
 */

/* ETTN: the document's UUID, made once and kept. EBELGE_NO: the document number, prefix + year
   + 9 digits, given once and kept. TEVKIFAT_KODU: the GIB withholding code. */
ALTER TABLE SATIS_FATURASI_UST
    ADD ETTN           CHAR(36),
    ADD EBELGE_NO      VARCHAR(16),
    ADD TEVKIFAT_KODU  VARCHAR(3),
    ADD IL             VARCHAR(100),
    ADD ILCE           VARCHAR(100);

/* One invoice per ETTN and per document number (NULLs are not compared); the number index also
   gives the last number of a prefix and year from its top. */
CREATE UNIQUE INDEX SATIS_FATURASI_UST_ETTN ON SATIS_FATURASI_UST (ETTN);
CREATE UNIQUE INDEX SATIS_FATURASI_UST_EBELGE_NO ON SATIS_FATURASI_UST (EBELGE_NO);

/* TEVKIFAT_KODU: default withholding code of new invoices. EBELGE_ONEK: the 3-character prefix
   of the company's document numbers. */
ALTER TABLE TANIMLAR
    ADD TEVKIFAT_KODU  VARCHAR(3),
    ADD EBELGE_ONEK    VARCHAR(3);

/* EFATURA: 1 when the customer is registered for e-Fatura. */
ALTER TABLE CARI_KART
    ADD IL       VARCHAR(100),
    ADD ILCE     VARCHAR(100),
    ADD EFATURA  SMALLINT;

SET TERM ^ ;

/* Province and district come with the rest of the customer fill: when a new invoice gets a card
   and brings neither, and whenever the card changes. A new invoice without a withholding code
   takes the settings' code when it withholds at the settings' ratio. Runs after
   SATIS_FATURASI_UST_HESAPLA. */
CREATE TRIGGER SATIS_FATURASI_UST_EBELGE FOR SATIS_FATURASI_UST
    BEFORE INSERT OR UPDATE POSITION 10 AS
    DECLARE VARIABLE C_IL VARCHAR(100);
    DECLARE VARIABLE C_ILCE VARCHAR(100);
    DECLARE VARIABLE AYAR_KODU VARCHAR(3);
    DECLARE VARIABLE AYAR_PAY INTEGER;
    DECLARE VARIABLE AYAR_PAYDA INTEGER;
BEGIN
    IF (INSERTING AND NEW.TEVKIFAT_KODU IS NULL AND NEW.TEVKIFAT_PAY > 0) THEN
    BEGIN
        SELECT FIRST 1 TEVKIFAT_KODU, TEVKIFAT_PAY, TEVKIFAT_PAYDA FROM TANIMLAR ORDER BY ID
          INTO :AYAR_KODU, :AYAR_PAY, :AYAR_PAYDA;
        IF (AYAR_PAY = NEW.TEVKIFAT_PAY AND AYAR_PAYDA = NEW.TEVKIFAT_PAYDA) THEN
            NEW.TEVKIFAT_KODU = AYAR_KODU;
    END

    IF (NEW.CARI_KART_ID > 0 AND
        ((INSERTING AND NEW.IL IS NULL AND NEW.ILCE IS NULL) OR
         (UPDATING AND NEW.CARI_KART_ID IS DISTINCT FROM OLD.CARI_KART_ID))) THEN
    BEGIN
        SELECT IL, ILCE FROM CARI_KART WHERE ID = NEW.CARI_KART_ID INTO :C_IL, :C_ILCE;
        IF (ROW_COUNT > 0) THEN
        BEGIN
            NEW.IL = C_IL;
            NEW.ILCE = C_ILCE;
        END
    END
END^

SET TERM ; ^
