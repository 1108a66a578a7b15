/*
 * Writes study and screen positions into the shared StateManager and guards the start of a
 * synchronisation. The setters treat default arguments as "leave as it is", so a caller passes
 * just what has changed.
 */
#include "shell/controller_base.h"

#include "shell/network.h"
#include "shell/popup_manager.h"
#include "shell/sync_run.h"

namespace oralnest {
namespace {

void storeId(int value, int& field) {
    // 0 is stored as a real id; -1 and below leave the field alone.
    if (value > -1)
        field = value;
}

void storeText(const QString& value, std::optional<QString>& field) {
    // An empty text never clears a field, so a stored name stays until another replaces it.
    if (!value.isEmpty())
        field = value;
}

} // namespace

void ControllerBase::updateStudyState(int curriculumId, int bookId, const QString& bookName, int unitId,
                                      const QString& unitName, int courseId, const QString& courseName,
                                      const QString& coursePage, int sentenceId) {
    storeId(curriculumId, StateManager::curriculumId);
    storeId(bookId, StateManager::bookId);
    storeText(bookName, StateManager::bookName);
    storeId(unitId, StateManager::unitId);
    storeText(unitName, StateManager::unitName);
    storeId(courseId, StateManager::courseId);
    storeText(courseName, StateManager::courseName);
    storeText(coursePage, StateManager::coursePage);
    storeId(sentenceId, StateManager::sentenceId);
}

void ControllerBase::updateScreenState(const QString& previousScreen, const QString& currentScreen) {
    // Also covers a call without arguments, where both are empty.
    if (previousScreen == currentScreen)
        return;
    storeText(previousScreen, StateManager::previousScreen);
    storeText(currentScreen, StateManager::currentScreen);
}

void ControllerBase::synchronize(display::Sprite& syncSprite) {
    // The network comes first: a pupil who is both offline and logged out sees the network popup.
    if (!Network::isConnected())
        return PopupManager::netWorkPopup();
    if (!StateManager::isLoggedIn())
        return PopupManager::showLoginPopup();
    SynchronizeRun::start(syncSprite);
}

} // namespace oralnest
