/*
 * Gives a screen its shared frame and ties it to the navigator, the proxy and the back rules.
 * Proxy events fill data and then reach callBack, while a completed transition to this screen's
 * own id leads to update through a one-time UnitMessage event. The back area works as a latch: a
 * click disarms it and runs backed, and a completed change or a cancelled question arms it again.
 * Back steps raise ScreenManager::isBack just before gotoScreen, which consumes it.
 */
#include "shell/screen_base_qx.h"

#include "base/unit_message.h"
#include "platform/display/button.h"
#include "platform/display/image.h"
#include "platform/display/shapes.h"
#include "remote/proxy_base.h"
#include "shell/back_rules.h"
#include "shell/known_screens.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {
namespace {

constexpr QRectF GRID{5, 5, 40, 40};

display::TextFormat titleFormat() {
    return {.font = UiManager::font, .size = 36, .color = Qt::white, .bold = true};
}

// Falls back to the enabled height when no stage is current, so a screen can be constructed before
// there is one.
int viewportHeight() {
    const display::Stage* stage = display::Stage::current();
    return stage ? stage->stageHeight() : UiManager::enabledHeight;
}

} // namespace

// The container takes what the title, a gap of 5 and the bottom strip leave. For a viewport of
// 1280 the strip is 128 and the container 1280 - 90 - 5 - 128 = 1057 high.
ScreenBaseQX::ScreenBaseQX(ProxyBase* proxy, CommandBase* command, std::optional<QString> name)
    : BOTTOMMENUHEIGHT(viewportHeight() / 10), model(proxy), conmmand(command), eventName_(std::move(name)) {
    bg = addChild(TextureManager::getScale9Image(TextureManager::RECT_GRAY_LIGHT, GRID));
    bg->setWidth(UiManager::WIDTH);
    container = make<display::ScrollContainer>(UiManager::WIDTH,
                                               viewportHeight() - TITLEHEIGHT - 5 - BOTTOMMENUHEIGHT);
    container->setY(TITLEHEIGHT);
    if (command)
        command->setProxy(proxy);
    if (proxy) {
        // The data is stored first because callBack takes no argument and overrides read it from
        // the member.
        const auto take = [this](const DataEvent& event) {
            data = event.data;
            callBack();
        };
        proxy->addEventListener(ProxyBase::RECEIVE_DATA, *this, take);
        proxy->addEventListener(ProxyBase::CONFIG_DATA, *this, take);
    }
}

ScreenBaseQX::~ScreenBaseQX() = default;

void ScreenBaseQX::refresh(const QVariant& data) {
    calldata = data;
    upDate();
}

void ScreenBaseQX::title(const std::optional<QString>& str, bool isback, bool isBottomMenu, bool isPractice) {
    Q_UNUSED(isBottomMenu)
    if (header)
        removeChild(header);

    auto next = UiManager::getButton("下一题", 0, 0, 130, 90, Qt::white, 30,
                                     TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, GRID));
    next->addEventListener(display::Button::TRIGGERED, *this, [this] { nextPractice(); });
    nextButton = next.get();

    auto area = std::make_unique<display::Sprite>();
    // The fully transparent quad gives the area its 130 by 90 extent, larger than the icon, whose
    // own touch handling is switched off so that the area's listener does the work.
    area->make<display::Quad>(130, 90, QColor(0x1A, 0xBB, 0x9B, 0));
    auto* icon = area->addChild(
        UiManager::getButton({}, 0, 20, 0, 0, Qt::white, 24, TextureManager::getImage(TextureManager::BACK)));
    icon->setTouchable(false);
    area->addEventListener(display::Sprite::TOUCH, *this,
                           [this](const display::TouchEvent& touch) { onBackTouch(touch); });
    area->setVisible(isback);
    backArea_ = area.get();

    std::vector<std::unique_ptr<display::Sprite>> left, right;
    left.push_back(std::move(area));
    if (isPractice)
        right.push_back(std::move(next));

    header = addChild(UiManager::getCommonHeader(
        TextureManager::getScale9Image(TextureManager::RECT_GREEN_DARK, GRID), str.value_or(QString()),
        titleFormat(), std::move(left), std::move(right)));
    // An absent or empty title hides the header but still creates it, so a later changeTitle has
    // something to write to.
    header->setVisible(str && !str->isEmpty());
}

