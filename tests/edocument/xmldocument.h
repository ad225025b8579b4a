#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kovra::edocument::test {

// A written document read back for tests: XPath over it with the prefixes inv (Invoice), cac,
// cbc and ext.
class XmlDocument
{
public:
    explicit XmlDocument(const QByteArray &text);
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    bool isValid() const { return m_document != nullptr; }
    // The text of each node the expression selects, in document order.
    QStringList texts(const QString &xpath) const;
    // The text of the only node selected; empty when none (and a failed expectation when more).
    QString text(const QString &xpath) const;
    // The selected amounts added up in kuruş; 0 when nothing is selected.
    qint64 kurusSum(const QString &xpath) const;

private:
    void *m_document = nullptr;
};

} // namespace kovra::edocument::test
