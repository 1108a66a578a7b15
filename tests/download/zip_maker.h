#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace oralnest::test {

/// One entry of a zip built for a test.
struct ZipEntry {
    QString name;
    QByteArray content;
    bool link = false;
};

/// Builds a zip with libzip, each entry stored or deflated.
QByteArray makeZip(const std::vector<ZipEntry>& entries, bool compress = true);

} // namespace oralnest::test
