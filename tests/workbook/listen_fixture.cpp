/*
 * Tells the navigator which screens are real and which stand in, and writes down the exercise
 * events in the order they arrive. SetUp lets the base class build everything first and then
 * subscribes under one owner, which TearDown uses to end the subscriptions again. storeRow puts an
 * answer into the database, so that a test can open an exercise as if it had been done before.
 */
#include "listen_fixture.h"

#include "base/unit_message.h"
#include "records/edition_data.h"
#include "workbook/pager.h"
#include "workbook/unit_paty25_screen.h"
#include "workbook/unit_paty4_screen.h"
#include "workbook/unit_paty5_screen.h"
#include "workbook/unit_paty6_screen.h"
#include "workbook/unit_paty7_screen.h"

namespace oralnest::test {
namespace {

using namespace workbook;

// Named arrays, because standIn takes them as template arguments and a string literal is not
// allowed there.
constexpr char TICK[] = "UnitPaty15Screen", FILL[] = "UnitPaty16Screen", ORDER[] = "UnitPaty17Screen",
               CHOOSE[] = "UnitPaty24Screen", ALOUD[] = "UnitPaty1Screen";

} // namespace

// Types 3 and 14 share one screen. Each screen named in the table also has a registration, and the
// real ones are listed under `real` as well.
ExerciseScreensTest::Screens ListenTest::screens() const {
    return {.types = {{"1", ALOUD},
                      {"7", UnitPaty4Screen::NAME},
                      {"9", UnitPaty5Screen::NAME},
                      {"3", UnitPaty6Screen::NAME},
                      {"14", UnitPaty6Screen::NAME},
                      {"11", UnitPaty7Screen::NAME},
                      {"13", UnitPaty25Screen::NAME},
                      {"10", TICK},
                      {"15", FILL},
                      {"19", ORDER},
                      {"12", CHOOSE}},
            .real = {&screenClassOf<UnitPaty4Screen>(), &screenClassOf<UnitPaty5Screen>(),
                     &screenClassOf<UnitPaty6Screen>(), &screenClassOf<UnitPaty7Screen>(),
                     &screenClassOf<UnitPaty25Screen>()},
            .registrations = {real<UnitPaty4Screen>(), real<UnitPaty5Screen>(), real<UnitPaty6Screen>(),
                              real<UnitPaty7Screen>(), real<UnitPaty25Screen>(), standIn<TICK>(),
                              standIn<FILL>(), standIn<ORDER>(), standIn<CHOOSE>(), standIn<ALOUD>()}};
}

void ListenTest::SetUp() {
    ExerciseScreensTest::SetUp();
    UnitMessage::dispatch().addEventListener(UnitMessage::T_SOUND_EVENT, listening,
                                             [this] { events << "T"; });
    UnitMessage::dispatch().addEventListener(UnitMessage::CHANGE_PATY_CHILD_EVENT, listening,
                                             [this] { events << "C"; });
    UnitMessage::dispatch().addEventListener(
        UnitScrolling::CHECK_PAPERS, listening,
        [this](const QuestionPtr& left) { events << "P" + (left ? left->id : QString()); });
}

void ListenTest::TearDown() {
    // Ended before the base class tears down, so that an event sent meanwhile no longer reaches
    // the lambdas, which write to this object.
    listening.cancelAll();
    ExerciseScreensTest::TearDown();
}

void ListenTest::storeRow(const QString& questionId, int score, int record, const QString& record1) {
    QuestionData::insetQuestion({.id = questionId.toInt(),
                                 .isRecord = 1,
                                 .score = score,
                                 .isDo = 1,
                                 .record = record,
                                 .record1 = record1});
}

} // namespace oralnest::test
