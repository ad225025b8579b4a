#pragma once

#include "report/memorydatasource.h"

#include <QSet>

#include <memory>

namespace kovra::report {
class ReportEngine;
}

namespace kovra::printing {

// A made-up invoice held in memory with every column of the report datasets an invoice layout
// reads (`Fr_FU`, `Fr_FA`, `Fr_FT`, `Fr_FK` and the seller's `Fr_Firma`), its amounts worked out
// as the company store works them out, the amount-in-words variables and `EBelge_Karekod` (as an
// e-Arşiv document numbered "KVR2026000000123"); and, for the list
// layout, issued invoices like it in `Fr_RaporUst` with their lines in `Fr_RaporAlt` (3 of them,
// 60 for Long). For trying layouts out (kovra-rapor --check), for tests and for benchmarks;
// nothing here touches a store.
//
//   SampleInvoice invoice(SampleInvoice::Kind::Long);
//   report::ReportEngine engine(layout);
//   invoice.attach(engine);
//   const report::PreparedReport pages = engine.prepare();
//   invoice.unknownFields();   // fields the layout asked for that no dataset has
class SampleInvoice
{
public:
    enum class Kind {
        Short,              // 3 lines, three VAT rates, one line discount
        Long,               // 120 lines
        WithholdingAndLevy, // withholding 9/10, levy, rounding, sub-discount, millions
        LongRemark          // a remark longer than a page, long titles, names and footnotes
    };

    static QList<Kind> kinds();
    // "3 satır", "120 satır", ... for messages.
    static QString caption(Kind kind);

    explicit SampleInvoice(Kind kind);
    // A plain invoice of lineCount lines (Short's customer and seller).
    explicit SampleInvoice(int lineCount);
    ~SampleInvoice();
    SampleInvoice(const SampleInvoice &) = delete;
    SampleInvoice &operator=(const SampleInvoice &) = delete;

    // Hands the seven datasets and the variables to the engine, and keeps `Fr_RaporAlt` on the
    // lines of the current `Fr_RaporUst` row; this object must outlive it.
    void attach(report::ReportEngine &engine);

    // "Fr_FA.STOK_ADY" for every field a prepared layout asked for that its dataset lacks.
    QStringList unknownFields() const;

    report::MemoryDataSource &header() const;
    report::MemoryDataSource &lines() const;
    double headerAmount(const QString &column) const;

private:
    class Source;
    struct Line;

    void build(Kind kind, int lineCount);
    void addLines(const QList<Line> &lines, double subDiscount);
    void buildList(Kind kind);
    void buildQrCode(bool withholds);

    std::unique_ptr<Source> m_header;
    std::unique_ptr<Source> m_lines;
    std::unique_ptr<Source> m_settings;
    std::unique_ptr<Source> m_vatTotals;
    std::unique_ptr<Source> m_company;
    std::unique_ptr<Source> m_listHeaders;
    std::unique_ptr<Source> m_listLines;
    QVariantMap m_headerValues;
    QString m_qrCode;
    std::shared_ptr<QSet<QString>> m_unknown;
};

} // namespace kovra::printing
