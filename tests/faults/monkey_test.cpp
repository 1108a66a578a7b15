#include "platform/display/button.h"
#include "platform/display/text_input.h"
#include "server/accounts.h"
#include "server/store.h"
#include "shell/android_back_key.h"
#include "shell/expand_extension.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "support/environment.h"

#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <random>

namespace oralnest::test {
namespace {

/// A number from the environment, or `fallback` when the variable is unset or not a number.
quint64 fromEnvironment(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

/// What a pupil could touch: buttons, text inputs and whatever listens for touches.
bool tappable(const display::Sprite& sprite) {
    return dynamic_cast<const display::Button*>(&sprite) ||
           dynamic_cast<const display::TextInput*>(&sprite) ||
           sprite.hasEventListener(display::Sprite::TOUCH);
}

/// Drives the app from a seed with random taps, swipes, typing, back presses and waits, and checks after each
/// event that nothing threw and, every so often, that the screen shown can be left.
class Monkey {
public:
    static constexpr int LEAVE_CHECK_EVERY = 150;
    static constexpr int BACK_PRESSES = 15;

    Monkey(App& app, quint64 seed) : app_(app), random_(seed) {
        server::Store store(QDir(scratchDir().filePath("server")));
        server::Accounts accounts(store.database());
        const auto made = accounts.registerPupil(NAME, PASSWORD);
        if (!made.value)
            throw std::runtime_error("could not register the pupil");
        // With a book, a class and a school, the login leads straight to the units.
        accounts.setBook(made.value->id, BOOK, 1, QStringLiteral("一年级上册"));
        accounts.setClass(made.value->id, 1, 1);
        accounts.setSchool(made.value->id, 1, QStringLiteral("实验小学"), 1, 1, 1);
        AndroidBackKey& key = AndroidBackKey::instance();
        // The process stays: an exit counts, and the run goes on as after a restart.
        key.exitApp = [this] {
            ++exits_;
            restart_ = true;
        };
        key.showHint = [this](const QString& text) {
            ++hints_;
            Expand::Tip(text);
        };
        spoken_ = synthesise(QStringLiteral("Hello"));
    }

    /// Runs `count` events; the first failure ends the run with what led to it.
    void run(quint64 count) {
        for (quint64 n = 0; n < count; ++n) {
            try {
                oneEvent();
                if (restart_)
                    restart();
                if ((n + 1) % LEAVE_CHECK_EVERY == 0)
                    checkLeavable();
            } catch (const std::exception& error) {
                fail(n, QString("threw: ") + error.what());
            }
            if (!failure_.isEmpty()) {
                ADD_FAILURE() << failure_.toStdString();
                return;
            }
        }
    }

    int exits() const { return exits_; }
    const std::set<QString>& visited() const { return visited_; }

private:
    inline static const QString NAME = QStringLiteral("monkey01");
    inline static const QString PASSWORD = QStringLiteral("secret1");
    static constexpr qint64 BOOK = 74;
    /// Every event with the history before it goes to the error stream.
    inline static const bool TRACE = qEnvironmentVariableIsSet("ORALNEST_MONKEY_TRACE");

    Ui& ui() const { return app_.ui(); }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    double between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    QPointF anywhere() {
        return {between(0, App::Options{}.size.width()), between(0, App::Options{}.size.height())};
    }

    void note(const QString& what) {
        visited_.insert(app_.screen());
        log_.push_back(app_.screen() + ": " + what);
        if (TRACE)
            std::cerr << "monkey: [" << ScreenManager::history().entries().join(' ').toStdString() << "] "
                      << (ScreenManager::isBack ? "back " : "") << log_.back().toStdString() << '\n';
        if (log_.size() > 40)
            log_.pop_front();
    }

    void fail(quint64 event, const QString& what) {
        failure_ = QString("event %1 on %2: %3\nlast events:\n  %4")
                       .arg(event)
                       .arg(app_.screen(), what, QStringList(log_.begin(), log_.end()).join("\n  "));
    }

    /// Taps one of the shown sprites that pass `test` and show some of themselves.
    bool tapOne(const std::function<bool(const display::Sprite&)>& test) {
        std::vector<display::Sprite*> found =
            ui().findAll([&](const display::Sprite& s) { return test(s) && !ui().visibleArea(s).isEmpty(); });
        if (found.empty())
            return false;
        // Mostly what has been tapped least, so that the run goes deep rather than round in circles.
        std::vector<double> weights;
        for (const display::Sprite* each : found)
            weights.push_back(1.0 / (1 + tapped_[keyOf(*each)]));
        display::Sprite* chosen =
            found[std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_)];
        ++tapped_[keyOf(*chosen)];
        note(QString("tap %1 \"%2\"").arg(chosen->name(), chosen->shownText().left(20)));
        ui().tap(*chosen);
        return true;
    }

    static QString keyOf(const display::Sprite& sprite) {
        return sprite.name() + '|' + sprite.shownText() + '|' + ScreenManager::PAGE_CUR.value_or("");
    }

    QString someText(const display::TextInput& input) {
        if (below(3) > 0)
            return input.isPassword() ? PASSWORD : NAME;
        switch (below(7)) {
        case 0:
        case 1:
            return NAME;
        case 2:
        case 3:
            return PASSWORD;
        case 4:
            return QStringLiteral("小明");
        case 5:
            return QString();
        default: {
            QString text;
            for (int i = below(14); i > 0; --i)
                text += QChar(' ' + below(95));
            return text;
        }
        }
    }

    display::TextInput* focusedInput() const {
        for (display::TextInput* input : ui().all<display::TextInput>())
            if (input->hasFocus())
                return input;
        return nullptr;
    }

    void type() {
        if (!focusedInput()) {
            if (!tapOne([](const display::Sprite& s) { return dynamic_cast<const display::TextInput*>(&s); }))
                return;
            ui().step(50ms);
        }
        display::TextInput* focused = focusedInput();
        if (!focused)
            return;
        if (below(2) == 0) {
            note("clear");
            for (int i = 0; i < 20; ++i)
                ui().pressKey(Qt::Key_Backspace);
        }
        const QString text = someText(*focused);
        note("type \"" + text + "\"");
        ui().type(text);
        if (below(3) == 0) {
            note("return");
            ui().pressKey(Qt::Key_Return);
        }
    }

    void oneEvent() {
        const int roll = below(100);
        if (roll < 40) {
            if (!tapOne(tappable))
                tapAnywhere();
        } else if (roll < 48) {
            if (!tapOne([](const display::Sprite& s) { return !s.shownText().isEmpty(); }))
                tapAnywhere();
        } else if (roll < 56) {
            tapAnywhere();
        } else if (roll < 64) {
            const QPointF from = anywhere();
            const QPointF delta(between(-500, 500), between(-700, 700));
            note(QString("drag from %1,%2 by %3,%4")
                     .arg(from.x())
                     .arg(from.y())
                     .arg(delta.x())
                     .arg(delta.y()));
            ui().drag(from, delta, Millis(below(400) + 30));
        } else if (roll < 69) {
            note("back key");
            ui().pressKey(Qt::Key_Escape);
        } else if (roll < 79) {
            type();
        } else if (roll < 81) {
            note("speak");
            sound().speak(below(2) ? spoken_ : silence(Millis(below(3000))));
        } else if (roll < 97) {
            const Millis span(below(1500));
            note(QString("wait %1 ms").arg(span.count()));
            ui().step(span);
        } else {
            const Millis span(10000 + below(15000));
            note(QString("wait %1 ms").arg(span.count()));
            ui().step(span);
        }
        ui().step(Millis(16 + below(300)));
    }

    /// A new app cannot start in this process, and start-up's first screen requested over the old history
    /// would leave a history that no real start has. The app goes on from the root screen that asked to exit,
    /// as a restarted one would open on a root screen, with the exit window spent.
    void restart() {
        restart_ = false;
        note("restart");
        ui().step(2500ms);
    }

    void tapAnywhere() {
        const QPointF point = anywhere();
        note(QString("tap at %1,%2").arg(point.x()).arg(point.y()));
        ui().tapAt(point);
    }

    FakeSoundDevice& sound() { return app_.sound(); }

    /// Closes every popup by its buttons, then presses back until a root screen answers with the exit hint or
    /// an exit.
    void checkLeavable() {
        note("check: leave the screen");
        for (int tries = 0; PopupManager::isShowing(); ++tries) {
            const std::vector<Popup*> shown = PopupManager::popups();
            // One without buttons shows work in progress, which must end by itself.
            if (!shown.empty() && shown.back()->buttons().empty() && tries < 5) {
                ui().step(20s);
                continue;
            }
            if (tries == 5 || shown.empty() || shown.back()->buttons().empty()) {
                QStringList labels;
                for (const Popup* each : shown) {
                    QStringList buttons;
                    for (const display::Button* button : each->buttons())
                        buttons << button->shownText();
                    labels << QString("\"%1\" [%2]").arg(each->message(), buttons.join(','));
                }
                failure_ = "a popup that cannot be closed: " + labels.join("; ");
                break;
            }
            note("close the popup by " + shown.back()->buttons().back()->shownText());
            ui().tap(*shown.back()->buttons().back());
            ui().step(500ms);
        }
        const int before = hints_ + exits_;
        for (int press = 0; failure_.isEmpty() && press < BACK_PRESSES && hints_ + exits_ == before;
             ++press) {
            ui().pressKey(Qt::Key_Escape);
            ui().step(1200ms);
        }
        if (failure_.isEmpty() && hints_ + exits_ == before)
            failure_ = QString("%1 back presses did not reach a root screen (history %2, back target %3)")
                           .arg(BACK_PRESSES)
                           .arg(ScreenManager::history().entries().join(' '),
                                ScreenManager::PAGE_UP.value_or("none"));
        if (!failure_.isEmpty())
            failure_ = QString("on %1: %2\nlast events:\n  %3")
                           .arg(app_.screen(), failure_, QStringList(log_.begin(), log_.end()).join("\n  "));
        // Let the exit window pass, so that the next back key does not end the app by accident.
        ui().step(2500ms);
    }

    App& app_;
    std::mt19937_64 random_;
    Pcm spoken_;
    std::deque<QString> log_;
    QString failure_;
    std::set<QString> visited_;
    std::map<QString, int> tapped_;
    bool restart_ = false;
    int exits_ = 0;
    int hints_ = 0;
};

class MonkeyTest : public testing::TestWithParam<quint64> {};

TEST_P(MonkeyTest, NeitherCrashesNorStrandsThePupil) {
    const quint64 seed = fromEnvironment("ORALNEST_MONKEY_SEED", GetParam());
    const quint64 events = fromEnvironment("ORALNEST_MONKEY_EVENTS", 1000);
    App app;
    app.waitUntilReady();
    Monkey monkey(app, seed);
    SCOPED_TRACE(QString("seed %1, %2 events").arg(seed).arg(events).toStdString());
    monkey.run(events);
    std::cout << "seed " << seed << ": " << events << " events, " << monkey.exits() << " exits, screens "
              << QStringList(monkey.visited().begin(), monkey.visited().end()).join(' ').toStdString()
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Values(1, 2, 3));

} // namespace
} // namespace oralnest::test
