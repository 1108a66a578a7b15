/*
 * Builds the shared parts of the screens and keeps the few objects that live as long as the app.
 * `init` comes first: it stores the stage and derives font, scale and style sheet from the device,
 * and the factories then read these and hand each new object to the caller as its owner.
 * Process-wide state sits in two function-local statics, one for the kit and one for the launch
 * image. The launch image arrives from a background decode, so showing and hiding it are tied
 * together by cancellation. The menu calls ask the navigator for the current screen through a
 * replaceable function.
 */
#include "shell/ui_manager.h"

#include "platform/device/device.h"
#include "platform/display/image.h"
#include "platform/display/tween.h"
#include "platform/system/folders.h"
#include "shell/menu_bar.h"
#include "shell/screen_manager.h"
#include "shell/ui_controller.h"

#include <QFile>

#include <cmath>

namespace oralnest {

// Before a first screen is set PAGE_CUR holds nothing; callers then get an empty id instead of
// having to handle an optional.
std::function<QString()> UiManager::currentScreen = [] {
    return ScreenManager::PAGE_CUR.value_or(QString());
};
// The shared class is looked up at each call, so screens may be registered long after this
// function object was initialised.
std::function<void(const QString&)> UiManager::gotoScreen = [](const QString& id) {
    ScreenManager::gotoScreen(id, ScreenManager::sharedClassOf(id));
};

using display::Sprite;

namespace {

// The stage is borrowed, the menu is held weakly because the stage's layer made it, and the
// controller is owned here. Code that uses the first two has to allow for null.
struct Kit {
    display::Stage* stage = nullptr;
    display::StyleSheet style;
    Weak<Menu> menu;
    std::unique_ptr<UiController> controller;
};

// Constructed on first use, so a call made during static initialisation or before `init` finds a
// valid object: null stage, empty style sheet, no menu.
Kit& kit() {
    static Kit state;
    return state;
}

/// The launch image and its slide, while it is shown.
struct Landing : Owner {
    // Empty while the decode runs and again once the slide has ended. The layer owns the image;
    // this handle lets `hideLanding` find it. The enclosing Owner is what the decode is bound to,
    // so cancelling it drops a pending picture.
    Weak<Sprite> image;
};

// The decode callback and the end of the slide fetch the state through here again instead of
// capturing a reference.
Landing& landingState() {
    static Landing state;
    return state;
}

// Class names are a contract with the markup in the app's texts and with `getScoreColor`, which
// returns "red", "orange" or "green". Renaming one here leaves such text without its style.
display::StyleSheet buildStyle(const QString& font) {
    display::StyleSheet sheet;
    // The values carry no alpha byte. QColor's QRgb constructor ignores alpha and makes the colour
    // opaque, so 0xFD576E becomes 253, 87, 110 at full opacity.
    const auto colour = [&](const char* name, QRgb rgb) { sheet.set(name, {.color = QColor(rgb)}); };
    colour("red", 0xFD576E);
    // The displayed colour is 255, 156, 0, an orange; go by the value and not by the class name
    // when choosing a class.
    colour("blue", 0xFF9C00);
    colour("green", 0x1ABB9B);
    colour("role", 0x00A79E);
    colour("black", 0x000000);
    colour("white", 0xFFFFFF);
    colour("gray", 0xCFD1D2);
    colour("orange", 0xFF9936);
    colour("resultCurrentScore", 0x1ABB9B);
    sheet.set("resultBestScore", {.color = QColor(0x1ABB9B), .bold = true});
    // Sets boldness alone, so the colour is left to the surrounding text, unlike the class above.
    sheet.set("resultBestOther", {.bold = true});
    // An empty font means that no family was chosen for this platform. The attribute is then left
    // unset, which is different from asking for a family with an empty name.
    sheet.set("fontname", {.family = font.isEmpty() ? std::nullopt : std::optional<QString>(font)});
    sheet.set("fontSizeMax", {.size = UiManager::FONT_SIZE_MAX});
    sheet.set("fontSizeBig", {.size = UiManager::FONT_SIZE_BIG});
    sheet.set("fontSizeNormal", {.size = UiManager::FONT_SIZE_NORMAL});
    sheet.set("fontSizeSmall", {.size = UiManager::FONT_SIZE_SMALL});
    sheet.set("leading", {.leading = 15});
    sheet.set("alignRight", {.align = display::Align::Right});
    return sheet;
}

// The comparison is exact and case-sensitive; an unknown or empty word falls through to left.
display::Align alignOf(const QString& align) {
    if (align == QLatin1String("center"))
        return display::Align::Center;
    if (align == QLatin1String("right"))
        return display::Align::Right;
    return display::Align::Left;
}

} // namespace

// Width decides the scale, and the height left over is expressed in design units. A 1080 x 1920
// stage gives scale 1.6875, 1920 - 1552.5 = 367.5 spare pixels and an `offetHeight` of 217, so a
// full-screen height of 1137 units. The width must be above zero, since the scale is also a
// divisor.
void UiManager::measure(int stageWidth, int stageHeight) {
    enabledWidth = stageWidth;
    enabledHeight = stageHeight;
    // The cast matters: 1080 / 640 in integers would give 1.
    scale = double(stageWidth) / WIDTH;
    // Negative when the stage is squatter than the canvas: 768 x 1024 gives scale 1.2 and -80 /
    // 1.2 = -66.67, cut towards zero to -66. Layouts that add this value must cope with a height
    // below 920.
    offetHeight = int(std::trunc((stageHeight - HEIGHT * scale) / scale));
}

// May run again with another stage: metrics and style sheet are then rebuilt, while the controller
// is kept.
void UiManager::init(display::Stage& stage) {
    Kit& state = kit();
    state.stage = &stage;
    // Has to be set before the style sheet is built, which takes it as its "fontname" family. On
    // other platforms it stays empty.
    font = isIOS() ? QStringLiteral("Helvetica") : isAndroid() ? QStringLiteral("sans") : QString();
    measure(stage.stageWidth(), stage.stageHeight());
    state.style = buildStyle(font);
    // One menu for the app, on its stage; a new stage (a test's) gets one of its own.
    if (!state.menu || state.menu->stage() != &stage) {
        // The layer creates the menu and the kit keeps a weak handle. It starts hidden so that
        // `showMenu` decides when it appears and with which tab.
        state.menu = stage.gpuLayer().make<Menu>();
        state.menu->setVisible(false);
    }
    // It may already exist, from an earlier `init` or from a call to `controller`; replacing it
    // would leave references handed out earlier dangling.
    if (!state.controller)
        state.controller = std::make_unique<UiController>();
}

// Null until `init` has run.
display::Stage* UiManager::stage() {
    return kit().stage;
}

// The reference stays valid for the life of the process, but a later `init` assigns new contents
// to the same object.
const display::StyleSheet& UiManager::style() {
    return kit().style;
}

std::unique_ptr<display::TextField> UiManager::getTextField(const QString& text, double x, double y,
                                                            double width, double height, QColor color,
                                                            double size, bool bold, bool isHtml, bool useCss,
                                                            const QString& align,
                                                            const std::optional<QString>& font) {
    // The parameter hides the static member of the same name, hence the qualified
    // `UiManager::font`. Only an absent font falls back to it; an empty string passed on purpose
    // is kept.
    auto field = std::make_unique<display::TextField>(
        QString(), display::TextFormat{font.value_or(UiManager::font), size, color, bold, alignOf(align)});
    // Zero stands for "not given" here and in the three tests below, so a caller who really wants
    // a zero size must set it on the returned field.
    if (x != 0)
        field->setX(x);
    if (y != 0)
        field->setY(y);
    if (width != 0)
        field->setWidth(width);
    if (height != 0)
        field->setHeight(height);
    // `useCss` implies HTML even when `isHtml` is false, so such text must have been escaped where
    // it isn't markup. With `isHtml` alone no sheet is passed and the classes have no effect.
    if (isHtml || useCss)
        field->setHtml(text, useCss ? &style() : nullptr);
    else
        field->setText(text);
    return field;
}

std::unique_ptr<display::Button> UiManager::getButton(const QString& label, double x, double y, double width,
                                                      double height, QColor color, double size,
                                                      std::unique_ptr<Sprite> defaultSkin,
                                                      std::unique_ptr<Sprite> downSkin) {
    display::ButtonOptions options;
    options.label = label;
    options.format = display::TextFormat{font, size, color, false, display::Align::Left};
    // Ownership of both skins passes to the button through the options; null skins are allowed.
    options.defaultSkin = std::move(defaultSkin);
    options.downSkin = std::move(downSkin);
    auto button = std::make_unique<display::Button>(std::move(options));
    if (x != 0)
        button->setX(x);
    if (y != 0)
        button->setY(y);
    // A size of 0 leaves the button with whatever size its construction gave it.
    if (width != 0)
        button->setWidth(width);
    if (height != 0)
        button->setHeight(height);
    return button;
}

std::unique_ptr<display::TextInput> UiManager::getTextInput(std::unique_ptr<Sprite> skin, double x, double y,
                                                            double width, double height, QColor, double size,
                                                            const QString& prompt, int maxChars,
                                                            bool isPassword) {
    display::TextInputOptions options;
    // Must be read before the move on the next line, after which `skin` is null and the padding
    // below would always be 0.
    const bool skinned = skin != nullptr;
    options.skin = std::move(skin);
    // Size travels in the options and is known at construction, whereas the position is set on the
    // finished input.
    if (width != 0)
        options.width = width;
    if (height != 0)
        options.height = height;
    options.format = display::TextFormat{font, size, Qt::black, false, display::Align::Left};
    options.prompt = prompt;
    options.maxChars = maxChars;
    options.password = isPassword;
    // The inset keeps the text off the edge of the skin; a bare input starts at its own corner.
    options.paddingLeft = skinned ? 25 : 0;
    options.paddingTop = skinned ? 15 : 0;
    auto input = std::make_unique<display::TextInput>(std::move(options));
    if (x != 0)
        input->setX(x);
    if (y != 0)
        input->setY(y);
    return input;
}

std::unique_ptr<display::Header> UiManager::getCommonHeader(std::unique_ptr<Sprite> skin,
                                                            const QString& title,
                                                            const std::optional<display::TextFormat>& format,
                                                            std::vector<std::unique_ptr<Sprite>> leftItems,
                                                            std::vector<std::unique_ptr<Sprite>> rightItems) {
    auto header = std::make_unique<display::Header>(WIDTH, HEAD_HEIGHT, std::move(skin));
    header->paddingLeft = 20;
    header->paddingRight = 40;
    header->gap = 20;
    // With an empty title no field is made and `format` goes unused.
    if (!title.isEmpty()) {
        // Without a format the field takes TextFormat's own defaults, not the kit's font, so
        // callers wanting that font must pass it.
        auto field = std::make_unique<display::TextField>(title, format.value_or(display::TextFormat{}));
        // Keeps a long title on one line, since the bar has a fixed height of 90 units.
        field->setWordWrap(false);
        header->setTitle(std::move(field));
    }
    header->setLeftItems(std::move(leftItems));
    header->setRightItems(std::move(rightItems));
    return header;
}

bool UiManager::isClick(const Sprite& target, const display::TouchEvent& event) {
    return display::Gestures::isClick(target, event);
}

QString UiManager::isMove(const Sprite& target, const display::TouchEvent& event) {
    // Copied at each call, so a changed `coefficient` applies from the next test on, and a value
    // written straight to Gestures is overwritten.
    display::Gestures::coefficient = coefficient;
    return display::Gestures::isMove(target, event);
}

bool UiManager::isIOS() {
    return Device::manufacturer().contains(QLatin1String("iOS"));
}

bool UiManager::isAndroid() {
    return Device::manufacturer().contains(QLatin1String("Android"));
}

bool UiManager::isIOS7() {
    const QString os = Device::os();
    return os.contains(QLatin1String("iP")) && os.contains('7');
}

bool UiManager::isIOS8() {
    const QString os = Device::os();
    return os.contains(QLatin1String("iP")) && os.contains('8');
}

// The limits belong to the upper band: 59 is "red", 60 and 79 are "orange", 80 and 100 are
// "green". Values such as -1 or 101 give no class, so the caller must check before using the
// result.
std::optional<QString> UiManager::getScoreColor(int score) {
    if (score < 0 || score > 100)
        return std::nullopt;
    return score < 60   ? QStringLiteral("red")
           : score < 80 ? QStringLiteral("orange")
                        : QStringLiteral("green");
}

void UiManager::showLanding(Sprite& nativeStage) {
    QString name = QStringLiteral("Default-Portrait@2x.png");
    // A screen 960 pixels high takes the plain portrait picture; 1136 and taller take the 568h
    // one.
    if (isIOS())
        name = Device::screenResolution().height() < 1136 ? QStringLiteral("Default-Portrait.png")
                                                          : QStringLiteral("Default-568h@2x.png");
    // The picture is optional: when the file can't be opened the app starts without it.
    QFile file(Folders::application().filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return;
    Landing& landing = landingState();
    // Drops a decode left from an earlier call, so that two pictures can't both arrive.
    landing.cancelAll();
    // The layer may be destroyed while the decode runs, so the callback holds it weakly and checks
    // it on arrival.
    Weak<Sprite> stageWeak(&nativeStage);
    display::Texture::decodeInBackground(file.readAll(), landing, [stageWeak](display::Texture picture) {
        Sprite* layer = stageWeak.get();
        if (picture.isNull() || !layer || !layer->stage())
            return;
        // Measured when the picture arrives, so a stage resized during the decode is covered at
        // its new size.
        const double stageWidth = layer->stage()->stageWidth(), stageHeight = layer->stage()->stageHeight();
        auto image = std::make_unique<display::Image>(picture);
        if (isIOS()) {
            const QSize screen = Device::screenResolution();
            // Stretched to the whole screen without keeping proportions or centring, unlike the
            // other branch.
            image->setSize(screen.width(), screen.height());
        } else {
            // Covers the stage, the overflow cut off equally on both sides. Desktops do as Android does, so
            // that a window of any size starts with a whole picture.
            const double sx = stageWidth / WIDTH, sy = stageHeight / HEIGHT;
            // The larger factor wins, so neither side falls short. A 960 x 920 stage gives sx 1.5
            // and sy 1, hence a size of 960 x 1380 and y = (920 - 1380) / 2 = -230.
            const QSizeF size = sx > sy ? QSizeF(stageWidth, HEIGHT * sx) : QSizeF(WIDTH * sy, stageHeight);
            image->setSize(size.width(), size.height());
            image->setPosition((stageWidth - size.width()) / 2, (stageHeight - size.height()) / 2);
        }
        landingState().image = layer->addChild(std::move(image));
    });
}

void UiManager::hideLanding() {
    Landing& landing = landingState();
    // A decode still under way finds the image no longer wanted: added now, it would cover the app for good.
    landing.cancelAll();
    // Null when nothing was shown, the decode was just cancelled or an earlier slide has finished;
    // hiding is then a no-op.
    Sprite* image = landing.image.get();
    if (!image)
        return;
    // The screen below shows through as the image fades: from now on it takes the pupil's taps.
    image->setTouchable(false);
    display::Tween::to(*image, 800ms, {.y = image->y() - 200, .alpha = 0}, display::Ease::Out, [] {
        // Fetched again because the image may have been destroyed with its layer before the 800 ms
        // were over.
        Landing& done = landingState();
        if (Sprite* shown = done.image.get())
            shown->dispose();
        done.image = {};
    });
}

// A null result does not mean that no picture is coming: the decode may still be running.
Sprite* UiManager::landing() {
    return landingState().image.get();
}

void UiManager::showMenu(bool) {
    Menu* menu = kit().menu.get();
    // A menu already showing returns here too, so its tab is not chosen anew by this call.
    if (!menu || menu->showing())
        return;
    // Calling an empty std::function would throw, so a cleared `currentScreen` counts as an empty
    // id.
    const QString current = currentScreen ? currentScreen() : QString();
    // A screen without a tab leaves the previous selection. The choice comes before the fade, so
    // the menu doesn't appear with an old tab and then switch.
    if (const auto tab = Menu::tabFor(current))
        menu->setSelectedIndex(*tab);
    menu->fadeIn();
}

void UiManager::hideMenu() {
    Menu* menu = kit().menu.get();
    // Makes repeated calls harmless: a hidden or missing menu starts no second fade.
    if (!menu || !menu->showing())
        return;
    menu->fadeOut();
}

Menu* UiManager::menu() {
    return kit().menu.get();
}

// Creates the controller on demand, so the reference is valid even before `init`, which then keeps
// this same object.
UiController& UiManager::controller() {
    if (!kit().controller)
        kit().controller = std::make_unique<UiController>();
    return *kit().controller;
}

} // namespace oralnest
