/*
 * Produces random variants of a layout document for robustness tests by applying one to three
 * edits to a copy of its bytes. Each edit takes a position and a kind from below, which draws from
 * m_random. It then flips a bit, cuts or repeats a stretch, inserts one of the fixed elements or
 * attributes, repeats or drops a line, or replaces an attribute value. Replacement values come
 * from valueFor, which chooses by the attribute's name. expression builds both short troublesome
 * expressions and very long or deeply nested ones.
 */
#include "layoutmutator.h"

#include <QList>

namespace kovra::report {

namespace {

// Attributes and elements that often break a reader or engine when they turn up anywhere.
const char *const attributes[] = {
    " canGrow=\"true\"",       " canShrink=\"true\"",
    " keepTogether=\"true\"",  " startNewPage=\"true\"",
    " printAtBottom=\"true\"", " reprintOnEachPage=\"true\"",
    " printWhen=\"Page > 1\"", " printOnFirstPage=\"false\"",
    " wordWrap=\"false\"",     " rotation=\"90\"",
    " frame=\"all\"",          " colour=\"red\"",
};
// Inserted whole before a '<'. Some are complete bands or objects, while the lone markup
// characters break the XML.
const char *const elements[] = {
    "<child height=\"300\" canGrow=\"true\"><text x=\"0\" y=\"0\" width=\"50\" height=\"5\" "
    "canGrow=\"true\" text=\"[Line]&#10;[Line]\"/></child>",
    "<picture x=\"0\" y=\"0\" width=\"10\" height=\"10\" file=\"logo.png\"/>",
    "<barcode x=\"0\" y=\"0\" width=\"40\" height=\"10\" type=\"qr\" text=\"[Page]\"/>",
    "<text x=\"0\" y=\"0\" width=\"5\" height=\"5\" canGrow=\"true\" text=\"[Fr_FU.ACIKLAMA]\"/>",
    "<pageHeader height=\"5\"/>",
    "<pageFooter height=\"250\"/>",
    "<",
    ">",
    "&",
    "&amp;",
    "]]>",
};

} // namespace

// Returns 0 to bound - 1 as the next random number modulo bound. For a bound of 1 or less it
// returns 0 without drawing, so zero sizes are allowed.
int LayoutMutator::below(int bound)
{
    return bound <= 1 ? 0 : int(m_random() % std::uint64_t(bound));
}

QByteArray LayoutMutator::expression()
{
    static const char *const links[] = {"+1",     "-1",     "*1",    "/1",
                                        " MOD 7", " AND 1", " OR 0", "+'a'"};
    static const char *const small[] = {"[Page]",
                                        "[TotalPages]",
                                        "[Line]",
                                        "[1/0]",
                                        "[Line MOD 0]",
                                        "[SUM(Fr_FA.TUTAR)]",
                                        "[COUNT('Satirlar')]",
                                        "[Fr_FA.YOK]",
                                        "[Fr_FU.ACIKLAMA]",
                                        "[FORMATNUMBER(1e300, ',0.00')]",
                                        "[FORMATDATE(Date, 'dddd')]",
                                        "[IIF(Page &gt; 1, 'a', [Line])]",
                                        "[YOK(1)]",
                                        "[",
                                        "[Page",
                                        "]",
                                        "[ ' ]",
                                        "&#10;&#10;&#10;"};
    // Four kinds of expression; the last kind picks one of the short fixed ones.
    switch (below(4)) {
    case 0: // a long chain of one operator
        // For example, "+1" repeated three times gives "[1+1+1+1]". Up to 30000 repeats build a
        // very long chain.
        return "[1" + QByteArray(links[below(8)]).repeated(1 + below(30000)) + "]";
    case 1: // many brackets, closed or not
        // 1 to 30000 opening brackets followed by 0 to 198 closing ones, so the brackets are most
        // often unbalanced.
        return QByteArray(1 + below(30000), '[') + QByteArray(below(3) * below(100), ']');
    case 2: // deep nesting or a long text of many lines
        // Either a bracketed 1 with up to 199 opening and up to 199 closing parentheses, drawn
        // separately and so often unbalanced, or up to 300 lines joined by encoded newlines.
        return below(2)
                   ? "[" + QByteArray(below(200), '(') + "1" + QByteArray(below(200), ')') + "]"
                   : QByteArray("Satır [Line]&#10;").repeated(1 + below(300));
    default:
        return small[below(int(std::size(small)))];
    }
}

// A value that fits the attribute more often than not, so that most cases get past the reader
// and into the engine and the exports.
QByteArray LayoutMutator::valueFor(const QByteArray &attribute, const QByteArray &current)
{
    static const char *const lengths[] = {"0", "0.5", "1", "4.5", "10", "20", "60", "250"};
    static const char *const badLengths[] = {"4999", "5000.5", "-5",   "nan",
                                             "inf",  "1e308",  "12abc"};
    static const char *const others[] = {"",          "#zz",     "red",      "custom",      "A5",
                                         "landscape", "qr",      "ean13",    "code128",     "90",
                                         "center",    "justify", "../x.png", "/etc/passwd", "all",
                                         "png",       "svg"};
    static const QList<QByteArray> lengthNames{
        "x",         "y",          "width",     "height",      "size",        "padding",
        "lineWidth", "marginLeft", "marginTop", "marginRight", "marginBottom"};
    // For a length attribute, four values in five are sensible lengths. The rest are huge,
    // negative, NaN, infinite or not numbers at all.
    if (lengthNames.contains(attribute))
        return below(5) ? lengths[below(int(std::size(lengths)))]
                        : badLengths[below(int(std::size(badLengths)))];
    if (attribute == "text" || attribute == "printWhen" || attribute == "condition")
        return expression();
    // Flags are always toggled, so they always change the layout.
    if (current == "true" || current == "false")
        return current == "true" ? "false" : "true";
    // Any other attribute keeps its value half the time and otherwise gets an unrelated value,
    // such as an empty string, a bad colour or a path out of the folder.
    return below(2) ? current : QByteArray(others[below(int(std::size(others)))]);
}

void LayoutMutator::mutateOnce(QByteArray &layout)
{
    const int size = int(layout.size());
    // An empty document cannot be edited in place, so it is replaced by one random element.
    if (size == 0) {
        layout = elements[below(int(std::size(elements)))];
        return;
    }
    const int at = below(size);
    // Twenty equal slots weight the edits: 2 bit flips, 1 cut, 1 repeat, 1 element, 2 attributes,
    // 4 line edits and 9 value swaps.
    const int kind = below(20);
    if (kind < 2) { // a byte flipped
        layout[at] = char(layout[at] ^ (1 << below(8)));
    } else if (kind < 3) { // a stretch cut out
        // The length is 1 to min(200, size - at), so the cut never runs past the end.
        layout.remove(at, 1 + below(qMin(200, size - at)));
    } else if (kind < 4) { // a stretch repeated
        // A stretch of up to 400 bytes from at, shorter near the end, is inserted 1 to 8 more
        // times at the same spot.
        layout.insert(at, layout.mid(at, 1 + below(400)).repeated(1 + below(8)));
    } else if (kind < 5) { // an element put in before another one
        const int element = layout.indexOf('<', at);
        // The element goes before the next '<' at or after the position, or at the end when there
        // is none.
        layout.insert(element < 0 ? size : element, elements[below(int(std::size(elements)))]);
    } else if (kind < 7) { // an attribute put in at the end of a tag
        // The attribute goes just before the next "/>". Nothing changes when no such tag follows.
        const int end = layout.indexOf("/>", at);
        if (end >= 0)
            layout.insert(end, attributes[below(int(std::size(attributes)))]);
    } else if (kind < 11) { // a line (an element) repeated or dropped
        // The line holding the position runs from after the previous newline, or from 0, through
        // its own newline, or to the end of the document.
        const int start = layout.lastIndexOf('\n', at) + 1;
        int end = layout.indexOf('\n', at);
        end = end < 0 ? size : end + 1;
        const QByteArray line = layout.mid(start, end - start);
        layout.remove(start, end - start);
        // Half the time 2 to 61 copies go back, so the line is either dropped or repeated.
        if (below(2) == 0)
            layout.insert(start, line.repeated(2 + below(60)));
    } else { // an attribute value swapped
        // The first =" at or after the position marks a value. Without a closing quote there is no
        // complete value, and nothing changes.
        const int quote = layout.indexOf("=\"", at);
        const int end = quote < 0 ? -1 : layout.indexOf('"', quote + 2);
        if (end < 0)
            return;
        // Walks back over letters and digits to find the attribute name; for height="5" the name
        // is height.
        int name = quote;
        while (name > 0 && QChar::isLetterOrNumber(uchar(layout[name - 1])))
            --name;
        layout.replace(
            quote + 2, end - quote - 2,
            valueFor(layout.mid(name, quote - name), layout.mid(quote + 2, end - quote - 2)));
    }
}

QByteArray LayoutMutator::mutated(const QByteArray &layout)
{
    QByteArray result = layout;
    // One to three edits are applied in turn to the copy, and each works on the result of the one
    // before.
    for (int count = 1 + below(3); count > 0; --count)
        mutateOnce(result);
    return result;
}

} // namespace kovra::report
