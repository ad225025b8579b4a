/*
 * Tests IniFile on a file in a fresh temporary folder. Table-driven cases pin the reading rules
 * (case, blanks, quotes, comments, duplicates, line ends, byte order mark) and the writing rules,
 * comparing the file's exact bytes after setValue. Further tests cover listing sections and keys,
 * removing a section, refusing values that would break the line structure, two objects on one
 * file, and a write into a missing folder.
 */
#include "ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::ini {
namespace {

class IniFileTest : public testing::Test
{
protected:
    // Each test has its own temporary folder, removed afterwards; the file does not exist until a
    // test writes it.
    QString path() const { return m_dir.filePath(QStringLiteral("Acilis.ini")); }

    // A failed ASSERT here only returns from this helper, not from the test.
    void write(const QByteArray &content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // "<missing>" stands for an absent file, the same marker WriteCase.before uses.
    QByteArray content() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

struct ReadCase
{
    const char *name;
    QByteArray content;
    const char *section;
    const char *key;
    const char *expected;
};

class IniRead : public IniFileTest, public testing::WithParamInterface<ReadCase>
{};

TEST_P(IniRead, FindsValue)
{
    const ReadCase &c = GetParam();
    write(c.content);
    EXPECT_EQ(IniFile(path()).value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
              QString::fromUtf8(c.expected));
}

const QByteArray kDbAyar("[DB_YOL]\nVeri Tabani Yol=/srv/kovra/veri\n");

// Names compare without case, and the first matching section or key wins; quotes are dropped only
// when both ends have one; lines before any section belong to none.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniRead,
    testing::Values(
        ReadCase{"KeyWithBlanks", kDbAyar, "DB_YOL", "Veri Tabani Yol", "/srv/kovra/veri"},
        ReadCase{"NamesIgnoreCase", kDbAyar, "db_yol", "VERI TABANI YOL", "/srv/kovra/veri"},
        ReadCase{"MissingKey", kDbAyar, "DB_YOL", "VeriTabaniYol", ""},
        ReadCase{"MissingSection", kDbAyar, "ACILIS", "Veri Tabani Yol", ""},
        ReadCase{"EmptyValue", "[ACILIS]\nSIFRE=\n", "ACILIS", "SIFRE", ""},
        ReadCase{"BlanksAroundTrimmed", "[ A ]\n  Key  =  v a l  \n", "A", "Key", "v a l"},
        ReadCase{"EnclosingQuotesDropped", "[A]\nK=\"x y\"\n", "A", "K", "x y"},
        ReadCase{"OnlyOneQuoteKept", "[A]\nK=\"x y\n", "A", "K", "\"x y"},
        ReadCase{"EqualsInValueKept", "[A]\nK=a=b\n", "A", "K", "a=b"},
        ReadCase{"FirstDuplicateKeyWins", "[A]\nK=1\nk=2\n", "A", "K", "1"},
        ReadCase{"FirstDuplicateSectionWins", "[A]\nK=1\n[a]\nK=2\n", "A", "K", "1"},
        ReadCase{"KeyOfOtherSectionNotSeen", "[A]\n[B]\nK=2\n", "A", "K", ""},
        ReadCase{"CommentsIgnored", "[A]\n;K=1\n# K=2\nK=3\n", "A", "K", "3"},
        ReadCase{"KeyBeforeAnySection", "K=1\n[A]\n", "A", "K", ""},
        ReadCase{"CrLfLines", "[A]\r\nK=1\r\nL=2\r\n", "A", "L", "2"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[A]\nK=1\n", "A", "K", "1"},
        ReadCase{"NoFinalLineEnd", "[A]\nK=son", "A", "K", "son"},
        ReadCase{"Utf8Turkish", "[ŞİRKET]\nÜnvan=Çağrı Ltd. Şti.\n", "ŞİRKET", "Ünvan",
                 "Çağrı Ltd. Şti."}),
    [](const auto &info) { return std::string(info.param.name); });

// Reading a missing file creates nothing and reports no error.
TEST_F(IniFileTest, MissingFileReadsEmpty)
{
    const IniFile ini(path());
    EXPECT_EQ(ini.value(QStringLiteral("ACILIS"), QStringLiteral("ANIMSA")), QString());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_TRUE(ini.errorString().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
}

struct WriteCase
{
    const char *name;
    QByteArray before; // "<missing>" for no file
    const char *section;
    const char *key;
    const char *value;
    QByteArray after;
};

class IniWrite : public IniFileTest, public testing::WithParamInterface<WriteCase>
{};

TEST_P(IniWrite, ChangesOnlyWhatItMust)
{
    const WriteCase &c = GetParam();
    // For "<missing>" the file is left absent, so setValue must create it.
    if (c.before != "<missing>")
        write(c.before);
    IniFile ini(path());
    ASSERT_TRUE(ini.setValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                             QString::fromUtf8(c.value)))
        << ini.errorString().toStdString();
    EXPECT_EQ(content(), c.after);
    // Reading back gives the value trimmed, as reading strips blanks around it.
    EXPECT_EQ(ini.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
              QString::fromUtf8(c.value).trimmed());
}

// A new key goes right after the section's last key, ahead of blank and comment lines. An existing
// key keeps its spelling, line ends and the byte order mark are kept, a missing final line end is
// added, and bytes that are not UTF-8 on other lines are copied unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniWrite,
    testing::Values(
        WriteCase{"CreatesFile", "<missing>", "ACILIS", "ANIMSA", "True",
                  "[ACILIS]\nANIMSA=True\n"},
        WriteCase{"EmptyValueWritten", "[ACILIS]\nSIFRE=abc\n", "ACILIS", "SIFRE", "",
                  "[ACILIS]\nSIFRE=\n"},
        WriteCase{"ReplacesInPlaceKeepingSpelling", "; oturum\n[Acilis]\nAnimsa=True\nFIRMA=01\n",
                  "ACILIS", "ANIMSA", "False", "; oturum\n[Acilis]\nAnimsa=False\nFIRMA=01\n"},
        WriteCase{"KeyWithBlanksNotEscaped", "<missing>", "DB_YOL", "Veri Tabani Yol", "/veri",
                  "[DB_YOL]\nVeri Tabani Yol=/veri\n"},
        WriteCase{"NewKeyAfterLastKeyOfSection", "[A]\nK=1\n\n; B bölümü\n[B]\nX=2\n", "a", "L",
                  "3", "[A]\nK=1\nL=3\n\n; B bölümü\n[B]\nX=2\n"},
        WriteCase{"NewKeyInSectionWithoutKeys", "[A]\n[B]\nX=2\n", "A", "K", "1",
                  "[A]\nK=1\n[B]\nX=2\n"},
        WriteCase{"NewSectionAppended", "[A]\nK=1\n", "B", "K", "2", "[A]\nK=1\n[B]\nK=2\n"},
        WriteCase{"CrLfAndMarkKept", "\xEF\xBB\xBF[A]\r\nK=1\r\n", "A", "L", "2",
                  "\xEF\xBB\xBF[A]\r\nK=1\r\nL=2\r\n"},
        WriteCase{"FinalLineEndAdded", "[A]\nK=1", "A", "K", "2", "[A]\nK=2\n"},
        WriteCase{"ForeignBytesOfOtherLinesKept", "[A]\n; \xDE\xFE\xF0 eski\nK=1\n", "A", "K", "2",
                  "[A]\n; \xDE\xFE\xF0 eski\nK=2\n"},
        WriteCase{"Utf8Value", "<missing>", "ACILIS", "KULLANICI", "Işıl Öğüt",
                  "[ACILIS]\nKULLANICI=Işıl Öğüt\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// Keys come back in the order written, and the section is found under another case.
TEST_F(IniFileTest, SignInKeysKeepTheirWritingOrder)
{
    IniFile ini(path());
    for (const char *key : {"ANIMSA", "FIRMA", "KULLANICI", "SIFRE"})
        ASSERT_TRUE(ini.setValue(QStringLiteral("ACILIS"), QString::fromLatin1(key), QString()));
    EXPECT_EQ(content(), QByteArray("[ACILIS]\nANIMSA=\nFIRMA=\nKULLANICI=\nSIFRE=\n"));
    EXPECT_EQ(ini.keys(QStringLiteral("acilis")),
              (QStringList{"ANIMSA", "FIRMA", "KULLANICI", "SIFRE"}));
}

// The reader sees each change the writer makes and a change written to the file outside both
// objects.
TEST_F(IniFileTest, TwoObjectsOnOneFileAgree)
{
    IniFile writer(path());
    const IniFile reader(path());
    ASSERT_TRUE(writer.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("1")));
    EXPECT_EQ(reader.value(QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("1"));
    ASSERT_TRUE(writer.setValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2")));
    EXPECT_EQ(reader.value(QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("2"));
    write("[A]\nK=3\n");
    EXPECT_EQ(reader.value(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("3"));
}

// The repeated [b] section and key y are listed once under their first spelling; W, in the later
// [b], is not among the keys.
TEST_F(IniFileTest, ListsSectionsAndKeysOnceInFileOrder)
{
    write("[B]\nY=1\nX=2\ny=3\n[A]\nZ=1\n[b]\nW=4\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.sections(), (QStringList{"B", "A"}));
    EXPECT_EQ(ini.keys(QStringLiteral("b")), (QStringList{"Y", "X"}));
    EXPECT_TRUE(ini.keys(QStringLiteral("C")).isEmpty());
}

// Every section named A in any case goes with its keys, comments outside it stay, and removing a
// missing section still succeeds.
TEST_F(IniFileTest, RemoveSectionDropsEveryOccurrenceAndKeepsTheRest)
{
    write("; baş\n[A]\nK=1\n[B]\nX=2\n[a]\nL=3\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.removeSection(QStringLiteral("A")));
    EXPECT_EQ(content(), QByteArray("; baş\n[B]\nX=2\n"));
    EXPECT_TRUE(ini.removeSection(QStringLiteral("Yok")));
    EXPECT_EQ(content(), QByteArray("; baş\n[B]\nX=2\n"));
}

// Each refused write would add or split a line, or make a name read back as a section, comment or
// key/value pair; each sets errorString and leaves the file unchanged.
TEST_F(IniFileTest, RefusesWhatWouldBreakTheFile)
{
    write("[A]\nK=1\n");
    IniFile ini(path());
    const struct
    {
        const char *section;
        const char *key;
        const char *value;
    } refused[] = {{"A", "K", "1\n[B]"}, {"A", "K\nX", "1"}, {"A]", "K", "1"},
                   {"A", "K=X", "1"},    {"A", "", "1"},     {" ", "K", "1"},
                   {"A", "[K", "1"},     {"A", ";K", "1"},   {"A", "K", "1\r"}};
    for (const auto &r : refused) {
        EXPECT_FALSE(ini.setValue(QString::fromUtf8(r.section), QString::fromUtf8(r.key),
                                  QString::fromUtf8(r.value)))
            << r.section << " " << r.key;
        EXPECT_FALSE(ini.errorString().isEmpty());
    }
    EXPECT_EQ(content(), QByteArray("[A]\nK=1\n"));
}

TEST_F(IniFileTest, WriteIntoMissingFolderFailsWithReason)
{
    // The Ayarlar folder does not exist inside the temporary folder.
    IniFile ini(m_dir.filePath(QStringLiteral("Ayarlar/Acilis.ini")));
    EXPECT_FALSE(
        ini.setValue(QStringLiteral("ACILIS"), QStringLiteral("ANIMSA"), QStringLiteral("True")));
    EXPECT_TRUE(ini.errorString().contains(QStringLiteral("Ayarlar/Acilis.ini")));
    // The failed write does not create the missing folder.
    EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("Ayarlar"))).exists());
    ASSERT_TRUE(ini.sections().isEmpty());
    // The read by sections() clears the error the failed write left.
    EXPECT_TRUE(ini.errorString().isEmpty());
}

} // namespace
} // namespace kovra::ini
