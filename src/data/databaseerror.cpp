/*
 * Turns what the database reports into a cause and a Turkish sentence for the user. wordingFor()
 * looks at the GDS codes, the operating system's error number and, in one case, the engine's text.
 * The constructor then joins the chosen sentence with that text through compose(). The private
 * copying constructor keeps every code and the cause of an error while replacing only its message;
 * withContext() and reworded() are built on it. Errors the program finds itself go through the
 * protected constructor and carry a cause but no codes.
 */
#include "data/databaseerror.h"

#include <ibase.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace kovra::data {

namespace {

using Cause = DatabaseError::Cause;

// A cause paired with its sentence. The sentence is a UTF-8 literal, converted to QString only
// when an error is built.
struct Wording
{
    Cause cause;
    const char *sentence;
};

// By GDS code, the first match in this order wins: the specific codes of a status vector come
// before the general ones that accompany them.
struct CodeWording
{
    // A GDS code as the status vector holds it.
    long code;
    Wording wording;
};

// The order decides which wording is used when a status vector carries several codes: the first
// listed code present wins. The specific foreign key codes stand before isc_foreign_key, which
// accompanies them. wordingFor() also takes entry 0 directly, so isc_already_opened must stay
// first.
const CodeWording codeWordings[] = {
    {isc_already_opened,
     {Cause::AlreadyOpen, "Veri tabanı dosyası bu bilgisayarda başka bir program tarafından açık "
                          "tutuluyor; program bu veri klasöründe zaten açık olabilir."}},
    {isc_bad_db_format,
     {Cause::NotADatabase, "Dosya bir veri tabanı değil ya da bozuk; açılamadı."}},
    {isc_wrong_ods,
     {Cause::NotADatabase,
      "Veri tabanı dosyası başka bir Firebird sürümüyle oluşturulmuş; bu sürümle açılamaz."}},
    {isc_decrypt_error, {Cause::Damaged, "Veri tabanı dosyası bozuk; okunamadı."}},
    {isc_no_crypt_plugin, {Cause::Damaged, "Veri tabanı dosyası bozuk; okunamadı."}},
    {isc_db_corrupt, {Cause::Damaged, "Veri tabanı dosyası bozuk; okunamadı."}},
    {isc_badblk, {Cause::Damaged, "Veri tabanı dosyası bozuk; okunamadı."}},
    {isc_page_type_err, {Cause::Damaged, "Veri tabanı dosyası bozuk; okunamadı."}},
    {isc_bug_check, {Cause::Damaged, "Veri tabanı dosyası bozuk; okunamadı."}},
    {isc_read_only_database, {Cause::ReadOnly, "Veri tabanı salt okunur; değişiklik yazılamadı."}},
    {isc_login, {Cause::WrongPassword, "Veri tabanı kullanıcı adı ya da parolası kabul edilmedi."}},
    {isc_network_error,
     {Cause::Unreachable, "Veri tabanı sunucusuna ulaşılamadı ya da bağlantı koptu."}},
    {isc_net_read_err,
     {Cause::Unreachable, "Veri tabanı sunucusuna ulaşılamadı ya da bağlantı koptu."}},
    {isc_net_write_err,
     {Cause::Unreachable, "Veri tabanı sunucusuna ulaşılamadı ya da bağlantı koptu."}},
    {isc_conn_lost,
     {Cause::Unreachable, "Veri tabanı sunucusuna ulaşılamadı ya da bağlantı koptu."}},
    {isc_unavailable,
     {Cause::Unreachable, "Veri tabanı sunucusuna ulaşılamadı ya da bağlantı koptu."}},
    {isc_shutdown, {Cause::ShutDown, "Veri tabanı ya da sunucu kapatıldı; bağlantı sona erdi."}},
    {isc_att_shutdown,
     {Cause::ShutDown, "Veri tabanı ya da sunucu kapatıldı; bağlantı sona erdi."}},
    {isc_update_conflict,
     {Cause::WriteConflict,
      "Kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor; değişiklik yazılamadı. O "
      "kullanıcı kaydettikten ya da vazgeçtikten sonra yeniden deneyin."}},
    {isc_lock_conflict,
     {Cause::WriteConflict,
      "Kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor; değişiklik yazılamadı. O "
      "kullanıcı kaydettikten ya da vazgeçtikten sonra yeniden deneyin."}},
    {isc_deadlock,
     {Cause::WriteConflict,
      "Kayıt şu anda başka bir kullanıcı tarafından değiştiriliyor; değişiklik yazılamadı. O "
      "kullanıcı kaydettikten ya da vazgeçtikten sonra yeniden deneyin."}},
    {isc_unique_key_violation,
     {Cause::DuplicateKey, "Aynı değere sahip başka bir kayıt var; yinelenen değer yazılamadı."}},
    {isc_no_dup,
     {Cause::DuplicateKey, "Aynı değere sahip başka bir kayıt var; yinelenen değer yazılamadı."}},
    {isc_foreign_key_target_doesnt_exist,
     {Cause::MissingParent, "Kaydın bağlı olduğu kayıt bulunamadı; silinmiş olabilir."}},
    {isc_foreign_key_references_present,
     {Cause::ChildrenExist, "Bu kayda bağlı başka kayıtlar var; önce onların silinmesi gerekir."}},
    {isc_foreign_key,
     {Cause::Other, "Kayıt, başka kayıtlarla bağlantısı yüzünden yazılamadı ya da silinemedi."}},
    {isc_check_constraint,
     {Cause::CheckFailed, "Girilen değer veri tabanının kurallarına uymuyor."}},
    {isc_not_valid, {Cause::CheckFailed, "Girilen değer veri tabanının kurallarına uymuyor."}},
    {isc_numeric_out_of_range, {Cause::NumberTooLarge, "Sayı, alanın alabileceği sınırı aşıyor."}},
    {isc_string_truncation, {Cause::TextTooLong, "Yazılan metin alana sığmıyor."}},
    {isc_arith_except,
     {Cause::Arithmetic, "Hesaplama yapılamadı (sayı taşması ya da sıfıra bölme)."}},
    {isc_convert_error, {Cause::Conversion, "Değer, alanın türüne çevrilemedi."}},
    {isc_obj_in_use,
     {Cause::InUse, "Veri tabanının yapısı değiştirilemedi: veri tabanını başka bir bağlantı "
                    "kullanıyor."}},
    {isc_no_priv, {Cause::NoPermission, "Veri tabanı kullanıcısının bu işlem için yetkisi yok."}},
    {isc_virmemexh, {Cause::OutOfMemory, "Bellek yetersiz; işlem yapılamadı."}},
};

// A file operation of the engine that failed, by the operating system's reason.
std::optional<Wording> fileWording(int systemError)
{
    // A full disk and an exceeded quota share one wording.
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return Wording{Cause::DiskFull, "Diskte yer kalmadı; veri tabanına yazılamadı. Diskte "
                                        "yer açıp yeniden deneyin."};
    case EROFS:
        return Wording{Cause::ReadOnly,
                       "Veri tabanı salt okunur bir diskte; değişiklik yazılamadı."};
    case EACCES:
    case EPERM:
        return Wording{Cause::AccessDenied,
                       "Veri tabanı dosyasına ya da klasörüne erişim izni yok."};
    case ENOENT:
    case ENOTDIR:
        return Wording{Cause::FileMissing, "Veri tabanı dosyası ya da klasörü bulunamadı."};
    // Other error numbers give no wording here, so the GDS codes decide.
    default:
        return std::nullopt;
    }
}

