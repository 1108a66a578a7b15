/*
 * Finds a display for the bench while constructing: the one in the environment, or else an Xvfb
 * server on a free number, which the destructor ends. Either a name or a problem is set, so
 * callers test the name first.
 */
#include "virtual_display.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

namespace oralnest::bench {

VirtualDisplay::VirtualDisplay() {
    // server_ stays null here, so the destructor leaves a display that was already there running.
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariable("DISPLAY").isEmpty()) {
        name_ = qEnvironmentVariable("DISPLAY");
        return;
    }
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
        problem_ = "DISPLAY is unset and Xvfb is not installed (package xvfb)";
        return;
    }
    for (int number = 90; number < 140; ++number) {
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
        if (QFileInfo::exists(socket) || QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)))
            continue;
        auto server = std::make_unique<QProcess>();
        server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server->start("Xvfb",
                      {QString(":%1").arg(number), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        // A program that cannot be launched would fail on the other numbers as well, so the search
        // ends.
        if (!server->waitForStarted(5000))
            break;
        // Until its socket shows, or it ends because another server has just taken the number.
        const QDeadlineTimer deadline(10000);
        bool ended = false;
        // The wait of 20 ms is also the pause between two looks at the socket.
        while (!QFileInfo::exists(socket) && !deadline.hasExpired() && !ended)
            ended = server->waitForFinished(20);
        if (!ended && QFileInfo::exists(socket)) {
            server_ = std::move(server);
            name_ = QString(":%1").arg(number);
            return;
        }
        // Still running without a socket after 10 s: it is ended before the next number is tried.
        if (!ended) {
            server->terminate();
            server->waitForFinished(3000);
        }
    }
    problem_ = "no Xvfb server could be started";
}

VirtualDisplay::~VirtualDisplay() {
    if (server_) {
        server_->terminate();
        if (!server_->waitForFinished(3000)) {
            server_->kill();
            server_->waitForFinished(2000);
        }
    }
}

} // namespace oralnest::bench
