/*
 * Reads a JSON document into in-memory datasets, upper-cased variables, master-detail links and an
 * optional current time, then hands these to a ReportEngine. load must run before attach; attach
 * passes the datasets as raw pointers and installs callbacks that capture this object. Repeated
 * loads add to what earlier loads stored rather than clearing it.
 */
#include "report/jsonreportdata.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kovra::report {

namespace {

// Strings are recognised by shape only: one shaped like a date but naming a month of 13 becomes an
// invalid QDate, not text. Every JSON number becomes a double, and null, arrays and objects become
// an invalid QVariant.
QVariant fromJson(const QJsonValue &value)
{
    if (value.isString()) {
        static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        static const QRegularExpression time(QStringLiteral("^\\d{2}:\\d{2}(:\\d{2})?$"));
        const QString text = value.toString();
        if (date.match(text).hasMatch())
            return QDate::fromString(text, Qt::ISODate);
        if (time.match(text).hasMatch())
            return QTime::fromString(text, text.size() == 5 ? QStringLiteral("HH:mm")
                                                            : QStringLiteral("HH:mm:ss"));
        return text;
    }
    if (value.isDouble())
        return value.toDouble();
    if (value.isBool())
        return value.toBool();
    return {};
}

} // namespace

bool JsonReportData::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Veri dosyası açılamadı: %1").arg(path);
        return false;
    }
    return load(file.readAll(), error);
}

bool JsonReportData::load(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A root that is not an object, because it is an array or because parsing failed, is rejected
    // with Qt's parse error text.
    if (!document.isObject()) {
        *error = QStringLiteral("Veri dosyası okunamadı: %1").arg(parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    // A missing or unreadable "now" gives an invalid QDateTime, which attach then leaves unset on
    // the engine.
    m_now = QDateTime::fromString(root.value(QStringLiteral("now")).toString(), Qt::ISODate);
    const QJsonObject variables = root.value(QStringLiteral("variables")).toObject();
    for (auto it = variables.begin(); it != variables.end(); ++it)
        m_variables.insert(it.key().toUpper(), fromJson(it.value()));

    const QJsonObject datasets = root.value(QStringLiteral("datasets")).toObject();
    for (auto it = datasets.begin(); it != datasets.end(); ++it) {
        const QJsonArray rows = it.value().toArray();
        QStringList fields;
        // The field list is the union of the keys in all rows, so a field present in only one row
        // still becomes a column for every row.
        for (const QJsonValue &row : rows) {
            for (const QString &field : row.toObject().keys()) {
                if (!fields.contains(field))
                    fields << field;
            }
        }
        auto source = std::make_unique<MemoryDataSource>(it.key(), fields);
        for (const QJsonValue &row : rows) {
            const QJsonObject object = row.toObject();
            QVariantList values;
            for (const QString &field : fields)
                values << fromJson(object.value(field));
            source->addRow(values);
        }
        m_sources.push_back(std::move(source));
    }
    // Missing keys in a link read as empty texts.
    for (const QJsonValue &value : root.value(QStringLiteral("links")).toArray()) {
        const QJsonObject link = value.toObject();
        m_links.append({link.value(QStringLiteral("master")).toString(),
                        link.value(QStringLiteral("detail")).toString(),
                        link.value(QStringLiteral("masterField")).toString(),
                        link.value(QStringLiteral("detailField")).toString()});
    }
    return true;
}

MemoryDataSource *JsonReportData::source(const QString &name) const
{
    for (const auto &source : m_sources) {
        // The first source whose name matches without regard to case wins.
        if (source->name().compare(name, Qt::CaseInsensitive) == 0)
            return source.get();
    }
    return nullptr;
}

void JsonReportData::attach(ReportEngine &engine)
{
    for (const auto &source : m_sources)
        engine.addDataSource(source.get());
    if (m_now.isValid())
        engine.setNow(m_now);
    // Only known variables are filled in; an unknown name leaves the engine's value as it was.
    engine.setValueHandler([this](const QString &name, QVariant &value) {
        const auto found = m_variables.constFind(name.toUpper());
        if (found != m_variables.constEnd())
            value = *found;
    });
    engine.setDetailHandler([this](const QString &master, const QString &detail) {
        for (const Link &link : m_links) {
            if (link.master.compare(master, Qt::CaseInsensitive) != 0 ||
                link.detail.compare(detail, Qt::CaseInsensitive) != 0)
                continue;
            MemoryDataSource *masterSource = source(master);
            MemoryDataSource *detailSource = source(detail);
            if (masterSource && detailSource)
                detailSource->setFilter(link.detailField, masterSource->value(link.masterField));
        }
    });
}

} // namespace kovra::report