std::optional<Wording> wordingFor(const std::vector<long> &codes, int systemError,
                                  const QString &engineText)
{
    auto has = [&](long code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    // Checked before everything else, including the system error number, so it wins over any other
    // code or errno that comes with it.
    if (has(isc_already_opened))
        return codeWordings[0].wording;
    // The engine opens a file it may not write read-only and then refuses every write with the
    // code of a missing right; only its text tells the file apart from a right of the user.
    if (has(isc_no_priv) && engineText.contains(QLatin1String("read-write access to database")))
        return Wording{Cause::ReadOnly,
                       "Veri tabanı dosyasına yazılamıyor: dosya, klasörü ya da disk salt okunur "
                       "ya da yazma izni yok."};
    // An errno that has a wording outranks every GDS code except the two cases above. For example,
    // ENOSPC arriving with a general I/O code gives DiskFull. An errno without an entry falls
    // through to the codes.
    if (systemError != 0) {
        if (const auto wording = fileWording(systemError))
            return wording;
    }
    // Walks the table in its order, not in the status vector's order.
    for (const CodeWording &entry : codeWordings) {
        if (has(entry.code))
            return entry.wording;
    }
    // A read past the end of the file: an empty or cut-off file.
    if (has(isc_io_error) && has(isc_random))
        return Wording{Cause::NotADatabase,
                       "Veri tabanı dosyası boş ya da yarım kalmış; açılamadı."};
    // With no wording, the caller keeps Cause::Other and shows the engine text alone.
    return std::nullopt;
}

} // namespace

