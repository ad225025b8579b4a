#include "edocument/schemavalidator.h"

#include "edocument/elementfields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace kovra::edocument {

namespace {

const QString schemaRule = QStringLiteral("XSD");

// The prefix the writer gives a UBL namespace, with its colon; empty for the document's own.
QString prefixOfUri(const QString &uri)
{
    if (uri.endsWith(QLatin1String("CommonBasicComponents-2")))
        return QStringLiteral("cbc:");
    if (uri.endsWith(QLatin1String("CommonAggregateComponents-2")))
        return QStringLiteral("cac:");
    if (uri.endsWith(QLatin1String("CommonExtensionComponents-2")))
        return QStringLiteral("ext:");
    return {};
}

QString nameOf(const xmlNode *node)
{
    const QString local = QString::fromUtf8(reinterpret_cast<const char *>(node->name));
    if (node->type == XML_ATTRIBUTE_NODE)
        return QLatin1Char('@') + local;
    if (!node->ns || !node->ns->href)
        return local;
    return prefixOfUri(QString::fromUtf8(reinterpret_cast<const char *>(node->ns->href))) + local;
}

// Where a node sits: its path below the root and, inside a line, the line's number.
struct Place
{
    QStringList steps;
    int line = 0;
};

Place placeOf(const xmlNode *node)
{
    Place place;
    for (; node && node->type != XML_DOCUMENT_NODE; node = node->parent) {
        if (node->type != XML_ELEMENT_NODE && node->type != XML_ATTRIBUTE_NODE)
            continue;
        if (!node->parent || node->parent->type == XML_DOCUMENT_NODE)
            break; // the root, Invoice
        const QString name = nameOf(node);
        if (name == QLatin1String("cac:InvoiceLine")) {
            int number = 1;
            for (const xmlNode *sibling = node->prev; sibling; sibling = sibling->prev)
                if (sibling->type == XML_ELEMENT_NODE && xmlStrEqual(sibling->name, node->name))
                    ++number;
            place.line = number;
        }
        place.steps.prepend(name);
    }
    return place;
}

// "Expected is ( {uri}Name )" and "Expected is one of ( {uri}A, {uri}B )": the element the
// schema wanted. Of several, the last: the schema lists the optional elements that could still
// come before the first one that must, so the last is the one found missing.
QString expectedElement(const QString &message)
{
    static const QRegularExpression list(QStringLiteral("Expected is (?:one of )?\\(([^)]*)\\)"));
    static const QRegularExpression element(QStringLiteral("\\{([^}]*)\\}([A-Za-z0-9_.-]+)"));
    const QRegularExpressionMatch listed = list.match(message);
    if (!listed.hasMatch())
        return {};
    QString found;
    for (const QRegularExpressionMatch &match : element.globalMatch(listed.captured(1)))
        found = prefixOfUri(match.captured(1)) + match.captured(2);
    return found;
}

// One error as libxml2 reported it; the message is copied at once because libxml2 frees its
// own on the next error. The node stays valid while the document is alive.
struct ReportedError
{
    QString message;
    const xmlNode *node = nullptr;
};

void collectError(void *context, xmlErrorPtr error)
{
    if (error->level < XML_ERR_ERROR)
        return;
    static_cast<QList<ReportedError> *>(context)->append(
        {error->message ? QString::fromUtf8(error->message).trimmed() : QString(),
         static_cast<const xmlNode *>(error->node)});
}

} // namespace

struct SchemaValidator::Private
{
    QString loadError;
    xmlSchemaPtr schema = nullptr;
    xmlSchemaValidCtxtPtr validation = nullptr;
    // Filled by collectError while the schema is read or one document is validated.
    mutable QList<ReportedError> errors;

    static ValidationProblem problemFor(const ReportedError &error);
    ValidationProblems validateTree(const QByteArray &document) const;
};

