/*
 * Plays the whole app from first start to a second login as a list of steps and saves numbered
 * screenshots on the way. The constructor clears the picture folder and starts one local server
 * that outlives the app, which startDevice() can replace by a fresh one with another data folder.
 * run() plays the steps in order, and the helpers below tap, type and wait for them. A check that
 * does not hold throws Failure through need(), and run() turns it into the report and stops.
 */
#include "tour_run.h"

#include "platform/display/button.h"
#include "platform/display/image.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"
#include "platform/system/folders.h"
#include "platform/system/key_value_store.h"
#include "platform/system/settings.h"
#include "remote/dv_connect.h"
#include "remote/service_manager.h"
#include "shell/menu_bar.h"
#include "shell/popup_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "support/app/app_steps.h"
#include "support/environment.h"
#include "support/waiting.h"

#include <QCoreApplication>

namespace oralnest::tour {

QStringList run(const Options& options) {
    return Tour(options).run();
}

// The folder is named after the window size, so a 1024x768 tour goes to ../tour/1024x768 beside
// the program's folder and sizes do not overwrite each other.
QString defaultFolder(QSize size) {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QString("../tour/%1x%2").arg(size.width()).arg(size.height())));
}

Tour::Tour(const Options& options) : options_(options), out_(options.out) {
    if (options_.out.isEmpty())
        out_.setPath(defaultFolder(options_.size));
    out_.mkpath(".");
    // Old pictures go first, as a shorter or renamed tour would leave stale ones among the new.
    // Other files stay.
    for (const QString& old : out_.entryList({"*.png"}, QDir::Files))
        out_.remove(old);
    const QDir data(test::scratchDir().filePath("tour-server"));
    data.mkpath(".");
    // Started before any app exists, because startDevice() needs its address.
    server_ = std::make_unique<server::LocalServer>(
        server::ServerFolders{.data = data, .share = server::ServerFolders::installedShare()});
    if (!server_->start())
        throw Failure("the local server did not start");
}

Tour::~Tour() {
    // The app goes before the server it talks to, whatever the order of the members.
    app_.reset();
}

// The order is part of the test: a step relies on the account, downloads and screen that earlier
// ones left behind.
const std::vector<Tour::Step>& Tour::steps() {
    static const std::vector<Step> all{
        {"first start", &Tour::firstStart},
        {"registration", &Tour::registration},
        {"school choice", &Tour::schoolChoice},
        {"grade, class and real name", &Tour::gradeClassAndName},
        {"book choice", &Tour::bookChoice},
        {"textbook units and download", &Tour::textbookUnits},
        {"scored lesson and result", &Tour::scoredLesson},
        {"learning footprint", &Tour::footprint},
        {"workbook units, download and parts", &Tour::workbookUnits},
        {"reading aloud and answering aloud", &Tour::readAloudPart},
        {"listen and choose, judge, number", &Tour::listeningPart},
        {"match, match colours, tick grid", &Tour::matchingPart},
        {"fill blanks, choose words, word order, listen only", &Tour::writingPart},
        {"an answer reopened from its badge", &Tour::answerFromBadge},
        {"the sample screens", &Tour::sampleScreens},
        {"synchronisation to the server", &Tour::synchronisation},
        {"second device", &Tour::secondDevice},
        {"every row of the settings", &Tour::settingsRows},
        {"profile and password change", &Tour::profileAndPassword},
        {"joining a class", &Tour::joinClass},
        {"logging in again", &Tour::logInAgain},
    };
    return all;
}

// Returns an empty list on success, or the one failure that ended the tour.
QStringList Tour::run() {
    const auto say = [this](const QString& line) {
        if (options_.say)
            options_.say(line);
    };
    say(QString("tour at %1x%2 into %3")
            .arg(options_.size.width())
            .arg(options_.size.height())
            .arg(out_.path()));
    for (size_t i = 0; i < steps().size(); ++i) {
        const Step& step = steps()[i];
        // Numbers count from 1 with two digits, as in "step 01 first start".
        const QString title = QString("step %1 %2").arg(i + 1, 2, 10, QChar('0')).arg(step.name);
        try {
            (this->*step.play)();
            say(title + ": ok");
        } catch (const std::exception& error) {
            const QString failure = title + ": " + QString::fromStdString(error.what());
            say(failure);
            // Each step goes on from where the one before left the app.
            return {failure};
        }
    }
    // Reached only when all steps passed, with the app still on its last screen.
    if (options_.atEnd)
        options_.atEnd(app());
    return {};
}

// Plays a device with the data folder of the given name; a new name means a device without any
// data. The old app is gone before the folder changes, and the folder, store and server address
// are set before the new app starts. The server keeps running, so accounts carry over from device
// to device.
void Tour::startDevice(const QString& name) {
    app_.reset();
    Folders::setDataDir(test::scratchDir().filePath(name));
    Folders::storage().mkpath(".");
    Folders::documents().mkpath(".");
    KeyValueStore::reset();
    Settings::setServer(server_->address());
    app_ = std::make_unique<test::App>(test::App::Options{.size = options_.size, .withServer = false});
    app_->waitUntilReady();
}

