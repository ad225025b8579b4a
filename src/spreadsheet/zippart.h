#pragma once

#include <QIODevice>

namespace kovra::spreadsheet {

// The current part of an open minizip archive as a sequential read-only device. A part read to
// its end is checked against its CRC; a mismatch or broken compressed data is a read error.
class ZipPart : public QIODevice
{
public:
    // zip is minizip's unzFile with the part chosen; the part is opened by open().
    explicit ZipPart(void *zip);
    ~ZipPart() override;

    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void *m_zip;
    bool m_partOpen = false;
    bool m_ended = false;
};

} // namespace kovra::spreadsheet
