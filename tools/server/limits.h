#pragma once

#include "base/clock.h"

#include <QtGlobal>

namespace oralnest::server {

/// What one request may cost the server. Each bound lies far beyond what a pupil's real data reaches, so
/// only a broken or hostile client meets one, and it is refused with an error before anything is stored.
namespace limits {

/// Characters of any text field read from a request. The longest texts of real requests are a lesson's
/// name (the sample course's longest is 22 characters) and a book's name (5); user names and passwords
/// have 15 at most.
constexpr qsizetype LONGEST_TEXT = 200;
/// Characters of the book name that the book choice stores and every later login reply carries.
constexpr qsizetype LONGEST_BOOK_NAME = 64;

/// Log rows of one upload, all four lists together. A device sends only the rows it has not sent yet: one
/// per lesson, sentence and unit it practised and one per lesson and day. Every lesson of the sample course
/// (42 lessons, 129 sentences, 21 units) practised on each of 200 school days, never synchronised, comes to
/// about 8,600.
constexpr qsizetype MOST_ROWS = 50'000;

/// Calls in one remoting envelope. The app sends one call in each.
constexpr qsizetype MOST_CALLS = 10;

/// Bytes of one request, its headers and body together. An upload of MOST_ROWS whole day rows, the largest
/// kind, takes 2.7 MB.
constexpr qint64 LARGEST_REQUEST = 16 * 1024 * 1024;

/// Connections open at once; when another arrives, the one that has waited longest for a request is
/// closed to make room. The app opens a few at a time.
constexpr int MOST_CONNECTIONS = 256;
/// A connection on which no request completes for this long is closed. It is the longest that the app
/// waits for a gateway reply, so the app has given up on any request of its own that is this slow.
constexpr Millis IDLE_TIMEOUT = 120s;

} // namespace limits

} // namespace oralnest::server
