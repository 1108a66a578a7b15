/*
 * Carries out the steps that tests of the whole app share, through taps, typing and synthetic
 * speech. Each step finds its target in the live screen or popup list, acts through the Ui and
 * lets virtual time pass so the app can react. Several throw with a description of what was
 * missing, so a test stops at the step that failed.
 */
#include "support/app/app_steps.h"

#include "account/login_screen.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_input.h"
#include "school/school_rows.h"
#include "shell/popup_manager.h"
#include "shell/popup_progress_bar.h"
#include "shell/screen_manager.h"
#include "support/waiting.h"
#include "textbook/practice_screen.h"
#include "textbook/sentence_buttons.h"
#include "textbook/sentence_card.h"

#include <QCoreApplication>

#include <stdexcept>

namespace oralnest::test {
namespace {

/// Calls back at every event that the application handles, while it lives.
class EventWatch : public QObject {
public:
    // Filtering on the application object sees events for every object in its thread, whoever
    // receives them.
    explicit EventWatch(std::function<void()> look) : look_(std::move(look)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent*) override {
        look_();
        // False lets the event go on to its receiver; true would swallow it.
        return false;
    }

private:
    std::function<void()> look_;
};

void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// Null when the active screen is of another type, so callers check the result or the screen's name
// first.
template <class S>
S* shown() {
    return dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
}

} // namespace

void scrollIntoView(Ui& ui, const display::Sprite& sprite) {
    for (display::Sprite* up = sprite.parent(); up; up = up->parent())
        if (auto* list = dynamic_cast<display::ScrollContainer*>(up)) {
            // Both areas are in the outermost coordinates, while the scroll position is in the
            // list's own units, so the distance is divided by their ratio. With tops at 500 and
            // 100, a ratio of 2 and the list at 0, it scrolls to 200 - 20 = 180, range permitting.
            const QRectF area = sprite.boundsIn(nullptr), window = list->boundsIn(nullptr);
            const double unit = window.height() / list->height();
            if (area.top() < window.top() || area.bottom() > window.bottom())
                list->setScrollY(std::clamp(list->scrollY() + (area.top() - window.top()) / unit - 20, 0.0,
                                            list->maxScrollY()));
            break;
        }
    ui.step(50ms);
}

std::vector<int> downloadWatchingTheBar(Ui& ui, const std::function<bool()>& done) {
    std::vector<int> progress;
    // The transfer runs in real time on loopback, within the waits: look at the bar at every event that the
    // application handles meanwhile.
    const EventWatch watch([&] {
        // A value is kept only when it differs from the last one, however many events pass in
        // between.
        for (Popup* popup : PopupManager::popups())
            if (popup->progressBar() &&
                (progress.empty() || progress.back() != popup->progressBar()->progress()))
                progress.push_back(popup->progressBar()->progress());
    });
    {
        // The tap returns with the address call still under way.
        const ExpectedStall inFlight;
        ui.tap(QStringLiteral("下载"));
    }
    if (!waitUntil([&] { return done() && !PopupManager::isShowing(); }))
        fail("the download did not end: " + ui.texts().join('|'));
    return progress;
}

void practiseLesson(App& app, size_t from) {
    // Looks the screen up anew each round, since the result page may have replaced it. The name is
    // tested first, as shown() would then give null.
    for (size_t i = from; app.screen() == PracticeScreen::NAME && i < shown<PracticeScreen>()->cards().size();
         ++i) {
        PracticeScreen& practice = *shown<PracticeScreen>();
        PracticeItem& card = *practice.cards()[i];
        display::ScrollContainer& list = *practice.list();
        list.setScrollY(std::clamp(card.y() - 20, 0.0, list.maxScrollY()));
        app.ui().step(100ms);
        // The voice is queued before the tap that starts recording, with a short silence ahead of
        // the first word.
        app.sound().speak(joined({silence(300ms), synthesise(card.sentence().record)}));
        app.ui().tap(card.recordButton());
        app.ui().step(300ms);
        if (!waitUntil(
                [&] {
                    // The screen's name comes first, so `practice` is not touched once another
                    // screen has taken over.
                    return app.screen() != PracticeScreen::NAME || practice.cards()[i]->recordCount() > 0;
                },
                60s))
            fail(QString("sentence %1 has no score").arg(i + 1));
    }
}

void logIn(App& app, const QString& name, const QString& password) {
    auto* screen = shown<LoginScreen>();
    if (!screen)
        fail("the login screen does not show but " + app.screen());
    // Emptied first, since typing would otherwise add to a remembered name or password.
    for (display::TextInput* input : {screen->nameInput(), screen->passwordInput()})
        input->setText({});
    app.ui().tap(*screen->nameInput());
    app.ui().type(name);
    app.ui().tap(*screen->passwordInput());
    app.ui().type(password);
    app.ui().settle();
    // The header's title also reads "登录"; the button is drawn after it.
    const auto labels =
        app.ui().findAll([](const display::Sprite& s) { return s.shownText() == QStringLiteral("登录"); });
    if (labels.empty())
        fail("the login screen has no button");
    app.ui().tap(*labels.back());
}

void answerPopup(Ui& ui, const QString& label) {
    const std::vector<Popup*> popups = PopupManager::popups();
    if (popups.empty())
        fail("no popup to answer " + label);
    // The last popup in the list is the one on top.
    display::Button* button = popups.back()->button(label);
    if (!button)
        fail("the popup \"" + popups.back()->message() + "\" has no " + label);
    ui.tap(*button);
    ui.settle();
}

void searchSchools(Ui& ui, school::SearchItem& bar, const QString& text) {
    // The icon is tapped only while the input is hidden; an open bar is left as it is.
    if (!bar.input().visible())
        ui.tap(bar.icon());
    ui.settle();
    bar.input().setText({});
    ui.tap(bar.input());
    ui.type(text);
    ui.settle();
    ui.pressKey(Qt::Key_Return);
}

} // namespace oralnest::test
