// ini_fuzz: the child process of the INI fuzzer (inifuzz_test.cpp), which caps its memory and
// time, so that a fault shows as a signal, a timeout or a failed allocation instead of taking the
// test down.
//
//   ini_fuzz SEED FIRST COUNT FILE [FILE ...]
//       Cases FIRST .. FIRST+COUNT-1 of the seeded mutations of the files. Each case is written
//       as the program's own Ayarlar/Db_Ayar.ini and Ayarlar/Acilis.ini and goes through what
//       reads and writes them: IniFile, DatabaseSettings, OpeningSettings. One line per case on
//       stdout: "<case> start", then "<case> ok <bytes> <sections>" or "<case> fault <what>"
//       for a broken promise of those classes. A case that takes longer than
//       KOVRA_FUZZ_CASE_SECONDS (default 10) ends the process with SIGALRM.
#include "ini/inifile.h"
#include "signin/openingsettings.h"
#include "store/databasesettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

#include <random>

using kovra::ini::IniFile;

namespace {

// Byte strings that mean something to an INI reader or to UTF-8.
const QByteArray hostileTokens[] = {
    "\n",
    "\r",
    "\r\n",
    "[",
    "]",
    "=",
    "\"",
    "'",
    ";",
    "#",
    " ",
    "\t",
    "\xEF\xBB\xBF",
    "\xFF",
    "\xC5",
    "\xED\xA0\x80",
    QByteArray(1, '\0'),
    "\xE2\x80\xA8",
    "[DB_YOL]\n",
    "[ACILIS]\n",
    "[db_yol]\r\n",
    "Veri Tabani Yol=",
    "=\n",
    "[]\n",
    "[x\n",
    "ANIMSA=",
    "\"\"",
    "''",
};

const QByteArray hostileValues[] = {
    "",         "\"",   "\"\"",  "''",       "/",  "..",    "../../etc", "sunucu:",
    "a:b:c",    ":",    "\\\\",  "C:\\",     "  ", "Veri/", "//",        "sunucu/65536:/x",
    "\"Veri\"", "True", "False", "\xFF\xFE", "Ş",
};

class IniMutator
{
public:
    explicit IniMutator(std::uint64_t seed) : m_random(seed) {}

    QByteArray mutated(const QList<QByteArray> &seeds)
    {
        QByteArray text = seeds[below(int(seeds.size()))];
        const int steps = 1 + below(4);
        for (int i = 0; i < steps; ++i)
            mutateOnce(text, seeds);
        return text;
    }

private:
    int below(int bound) { return bound <= 1 ? 0 : int(m_random() % std::uint64_t(bound)); }

    void mutateOnce(QByteArray &text, const QList<QByteArray> &seeds)
    {
        const int at = below(int(text.size()) + 1);
        switch (below(10)) {
        case 0:
            if (!text.isEmpty())
                text[below(int(text.size()))] = char(below(256));
            break;
        case 1:
            text.insert(at, hostileTokens[below(int(std::size(hostileTokens)))]);
            break;
        case 2:
            text.remove(at, 1 + below(64));
            break;
        case 3:
            text.insert(at, text.mid(at, 1 + below(256)));
            break;
        case 4: { // a line many times, up to about 512 KiB: large files and sections
            QList<QByteArray> lines = text.split('\n');
            const QByteArray line = lines[below(int(lines.size()))] + '\n';
            const int most =
                int(qBound(qsizetype(1), (qsizetype(512) << 10) / line.size(), qsizetype(20000)));
            text.insert(text.indexOf('\n', at) + 1, line.repeated(1 + below(most)));
            break;
        }
        case 5: { // the value of an entry swapped for an odd or very long one
            const qsizetype equals = text.indexOf('=', at);
            if (equals < 0)
                break;
            const qsizetype end = text.indexOf('\n', equals);
            const QByteArray value = below(8) == 0
                                         ? QByteArray(1 + below(100000), "a[=\"/"[below(5)])
                                         : hostileValues[below(int(std::size(hostileValues)))];
            text.replace(equals + 1, (end < 0 ? text.size() : end) - equals - 1, value);
            break;
        }
        case 6: { // lines of another file put in
            const QByteArray &other = seeds[below(int(seeds.size()))];
            const int from = below(int(other.size()) + 1);
            text.insert(at, other.mid(from, below(int(other.size()) - from + 1)));
            break;
        }
        case 7:
            text.truncate(at);
            break;
        case 8:
            text = text.contains("\r\n") ? text.replace("\r\n", "\n") : text.replace("\n", "\r\n");
            break;
        default:
            text.insert(at, QByteArray(1 + below(4), char(below(128))));
            break;
        }
    }

