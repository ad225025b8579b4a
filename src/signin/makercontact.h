#pragma once

#include <QString>
#include <QUrl>

namespace kovra::signin {

// The maker's contact data as the sign-in and about windows show them, and the links they hand
// to the desktop's default handler.
struct MakerContact
{
    static QString name() { return QStringLiteral("KOVRA YAZILIM"); }
    static QString telephone() { return QStringLiteral("0 555 010 20 30"); }
    static QString mobile() { return QStringLiteral("0 555 040 50 60"); }
    static QString webAddress() { return QStringLiteral("www.example.com"); }
    static QString emailAddress() { return QStringLiteral("kovra@example.com"); }

    static QUrl webUrl() { return QUrl(QStringLiteral("http://") + webAddress()); }
    // The subject is handed over as it stands, its version included.
    static QUrl mailUrl()
    {
        return QUrl(QStringLiteral("mailto:") + emailAddress() +
                    QStringLiteral("?subject=Kovra Fatura Yazdırma Programı 2.0.6&body="));
    }
};

} // namespace kovra::signin
