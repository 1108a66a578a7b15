#pragma once

#include "platform/system/extension.h"
#include "popup_support.h"
#include "records/support/records_fixture.h"
#include "shell/network.h"
#include "support/waiting.h"

#include <memory>

namespace oralnest::test {

/// The device's network: up or down as the test says.
class FakeNetwork : public NativeExtension {
public:
    static inline bool connected = true;

    static void install() {
        connected = true;
        ExtensionContext::registerExtension(Network::EXTENSION_ID,
                                            [] { return std::make_unique<FakeNetwork>(); });
    }
    QVariant call(const QString& functionName, const QVariantList&) override {
        return functionName == "isConnected" ? QVariant(connected) : QVariant();
    }
};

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
