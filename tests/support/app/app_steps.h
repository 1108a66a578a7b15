#pragma once

#include "support/app/app_harness.h"

#include <QString>

#include <functional>
#include <vector>

namespace oralnest::school {
class SearchItem;
}

namespace oralnest::test {

// Steps through the whole app that the journeys and the tour share, done as a pupil does them. They throw
// std::runtime_error saying what did not happen.

/// Scrolls the nearest scrolling list that holds the sprite until the sprite shows.
void scrollIntoView(Ui& ui, const display::Sprite& sprite);

/// Taps "下载" in the download question that shows and lets the transfer run until `done` holds and the
/// popups have gone; the values that the progress bar showed meanwhile, in order.
std::vector<int> downloadWatchingTheBar(Ui& ui, const std::function<bool()>& done);

/// Records the sentences of the lesson that the practice screen shows from the card `from` on, speaking each
/// as written, until the result page opens.
void practiseLesson(App& app, size_t from = 0);

/// Types the name and password into the login screen that shows and taps its button.
void logIn(App& app, const QString& name, const QString& password);

/// Opens the school search bar if it is closed, types `text` into it in place of what it held and presses
/// Return; the caller waits for the answer as it needs to.
void searchSchools(Ui& ui, school::SearchItem& bar, const QString& text);

/// Taps the button of the popup on top.
void answerPopup(Ui& ui, const QString& label);

} // namespace oralnest::test
