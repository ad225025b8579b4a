#pragma once

#include "store/sellerdetails.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace kovra::store {

// Prepares a data folder the program can sign in to: the system store FIRMA.FDB, the template
// company store Bos_Data/DATA.FDB, one company (with its seller's data, when given) whose store
// is a copy of the template named after the moment (StoreName), and one user whose password is
// kept as a hash (PasswordHash).
//
// Everything is built in a hidden folder beside the result and only moved into place when it is
// complete, so a failure leaves neither a half-made folder nor a half-made file behind; no
// existing file is ever overwritten. One set-up runs at a time in a folder (a lock file beside
// the hidden one), and each removes the hidden folders that a killed run left there.
class DataFolderSetup
{
public:
    struct Request
    {
        QString folder;
        QString companyCode;
        QString companyTitle;
        QString userName;
        QString password;
        QDateTime moment;
        // The seller's data of the company (SellerDetails); optional.
        SellerValues seller = {};
        // Asked before the finished entries are moved into place; true stops the set-up there,
        // leaving nothing behind.
        std::function<bool()> stopRequested = {};
    };

    // Returns the company's store name (its DATA_YOL). Throws std::runtime_error with a Turkish
    // text (UTF-8) on any failure.
    static QString create(const Request &request);
};

} // namespace kovra::store
