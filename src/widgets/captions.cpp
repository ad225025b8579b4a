/*
 * Derives accessible names from visible captions: plain() strips accelerator marks and a label's
 * trailing colon. The other two helpers give a field that plain text as its name, one also making
 * the label its buddy.
 */
#include "widgets/captions.h"

#include <QLabel>

namespace kovra::widgets {

QString Captions::plain(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" yields one literal '&', and a single '&' is dropped: "&Kaydet" gives "Kaydet", and
        // "A && B" gives "A & B".
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                text += caption[++i];
            continue;
        }
        text += caption[i];
    }
    // Trimming before and after the chop turns "Ünvan :" into "Ünvan"; only one trailing colon is
    // removed.
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

void Captions::labelField(QLabel *label, QWidget *field)
{
    label->setBuddy(field);
    nameField(field, label->text());
}

void Captions::nameField(QWidget *field, const QString &labelText)
{
    field->setAccessibleName(plain(labelText));
}

} // namespace kovra::widgets
