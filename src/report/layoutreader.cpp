/*
 * Parses an XML report layout into a ReportLayout, checking every element and attribute strictly
 * and stopping at the first problem. LayoutReader::readFile loads the bytes and passes along the
 * file's folder, and read runs one LayoutParser over them. The parser moves a single
 * QXmlStreamReader forward through report, page, form, bands and objects by recursive read
 * methods, each of which takes its element's children through nextChild. Each error goes through
 * fail, which keeps only the first message; every step checks failed() and returns, so the walk
 * unwinds at once. Picture files are read only from inside the layout's folder.
 */
#include "report/layoutreader.h"

#include "report/expression.h"
#include "report/layoutnames.h"
#include "report/texttemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovra::report {

namespace {

// Limits band recursion in readBand. Bands directly in <page> are at depth 1, so at most 16 levels
// of bands are allowed.
constexpr int maximumNesting = 16;
constexpr double largestLength = 5000.0; // mm
// 16 << 20 is 16 MiB: the largest picture file that loadPictureFile accepts, and also the most
// bytes it reads from one.
constexpr qint64 largestPictureFile = 16 << 20;

// A parser meant for one run: it holds the stream reader, the folder that picture files are
// resolved against, the name of the element being read and the first error.
class LayoutParser
{
public:
    LayoutParser(const QByteArray &xml, const QString &pictureFolder)
        : m_xml(xml), m_pictureFolder(pictureFolder)
    {}

    // The stream is never reset, so each parser is run once. A stream-level XML error is reported
    // only when fail has not already set a message, so the first cause always wins.
    std::optional<ReportLayout> run(QString *error)
    {
        ReportLayout layout;
        readDocument(layout);
        if (m_error.isEmpty() && m_xml.hasError())
            m_error = QStringLiteral("satır %1: XML hatası: %2")
                          .arg(m_xml.lineNumber())
                          .arg(m_xml.errorString());
        if (!m_error.isEmpty()) {
            *error = QStringLiteral("Rapor tasarımı okunamadı: %1").arg(m_error);
            return std::nullopt;
        }
        return layout;
    }

private:
    // An XML error in the stream counts as failure even when fail was never called, so every loop
    // also stops on input that is not well-formed.
    bool failed() const { return !m_error.isEmpty() || m_xml.hasError(); }

    // Only the first message is kept, so later failures raised while the walk unwinds cannot hide
    // the real cause. m_element names the last start element that was read.
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("satır %1, <%2>: %3")
                          .arg(m_xml.lineNumber())
                          .arg(m_element, message);
    }

