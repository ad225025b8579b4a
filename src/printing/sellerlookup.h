#pragma once

#include <QString>

#include <optional>

namespace kovra::store {
class SystemStore;
}

namespace kovra::printing {

// The seller of a company store printed outside the program: the system store (FIRMA.FDB beside
// the store file unless another is named) and in it the company given by its code, or else the
// company whose DATA_YOL names the store file.
//
//   store::SystemStore system;
//   QString note;
//   if (const auto id = SellerLookup::find(system, storePath, {}, {}, &note))
//       printData.setCompany(system, *id);
class SellerLookup
{
public:
    // Opens systemStore and returns the company's key. A system store or company code that was
    // named but is not there throws data::DatabaseError with a Turkish text. When neither was
    // named, a missing system store or no company of that store gives nothing, and note says
    // that the seller's data stay empty.
    static std::optional<int> find(store::SystemStore &systemStore, const QString &companyStore,
                                   const QString &systemStorePath, const QString &companyCode,
                                   QString *note);
};

} // namespace kovra::printing
