#pragma once

#include "platform/system/extension.h"
#include "popup_support.h"
#include "records/support/records_fixture.h"
#include "support/fake_network.h"
#include "support/waiting.h"

#include <memory>

namespace oralnest::test {

/// A device with its database, a window with the popup layer, the network up, and a sync button to turn.
class SyncTest : public RecordsTest {
protected:
    void SetUp() override {
        // The atlases come from the built application folder, before the records fixture puts a scratch one
        // with the shipped database in its place.
        if (!TextureManager::ready())
            TextureManager::init();
        if (!AnimationManager::ready())
            AnimationManager::init();
        RecordsTest::SetUp();
        FakeNetwork::install();
        stage = std::make_unique<PopupStage>();
        button = stage->ui.gpu().make<display::Sprite>();
    }
    void TearDown() override {
        settle();
        stage.reset();
    }

    /// The text of the popup on top, empty when none shows.
    QString shownPopup() const {
        Popup* popup = stage->top();
        return popup && PopupManager::isShowing() ? popup->message() : QString();
    }

    std::unique_ptr<PopupStage> stage;
    display::Sprite* button = nullptr;
};

} // namespace oralnest::test
