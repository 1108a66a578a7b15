/*
 * Runs start-up as a chain: the constructor shows the launch image and starts loading the assets,
 * their ready event builds the managers and requests the first screen, and a timer then removes
 * the launch image. Trouble with the stored data does not stop the chain; it is remembered in
 * recordsUnreadable_ or failure_ and shown once the launch image is told to go. The destructor
 * takes the global managers down again.
 */
#include "app/startup.h"

#include "app/first_screen.h"
#include "app/screens.h"
#include "app/viewport.h"
#include "base/action.h"
#include "base/log.h"
#include "content/cover_table.h"
#include "content/library_data.h"
#include "content/startup_assets.h"
#include "download/package_unpack.h"
#include "platform/device/device.h"
#include "records/data_manager.h"
#include "records/state_manager.h"
#include "remote/proxy_base.h"
#include "remote/service_manager.h"
#include "shell/android_back_key.h"
#include "shell/ane_manager.h"
#include "shell/animation_manager.h"
#include "shell/expand_extension.h"
#include "shell/loading_hooks.h"
#include "shell/message.h"
#include "shell/message_memory_watch.h"
#include "shell/popup_controller.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

#include <stdexcept>

namespace oralnest {

StartUp::StartUp(display::Stage& stage) : stage_(stage) {
    Device::keepAwake();
    const QRect viewport = setupDisplay(Device::manufacturer(), Device::os(), Device::visibleBounds(),
                                        Device::screenResolution(), Device::screenResolution());
    // Made before the two calls below it, because the memory watch needs its view.
    VistorQX::stage = std::make_unique<StageManager>(viewport, stage);
    memoryWatch_.start(VistorQX::stage->view());
    UiManager::showLanding(stage.nativeLayer());
    loadAssets();
}

StartUp::~StartUp() {
    // The handler goes first, so that an action failing during the shutdown no longer tries to
    // show a toast. The stage and the layers in VistorQX are cleared last, after the screens and
    // popups that were set up with them.
    setActionErrorHandler({});
    ScreenManager::shutdown();
    PopupManager::shutdown();
    VistorQX::clear();
}

void StartUp::loadAssets() {
    // Listens before loadFile() is called, so the event is caught even if loading finishes at
    // once. The library and image data are read first, ahead of the managers and the first screen.
    MainUI::instance().addEventListenerOnce(AssetBatch::EVENT_READY, *this, [this] {
        LibraryData::init();
        ImgData::init();
        initialise();
        openFirstScreen();
    });
    MainUI::instance().loadFile();
}

void StartUp::initialise() {
    ServiceManager::init();
    VistorQX::logic = std::make_unique<LogicManager>();
    // A start on stored data that cannot be used goes on all the same, to a first screen that says so.
    try {
        recordsUnreadable_ = DataManager::init().keptAside.has_value();
    } catch (const ActionError& error) {
        // Only noted here, since PopupManager is not set up until further down;
        // tellAboutStoredData() shows the text later.
        failure_ = QString::fromUtf8(error.what());
    }
    cleanUpPackageFolder(DataManager::getResourceDir());
    cleanUpPackageFolder(DataManager::getResourcePractice());
    TextureManager::init();
    AnimationManager::init();
    AppScreens::handDown();
    // Needs the logic manager made above, and comes after handDown() so that the shell's known
    // classes are set before the shared screens are handed over.
    ScreenManager::init(stage_, *VistorQX::logic, AppScreens::sharedOrder(), AppScreens::registrations());
    AneManager::init();
    UiManager::init(stage_);
    PopupManager::init(stage_.gpuLayer());
    PopupManager::controller = std::make_unique<PopupController>();
    VistorQX::layer = std::make_unique<LayerManager>(stage_.gpuLayer());
    // Both layers are set before the loading windows are constructed, and both need the stage and
    // layer managers to exist already.
    LoadingWindow::tipLayer = &VistorQX::layer->tipLayer();
    LoadingWindow::toastLayer = &VistorQX::stage->view();
    VistorQX::loadingWindow = std::make_unique<LoadingWindow>();
    VistorQX::questionLoadWindow = std::make_unique<QuestionLoadWindow>();

    connectProxyLoading();
    AndroidBackKey& backKey = AndroidBackKey::instance();
    backKey.showHint = [](const QString& text) { Expand::Tip(text); };
    backKey.exitApp = [] { Device::exit(); };
    stage_.addEventListener(display::Stage::BACK_KEY, *this, [] { AndroidBackKey::instance().press(); });
    // An action that the disk or the database refused ends with its own text shown, not in silence.
    setActionErrorHandler([](const ActionError& error) {
        // The stage may not exist when an error arrives, and without its view there is nowhere to
        // put the message.
        if (VistorQX::stage)
            Message::show(QString::fromUtf8(error.what()), VistorQX::stage->view());
    });
    requireConnections();
}

void StartUp::requireConnections() {
    // These lie below the shell or belong to the device, so they have no real default of their own: an app
    // without them would wait without its overlay, fail an action or not end, in silence.
    QStringList missing;
    // Checks the results of the connections made in initialise(), which therefore calls this as
    // its last step.
    if (!ProxyBase::loading.show || !ProxyBase::loading.close)
        missing << "the proxies' loading overlay";
    const AndroidBackKey& backKey = AndroidBackKey::instance();
    if (!backKey.showHint || !backKey.exitApp)
        missing << "the back key's toast and exit";
    if (!hasActionErrorHandler())
        missing << "the toast of a failed action";
    if (!missing.isEmpty())
        throw std::logic_error(("start-up left unconnected: " + missing.join(", ")).toStdString());
}

void StartUp::openFirstScreen() {
    landing_.once(500ms, [this] { finishLanding(); });
    // Stays the choice when reading the school or the pupil throws, so the app still reaches a
    // usable screen.
    FirstScreen first{"loginScreen", false};
    try {
        readChosenSchool();
        first = chooseFirstScreen();
    } catch (const ActionError& error) {
        // Keeps the earlier text: when opening the database has already failed, a later read error
        // is most likely its consequence.
        if (!failure_)
            failure_ = QString::fromUtf8(error.what());
    }
    // The class goes along only when byRule() asked for it: GradeScreen is requested with its
    // class, UnitScreen and loginScreen with null.
    ScreenManager::gotoScreen(first.id, first.withClass ? AppScreens::classOf(first.id) : nullptr);
}

void StartUp::finishLanding() {
    UiManager::hideLanding();
    StateManager::isLandingComplete = true;
    AneManager::checkUpdate();
    AndroidBackKey::instance().startBack(2000ms);
    tellAboutStoredData();
    // Looked up only now, because the owner can set it only after the constructor has returned, as
    // MeasureProbe does.
    if (onReady)
        onReady();
}

// Shows one popup at most. A database that was kept aside takes precedence over the text of any
// other failure.
void StartUp::tellAboutStoredData() {
    if (recordsUnreadable_)
        PopupManager::showRecordsUnreadablePopup();
    else if (failure_)
        PopupManager::showStartFailurePopup(*failure_);
}

} // namespace oralnest