void ScreenBaseQX::changeTitle(const QString& str, int size) {
    Q_UNUSED(size)
    if (header)
        header->setTitle(std::make_unique<display::TextField>(str, titleFormat()));
}

void ScreenBaseQX::setBG() {
    bg->setHeight(UiManager::HEIGHT + UiManager::offetHeight);
    setChildIndex(bg, 0);
}

void ScreenBaseQX::clearContainer(display::Sprite& container) {
    container.removeChildren();
}

// Runs once per screen object, so the transition listener is added once even when a shared screen
// is shown many times.
void ScreenBaseQX::initialize() {
    if (auto* navigator = ScreenManager::navigator())
        navigator->addEventListener(display::ScreenNavigator::TRANSITION_COMPLETE, *this,
                                    [this](const QString& id) { onTransitionComplete(id); });
}

void ScreenBaseQX::onTransitionComplete(const QString& id) {
    // A request during a slide first completes that slide, after it has already named its own screen in
    // ALLNAME: that completion carries the id of the interrupted slide's screen, which is leaving again at
    // once. A screen builds only when a change that ends on it completes, and only while it is still the
    // screen asked for last.
    if (!eventName_ || id != *eventName_ || ALLNAME != id)
        return;
    // A back click left the area disarmed, so a reused screen has to be armed again on each
    // showing.
    backArmed_ = true;
    const EventType<> event = UnitMessage::screenEvent(id);
    // Drops a registration whose event has not come yet, so that repeated showings do not pile up
    // calls to update.
    screenUpdate_.cancelAll();
    UnitMessage::dispatch().addEventListenerOnce(event, screenUpdate_, [this] { update(); });
    UnitMessage::changeScreen(id);
    KnownScreens::resultNextAllowed = true;
}

void ScreenBaseQX::onBackTouch(const display::TouchEvent& touch) {
    if (!backArea_ || !backArmed_ || !UiManager::isClick(*backArea_, touch))
        return;
    // Disarmed before the step runs, so a second click during the slide or behind the question
    // does not start another back step.
    backArmed_ = false;
    backed();
}

// Gathers the current page, its back target and whether the page is a shared exercise or result
// screen, and lets headerBackStep choose. The exercise case only asks; navigation then waits for
// the confirming callback.
void ScreenBaseQX::backed() {
    const NavigationPlace place{ScreenManager::PAGE_CUR, ScreenManager::PAGE_UP,
                                ScreenManager::PAGE_CUR &&
                                    ScreenManager::screenObj.contains(*ScreenManager::PAGE_CUR)};
    switch (headerBackStep(place)) {
    case BackStep::AskToLeaveExercise:
        PopupManager::showUnitPatyPopup(
            [] {
                UnitMessage::disTerminatorSound();
                ScreenManager::isBack = true;
                ScreenManager::gotoScreen("PracticePartyScreen", KnownScreens::PracticePartyScreen);
            },
            [weak = Weak<ScreenBaseQX>(this)] {
                // The popup can outlive this screen, in which case cancelling does nothing.
                if (weak)
                    weak->armBack();
            });
        return;
    case BackStep::ToSchoolChoice:
        ScreenManager::isBack = true;
        ScreenManager::gotoScreen("SchoolMainScreen", KnownScreens::SchoolMainScreen);
        return;
    case BackStep::ToSettings:
        ScreenManager::isBack = true;
        ScreenManager::gotoScreen("SettingScreen", KnownScreens::SettingScreen);
        return;
    case BackStep::ToBackTarget: {
        ScreenManager::isBack = true;
        // Copied because gotoScreen recomputes PAGE_UP. The dereference relies on headerBackStep
        // choosing this case only when a back target exists.
        const QString up = *ScreenManager::PAGE_UP;
        UnitMessage::back(up);
        ScreenManager::gotoScreen(up, ScreenManager::classObj[up]);
        return;
    }
    default:
        return;
    }
}

} // namespace oralnest