    // Moves to the next start element among the children of the current one; false at its end.
    bool nextChild()
    {
        // Whitespace, comments and other tokens are skipped. An end element means the parent is
        // finished, so callers loop while this returns true and read the child's attributes from
        // m_xml straight after it returns.
        while (!failed()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                m_element = m_xml.name().toString();
                return true;
            }
            if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::EndDocument)
                return false;
            // Text that is not whitespace between elements is an error; the message shows at most
            // 30 characters of it, trimmed.
            if (token == QXmlStreamReader::Characters && !m_xml.isWhitespace()) {
                fail(QStringLiteral("beklenmeyen metin \"%1\"")
                         .arg(m_xml.text().toString().trimmed().left(30)));
                return false;
            }
        }
        return false;
    }

    void readDocument(ReportLayout &layout)
    {
        // Errors raised before the root element is read show "?" as the element name.
        m_element = QStringLiteral("?");
        // The first start element is the root. A document with no elements fails as empty, unless
        // the stream has already reported an XML error.
        if (!nextChild()) {
            if (!failed())
                fail(QStringLiteral("boş dosya"));
            return;
        }
        if (m_element != QLatin1String("report")) {
            fail(QStringLiteral("kök öğe <report> olmalı"));
            return;
        }
        bool hasVersion = false;
        // version is compared as text with QString::number(formatVersion), so the same number
        // written another way is rejected. Any attribute other than version and name is rejected,
        // misspellings included.
        for (const auto &attribute : m_xml.attributes()) {
            const QString name = attribute.name().toString();
            const QString value = attribute.value().toString();
            if (name == QLatin1String("version")) {
                hasVersion = true;
                if (value != QString::number(ReportLayout::formatVersion))
                    return fail(QStringLiteral("desteklenmeyen biçim sürümü \"%1\"").arg(value));
            } else if (name == QLatin1String("name")) {
                layout.name = value;
            } else {
                return unknownAttribute(name);
            }
        }
        if (!hasVersion)
            return fail(QStringLiteral("\"version\" özelliği eksik"));
        bool hasPage = false;
        // Exactly one <page> child is allowed; a second one, or any other element, stops the read.
        while (nextChild()) {
            if (m_element != QLatin1String("page") || hasPage)
                return fail(QStringLiteral("<report> içinde yalnız bir <page> olabilir"));
            hasPage = true;
            readPage(layout);
        }
        // The failed() test keeps a stream error from being reported as a missing page, since fail
        // would otherwise store a message while only the stream had failed.
        if (!failed() && !hasPage)
            fail(QStringLiteral("<page> öğesi eksik"));
    }

    void unknownAttribute(const QString &name)
    {
        fail(QStringLiteral("bilinmeyen özellik \"%1\"").arg(name));
    }

    // "nan" and "inf" read as numbers but are none: every comparison with them is false.
    std::optional<double> number(const QString &attribute, const QString &text, double minimum,
                                 double maximum)
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        // Bounds are inclusive, so a width of 10 passes a minimum of 10. On failure, callers that
        // use value_or(0) see 0 while the error is already set.
        if (!ok || !std::isfinite(value) || value < minimum || value > maximum) {
            fail(QStringLiteral("\"%1\" özelliğinde \"%2\" geçerli bir uzunluk ya da sayı değil")
                     .arg(attribute, text));
            return std::nullopt;
        }
        return value;
    }

    std::optional<bool> boolean(const QString &text)
    {
        // Only the lowercase words are accepted; "1" and "True" both fail.
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        fail(QStringLiteral("\"%1\" yerine true ya da false yazılmalı").arg(text));
        return std::nullopt;
    }

    std::optional<QColor> color(const QString &text)
    {
        // Text that QColor cannot parse is an error rather than falling back to a default colour.
        const QColor value(text);
        if (!value.isValid()) {
            fail(QStringLiteral("\"%1\" geçerli bir renk değil").arg(text));
            return std::nullopt;
        }
        return value;
    }

    template <typename Enum>
    std::optional<Enum> named(const NameTable<Enum> &table, const QString &text)
    {
        // An unknown name fails and returns nullopt, so callers leave the field at its default.
        const auto value = valueOf(table, text);
        if (!value)
            fail(QStringLiteral("bilinmeyen değer \"%1\"").arg(text));
        return value;
    }

    void checkExpression(const QString &text)
    {
        QString error;
        // Empty text skips the check. Other text must parse, and the message quotes the
        // expression.
        if (!text.isEmpty() && !Expression::parse(text, &error))
            fail(QStringLiteral("%1 ifadesinde %2").arg(Expression::quoted(text), error));
    }

    void checkTemplate(const QString &text)
    {
        TextTemplate parsed;
        QString error;
        if (!parsed.parse(text, &error))
            fail(error);
    }

    void readPage(ReportLayout &layout)
    {
        PageSetup &page = layout.page;
        // width and height stay 0 unless they are given. A bad value also gives 0 through
        // value_or, but by then number has already failed.
        double width = 0;
        double height = 0;
        for (const auto &attribute : m_xml.attributes()) {
            const QString name = attribute.name().toString();
            const QString value = attribute.value().toString();
            std::optional<double> length;
            if (name == QLatin1String("paper")) {
                if (auto paper = named(paperSizeNames(), value))
                    page.paper = *paper;
            } else if (name == QLatin1String("orientation")) {
                if (auto orientation = named(orientationNames(), value))
                    page.orientation = *orientation;
            } else if (name == QLatin1String("width")) {
                width = number(name, value, 10, largestLength).value_or(0);
            } else if (name == QLatin1String("height")) {
                height = number(name, value, 10, largestLength).value_or(0);
            } else if (name.startsWith(QLatin1String("margin"))) {
                length = number(name, value, 0, 500);
                // number has already called fail, so returning is enough.
                if (!length)
                    return;
                if (name == QLatin1String("marginLeft"))
                    page.marginLeft = *length;
                else if (name == QLatin1String("marginTop"))
                    page.marginTop = *length;
                else if (name == QLatin1String("marginRight"))
                    page.marginRight = *length;
                else if (name == QLatin1String("marginBottom"))
                    page.marginBottom = *length;
                else
                    return unknownAttribute(name);
            } else {
                return unknownAttribute(name);
            }
            // The read stops at the first attribute that failed, for example an unknown paper
            // name.
            if (failed())
                return;
        }
        // Custom paper needs both sizes, each at least 10. Standard paper must have neither, so
        // paper="A4" width="100" fails.
        if (page.paper == PaperSize::Custom) {
            if (width <= 0 || height <= 0)
                return fail(QStringLiteral("özel kâğıtta \"width\" ve \"height\" gerekli"));
            page.customSize = QSizeF(width, height);
        } else if (width > 0 || height > 0) {
            return fail(QStringLiteral("\"width\" ve \"height\" yalnız özel kâğıtta yazılır"));
        }
        // Margins must leave printable space, and the test is >=: with a width of 100, a left
        // margin of 50 and a right margin of 50 sum to 100 and fail.
        const QSizeF size = page.size();
        if (page.marginLeft + page.marginRight >= size.width() ||
            page.marginTop + page.marginBottom >= size.height())
            return fail(QStringLiteral("kenar boşlukları kâğıttan büyük"));

        // The children of <page> are at most one form, background objects, page-level objects and
        // top-level bands.
        while (nextChild()) {
            if (m_element == QLatin1String("form")) {
                if (!layout.form.isEmpty())
                    return fail(QStringLiteral("<page> içinde yalnız bir <form> olabilir"));
                if (!readForm(layout.form))
                    return;
                continue;
            }
            if (m_element == QLatin1String("background")) {
                // Each child of <background> is read as an object and added to backgroundObjects.
                while (nextChild()) {
                    ReportObject object;
                    if (!readObject(object))
                        return;
                    layout.backgroundObjects.append(object);
                }
                continue;
            }
            // An element named after an object kind is a page-level object and goes to
            // pageObjects.
            if (valueOf(objectKindNames(), m_element)) {
                ReportObject object;
                if (!readObject(object))
                    return;
                layout.pageObjects.append(object);
                continue;
            }
            const auto type = valueOf(bandTypeNames(), m_element);
            // Only these six band types may appear directly in <page>; headers, footers, groups
            // and child bands must be nested inside the band they belong to.
            static const QList<BandType> pageBands{BandType::ReportTitle,   BandType::PageHeader,
                                                   BandType::ColumnHeader,  BandType::Data,
                                                   BandType::ReportSummary, BandType::PageFooter};
            if (!type || !pageBands.contains(*type))
                return fail(QStringLiteral("<page> içinde bilinmeyen öğe"));
            Band band;
            band.type = *type;
            readBand(band, 1);
            // readBand signals failure only through m_error, so the error is checked here before
            // the band is kept.
            if (failed())
                return;
            layout.bands.push_back(std::move(band));
        }
    }

    // The picture comes from the layout's folder or is embedded, as a picture object's does;
    // any picture format Qt reads will do.
    bool readForm(FormBackground &form)
    {
        // Counts coordinate attributes. The form needs all eight: pictureX1, pictureY1, x1 and y1,
        // and the same four ending in 2.
        int pointsGiven = 0;
        for (const auto &attribute : m_xml.attributes()) {
            const QString name = attribute.name().toString();
            const QString value = attribute.value().toString();
            if (name == QLatin1String("file")) {
                form.file = value;
                continue;
            }
            if (name == QLatin1String("opacity")) {
                const auto opacity = number(name, value, 0, 1);
                if (!opacity)
                    return false;
                form.opacity = *opacity;
                continue;
            }
            bool known = false;
            // Builds the four attribute names for point 1 and then for point 2, each paired with
            // the coordinate it sets, so "pictureY2" writes picturePoints[1].y.
            for (int i = 0; i < 2 && !known; ++i) {
                const QString suffix = QString::number(i + 1);
                const std::pair<QString, qreal *> coordinates[] = {
                    {QStringLiteral("pictureX") + suffix, &form.picturePoints[i].rx()},
                    {QStringLiteral("pictureY") + suffix, &form.picturePoints[i].ry()},
                    {QStringLiteral("x") + suffix, &form.paperPoints[i].rx()},
                    {QStringLiteral("y") + suffix, &form.paperPoints[i].ry()}};
                for (const auto &[coordinate, target] : coordinates) {
                    if (name != coordinate)
                        continue;
                    known = true;
                    // Coordinates may be negative and range from -100000 to 100000.
                    const auto length = number(name, value, -100000, 100000);
                    if (!length)
                        return false;
                    *target = *length;
                    ++pointsGiven;
                }
            }
            if (!known) {
                unknownAttribute(name);
                return false;
            }
        }
        // XML does not allow an attribute to appear twice, so a count of 8 means each of the eight
        // names was given.
        if (pointsGiven != 8) {
            fail(QStringLiteral("iki başvuru noktası da verilmeli"));
            return false;
        }
        // The form picture goes through the same loading as a picture object, so it gets the same
        // folder check, size limit and base64 handling.
        ReportObject picture;
        picture.kind = ObjectKind::Picture;
        picture.pictureFile = form.file;
        picture.pictureFormat = PictureFormat::Png; // checked with QImage, whatever the format
        if (!readPictureContent(picture))
            return false;
        // A named file that does not exist still passes here and leaves data and image empty; only
        // a form with neither a file nor embedded data fails.
        if (form.file.isEmpty() && picture.pictureData.isEmpty()) {
            fail(QStringLiteral("form resmi yok"));
            return false;
        }
        form.data = picture.pictureData;
        // form.image is a null image when the bytes cannot be decoded.
        form.image = QImage::fromData(form.data);
        return true;
    }

    // Data bands may hold a header, a footer, groups, further data bands and a child band. Groups
    // hold only their header and footer, and every other band may hold only a child band.
    QList<BandType> allowedInside(BandType type)
    {
        switch (type) {
        case BandType::Data:
            return {BandType::DataHeader, BandType::DataFooter, BandType::Group, BandType::Data,
                    BandType::Child};
        case BandType::Group:
            return {BandType::GroupHeader, BandType::GroupFooter};
        default:
            return {BandType::Child};
        }
    }

    void readBandAttributes(Band &band)
    {
        for (const auto &attribute : m_xml.attributes()) {
            const QString name = attribute.name().toString();
            const QString value = attribute.value().toString();
            const bool isGroup = band.type == BandType::Group;
            std::optional<bool> flag;
            // name and keepTogether are accepted on every band, dataset only on data bands and
            // condition only on groups. Every test after the isGroup branch applies only to bands
            // that are not groups, so a group with height or printWhen is rejected.
            if (name == QLatin1String("name")) {
                band.name = value;
            } else if (name == QLatin1String("dataset") && band.type == BandType::Data) {
                band.dataset = value;
            } else if (name == QLatin1String("condition") && isGroup) {
                checkExpression(value);
                band.condition = value;
            } else if (name == QLatin1String("keepTogether")) {
                // flag is nullopt after a bad word, and boolean has then already failed.
                if ((flag = boolean(value)))
                    band.keepTogether = *flag;
            } else if (isGroup) {
                return unknownAttribute(name);
            } else if (name == QLatin1String("height")) {
                band.height = number(name, value, 0, largestLength).value_or(0);
            } else if (name == QLatin1String("printWhen")) {
                checkExpression(value);
                band.printWhen = value;
            } else {
                // Boolean band attributes map to Band members through pointers to member, so each
                // one is parsed the same way.
                static const QList<std::pair<const char *, bool Band::*>> flags{
                    {"printAtBottom", &Band::printAtBottom},
                    {"reprintOnEachPage", &Band::reprintOnEachPage},
                    {"printOnFirstPage", &Band::printOnFirstPage},
                    {"printOnLastPage", &Band::printOnLastPage},
                    {"startNewPage", &Band::startNewPage},
                    {"canGrow", &Band::canGrow},
                    {"canShrink", &Band::canShrink}};
                bool known = false;
                for (const auto &[flagName, member] : flags) {
                    if (name == QLatin1String(flagName)) {
                        known = true;
                        if ((flag = boolean(value)))
                            band.*member = *flag;
                    }
                }
                if (!known)
                    return unknownAttribute(name);
            }
            if (failed())
                return;
        }
        // Required attributes are checked only after all have been read, because XML does not fix
        // attribute order.
        if (band.type == BandType::Data && band.dataset.isEmpty())
            fail(QStringLiteral("\"dataset\" özelliği eksik"));
        if (band.type == BandType::Group && band.condition.isEmpty())
            fail(QStringLiteral("\"condition\" özelliği eksik"));
    }

    void readBand(Band &band, int depth)
    {
        // Depth 17 or more fails.
        if (depth > maximumNesting)
            return fail(QStringLiteral("bantlar çok derin iç içe"));
        readBandAttributes(band);
        const QList<BandType> allowed = allowedInside(band.type);
        // failed() is tested first, because readBandAttributes may have failed without reading any
        // of the band's children.
        while (!failed() && nextChild()) {
            // Groups hold no objects, only their header and footer bands. In any other band, an
            // element named after an object kind is an object.
            if (band.type != BandType::Group && valueOf(objectKindNames(), m_element)) {
                ReportObject object;
                if (!readObject(object))
                    return;
                band.objects.append(object);
                continue;
            }
            const auto type = valueOf(bandTypeNames(), m_element);
            if (!type || !allowed.contains(*type))
                return fail(QStringLiteral("bu yerde bilinmeyen öğe"));
            // Headers, footers and child bands may occur once per parent, which subBand checks;
            // nested data and group bands may repeat.
            if ((*type == BandType::DataHeader || *type == BandType::DataFooter ||
                 *type == BandType::GroupHeader || *type == BandType::GroupFooter ||
                 *type == BandType::Child) &&
                band.subBand(*type))
                return fail(QStringLiteral("bu bant burada bir kez olabilir"));
            Band inner;
            inner.type = *type;
            // The inner band is kept even when its read failed; the failed() test in the loop then
            // stops, and run throws away the whole layout.
            readBand(inner, depth + 1);
            band.bands.push_back(std::move(inner));
        }
    }

    bool readObject(ReportObject &object)
    {
        object.kind = *valueOf(objectKindNames(), m_element);
        // Lines get zero padding, and they cannot set it themselves, because the padding attribute
        // is read only for text objects.
        if (object.kind == ObjectKind::Line)
            object.style.padding = 0;
        readObjectAttributes(object);
        if (failed())
            return false;
        // Pictures may hold base64 text as content. Other objects must be empty, and a child
        // element in them is an error.
        if (object.kind == ObjectKind::Picture)
            return readPictureContent(object);
        // When the object has no child, nextChild reads its end element.
        if (nextChild())
            fail(QStringLiteral("bu öğenin içinde başka öğe olamaz"));
        return !failed();
    }

    bool readPictureContent(ReportObject &object)
    {
        // Collects all text up to the picture's end tag. The base64 may therefore be split across
        // many lines.
        QString embedded;
        while (!failed()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::Characters)
                embedded += m_xml.text();
            else if (token == QXmlStreamReader::EndElement)
                break;
            else if (token == QXmlStreamReader::StartElement)
                fail(QStringLiteral("resmin içinde başka öğe olamaz"));
        }
        if (failed())
            return false;
        // simplified turns each run of whitespace into one space, and those spaces are then
        // removed, so wrapped base64 decodes as one block.
        embedded = embedded.simplified().remove(' ');
        if (!embedded.isEmpty()) {
            // A picture comes either from a file or from embedded data, never from both.
            if (!object.pictureFile.isEmpty()) {
                fail(QStringLiteral("resim hem dosyadan hem içeriden verilmiş"));
                return false;
            }
            // Decoding stops on any character that is not base64 instead of skipping it.
            const auto decoded = QByteArray::fromBase64Encoding(
                embedded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                fail(QStringLiteral("gömülü resim base64 değil"));
                return false;
            }
            object.pictureData = *decoded;
        } else if (!object.pictureFile.isEmpty()) {
            if (!loadPictureFile(object))
                return false;
        }
        // No data means an empty picture, which is allowed; a format is needed only when there are
        // bytes to check.
        if (object.pictureData.isEmpty())
            return true;
        // Embedded data has no file name to take a format from, so it needs the format attribute;
        // a file gets its format from its suffix in loadPictureFile.
        if (object.pictureFormat == PictureFormat::None) {
            fail(QStringLiteral("resim biçimi (\"format\") belirtilmeli"));
            return false;
        }
        // Png is checked with QImage and any other format with QSvgRenderer. For a form, Png is
        // forced, so QImage decides whatever the picture's real format.
        const bool readable = object.pictureFormat == PictureFormat::Png
                                  ? !QImage::fromData(object.pictureData).isNull()
                                  : QSvgRenderer(object.pictureData).isValid();
        if (!readable)
            fail(QStringLiteral("resim okunamadı"));
        return !failed();
    }

    // A missing file leaves the picture empty. A layout must not read files elsewhere, so the
    // file must lie in the layout's folder once every link is followed; and it must be a normal
    // file of sensible size, not a device or a pipe that never ends.
    bool loadPictureFile(ReportObject &object)
    {
        const QString &file = object.pictureFile;
        // Both paths are made absolute and cleaned, so "../x.png" leaves the folder while
        // "a/../x.png" stays in it.
        const QString folder = QDir::cleanPath(QDir(m_pictureFolder).absolutePath());
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(file));
        const auto outside = [&] {
            fail(QStringLiteral("resim dosyası tasarımın klasöründe olmalı: \"%1\"").arg(file));
            return false;
        };
        // The trailing slash keeps a sibling folder with a longer name, such as /r2 beside /r,
        // from passing the prefix test.
        if (QDir::isAbsolutePath(file) || !path.startsWith(folder + QLatin1Char('/')))
            return outside();
        // Without a format attribute the suffix decides: "logo.PNG" becomes png, and an unknown
        // suffix stays None, which fails later if data is read.
        if (object.pictureFormat == PictureFormat::None) {
            const QString suffix = QFileInfo(file).suffix().toLower();
            object.pictureFormat =
                valueOf(pictureFormatNames(), suffix).value_or(PictureFormat::None);
        }
        // canonicalFilePath resolves links and is empty when the file does not exist, which leaves
        // the picture empty without an error.
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty())
            return true;
        // The prefix test is repeated on resolved paths, so a link inside the folder that points
        // outside it is refused.
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        if (realFolder.isEmpty() || !real.startsWith(realFolder + QLatin1Char('/')))
            return outside();
        // Opened without waiting (a pipe would block) and checked on the open file itself.
        const int descriptor =
            ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // A file that cannot be opened is treated like a missing one: no error and an empty
        // picture.
        if (descriptor < 0)
            return true;
        struct stat status = {};
        // fstat runs on the open descriptor, so the type and size checked belong to the same file
        // that is then read.
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(descriptor);
            fail(QStringLiteral("resim dosyası normal bir dosya değil: \"%1\"").arg(file));
            return false;
        }
        // Files of up to 16 MiB pass this check, and the read below is also capped at that many
        // bytes.
        if (status.st_size > largestPictureFile) {
            ::close(descriptor);
            fail(QStringLiteral("resim dosyası %1 MB'tan büyük olamaz: \"%2\"")
                     .arg(largestPictureFile >> 20)
                     .arg(file));
            return false;
        }
        QFile input;
        // With AutoCloseHandle, QFile closes the descriptor; if the open fails, it is closed here
        // instead. Data that cannot be read stays empty without an error.
        if (input.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            object.pictureData = input.read(largestPictureFile);
        else
            ::close(descriptor);
        return true;
    }

    void readObjectAttributes(ReportObject &object)
    {
        for (const auto &attribute : m_xml.attributes()) {
            readObjectAttribute(object, attribute.name().toString(), attribute.value().toString());
            if (failed())
                return;
        }
        // Only lines may have a negative width or height, since their size attributes accept
        // values down to -largestLength.
        if (object.kind != ObjectKind::Line &&
            (object.rect.width() < 0 || object.rect.height() < 0))
            fail(QStringLiteral("genişlik ve yükseklik eksi olamaz"));
        // The text of text and barcode objects is parsed as a template, so template errors show up
        // when the layout is loaded. An object without a text attribute is checked with empty
        // text.
        if (object.kind == ObjectKind::Text || object.kind == ObjectKind::Barcode)
            checkTemplate(object.text);
    }

    void readObjectAttribute(ReportObject &object, const QString &name, const QString &value)
    {
        // Which attributes are accepted depends on the kind. Name, position, size and printWhen
        // are allowed for all kinds; text for text and barcodes; the outline for all but pictures
        // and barcodes; fill for text and rectangles. An attribute that does not fit the kind ends
        // in unknownAttribute.
        const ObjectKind kind = object.kind;
        const bool isText = kind == ObjectKind::Text;
        const bool hasOutline = kind != ObjectKind::Picture && kind != ObjectKind::Barcode;
        TextStyle &style = object.style;
        std::optional<double> length;
        std::optional<bool> flag;
        std::optional<QColor> colour;
        // Both helpers leave the target unchanged when the word or colour is bad, because boolean
        // or color has then failed.
        auto setFlag = [&](bool &target) {
            if ((flag = boolean(value)))
                target = *flag;
        };
        auto setColour = [&](QColor &target) {
            if ((colour = color(value)))
                target = *colour;
        };
        if (name == QLatin1String("name")) {
            object.name = value;
        } else if (name == QLatin1String("x")) {
            // x and y move the rectangle without changing its size, and setWidth and setHeight
            // keep its position, so the order of these attributes does not matter.
            if ((length = number(name, value, -largestLength, largestLength)))
                object.rect.moveLeft(*length);
        } else if (name == QLatin1String("y")) {
            if ((length = number(name, value, -largestLength, largestLength)))
                object.rect.moveTop(*length);
        } else if (name == QLatin1String("width")) {
            // Negative width and height are accepted only for lines.
            if ((length = number(name, value, kind == ObjectKind::Line ? -largestLength : 0,
                                 largestLength)))
                object.rect.setWidth(*length);
        } else if (name == QLatin1String("height")) {
            if ((length = number(name, value, kind == ObjectKind::Line ? -largestLength : 0,
                                 largestLength)))
                object.rect.setHeight(*length);
        } else if (name == QLatin1String("printWhen")) {
            checkExpression(value);
            object.printWhen = value;
        } else if (name == QLatin1String("text") && (isText || kind == ObjectKind::Barcode)) {
            object.text = value;
        } else if (hasOutline && name == QLatin1String("lineWidth")) {
            if ((length = number(name, value, 0, 20)))
                object.lineWidth = *length;
        } else if (hasOutline && name == QLatin1String("lineColor")) {
            setColour(object.lineColor);
        } else if ((isText || kind == ObjectKind::Rectangle) && name == QLatin1String("fill")) {
            setColour(object.fill);
        } else if (isText) {
            readTextAttribute(object, style, name, value, setFlag, setColour);
        } else if (kind == ObjectKind::Picture && name == QLatin1String("file")) {
            object.pictureFile = value;
        } else if (kind == ObjectKind::Picture && name == QLatin1String("format")) {
            if (auto format = named(pictureFormatNames(), value))
                object.pictureFormat = *format;
        } else if (kind == ObjectKind::Picture && name == QLatin1String("keepAspect")) {
            setFlag(object.keepAspect);
        } else if (kind == ObjectKind::Barcode && name == QLatin1String("type")) {
            if (auto type = named(barcodeTypeNames(), value))
                object.barcodeType = *type;
        } else if (kind == ObjectKind::Barcode && name == QLatin1String("showText")) {
            setFlag(object.showBarcodeText);
        } else {
            unknownAttribute(name);
        }
    }

    template <typename SetFlag, typename SetColour>
    void readTextAttribute(ReportObject &object, TextStyle &style, const QString &name,
                           const QString &value, SetFlag setFlag, SetColour setColour)
    {
        std::optional<double> length;
        if (name == QLatin1String("font")) {
            style.fontFamily = value;
        } else if (name == QLatin1String("size")) {
            if ((length = number(name, value, 1, 400)))
                style.fontSize = *length;
        } else if (name == QLatin1String("bold")) {
            setFlag(style.bold);
        } else if (name == QLatin1String("italic")) {
            setFlag(style.italic);
        } else if (name == QLatin1String("underline")) {
            setFlag(style.underline);
        } else if (name == QLatin1String("color")) {
            setColour(style.color);
        } else if (name == QLatin1String("align")) {
            if (auto alignment = named(horizontalAlignmentNames(), value))
                style.horizontalAlignment = *alignment;
        } else if (name == QLatin1String("valign")) {
            if (auto alignment = named(verticalAlignmentNames(), value))
                style.verticalAlignment = *alignment;
        } else if (name == QLatin1String("wordWrap")) {
            setFlag(style.wordWrap);
        } else if (name == QLatin1String("rotation")) {
            // Rotation must be exactly "0" or "90"; "90.0" and "180" both fail.
            if (value == QLatin1String("0") || value == QLatin1String("90"))
                style.rotation = value.toInt();
            else
                fail(QStringLiteral("döndürme 0 ya da 90 olabilir"));
        } else if (name == QLatin1String("padding")) {
            if ((length = number(name, value, 0, 50)))
                style.padding = *length;
        } else if (name == QLatin1String("numberFormat")) {
            object.numberFormat = value;
        } else if (name == QLatin1String("dateFormat")) {
            object.dateFormat = value;
        } else if (name == QLatin1String("hideZero")) {
            setFlag(object.hideZero);
        } else if (name == QLatin1String("canGrow")) {
            setFlag(object.canGrow);
        } else if (name == QLatin1String("canShrink")) {
            setFlag(object.canShrink);
        } else if (name == QLatin1String("frame")) {
            // frameFromText rejects the whole value if any word is unknown, so "left middle"
            // fails.
            if (auto frame = frameFromText(value))
                object.frame = *frame;
            else
                fail(QStringLiteral("bilinmeyen çerçeve \"%1\"").arg(value));
        } else {
            unknownAttribute(name);
        }
    }

    QXmlStreamReader m_xml;
    // The folder that picture files must lie in.
    QString m_pictureFolder;
    // The name of the last start element read; it appears in messages and gives readObject the
    // object's kind.
    QString m_element;
    // The first failure message, which stays empty while reading succeeds.
    QString m_error;
};

} // namespace

// Relative picture files are resolved against the folder that holds the layout file.
std::optional<ReportLayout> LayoutReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Rapor tasarımı açılamadı: %1").arg(path);
        return std::nullopt;
    }
    return read(file.readAll(), QFileInfo(path).absolutePath());
}

// The previous error is cleared so errorMessage describes only this read, and each call uses a new
// parser.
std::optional<ReportLayout> LayoutReader::read(const QByteArray &xml, const QString &pictureFolder)
{
    m_error.clear();
    LayoutParser parser(xml, pictureFolder);
    return parser.run(&m_error);
}

} // namespace kovra::report