// The base class gets an empty string because what() is overridden to return m_what, which
// setMessage() fills.
DatabaseError::DatabaseError(const QString &engineText, const QString &sqlState,
                             std::vector<long> gdsCodes, int systemError)
    : std::runtime_error(std::string()), m_engineText(engineText), m_sqlState(sqlState),
      m_gdsCodes(std::move(gdsCodes)), m_systemError(systemError)
{
    QString sentence;
    // Without a wording, m_cause stays Other and the sentence stays empty, so compose() returns
    // the engine text alone.
    if (const auto wording = wordingFor(m_gdsCodes, m_systemError, m_engineText)) {
        m_cause = wording->cause;
        sentence = QString::fromUtf8(wording->sentence);
    }
    setMessage(compose(sentence, m_engineText));
}

// Here m_engineText holds the program's own detail; there is no SQLSTATE, no code list and no
// errno.
DatabaseError::DatabaseError(Cause cause, const QString &sentence, const QString &detail)
    : std::runtime_error(std::string()), m_engineText(detail), m_cause(cause)
{
    setMessage(compose(sentence, detail));
}

// Copies every field except the message, then rebuilds both m_message and m_what through
// setMessage().
DatabaseError::DatabaseError(const DatabaseError &from, const QString &message)
    : std::runtime_error(std::string()), m_engineText(from.m_engineText), m_cause(from.m_cause),
      m_sqlState(from.m_sqlState), m_gdsCodes(from.m_gdsCodes), m_systemError(from.m_systemError)
{
    setMessage(message);
}

void DatabaseError::setMessage(const QString &message)
{
    m_message = message;
    // what() hands out a pointer into m_what, so the UTF-8 copy has to be renewed with every
    // change of the message.
    m_what = message.toUtf8();
}

// For example, sentence S with engine text E gives "S", a line break, "Ayrıntı: " and then "E".
// When either part is empty the other is returned alone, and two empty parts give an empty
// message.
QString DatabaseError::compose(const QString &sentence, const QString &engineText)
{
    if (sentence.isEmpty())
        return engineText;
    if (engineText.isEmpty())
        return sentence;
    return sentence + QStringLiteral("\nAyrıntı: ") + engineText;
}

bool DatabaseError::hasGdsCode(long code) const
{
    return std::find(m_gdsCodes.begin(), m_gdsCodes.end(), code) != m_gdsCodes.end();
}

DatabaseError DatabaseError::withContext(const QString &context) const
{
    // The context goes before the whole current message, so calling this twice stacks two
    // contexts.
    return DatabaseError(*this, context + QStringLiteral(": ") + m_message);
}

DatabaseError DatabaseError::reworded(const QString &sentence) const
{
    // The message is rebuilt from the engine text, not from the old message, so a context added
    // earlier by withContext() is dropped along with the old sentence.
    return DatabaseError(*this, compose(sentence, m_engineText));
}

// The row name goes into the first sentence, and the advice that follows is the same in both
// cases. The detail is empty, so the message is the sentence alone and the error carries no codes.
RowConflictError::RowConflictError(bool deleted, const QString &rowName)
    : DatabaseError(
          deleted ? Cause::RowDeleted : Cause::RowChanged,
          (deleted ? QStringLiteral("Bu %1 başka bir kullanıcı tarafından silindi; "
                                    "değişikliğiniz kaydedilmedi.")
                   : QStringLiteral("Bu %1, siz okuduktan sonra başka bir kullanıcı tarafından "
                                    "değiştirildi; değişikliğiniz kaydedilmedi."))
                  .arg(rowName) +
              QStringLiteral(" Yazdıklarınız ekranda duruyor: \"Vazgeç\" ile kaydın güncel "
                             "hâlini getirip yeniden girebilirsiniz."),
          {})
{}

} // namespace kovra::data
