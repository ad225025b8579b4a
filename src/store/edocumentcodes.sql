/*
 * The second e-document step of the company store: the GIB codes an invoice with a 0 % VAT line
 * or an extra levy needs, and the company's own unit codes. Nullable additions and one new table;
 * nothing the older columns hold changes meaning.
 *
 * A new store runs this after edocumentcolumns.sql. An existing store without these columns gets
 * them on opening (StoreUpgrade), in the same transaction as any earlier step it lacks, so this
 * script holds no COMMIT. Kept to ASCII, as data.sql is.
 */

/* ISTISNA_KODU: the GIB VAT exemption code of the invoice's 0 % lines (one reason per invoice,
   as one VAT subtotal carries it). ALAN_VERGISI_KODU: the GIB tax type ALAN_VERGISI is. */
ALTER TABLE SATIS_FATURASI_UST
    ADD ISTISNA_KODU       VARCHAR(3),
    ADD ALAN_VERGISI_KODU  VARCHAR(4);

/* The defaults of new invoices. */
ALTER TABLE TANIMLAR
    ADD ISTISNA_KODU       VARCHAR(3),
    ADD ALAN_VERGISI_KODU  VARCHAR(4);

/* A unit as the company's cards and lines spell it, mapped to its UN/ECE code. ANAHTAR is the
   unit in the form units are compared in (Turkish upper case, blanks and a final "." dropped),
   written by the program; one code per unit. */
CREATE TABLE BIRIM_KODLARI (
    ID       INTEGER NOT NULL PRIMARY KEY,
    BIRIM    VARCHAR(30) NOT NULL,
    ANAHTAR  VARCHAR(60) NOT NULL,
    KOD      VARCHAR(3) NOT NULL
);

CREATE UNIQUE INDEX BIRIM_KODLARI_ANAHTAR ON BIRIM_KODLARI (ANAHTAR);

CREATE SEQUENCE GEN_BIRIM_KODLARI_ID;
