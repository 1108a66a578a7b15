/*
 * Loads pictures and web pages from local files and from a small HTTP server on loopback, and
 * checks the events and state that follow. Both loaders return at once and report later through
 * events, so a test sets a source, lets events run until a condition holds, and only then looks at
 * the result. Refused addresses and failed loads are covered beside the good ones.
 */
#include "platform/display/image_loader.h"
#include "platform/display/shapes.h"
#include "platform/display/web_view.h"
#include "support/environment.h"
#include "support/ui/ui.h"
#include "support/waiting.h"

#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

/// Answers every request on loopback with one of its pages, or 404.
class Pages {
public:
    // No port is given, so the system picks a free one, which url() then reads from the server.
    Pages() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    QString url(const QString& path) const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    // Looked up when a request arrives, so a test may add pages after the server has started.
    std::map<QString, std::pair<QByteArray, QByteArray>> pages; // path -> type, body

private:
    void answer(QTcpSocket* socket) {
        // The request line reads like "GET /cover.png HTTP/1.1", so the second part between spaces
        // is the path. A line without one gives an empty path, which leads to 404 unless such a
        // page exists.
        const QString path = QString::fromLatin1(socket->readAll().split(' ').value(1));
        const auto page = pages.find(path);
        const QByteArray body = page == pages.end() ? QByteArray() : page->second.second;
        QByteArray head = page == pages.end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
        if (page != pages.end())
            head += "Content-Type: " + page->second.first + "\r\n";
        // The length and the close header tell the client where the body ends and that this
        // connection serves one request.
        socket->write(head + "Content-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written, so the answer is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
};

// The pictures are plain magenta, so tests tell them apart by their size.
QByteArray png(int width, int height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Bitmap(width, height, Qt::magenta).image().save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(ImageLoader, LoadsFilesAndAddressesAndLeavesThePlaceEmptyOnFailure) {
    test::Ui ui;
    Pages pages;
    pages.pages["/cover.png"] = {"image/png", png(120, 160)};
    const QString file = test::writeFile(test::scratchDir().filePath("unit/cover-unit.png"), png(60, 80));
    struct Case {
        QString source;
        bool loads;
        QSizeF size;
    };
    // A plain path, a file URL and an HTTP address load. A 404 answer, a missing file and an ftp
    // address must fail with an error event.
    const Case cases[] = {{file, true, {60, 80}},
                          {QUrl::fromLocalFile(file).toString(), true, {60, 80}},
                          {pages.url("/cover.png"), true, {120, 160}},
                          {pages.url("/missing.png"), false, {}},
                          {test::scratchDir().filePath("none.png"), false, {}},
                          {"ftp://example.com/x.png", false, {}}};
    for (const Case& c : cases) {
        auto* loader = ui.gpu().make<ImageLoader>();
        int complete = 0, failed = 0;
        const Owner owner;
        loader->addEventListener(ImageLoader::COMPLETE, owner, [&] { ++complete; });
        loader->addEventListener(ImageLoader::IO_ERROR, owner, [&] { ++failed; });
        loader->setSource(c.source);
        // Holds for local files as well: the result is not there when setSource returns, so
        // callers must wait for an event.
        EXPECT_FALSE(loader->isLoaded()) << "loading never blocks";
        // Waits for either event, so a wrong outcome shows up in the checks below instead of
        // running into the time limit.
        ASSERT_TRUE(test::waitUntil([&] { return complete + failed > 0; })) << c.source.toStdString();
        EXPECT_EQ(loader->isLoaded(), c.loads) << c.source.toStdString();
        EXPECT_EQ(complete, c.loads ? 1 : 0);
        if (c.loads)
            EXPECT_EQ(loader->image()->texture().size(), c.size);
        else
            EXPECT_EQ(loader->numChildren(), 0);
        // The listeners capture counters that end with this pass, so the loader is finished with
        // before they go.
        loader->dispose();
    }
}

TEST(ImageLoader, StretchesToItsSizeAndDropsAnEarlierSource) {
    test::Ui ui;
    const QString first = test::writeFile(test::scratchDir().filePath("a.png"), png(10, 10));
    const QString second = test::writeFile(test::scratchDir().filePath("b.png"), png(30, 30));
    auto* loader = ui.gpu().make<ImageLoader>(200, 100);
    int complete = 0;
    const Owner owner;
    loader->addEventListener(ImageLoader::COMPLETE, owner, [&] { ++complete; });
    loader->setSource(first);
    // Replaces the first source before its result could be reported. Only the second may complete,
    // hence one event and a 30 x 30 texture.
    loader->setSource(second);
    ASSERT_TRUE(test::waitUntil([&] { return loader->isLoaded(); }));
    // Gives a late result of the first file the chance to arrive, which would otherwise go
    // unnoticed.
    ui.settle();
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(loader->image()->texture().size(), QSizeF(30, 30));
    // The sprite is stretched to the loader's 200, while its texture keeps the file's own 30 x 30.
    EXPECT_EQ(loader->image()->width(), 200);
}

TEST(WebView, ShowsOnlyWebAddresses) {
    // Only http and https pass, with or without a port. Local files, inline data, scripts, Qt
    // resources and a path without a scheme are refused.
    for (const auto& [url, allowed] : {std::pair{"https://service.example.com/agreement.html", true},
                                       {"http://127.0.0.1:8080/policy", true},
                                       {"file:///etc/passwd", false},
                                       {"data:text/html,<b>x</b>", false},
                                       {"javascript:alert(1)", false},
                                       {"qrc:/page.html", false},
                                       {"/etc/passwd", false}})
        EXPECT_EQ(WebView::isAllowed(QUrl(url)), allowed) << url;
}

TEST(WebView, StartsTheBrowserOnlyOnceShown) {
    test::Ui ui;
    Pages pages;
    pages.pages["/agreement.html"] = {"text/html; charset=utf-8",
                                      "<html><head><title>服务协议</title></head><body>协议</body></html>"};
    auto view = std::make_unique<WebView>(640, 830);
    // A refused address returns false. The accepted one below returns true, yet it is only
    // remembered until the view is shown.
    EXPECT_FALSE(view->load(QUrl("file:///etc/passwd")));
    EXPECT_TRUE(view->load(QUrl(pages.url("/agreement.html"))));
    EXPECT_FALSE(view->isStarted()) << "not yet on the display";
    int complete = 0;
    const Owner owner;
    view->addEventListener(WebView::COMPLETE, owner, [&] { ++complete; });
    // Ownership moves to the display tree and the local pointer is null from here on, so the
    // returned raw pointer is used instead.
    auto* shown = ui.gpu().addChild(std::move(view));
    EXPECT_FALSE(shown->isStarted()) << "the screen that holds it shows first";
    // The start comes from a later turn of the event loop, so events must run before it can be
    // seen.
    EXPECT_TRUE(test::spinUntil([&] { return shown->isStarted(); }));
    ASSERT_TRUE(test::spinUntil([&] { return complete > 0; }));
    // The title comes from the page's own title element, which shows that the page was really
    // read.
    EXPECT_EQ(shown->title(), "服务协议");
}
