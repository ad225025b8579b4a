/*
 * Turns a ReportLayout into indented XML text in the layout format and saves it to disk.
 * LayoutWriter::write runs a Writer over a byte buffer, and the Writer walks the layout from the
 * top down: first the report element, then the page with its form, background objects, page
 * objects and bands. Each band recurses into its own objects and inner bands. The helpers
 * optional, flag and number leave out any attribute whose value is empty or equals the given
 * default, so a reader must assume the same defaults. writeFile serialises through write and then
 * saves the bytes through QSaveFile.
 */
#include "report/layoutwriter.h"

#include "report/layoutnames.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace kovra::report {

namespace {

// Gives up to ten significant digits in the shorter of fixed or exponent form, so 210 becomes
// "210" and 12.5 becomes "12.5", with no trailing zeros.
QString length(double value)
{
    return QString::number(value, 'g', 10);
}

// Opaque colours are written as #rrggbb and others as #aarrggbb, so red at alpha 128 becomes
// "#80ff0000".
QString colourText(const QColor &colour)
{
    return colour.alpha() == 255 ? colour.name(QColor::HexRgb) : colour.name(QColor::HexArgb);
}

class Writer
{
public:
    explicit Writer(QByteArray *out) : m_xml(out)
    {
        // Puts each element on its own line, indented by two spaces, so a change to one object
        // touches only its own lines.
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    void write(const ReportLayout &layout)
    {
        // writeStartDocument emits the XML declaration, and writeEndDocument closes whatever
        // elements are still open.
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("report"));
        m_xml.writeAttribute(QStringLiteral("version"),
                             QString::number(ReportLayout::formatVersion));
        optional(QStringLiteral("name"), layout.name);
        writePage(layout);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // An empty string is never written, so an empty value and a missing attribute read back the
    // same.
    void optional(const QString &name, const QString &value)
    {
        if (!value.isEmpty())
            m_xml.writeAttribute(name, value);
    }

    // Written as "true" or "false" only when it differs from the default; printOnFirstPage
    // defaults to true, so only a false value appears.
    void flag(const QString &name, bool value, bool defaultValue)
    {
        if (value != defaultValue)
            m_xml.writeAttribute(name, value ? QStringLiteral("true") : QStringLiteral("false"));
    }

    // Compares exactly against the default, so a left margin of 10 is omitted while 12.5 is
    // written as marginLeft="12.5".
    void number(const QString &name, double value, double defaultValue)
    {
        if (value != defaultValue)
            m_xml.writeAttribute(name, length(value));
    }

    void writePage(const ReportLayout &layout)
    {
        const PageSetup &page = layout.page;
        m_xml.writeStartElement(QStringLiteral("page"));
        // The paper is always written, even for the default size, because it decides whether width
        // and height follow.
        m_xml.writeAttribute(QStringLiteral("paper"), nameOf(paperSizeNames(), page.paper));
        if (page.orientation != Orientation::Portrait)
            m_xml.writeAttribute(QStringLiteral("orientation"),
                                 nameOf(orientationNames(), page.orientation));
        // Only custom paper carries its size; a named size implies its own dimensions.
        if (page.paper == PaperSize::Custom) {
            m_xml.writeAttribute(QStringLiteral("width"), length(page.customSize.width()));
            m_xml.writeAttribute(QStringLiteral("height"), length(page.customSize.height()));
        }
        // Margins default to 10 mm each.
        number(QStringLiteral("marginLeft"), page.marginLeft, 10);
        number(QStringLiteral("marginTop"), page.marginTop, 10);
        number(QStringLiteral("marginRight"), page.marginRight, 10);
        number(QStringLiteral("marginBottom"), page.marginBottom, 10);
        if (!layout.form.isEmpty())
            writeForm(layout.form);
        // The background wrapper appears only when such objects exist, and it comes before the
        // page objects and bands.
        if (!layout.backgroundObjects.isEmpty()) {
            m_xml.writeStartElement(QStringLiteral("background"));
            for (const ReportObject &object : layout.backgroundObjects)
                writeObject(object);
            m_xml.writeEndElement();
        }
        for (const ReportObject &object : layout.pageObjects)
            writeObject(object);
        for (const Band &band : layout.bands)
            writeBand(band);
        m_xml.writeEndElement();
    }

    void writeForm(const FormBackground &form)
    {
        // A default-constructed form supplies the default opacity, so the omitted value always
        // matches the struct's own initialiser.
        static const FormBackground defaults;
        m_xml.writeStartElement(QStringLiteral("form"));
        optional(QStringLiteral("file"), form.file);
        // Both calibration pairs are always written: i = 0 produces pictureX1, pictureY1, x1, y1,
        // and i = 1 produces the same names ending in 2.
        for (int i = 0; i < 2; ++i) {
            // Inside the loop this string hides the member function number(), which is called
            // again only after the loop ends.
            const QString number = QString::number(i + 1);
            m_xml.writeAttribute(QStringLiteral("pictureX") + number,
                                 length(form.picturePoints[i].x()));
            m_xml.writeAttribute(QStringLiteral("pictureY") + number,
                                 length(form.picturePoints[i].y()));
            m_xml.writeAttribute(QStringLiteral("x") + number, length(form.paperPoints[i].x()));
            m_xml.writeAttribute(QStringLiteral("y") + number, length(form.paperPoints[i].y()));
        }
        number(QStringLiteral("opacity"), form.opacity, defaults.opacity);
        // The picture bytes go in as base64 text content only when no file is named; with a file,
        // only its name is stored.
        if (form.file.isEmpty())
            m_xml.writeCharacters(QString::fromLatin1(form.data.toBase64()));
        m_xml.writeEndElement();
    }

    void writeBand(const Band &band)
    {
        // The element name comes from the band type, so the band's kind is told by its tag rather
        // than by an attribute.
        m_xml.writeStartElement(nameOf(bandTypeNames(), band.type));
        optional(QStringLiteral("name"), band.name);
        optional(QStringLiteral("dataset"), band.dataset);
        optional(QStringLiteral("condition"), band.condition);
        // Group bands get no height, while every other band always writes its height, even when it
        // is zero.
        if (band.type != BandType::Group)
            m_xml.writeAttribute(QStringLiteral("height"), length(band.height));
        optional(QStringLiteral("printWhen"), band.printWhen);
        flag(QStringLiteral("printAtBottom"), band.printAtBottom, false);
        flag(QStringLiteral("keepTogether"), band.keepTogether, false);
        flag(QStringLiteral("reprintOnEachPage"), band.reprintOnEachPage, false);
        // printOnFirstPage and printOnLastPage default to true, unlike the other flags.
        flag(QStringLiteral("printOnFirstPage"), band.printOnFirstPage, true);
        flag(QStringLiteral("printOnLastPage"), band.printOnLastPage, true);
        flag(QStringLiteral("startNewPage"), band.startNewPage, false);
        flag(QStringLiteral("canGrow"), band.canGrow, false);
        flag(QStringLiteral("canShrink"), band.canShrink, false);
        // Objects come first, then the inner bands in list order, each one written recursively
        // through writeBand.
        for (const ReportObject &object : band.objects)
            writeObject(object);
        for (const Band &inner : band.bands)
            writeBand(inner);
        m_xml.writeEndElement();
    }

    void writeObject(const ReportObject &object)
    {
        // Default-constructed values give the defaults for line width, line colour, barcode type
        // and text style, keeping the omitted attributes in line with the structs.
        static const ReportObject defaults;
        static const TextStyle defaultStyle;
        const TextStyle &style = object.style;
        m_xml.writeStartElement(nameOf(objectKindNames(), object.kind));
        optional(QStringLiteral("name"), object.name);
        // Geometry is always written, even when it is zero, so every object has an explicit
        // rectangle.
        m_xml.writeAttribute(QStringLiteral("x"), length(object.rect.x()));
        m_xml.writeAttribute(QStringLiteral("y"), length(object.rect.y()));
        m_xml.writeAttribute(QStringLiteral("width"), length(object.rect.width()));
        m_xml.writeAttribute(QStringLiteral("height"), length(object.rect.height()));
        optional(QStringLiteral("printWhen"), object.printWhen);
        // The text attribute is written for any kind whose text is not empty, which includes
        // barcodes.
        optional(QStringLiteral("text"), object.text);
        // Font, alignment, format and frame attributes belong to texts only; other kinds leave
        // them out whatever their style holds.
        if (object.kind == ObjectKind::Text) {
            if (style.fontFamily != defaultStyle.fontFamily)
                m_xml.writeAttribute(QStringLiteral("font"), style.fontFamily);
            number(QStringLiteral("size"), style.fontSize, defaultStyle.fontSize);
            flag(QStringLiteral("bold"), style.bold, false);
            flag(QStringLiteral("italic"), style.italic, false);
            flag(QStringLiteral("underline"), style.underline, false);
            if (style.color != defaultStyle.color)
                m_xml.writeAttribute(QStringLiteral("color"), colourText(style.color));
            if (style.horizontalAlignment != defaultStyle.horizontalAlignment)
                m_xml.writeAttribute(QStringLiteral("align"),
                                     nameOf(horizontalAlignmentNames(), style.horizontalAlignment));
            if (style.verticalAlignment != defaultStyle.verticalAlignment)
                m_xml.writeAttribute(QStringLiteral("valign"),
                                     nameOf(verticalAlignmentNames(), style.verticalAlignment));
            flag(QStringLiteral("wordWrap"), style.wordWrap, true);
            // Rotation is written as an integer and left out when it is 0.
            if (style.rotation != 0)
                m_xml.writeAttribute(QStringLiteral("rotation"), QString::number(style.rotation));
            number(QStringLiteral("padding"), style.padding, defaultStyle.padding);
            optional(QStringLiteral("numberFormat"), object.numberFormat);
            optional(QStringLiteral("dateFormat"), object.dateFormat);
            flag(QStringLiteral("hideZero"), object.hideZero, false);
            flag(QStringLiteral("canGrow"), object.canGrow, false);
            flag(QStringLiteral("canShrink"), object.canShrink, false);
            // The frame attribute appears only when frameText gives a non-empty string.
            optional(QStringLiteral("frame"), frameText(object.frame));
        }
        // Line width and colour are written for every kind except pictures and barcodes.
        if (object.kind != ObjectKind::Picture && object.kind != ObjectKind::Barcode) {
            number(QStringLiteral("lineWidth"), object.lineWidth, defaults.lineWidth);
            if (object.lineColor != defaults.lineColor)
                m_xml.writeAttribute(QStringLiteral("lineColor"), colourText(object.lineColor));
        }
        // An invalid QColor means no fill, so the attribute appears only for a valid colour on a
        // text or rectangle.
        if ((object.kind == ObjectKind::Text || object.kind == ObjectKind::Rectangle) &&
            object.fill.isValid())
            m_xml.writeAttribute(QStringLiteral("fill"), colourText(object.fill));
        if (object.kind == ObjectKind::Picture) {
            optional(QStringLiteral("file"), object.pictureFile);
            if (object.pictureFormat != PictureFormat::None)
                m_xml.writeAttribute(QStringLiteral("format"),
                                     nameOf(pictureFormatNames(), object.pictureFormat));
            flag(QStringLiteral("keepAspect"), object.keepAspect, true);
            // Embedded bytes are written only when there is no file name and there is data to
            // write.
            if (object.pictureFile.isEmpty() && !object.pictureData.isEmpty())
                m_xml.writeCharacters(QString::fromLatin1(object.pictureData.toBase64()));
        }
        if (object.kind == ObjectKind::Barcode) {
            if (object.barcodeType != defaults.barcodeType)
                m_xml.writeAttribute(QStringLiteral("type"),
                                     nameOf(barcodeTypeNames(), object.barcodeType));
            flag(QStringLiteral("showText"), object.showBarcodeText, true);
        }
        m_xml.writeEndElement();
    }

    QXmlStreamWriter m_xml;
};

} // namespace

// Builds the whole document in memory; the Writer writes into the local buffer, which is returned
// after it finishes.
QByteArray LayoutWriter::write(const ReportLayout &layout)
{
    QByteArray out;
    Writer writer(&out);
    writer.write(layout);
    return out;
}

// QSaveFile writes to a temporary file and renames it over path only on commit, so a failure
// leaves any existing file as it was.
bool LayoutWriter::writeFile(const ReportLayout &layout, const QString &path, QString *error)
{
    QSaveFile file(path);
    const QByteArray bytes = write(layout);
    // The buffer is written out and checked before commit(), which does not report a failed
    // write of what it still buffers (a small file on a full disk).
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        // The error pointer may be null when the caller does not want the message; otherwise it
        // gets a Turkish sentence with the path and the file's error string.
        if (error)
            *error = QStringLiteral("Rapor tasarımı kaydedilemedi: %1 (%2)")
                         .arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace kovra::report