ValidationProblem SchemaValidator::Private::problemFor(const ReportedError &error)
{
    const QString &message = error.message;
    Place place = placeOf(error.node);
    const QString expected = expectedElement(message);
    if (!expected.isEmpty()) {
        // The schema names the element it missed; the error sits on its parent ("Missing
        // child element") or on the element standing in its place ("not expected").
        if (message.contains(QLatin1String("is not expected")) && !place.steps.isEmpty())
            place.steps.removeLast();
        place.steps.append(expected);
    }
    const QString path = place.steps.join(QLatin1Char('/'));
    const QString field = ElementFields::fieldFor(path);
    QString where = path.isEmpty() ? QStringLiteral("belge") : path;
    if (place.line > 0)
        where = QStringLiteral("%1. satır, %2").arg(place.line).arg(where);
    const QString text = field.isEmpty()
                             ? QStringLiteral("e-Belge şemaya uymuyor (%1): %2").arg(where, message)
                             : QStringLiteral("\"%1\" alanı e-belge şemasına uymuyor (%2): %3")
                                   .arg(field, where, message);
    return {schemaRule, path, field, place.line, text};
}

SchemaValidator::SchemaValidator(const QString &invoiceSchemaPath) : d(std::make_unique<Private>())
{
    xmlInitParser();
    if (!QFileInfo(invoiceSchemaPath).isFile()) {
        d->loadError = QStringLiteral("e-Belge şeması bulunamadı: %1").arg(invoiceSchemaPath);
        return;
    }
    const QByteArray path = QFile::encodeName(invoiceSchemaPath);
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaSetParserStructuredErrors(parser, collectError, &d->errors);
    d->schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!d->schema) {
        QString reason;
        if (!d->errors.isEmpty())
            reason = d->errors.constFirst().message;
        d->loadError =
            QStringLiteral("e-Belge şeması okunamadı (%1): %2").arg(invoiceSchemaPath, reason);
        d->errors.clear();
        return;
    }
    d->errors.clear();
    d->validation = xmlSchemaNewValidCtxt(d->schema);
    xmlSchemaSetValidStructuredErrors(d->validation, collectError, &d->errors);
}

SchemaValidator::~SchemaValidator()
{
    if (d->validation)
        xmlSchemaFreeValidCtxt(d->validation);
    if (d->schema)
        xmlSchemaFree(d->schema);
}

QString SchemaValidator::loadError() const
{
    return d->loadError;
}

ValidationProblems SchemaValidator::validate(const QByteArray &document) const
{
    if (!d->validation)
        return {{schemaRule, QString(), QString(), 0, d->loadError}};

    // A valid document passes while it is read, without building its tree. Only a document the
    // schema refuses is read again into a tree, which tells each error's element and line.
    d->errors.clear();
    xmlParserInputBufferPtr input = xmlParserInputBufferCreateMem(
        document.constData(), int(document.size()), XML_CHAR_ENCODING_UTF8);
    const int streamed = input ? xmlSchemaValidateStream(d->validation, input,
                                                         XML_CHAR_ENCODING_UTF8, nullptr, nullptr)
                               : -1;
    d->errors.clear();
    if (streamed == 0)
        return {};
    return d->validateTree(document);
}

ValidationProblems SchemaValidator::Private::validateTree(const QByteArray &document) const
{
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    xmlDocPtr tree =
        xmlCtxtReadMemory(parser, document.constData(), int(document.size()), "invoice.xml",
                          "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!tree) {
        const xmlError *error = xmlCtxtGetLastError(parser);
        const QString reason =
            error && error->message ? QString::fromUtf8(error->message).trimmed() : QString();
        const int line = error ? error->line : 0;
        xmlFreeParserCtxt(parser);
        return {{schemaRule, QString(), QString(), 0,
                 QStringLiteral("e-Belge okunamadı (XML satırı %1): %2").arg(line).arg(reason)}};
    }
    xmlFreeParserCtxt(parser);

    errors.clear();
    const int result = xmlSchemaValidateDoc(validation, tree);
    ValidationProblems problems;
    for (const ReportedError &error : std::as_const(errors))
        problems.append(problemFor(error));
    if (result != 0 && problems.isEmpty())
        problems.append({schemaRule, QString(), QString(), 0,
                         QStringLiteral("e-Belge şemayla doğrulanamadı.")});
    errors.clear();
    xmlFreeDoc(tree);
    return problems;
}

QString SchemaValidator::invoiceSchemaIn(const QString &ublTrFolder)
{
    return QDir(ublTrFolder).filePath(QStringLiteral("xsdrt/maindoc/UBL-Invoice-2.1.xsd"));
}

} // namespace kovra::edocument
