#include "words_fixture.h"

#include "content/question_store.h"
#include "workbook/exercise_screen.h"
#include "workbook/unit_paty15_screen.h"
#include "workbook/unit_paty16_screen.h"
#include "workbook/unit_paty17_screen.h"
#include "workbook/unit_paty18_screen.h"
#include "workbook/unit_paty22_screen.h"
#include "workbook/unit_paty23_screen.h"
#include "workbook/unit_paty24_screen.h"

namespace oralnest::test {
namespace {

using namespace workbook;

// Named arrays at namespace scope, because standIn<> takes the name as a template argument and a
// string literal cannot be one.
constexpr char ALOUD[] = "UnitPaty1Screen", SEEN[] = "UnitPaty2Screen", ANSWERED[] = "UnitPaty3Screen",
               CHOOSE_ONE[] = "UnitPaty4Screen", NUMBER[] = "UnitPaty5Screen", MATCH[] = "UnitPaty6Screen",
               JUDGE[] = "UnitPaty7Screen", SING[] = "UnitPaty25Screen";

} // namespace

ExerciseScreensTest::Screens WordsTest::screens() const {
    return {.types = {{"1", ALOUD},
                      {"2", ALOUD},
                      {"5", SEEN},
                      {"6", SEEN},
                      {"4", ANSWERED},
                      {"7", CHOOSE_ONE},
                      {"9", NUMBER},
                      {"3", MATCH},
                      {"14", MATCH},
                      {"11", JUDGE},
                      {"13", SING},
                      {"10", UnitPaty15Screen::NAME},
                      {"15", UnitPaty16Screen::NAME},
                      {"19", UnitPaty17Screen::NAME},
                      {"12", UnitPaty24Screen::NAME}},
            .real = {&screenClassOf<UnitPaty15Screen>(), &screenClassOf<UnitPaty16Screen>(),
                     &screenClassOf<UnitPaty17Screen>(), &screenClassOf<UnitPaty18Screen>(),
                     &screenClassOf<UnitPaty22Screen>(), &screenClassOf<UnitPaty23Screen>(),
                     &screenClassOf<UnitPaty24Screen>()},
            .registrations = {real<UnitPaty15Screen>(), real<UnitPaty16Screen>(), real<UnitPaty17Screen>(),
                              real<UnitPaty18Screen>(), real<UnitPaty22Screen>(), real<UnitPaty23Screen>(),
                              real<UnitPaty24Screen>(), standIn<ALOUD>(), standIn<SEEN>(),
                              standIn<ANSWERED>(), standIn<CHOOSE_ONE>(), standIn<NUMBER>(), standIn<MATCH>(),
                              standIn<JUDGE>(), standIn<SING>()}};
}

// nth counts from 0 over the word buttons alone, so for a word that stands twice in the bank, 1
// taps the second one found. A missing page or word throws, which ends the test there rather than
// at a later check.
void WordsTest::tapWord(const QString& word, int nth) {
    ExerciseScreen* screen = shown();
    ExercisePage* current = screen ? screen->currentPage() : nullptr;
    if (!current)
        throw std::runtime_error("no page shows");
    // A word button is a box with the word's label and a hit area over it.
    const std::vector<display::Sprite*> labels = ui->findAll([&](const display::Sprite& each) {
        return each.shownText() == word && current->contains(&each) && each.parent();
    });
    int seen = 0;
    for (display::Sprite* label : labels) {
        display::Sprite* box = label->parent();
        display::Sprite* button = box->getChildAt(box->numChildren() - 1);
        bool named = false;
        // Only a box whose last child is a hit area named by its index is a word button.
        button->name().toInt(&named);
        // The count goes up for word buttons only, as && skips seen++ when the name is no number.
        if (named && seen++ == nth) {
            tap(*button);
            return;
        }
    }
    throw std::runtime_error(("no word button shows " + word).toStdString());
}

// Score and words are stored as given, without grading, so a test can pair them freely. The id
// must belong to a known question, since the pointer found is dereferenced.
void WordsTest::storeRow(const QString& questionId, int score, const QString& record1, int isRecord) {
    QuestionStore::save(*question(questionId),
                        {.isRecord = isRecord, .score = score, .isDo = 0, .record = 0, .record1 = record1});
}

} // namespace oralnest::test
