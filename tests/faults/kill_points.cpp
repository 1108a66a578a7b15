#include "kill_points.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// Every write, sync, rename, removal and new folder that this process makes under the watched folder, and
// every HTTP request it sends to the watched port, passes through the wrappers below, which count it and end
// the process with SIGKILL just before the chosen one. They take the place of the C library's functions for
// the whole program, SQLite and Qt included, and hand the call on to the next definition (the C library's,
// or a sanitizer's).

namespace oralnest::test::kill_points {
namespace {

std::atomic<bool> counting{false};
std::atomic<qint64> steps{0};
std::atomic<qint64> target{0};
// Written before counting starts and only read afterwards.
std::string root;
int serverPort = 0;

bool underRoot(const char* path) {
    return path && !root.empty() && std::strncmp(path, root.c_str(), root.size()) == 0;
}

bool fileUnderRoot(int fd) {
    if (fd <= STDERR_FILENO)
        return false;
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return underRoot(path);
}

/// Whether the bytes begin an HTTP request on a socket to the watched port. Qt writes a request's head in
/// one piece, so each request counts once, however its body is cut.
bool requestToServer(int fd, const void* buffer, size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    const bool request = (size >= 4 && std::strncmp(bytes, "GET ", 4) == 0) ||
                         (size >= 5 && std::strncmp(bytes, "POST ", 5) == 0);
    if (!request || serverPort == 0)
        return false;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
           peer.sin_family == AF_INET && ntohs(peer.sin_port) == serverPort;
}

void step() {
    if (steps.fetch_add(1) + 1 == target.load())
        std::raise(SIGKILL);
}

void stepIfPath(const char* path) {
    if (counting.load() && underRoot(path))
        step();
}

void stepIfFile(int fd) {
    if (counting.load() && fileUnderRoot(fd))
        step();
}

void stepIfFileOrRequest(int fd, const void* buffer, size_t size) {
    if (counting.load() && (requestToServer(fd, buffer, size) || fileUnderRoot(fd)))
        step();
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

void start(const QString& folder, int port, qint64 killAt) {
    root = QDir(folder).absolutePath().toStdString() + '/';
    serverPort = port;
    steps = 0;
    target = killAt;
    counting = true;
}

qint64 stop() {
    counting = false;
    return steps.load();
}

} // namespace oralnest::test::kill_points

using namespace oralnest::test::kill_points;

extern "C" {

ssize_t write(int fd, const void* buffer, size_t size) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    stepIfFileOrRequest(fd, buffer, size);
    return real(fd, buffer, size);
}

ssize_t send(int fd, const void* buffer, size_t size, int flags) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, int)>("send");
    stepIfFileOrRequest(fd, buffer, size);
    return real(fd, buffer, size, flags);
}

ssize_t sendto(int fd, const void* buffer, size_t size, int flags, const sockaddr* to, socklen_t length) {
    static const auto real =
        next<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
    stepIfFileOrRequest(fd, buffer, size);
    return real(fd, buffer, size, flags, to, length);
}

ssize_t sendmsg(int fd, const msghdr* message, int flags) {
    static const auto real = next<ssize_t (*)(int, const msghdr*, int)>("sendmsg");
    if (message && message->msg_iovlen > 0)
        stepIfFileOrRequest(fd, message->msg_iov[0].iov_base, message->msg_iov[0].iov_len);
    return real(fd, message, flags);
}

ssize_t pwrite(int fd, const void* buffer, size_t size, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    stepIfFile(fd);
    return real(fd, buffer, size, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t size, off64_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    stepIfFile(fd);
    return real(fd, buffer, size, offset);
}

int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    stepIfFile(fd);
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    stepIfFile(fd);
    return real(fd);
}

int ftruncate(int fd, off_t length) noexcept {
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    stepIfFile(fd);
    return real(fd, length);
}

int rename(const char* from, const char* to) noexcept {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    stepIfPath(to);
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    stepIfPath(to);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept {
    static const auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    stepIfPath(to);
    return real(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) noexcept {
    static const auto real = next<int (*)(const char*)>("unlink");
    stepIfPath(path);
    return real(path);
}

int rmdir(const char* path) noexcept {
    static const auto real = next<int (*)(const char*)>("rmdir");
    stepIfPath(path);
    return real(path);
}

int mkdir(const char* path, mode_t mode) noexcept {
    static const auto real = next<int (*)(const char*, mode_t)>("mkdir");
    stepIfPath(path);
    return real(path, mode);
}

} // extern "C"