    std::mt19937_64 m_random;
};

using Snapshot = QMap<QPair<QString, QString>, QString>;

// Every value as the file gives it back, by section and key in lower case.
Snapshot snapshot(const IniFile &file)
{
    Snapshot values;
    for (const QString &section : file.sections()) {
        for (const QString &key : file.keys(section))
            values.insert({section.toCaseFolded(), key.toCaseFolded()}, file.value(section, key));
    }
    return values;
}

QList<QByteArray> lines(const QByteArray &bytes)
{
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QList<QByteArray> result = text.split('\n');
    if (text.endsWith('\n'))
        result.removeLast();
    for (QByteArray &line : result) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return result;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The promises of IniFile on one file; "" when all are kept.
QString checkIniFile(const QString &path, std::mt19937_64 &random)
{
    IniFile file(path);
    const QByteArray original = contents(path);
    const Snapshot before = snapshot(file);
    if (!file.errorString().isEmpty())
        return QStringLiteral("a readable file was refused: ") + file.errorString();

    // A section of its own added and taken away again leaves every line as it was.
    const QString section = QStringLiteral("KOVRA_FUZZ");
    const QString written = QStringLiteral("değer = \"iç\"");
    if (before.contains({section.toCaseFolded(), QStringLiteral("anahtar")}))
        return {};
    if (!file.setValue(section, QStringLiteral("Anahtar"), written))
        return QStringLiteral("a new section was not written: ") + file.errorString();
    if (file.value(section, QStringLiteral("anahtar")) != written.trimmed())
        return QStringLiteral("a value written reads back as \"%1\"")
            .arg(file.value(section, QStringLiteral("anahtar")));
    Snapshot expected = before;
    expected.insert({section.toCaseFolded(), QStringLiteral("anahtar")}, written);
    if (snapshot(file) != expected)
        return QStringLiteral("adding a section changed other values");
    file.removeSection(section);
    if (lines(contents(path)) != lines(original))
        return QStringLiteral("adding and removing a section changed other lines");

    // An existing value changed: read back, the others untouched.
    if (before.isEmpty())
        return {};
    const auto entry = std::next(before.cbegin(), qsizetype(random() % before.size()));
    const QString changed = QStringLiteral("yeni değer");
    if (!file.setValue(entry.key().first, entry.key().second, changed))
        return {}; // a name this class does not write, refused with a reason
    if (file.value(entry.key().first, entry.key().second) != changed)
        return QStringLiteral("[%1] %2 written reads back as \"%3\"")
            .arg(entry.key().first, entry.key().second,
                 file.value(entry.key().first, entry.key().second));
    expected = before;
    expected[entry.key()] = changed;
    if (snapshot(file) != expected)
        return QStringLiteral("changing [%1] %2 changed other values")
            .arg(entry.key().first, entry.key().second);
    return {};
}

QString checkCase(const QString &program, const QByteArray &bytes, std::mt19937_64 &random,
                  int *sections)
{
    const QString settingsPath = kovra::store::DatabaseSettings::filePath(program);
    const QString openingPath = kovra::signin::OpeningSettings::filePath(program);
    if (!put(settingsPath, bytes) || !put(openingPath, bytes))
        return QStringLiteral("the case could not be written");
    *sections = int(IniFile(settingsPath).sections().size());

    const auto settings = kovra::store::DatabaseSettings::read(program);
    if (settings.folder().isEmpty() || settings.systemStore().isEmpty() ||
        settings.systemStore() == QLatin1String("/FIRMA.FDB"))
        return QStringLiteral("the data folder is empty or the root: \"%1\"")
            .arg(settings.folder());
    if (settings.user().isEmpty() || settings.password().isEmpty())
        return QStringLiteral("no server account");

    kovra::signin::OpeningSettings::read(program);
    const kovra::signin::OpeningSettings::Values remembered{
        QStringLiteral("True"), QStringLiteral("ŞUBE"), QStringLiteral("Gülşen"),
        QStringLiteral("QUJD=")};
    QString error;
    if (!kovra::signin::OpeningSettings::write(program, remembered, &error))
        return QStringLiteral("the remembered sign-in was not written: ") + error;
    const auto read = kovra::signin::OpeningSettings::read(program);
    if (read.rememberFlag != remembered.rememberFlag ||
        read.companyCode != remembered.companyCode || read.userName != remembered.userName ||
        read.encodedToken != remembered.encodedToken)
        return QStringLiteral("the remembered sign-in reads back as %1|%2|%3|%4")
            .arg(read.rememberFlag, read.companyCode, read.userName, read.encodedToken);

    return checkIniFile(settingsPath, random);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QTextStream out(stdout);
    if (arguments.size() < 4) {
        QTextStream(stderr) << "Kullanım: ini_fuzz SEED FIRST COUNT FILE [FILE ...]\n";
        return 2;
    }
    const std::uint64_t seed = arguments[0].toULongLong();
    const int first = arguments[1].toInt();
    const int count = arguments[2].toInt();
    QList<QByteArray> seeds;
    for (const QString &path : arguments.mid(3)) {
        seeds.append(contents(path));
        if (seeds.last().isEmpty()) {
            QTextStream(stderr) << "Okunamadı: " << path << '\n';
            return 2;
        }
    }
    const int configured = qEnvironmentVariableIntValue("KOVRA_FUZZ_CASE_SECONDS");
    const unsigned caseSeconds = configured > 0 ? unsigned(configured) : 10;

    QTemporaryDir program;
    if (!program.isValid() || !QDir(program.path()).mkdir(QStringLiteral("Ayarlar")))
        return 2;
    for (int index = first; index < first + count; ++index) {
        out << index << " start\n";
        out.flush();
        alarm(caseSeconds);
        IniMutator mutator(seed * 1000003u + std::uint64_t(index));
        const QByteArray bytes = mutator.mutated(seeds);
        std::mt19937_64 random(seed + std::uint64_t(index));
        int sections = 0;
        const QString fault = checkCase(program.path(), bytes, random, &sections);
        alarm(0);
        if (fault.isEmpty())
            out << index << " ok " << bytes.size() << ' ' << sections << '\n';
        else
            out << index << " fault " << QString(fault).replace(u'\n', u' ').left(300) << '\n';
        out.flush();
    }
    return 0;
}
