/*
 * Wraps a libxml2 document parsed from written bytes so tests can query it with XPath. The
 * constructor parses, texts() runs one expression with the inv, cac, cbc and ext prefixes bound
 * and returns the text of each selected node, and text() and kurusSum() are built on texts().
 * Problems are reported as failed gtest expectations, not exceptions, and the query still returns
 * what it has. The object alone owns the parsed tree and frees it when destroyed.
 */
#include "xmldocument.h"

#include "edocument/amounts.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <gtest/gtest.h>

namespace kovra::edocument::test {

// XML_PARSE_NONET stops the parser from fetching anything over the network, and the encoding is
// fixed to UTF-8. If parsing fails, m_document stays null and isValid() reports it.
XmlDocument::XmlDocument(const QByteArray &text)
{
    m_document =
        xmlReadMemory(text.constData(), int(text.size()), "document.xml", "UTF-8", XML_PARSE_NONET);
}

XmlDocument::~XmlDocument()
{
    // A document that never parsed has nothing to free.
    if (m_document)
        xmlFreeDoc(static_cast<xmlDocPtr>(m_document));
}

QStringList XmlDocument::texts(const QString &xpath) const
{
    QStringList result;
    // An unparsed document answers every query with an empty list, without evaluating anything.
    if (!m_document)
        return result;
    xmlXPathContextPtr context = xmlXPathNewContext(static_cast<xmlDocPtr>(m_document));
    // Each new context needs the prefixes registered again. An expression that uses an unbound
    // prefix fails to evaluate, so the EXPECT_NE below fails.
    const auto bind = [context](const char *prefix, const char *uri) {
        xmlXPathRegisterNs(context, reinterpret_cast<const xmlChar *>(prefix),
                           reinterpret_cast<const xmlChar *>(uri));
    };
    bind("inv", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
    bind("cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
    bind("cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
    bind("ext", "urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2");
    const QByteArray expression = xpath.toUtf8();
    xmlXPathObjectPtr selected =
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(expression.constData()), context);
    // A bad expression fails the expectation, but the caller still gets an empty list back.
    EXPECT_NE(selected, nullptr) << "bad XPath " << expression.constData();
    // nodesetval can be null even when evaluation succeeds. For an attribute node,
    // xmlNodeGetContent gives the attribute's value, which is how paths ending in @unitCode read
    // the unit code.
    if (selected && selected->nodesetval) {
        for (int i = 0; i < selected->nodesetval->nodeNr; ++i) {
            xmlChar *content = xmlNodeGetContent(selected->nodesetval->nodeTab[i]);
            result.append(QString::fromUtf8(reinterpret_cast<const char *>(content)));
            xmlFree(content);
        }
    }
    xmlXPathFreeObject(selected);
    xmlXPathFreeContext(context);
    return result;
}

QString XmlDocument::text(const QString &xpath) const
{
    const QStringList found = texts(xpath);
    // More than one match fails the expectation, but the first is still returned. No match returns
    // an empty QString through value(0).
    EXPECT_LE(found.size(), 1) << xpath.toStdString();
    return found.value(0);
}

qint64 XmlDocument::kurusSum(const QString &xpath) const
{
    qint64 sum = 0;
    for (const QString &value : texts(xpath)) {
        // Each text must parse as a Decimal and then convert to kuruş. If either step fails, the
        // value counts as 0 and the failure message names both the path and the text.
        const auto decimal = data::Decimal::fromText(value);
        const auto kurus = decimal ? amounts::kurus(*decimal) : std::nullopt;
        EXPECT_TRUE(kurus.has_value()) << xpath.toStdString() << ": " << value.toStdString();
        sum += kurus.value_or(0);
    }
    return sum;
}

} // namespace kovra::edocument::test
