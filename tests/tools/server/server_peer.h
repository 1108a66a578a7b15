#pragma once

#include "base/owner.h"
#include "platform/net/amf/amf_value.h"
#include "platform/net/http.h"
#include "server/local_server.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace oralnest::test {

/// A pupil's account as the tests create it.
struct Pupil {
    qint64 id = 0;
    QString name;
    QString password;
};

/// Starts the local server in this process, on a free loopback port, with a share folder of its own: the
/// built area table and pages, and two real unit packages.
class ServerTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    /// Stops the server and starts a new one on the same data folder.
    void restart();

    /// One call of the remoting gateway; the reply's body, or undefined when the call failed.
    AmfValue call(const QString& service, const AmfValue& argument);
    /// One JSON command with its parameters as JSON text.
    QJsonObject command(const QString& name, const QByteArray& params);
    QJsonObject command(const QString& name, const QJsonObject& params);
    HttpResponse send(HttpRequest request);
    /// A GET with the path exactly as written, past any normalising of the HTTP client.
    QByteArray rawGet(const QByteArray& path);

    Pupil registered(const QString& name, const QString& password = "secret1");

    QDir dataDir() const { return QDir(scratch_.filePath("data")); }
    QDir shareDir() const { return QDir(scratch_.filePath("share")); }
    QUrl address() const { return server_->address(); }

    /// The two packages of the test catalogue.
    static constexpr qint64 TEXTBOOK_UNIT = 580;
    static constexpr qint64 WORKBOOK_UNIT = 17;
    static constexpr const char* TEXTBOOK_FILE = "curriculum_2_book_6_unit_580.zip";
    static constexpr const char* WORKBOOK_FILE = "curriculum_2_book_6_exercise_unit_17.zip";
    QByteArray textbookZip;

private:
    QTemporaryDir scratch_;
    std::unique_ptr<server::LocalServer> server_;
    Owner owner_;
};

/// The gateway's reply fields.
inline qint64 errNo(const AmfValue& reply) {
    return reply["err_no"].toInt(-1);
}

} // namespace oralnest::test
