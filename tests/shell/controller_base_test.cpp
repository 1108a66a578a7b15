/*
 * Checks which values ControllerBase writes into the static fields of StateManager and which it
 * leaves alone. Each case stores known values, makes one call and compares the result, so a field
 * changed by mistake shows up as well as one that was missed. The fields outlive every controller,
 * so no case relies on what the one before left.
 */
#include "shell/controller_base.h"

#include <gtest/gtest.h>

namespace oralnest {
namespace {

/// The study fields, as a comparable record.
struct Study {
    // now() and the cases fill these by position, so a new or moved field has to be changed there,
    // in BEFORE and in store() too.
    int curriculumId, bookId;
    std::optional<QString> bookName;
    int unitId;
    std::optional<QString> unitName;
    int courseId;
    std::optional<QString> courseName, coursePage;
    int sentenceId;
    // Compares each field, and a name that is absent differs from one that is empty.
    bool operator==(const Study&) const = default;

    static Study now() {
        return {StateManager::curriculumId, StateManager::bookId,     StateManager::bookName,
                StateManager::unitId,       StateManager::unitName,   StateManager::courseId,
                StateManager::courseName,   StateManager::coursePage, StateManager::sentenceId};
    }
    void store() const {
        StateManager::curriculumId = curriculumId, StateManager::bookId = bookId;
        StateManager::bookName = bookName, StateManager::unitId = unitId, StateManager::unitName = unitName;
        StateManager::courseId = courseId, StateManager::courseName = courseName;
        StateManager::coursePage = coursePage, StateManager::sentenceId = sentenceId;
    }
};

// No value occurs twice, so one that lands in the wrong field is noticed.
const Study BEFORE{1, 2, "Book", 3, "Unit", 4, "Lesson", "5", 6};

TEST(ControllerBase, StoresOnlyTheStudyFieldsGiven) {
    struct Case {
        const char* what;
        std::function<void(ControllerBase&)> call;
        Study after;
    };
    // For a number -1 means not given, while 0 is stored like any other value. A missing or empty
    // name keeps the old one, even when its id changes: book 7 with an empty name is still called
    // "Book".
    const std::vector<Case> cases{
        {"nothing given", [](ControllerBase& c) { c.updateStudyState(); }, BEFORE},
        {"a unit only",
         [](ControllerBase& c) { c.updateStudyState(-1, -1, {}, 30, "Unit 30"); },
         {1, 2, "Book", 30, "Unit 30", 4, "Lesson", "5", 6}},
        {"book 0 means no book",
         [](ControllerBase& c) { c.updateStudyState(-1, 0); },
         {1, 0, "Book", 3, "Unit", 4, "Lesson", "5", 6}},
        {"an empty name keeps the stored one",
         [](ControllerBase& c) { c.updateStudyState(-1, 7, ""); },
         {1, 7, "Book", 3, "Unit", 4, "Lesson", "5", 6}},
        {"everything",
         [](ControllerBase& c) { c.updateStudyState(10, 20, "B", 30, "U", 40, "L", "50", 60); },
         {10, 20, "B", 30, "U", 40, "L", "50", 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BEFORE.store();
        ControllerBase controller;
        c.call(controller);
        EXPECT_TRUE(Study::now() == c.after);
    }
}

TEST(ControllerBase, StoresScreensOnlyWhenTheyDiffer) {
    struct Case {
        QString previous, current;
        std::optional<QString> previousAfter, currentAfter;
    };
    // Two equal names store nothing. An empty name is passed over while the other is still stored,
    // so an empty previous screen with "courseScreen" leaves "A" and "courseScreen".
    const std::vector<Case> cases{
        {"UnitScreen", "UnitScreen", "A", "B"},
        {{}, "courseScreen", "A", "courseScreen"},
        {"UnitScreen", "courseScreen", "UnitScreen", "courseScreen"},
        {"UnitScreen", {}, "UnitScreen", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.previous + " " + c.current).toStdString());
        StateManager::previousScreen = "A";
        StateManager::currentScreen = "B";
        ControllerBase().updateScreenState(c.previous, c.current);
        EXPECT_EQ(StateManager::previousScreen, c.previousAfter);
        EXPECT_EQ(StateManager::currentScreen, c.currentAfter);
    }
}

TEST(ControllerBase, ItsFlagIsTheSharedOne) {
    SyncFlags::isSynchronize = false;
    // Set to false first, so the true read below can only have come through the controller's name
    // for the flag.
    ControllerBase::isSynchronize = true;
    EXPECT_TRUE(SyncFlags::isSynchronize);
}

} // namespace
} // namespace oralnest
