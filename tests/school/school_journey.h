#pragma once

#include "account/register_screen.h"
#include "records/state_manager.h"
#include "remote/dv_connect.h"
#include "school/choose_book_screen.h"
#include "school/grade_screen.h"
#include "school/school_screens.h"
#include "shell/ui_manager.h"
#include "support/app/app_steps.h"
#include "support/app/journey.h"

namespace oralnest::test {

/// The whole app against the local server, with the steps that the school journeys share.
class SchoolJourney : public AppJourney {
protected:
    static inline const QString PASSWORD = QStringLiteral("secret_1");

    using AppJourney::AppJourney;

    /// Registers a new pupil through the form, which leads to school choice.
    void registerPupil(const QString& name) {
        ASSERT_EQ(app_.screen(), "loginScreen");
        ui().tap(QStringLiteral("注册"));
        ASSERT_TRUE(app_.waitForScreen(RegisterScreen::NAME));
        auto* form = shown<RegisterScreen>();
        ASSERT_TRUE(form);
        fill(*form->nameInput(), name);
        fill(*form->passwordInput(), PASSWORD);
        ui().tap(QStringLiteral("注册"));
        ASSERT_TRUE(app_.waitForScreen(school::SchoolMainScreen::NAME));
    }

    /// The row of that area in a column, scrolled into view.
    static school::SchoolItem* rowNamed(const school::AreaList& column, const QString& name) {
        for (school::SchoolItem* row : column.des())
            if (row->vo().name == name)
                return row;
        return nullptr;
    }

    void tapRow(school::AreaList* column, const QString& name) {
        ASSERT_TRUE(column);
        school::SchoolItem* row = rowNamed(*column, name);
        ASSERT_TRUE(row) << name.toStdString();
        scrollTo(*row);
        ui().tap(*row);
        ui().step(100ms);
    }

    /// Scrolls the row's list so that the row shows.
    void scrollTo(display::Sprite& row) {
        for (display::Sprite* up = row.parent(); up; up = up->parent())
            if (auto* scroll = dynamic_cast<display::ScrollContainer*>(up)) {
                scroll->setScrollY(std::clamp(row.y() - 10, 0.0, scroll->maxScrollY()));
                break;
            }
        ui().step(50ms);
    }

    /// Taps the header's back area.
    void tapBack() {
        ui().tapAt(QPointF(40, 45) * UiManager::scale);
        ui().step(100ms);
    }

    /// Lets the JSON call in flight come back.
    void awaitReplies() {
        ASSERT_TRUE(waitUntil([] { return DVConnect::getInstance().pendingCalls() == 0; }));
        ui().step(100ms);
    }

    void search(school::SchoolScreenBase& screen, const QString& text) {
        searchSchools(ui(), screen.searchBar(), text);
        awaitReplies();
    }

    std::vector<QString> resultNames(const school::SchoolScreenBase& screen) const {
        std::vector<QString> names;
        for (const school::ResultItem* row : screen.results().rows())
            names.push_back(row->vo().name);
        return names;
    }
};

} // namespace oralnest::test
