#pragma once

#include "platform/display/text_input.h"
#include "server/local_server.h"
#include "shell/screen_manager.h"
#include "support/app/app_harness.h"
#include "tour.h"

#include <QDir>

#include <memory>
#include <set>
#include <stdexcept>

namespace oralnest::tour {

/// A step that did not do what it should.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& what) : std::runtime_error(what.toStdString()) {}
};

/// The pupil who takes the tour.
inline const QString PUPIL = QStringLiteral("tour01");
inline const QString PASSWORD = QStringLiteral("secret_1"), NEW_PASSWORD = QStringLiteral("better_2");
inline const QString REAL_NAME = QStringLiteral("王小明");

/// One run of the tour: the server, the device the app runs on, the screenshots, and the taps that the steps
/// share. The steps are its member functions, in the files of their parts of the app.
class Tour {
public:
    explicit Tour(const Options& options);
    ~Tour();

    QStringList run();

private:
    struct Step {
        const char* name;
        void (Tour::*play)();
    };
    static const std::vector<Step>& steps();

    // The first start and the choices of a new pupil.
    void firstStart();
    void registration();
    void schoolChoice();
    void gradeClassAndName();
    void bookChoice();
    // The textbook.
    void textbookUnits();
    void scoredLesson();
    void footprint();
    // The workbook.
    void workbookUnits();
    void readAloudPart();
    void listeningPart();
    void matchingPart();
    void writingPart();
    void answerFromBadge();
    void sampleScreens();
    // The records on the server and on a second device.
    void synchronisation();
    void secondDevice();
    // The settings.
    void settingsRows();
    void profileAndPassword();
    void joinClass();
    void logInAgain();

    /// Starts the app anew on an empty data folder of its own.
    void startDevice(const QString& name);
    test::App& app() { return *app_; }
    test::Ui& ui() { return app_->ui(); }
    template <class S>
    S& shown() const {
        auto* screen = dynamic_cast<S*>(ScreenManager::navigator()->activeScreen());
        if (!screen)
            throw Failure("another screen shows: " + app_->screen());
        return *screen;
    }

    /// Saves what the window shows as the next numbered picture.
    void shoot(const QString& name);
    static void need(bool holds, const QString& what);
    /// Some picture inside `sprite` shows the atlas region `texture`, untinted.
    bool standsOn(const display::Sprite& sprite, const QString& texture) const;
    /// The form's confirm button of that label stands on the confirm panel of the forms.
    void needConfirmPanel(const QString& label);
    void arrive(const QString& screen, Millis limit = 30s);
    void tap(const display::Sprite& sprite);
    void tap(const QString& text);
    /// Taps a tab of the bottom menu and lets its screen arrive.
    void tab(const QString& label, const QString& screen);
    /// The hardware back key.
    void back();
    /// The back area at the left of a screen's header.
    void tapBackArea();
    void fill(display::TextInput& input, const QString& text);
    bool popupSays(const QString& text) const;
    /// Lets the remote calls under way come back.
    void awaitReplies();
    /// Taps the synchronisation button of the screen's header and waits for the success.
    void synchronise(const QString& picture);
    /// Taps "下一题" on the exercise shown.
    void next();
    /// Answers every exercise from the one shown to the unit result, screenshot by screenshot.
    void answerToResult(const QString& part);
    void answerPage();
    /// The level pictures of the footprint's score discs, each checked to have grown to its full size.
    QStringList footprintDiscs();

    Options options_;
    QDir out_;
    int shots_ = 0;
    std::unique_ptr<server::LocalServer> server_;
    std::unique_ptr<test::App> app_;
    /// The exercise types answered so far.
    std::set<QString> answeredTypes_;
    /// The level pictures of the score discs that the first device's footprint shows.
    QStringList footprintDiscs_;
};

} // namespace oralnest::tour
