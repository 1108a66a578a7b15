/*
 * Carries every screen request from an id to the navigator. gotoScreen first updates the history,
 * from which PAGE_CUR and PAGE_UP follow, then publishes the id in ALLNAME, refreshes a shared
 * instance if there is one, and finally shows the screen. init must run before requests that carry
 * a class, since those use the registry it stores.
 */
#include "shell/screen_manager.h"

#include "base/log.h"
#include "shell/screen_base_name.h"
#include "shell/vistor_qx.h"

namespace oralnest {

const QStringList ScreenManager::EXERCISE_IDS{
    "UnitPaty1Screen",  "UnitPaty2Screen",  "UnitPaty3Screen",  "UnitPaty4Screen",  "UnitPaty5Screen",
    "UnitPaty6Screen",  "UnitPaty7Screen",  "UnitPaty15Screen", "UnitPaty16Screen", "UnitPaty17Screen",
    "UnitPaty24Screen", "UnitPaty25Screen", "UnitResultScreen"};

std::function<void()> ScreenManager::showLoadingOverlay = [] {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->show("", false);
};

void ScreenManager::init(display::Stage& stage, LogicManager& logic,
                         const std::vector<const ScreenClass*>& sharedOrder,
                         const std::vector<ScreenRegistration>& registrations) {
    logic_ = &logic;
    navigator_ = stage.gpuLayer().addChild(
        std::make_unique<display::ScreenNavigator>(stage.stageWidth(), stage.stageHeight()));
    // Creating these ahead of the registrations makes construction follow sharedOrder and not the
    // order of the ids.
    for (const ScreenClass* screenClass : sharedOrder)
        logic.singleton(*screenClass);
    for (const ScreenRegistration& registration : registrations) {
        const ScreenClass& screenClass = *registration.screenClass;
        if (!registration.shared) {
            // The lambda keeps a reference to the class, so the ScreenClass must outlive the
            // navigator; the statics behind screenClassOf do.
            navigator_->addScreen(registration.id, [&screenClass] { return screenClass.create(); });
            continue;
        }
        Screen& shared = logic.singleton(screenClass);
        sharedClasses_[registration.id] = &screenClass;
        navigator_->addScreen(registration.id, logic.handOver(screenClass));
        if (EXERCISE_IDS.contains(registration.id))
            screenObj[registration.id] = &shared;
    }
}

void ScreenManager::shutdown() {
    // The navigator goes first, while the registry still holds its entries, and the maps of raw
    // pointers are emptied before the registry is cleared.
    if (navigator_)
        navigator_->removeFromParent();
    navigator_ = nullptr;
    screenObj.clear();
    sharedClasses_.clear();
    if (logic_)
        logic_->clear();
}

void ScreenManager::gotoScreen(QString id, const ScreenClass* screenClass, const QVariant& data) {
    if (!id.isEmpty()) {
        creatScreenQueue(id);
        static const QStringList withoutOverlay{"SettingScreen", "PracticeQXScreen", "UnitScreen"};
        if (!withoutOverlay.contains(id) && showLoadingOverlay)
            showLoadingOverlay();
    }

    Screen* target = nullptr;
    // Asking again for the id last requested refreshes its shared exercise screen even without a
    // class. For a different id, only a given class leads to a refresh.
    if (id == upId_) {
        const auto found = screenObj.find(id);
        target = found == screenObj.end() ? nullptr : found->second;
    } else {
        upId_ = id;
    }
    // Set before showScreen because screens compare it with the id of the completed transition to
    // decide whether to build.
    ScreenBaseName::ALLNAME = id;
    if (screenClass) {
        classObj[id] = screenClass;
        target = &logic_->singleton(*screenClass);
    }
    if (target)
        target->refresh(data);
    if (id.isEmpty() || !navigator_)
        return;
    if (!navigator_->hasScreen(id)) {
        // The app asks only for registered ids; an unknown one is refused without ending the app.
        warn("no screen is registered as " + id);
        return;
    }
    navigator_->showScreen(id);
}

void ScreenManager::creatScreenQueue(const QString& name) {
    PAGE_CUR = name;
    history_.request(name, isBack);
    // The flag covers a single request: left raised, it would make the next forward visit truncate
    // the history. PAGE_UP is computed last because it depends on the updated history.
    isBack = false;
    PAGE_UP = backScreenQueueName(name);
}

const ScreenClass* ScreenManager::sharedClassOf(const QString& id) {
    const auto found = sharedClasses_.find(id);
    return found == sharedClasses_.end() ? nullptr : found->second;
}

std::optional<QString> ScreenManager::backScreenQueueName(const QString& name) {
    return history_.before(name);
}

} // namespace oralnest
