#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace kovra::spreadsheet {

// Writes a file whole or not at all, replacing an existing file without asking: the data goes
// into a temporary file beside it that takes the file's place only when everything was written
// and synced (QSaveFile). A failure, or an OutputFile dropped before commit(), leaves the old file
// as it was.
//
//     OutputFile file(path);
//     if (!file.open(&error) || !file.append(part, &error) || !file.commit(&error))
//         return showError(error);
class OutputFile
{
public:
    // On failure returns false and puts a Turkish message naming the file and the cause into
    // errorMessage.
    static bool write(const QString &path, const QByteArray &data, QString *errorMessage);

    explicit OutputFile(const QString &path);

    // Each returns false with the Turkish message on failure; the file is then left alone.
    bool open(QString *errorMessage);
    bool append(const QByteArray &data, QString *errorMessage);
    bool commit(QString *errorMessage);

private:
    bool fail(const QString &cause, QString *errorMessage);

    QString m_path;
    QSaveFile m_file;
};

} // namespace kovra::spreadsheet
