#pragma once

namespace kovra::data {
class Connection;
}

namespace kovra::store {

// Brings a company store made by an earlier version of the program up to the columns this one
// reads, step by step: the e-document step (edocumentcolumns.sql) on `SATIS_FATURASI_UST`,
// `TANIMLAR` and `CARI_KART`, then the code step (edocumentcodes.sql) with the exemption and
// levy codes and `BIRIM_KODLARI`. New stores run every step as part of
// StoreScripts::companyStore().
class StoreUpgrade
{
public:
    // Whether the store still lacks a step. One query of the metadata.
    static bool isNeeded(data::Connection &connection);
    // Runs the steps the store lacks, in order, every statement in one transaction committed at
    // the end: the store either has all of them or nothing new. A store another workstation
    // upgraded in the meantime counts as done. Throws data::DatabaseError with a Turkish text
    // carrying the database's own (for instance no right to change the tables); the store is
    // unchanged then.
    static void run(data::Connection &connection);
};

} // namespace kovra::store