void Tour::shoot(const QString& name) {
    // Lets the screen come to rest, so that the checks and the picture see its final layout.
    ui().settle();
    // Every text that shows keeps inside the window from side to side.
    const double width = options_.size.width();
    for (display::TextField* text : ui().all<display::TextField>()) {
        if (text->text().trimmed().isEmpty() || ui().visibleArea(*text).isEmpty())
            continue;
        const QRectF area = text->boundsIn(nullptr);
        // One pixel of tolerance: in a window 1024 wide, a right edge at 1025 passes and one at
        // 1025.5 fails.
        need(area.left() >= -1 && area.right() <= width + 1,
             QString("on %1 the text \"%2\" runs past the window (%3 to %4)")
                 .arg(name, text->text())
                 .arg(area.left())
                 .arg(area.right()));
    }
    // Every header's back arrow stands 20 units below its top, whatever builds the header.
    const QImage back = TextureManager::texture(TextureManager::BACK).image();
    // The arrow is recognised by its picture, not by its name or class, so headers built in
    // different ways are all covered.
    for (display::Image* image : ui().all<display::Image>()) {
        if (ui().visibleArea(*image).isEmpty() || image->texture().image() != back)
            continue;
        // Dividing by the scale turns pixels into layout units. At a scale of 1.5, a top at 30.6
        // gives 20.4 and passes, while 31 gives about 20.7 and fails.
        const double top = image->boundsIn(nullptr).top() / UiManager::scale;
        need(std::abs(top - 20) < 0.5,
             QString("on %1 the back arrow stands %2 units from the top, not 20").arg(name).arg(top));
    }
    // The number rises after the checks, so a screen that fails them uses up no number.
    const QString path = out_.filePath(QString("%1-%2.png").arg(++shots_, 2, 10, QChar('0')).arg(name));
    need(ui().stage().screenshot(path), "cannot write " + path);
}

void Tour::need(bool holds, const QString& what) {
    if (!holds)
        throw Failure(what);
}

// Looks for an uncoloured image inside the sprite that shows the same picture as the texture.
bool Tour::standsOn(const display::Sprite& sprite, const QString& texture) const {
    const QImage picture = TextureManager::texture(texture).image();
    for (display::Image* image : app_->ui().all<display::Image>())
        if (!image->color() && sprite.contains(image) && image->texture().image() == picture)
            return true;
    return false;
}

// Several buttons may carry the label; one that shows and has the panel behind it is enough.
void Tour::needConfirmPanel(const QString& label) {
    for (display::Button* button : ui().all<display::Button>())
        if (button->label() == label && button->shown() && standsOn(*button, TextureManager::LOGIN_HS))
            return;
    throw Failure("the button \"" + label + "\" does not stand on the forms' confirm panel");
}

void Tour::arrive(const QString& screen, Millis limit) {
    need(app().waitForScreen(screen, limit), "never arrived at " + screen + ", at " + app().screen());
}

// The 300 ms give the screen time to react before the next action.
void Tour::tap(const display::Sprite& sprite) {
    ui().tap(sprite);
    ui().step(300ms);
}

void Tour::tap(const QString& text) {
    need(ui().find(text), "nothing reads \"" + text + "\" on " + app().screen());
    tap(*ui().find(text));
}

void Tour::tab(const QString& label, const QString& screen) {
    const Menu* menu = UiManager::menu();
    // Checked first, since the loop below uses the menu pointer.
    need(menu && menu->showing(), "the menu does not show on " + app().screen());
    for (int i = 0; i < Menu::TABS; ++i)
        if (Menu::LABELS[size_t(i)] == label)
            tap(*menu->tab(i));
    arrive(screen);
}

void Tour::back() {
    ui().pressKey(Qt::Key_Back);
    ui().step(300ms);
}

void Tour::tapBackArea() {
    // Touches a fixed point in layout units, which at a scale of 2 is pixel (80, 90), without
    // looking for an arrow there.
    ui().tapAt(QPointF(40, 45) * UiManager::scale);
    ui().step(300ms);
}

void Tour::fill(display::TextInput& input, const QString& text) {
    // Clears the old text first, since typing would add to it. The tap then gives the field the
    // focus that the typed keys need.
    input.setText({});
    ui().tap(input);
    ui().type(text);
    ui().settle();
}

bool Tour::popupSays(const QString& text) const {
    for (const Popup* popup : PopupManager::popups())
        if (popup->message() == text)
            return true;
    return false;
}

void Tour::awaitReplies() {
    // Both kinds of remote call must be idle at the same moment. The short step afterwards lets
    // the screens take in the replies.
    need(test::waitUntil([] {
             return ServiceManager::pendingCalls() == 0 && DVConnect::getInstance().pendingCalls() == 0;
         }),
         "the server did not answer");
    ui().step(100ms);
}

} // namespace oralnest::tour
