/*
 * Takes the same four screenshots at four window sizes and checks that each can be read and has
 * exactly the size of the window. What they show is not compared with anything. The whole path is
 * in all(): the unit list without the unit on the device, then the unpacked unit with stored
 * answers, its part list, an exercise and the result. The small classes at the end only choose the
 * size.
 */
#include "app/screens.h"
#include "content/unit_info.h"
#include "records/edition_data.h"
#include "sample_unit_fixture.h"
#include "shell/screen_manager.h"
#include "workbook/practice_qx_command.h"
#include "workbook/practice_qx_screen.h"
#include "workbook/unit_result_screen.h"

#include <QImage>

#include <gmock/gmock.h>

namespace oralnest::workbook {
namespace {

/// Screenshots of the unit list, the part list, an exercise with its pager and the unit result, with
/// some answers given, at the design size, at 640 x 960 and 1080 x 1920 phones and at a wide 768 x 1024
/// tablet.
class Screenshots : public test::SampleUnit {
protected:
    // The size goes to the app and is also kept for the check in shoot(). It ends the file names
    // too, as in "-640x920", so the four runs do not overwrite each other's pictures.
    explicit Screenshots(QSize size)
        : SampleUnit({.size = size}), size_(size),
          suffix_(QStringLiteral("-%1x%2").arg(size.width()).arg(size.height())) {}

    void shoot(const QString& name) {
        const QString path = ui().screenshot(name + suffix_);
        const QImage image(path);
        // QImage reports an unreadable file only by being null, so this comes before the size is
        // compared.
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), size_);
    }

    void all() {
        // The unit's folder has to go before the list opens, because the first picture shows the
        // unit locked. The call to unpack() comes after that picture for the same reason.
        QDir(PracticeQXCommand::unitFolder(unitRecord())).removeRecursively();
        ScreenManager::gotoScreen(PracticeQXScreen::NAME, AppScreens::classOf(PracticeQXScreen::NAME));
        ASSERT_TRUE(app_.waitForScreen(PracticeQXScreen::NAME));
        ui().step(300ms);
        ASSERT_TRUE(shown<PracticeQXScreen>()->rows().front()->lock().visible());
        shoot("workbook-unit-list-locked");
        unpack();

        // Some answers, right and wrong, and one exercise already summed up.
        for (const auto& [question, score] : std::vector<std::pair<int, int>>{{7451211, 100},
                                                                              {7451212, 100},
                                                                              {7451213, 0},
                                                                              {7451214, 100},
                                                                              {7451221, 100},
                                                                              {7451222, 100},
                                                                              {7451223, 100},
                                                                              {7451224, 0},
                                                                              {7451231, 100},
                                                                              {7451232, 0}})
            QuestionData::insetQuestion({.id = question, .isRecord = 1, .score = score});
        PatyData::insetPaty({.id = 745141, .score = 90});
        // Opened only after the answers are stored, so that the list is built with them.
        openPartList();
        shoot("workbook-part-list");

        tapRow(*partList().blocks()[1]->rows()[0]);
        settle();
        shoot("workbook-pager");

        // The result screen is opened directly and not by finishing the exercise, so the part it
        // reports on must be set here first.
        UnitInfo::patyId = "74512";
        ScreenManager::gotoScreen(UnitResultScreen::NAME);
        ASSERT_TRUE(app_.waitForScreen(UnitResultScreen::NAME));
        ui().step(300ms);
        shoot("workbook-result");
    }

    QSize size_;
    QString suffix_;
};

// TEST_F builds its fixture without arguments, so each size needs a class of its own.
class SmallScreenshots : public Screenshots {
protected:
    SmallScreenshots() : Screenshots({640, 920}) {}
};
class TallScreenshots : public Screenshots {
protected:
    TallScreenshots() : Screenshots({640, 960}) {}
};
class LargeScreenshots : public Screenshots {
protected:
    LargeScreenshots() : Screenshots({1080, 1920}) {}
};
class WideScreenshots : public Screenshots {
protected:
    // At this width the design height would be 768 / 640 * 920 = 1104, more than the 1024 there
    // are. This is the only one of the four sizes that is wider in shape than the design.
    WideScreenshots() : Screenshots({768, 1024}) {}
};

TEST_F(SmallScreenshots, OfTheUnitListPartListPagerAndResult) {
    all();
}

TEST_F(TallScreenshots, OfTheUnitListPartListPagerAndResult) {
    all();
}

TEST_F(LargeScreenshots, OfTheUnitListPartListPagerAndResult) {
    all();
}

TEST_F(WideScreenshots, OfTheUnitListPartListPagerAndResult) {
    all();
}

} // namespace
} // namespace oralnest::workbook
