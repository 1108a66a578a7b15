/*
 * Shows the result of the part named by UnitInfo::patyId and stores it while drawing. A showing
 * goes through update, which empties the screen and builds one block per exercise; a block reads
 * its questions' stored scores, has them graded, lays out the badges and writes the exercise's
 * score and missing redo rows. The score then travels through the screen's UnitResultCommand back
 * to the block with the same id, which draws it, and through UnitMessage to the rest of the app.
 * Blocks are kept as raw pointers, so blocks_ is cleared whenever they are removed.
 */
#include "workbook/unit_result_screen.h"

#include "base/unit_message.h"
#include "content/question_store.h"
#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "platform/display/shapes.h"
#include "platform/display/text_field.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "shell/item_base.h"
#include "shell/known_screens.h"
#include "shell/popup_manager.h"
#include "shell/screen_manager.h"
#include "shell/tab_bar.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "workbook/grading.h"
#include "workbook/pager.h"

namespace oralnest::workbook {
namespace {

constexpr double BAND = 80, CONTENT_Y = 110, BAR_HEIGHT = 90;

/// The grey band with its white, slanted field on the right.
std::unique_ptr<display::Sprite> band() {
    auto made = std::make_unique<display::Sprite>();
    made->setSize(UiManager::WIDTH, BAND);
    made->setClipped(true);
    made->make<display::Quad>(UiManager::WIDTH, BAND, QColor(0xD0D1D3));
    made->make<display::Quad>(UiManager::WIDTH - 490, BAND, Qt::white)->setX(490);
    // The turned quad's edge leans by 50 over the band's height of 80, about 32 degrees. At 120
    // high it reaches beyond the band, which is why the band is clipped.
    auto* slant = made->make<display::Quad>(80, 120, Qt::white);
    slant->setX(490);
    slant->setRotation(qRadiansToDegrees(std::atan2(50.0, 80.0)));
    return made;
}

} // namespace

int UnitResultCommand::getScore(int questionId) {
    return QuestionStore::score(questionId);
}

void UnitResultCommand::nextPaty() {
    if (!KnownScreens::resultNextAllowed)
        return;
    // Cleared before any navigation, so a second tap on the bar ends at the check above instead of
    // skipping a part.
    KnownScreens::resultNextAllowed = false;
    const qsizetype at = UnitInfo::patyIds.indexOf(UnitInfo::patyId);
    // An open part that is not in the list gives -1; the test on `at` then leads to the popup
    // rather than to the first part.
    for (qsizetype next = at + 1; at >= 0 && next < UnitInfo::patyIds.size(); ++next) {
        const auto& exercises = UnitInfo::unitPatyOBJ[UnitInfo::patyIds[next]];
        if (exercises.empty())
            continue;
        const std::shared_ptr<const PatyVO>& first = exercises.front();
        UnitInfo::wherePaty = WhereState::GO;
        // A stored row means the exercise was finished before, so it opens with its answers. Both
        // fields are set before openExercise runs.
        UnitInfo::isAnswer = PatyData::getPaty(first->exerciseId()).has_value();
        openExercise(first);
        return;
    }
    PopupManager::returnUnitPatyPopup([] {
        ScreenManager::isBack = true;
        ScreenManager::gotoScreen("PracticePartyScreen", KnownScreens::PracticePartyScreen);
    });
}

void UnitResultChildItem::creat(const UnitResultChildVO& vo) {
    vo_ = vo;
    // An unscored type ignores its number: the square is always green and the label is "-".
    const bool unscored = isUnscoredType(vo_.type);
    const int score = vo_.score.toInt();
    const QColor colour = unscored ? colourOf(ScoreBand::Green) : colourOf(bandOf(score));
    auto* square =
        addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_ROUND, {10, 10, 30, 30}));
    square->setSize(SIZE, SIZE);
    square->setColor(colour);
    label_ = make<display::TextField>(QString(),
                                      display::TextFormat{.size = 30, .color = Qt::white, .bold = true});
    label_->setWordWrap(false);
    label_->setTouchable(false);
    updateScore(unscored ? QStringLiteral("-") : vo_.score);
}

void UnitResultChildItem::updateScore(const QString& text) {
    label_->setText(text);
    // "100" is drawn narrower so that it stays inside the square.
    constexpr double ROOM = SIZE - 8;
    // With SIZE 56 the room is 48: a text 60 wide is scaled to 0.8 and starts at x 4. Shorter text
    // goes back to scale 1, which undoes an earlier shrinking.
    label_->setScale(label_->textWidth() > ROOM ? ROOM / label_->textWidth() : 1);
    label_->setPosition((SIZE - label_->textWidth() * label_->scaleX()) / 2,
                        (SIZE - label_->textHeight() * label_->scaleY()) / 2);
}

QString UnitResultChildItem::label() const {
    return label_ ? label_->text() : QString();
}

void UnitResultItem::creat(const UnitResultVO& vo) {
    vo_ = vo;
    // Registered before the score is announced at the end of this method, or the block would miss
    // its own score. The blocks of a screen share one command, hence the comparison of ids.
    if (vo_.command)
        vo_.command->addEventListener(UnitResultCommand::PATY_CHILD_SCORE, listening_,
                                      [this](const UnitResultVO& scored) {
                                          if (scored.id == vo_.id)
                                              showScore(scored.score);
                                      });
    addChild(band());
    auto* name =
        make<display::TextField>(vo_.name, display::TextFormat{.size = 25, .color = QColor(0x555555)});
    name->setWordWrap(false);
    // A long name is drawn smaller rather than running into the score's field.
    constexpr double NAME_ROOM = 410;
    // The name ends at 20 + 410 = 430 at most, short of the white field that starts at 490.
    if (name->textWidth() > NAME_ROOM)
        name->setScale(NAME_ROOM / name->textWidth());
    name->setPosition(20, (BAND - name->textHeight() * name->scaleY()) / 2);

    const auto found = UnitInfo::resultPatyChildOBJ.find(vo_.id);
    const std::vector<QuestionPtr> questions =
        found == UnitInfo::resultPatyChildOBJ.end() ? std::vector<QuestionPtr>() : found->second;
    QStringList types;
    std::vector<int> scores;
    for (const QuestionPtr& question : questions) {
        const int id = question->questionId();
        // A question gets a redo row only if it has none, so showing the result again adds no
        // duplicates. Ids of 0 or below get none.
        if (id > 0 && RedoData::getRedoQuestionList(id).empty())
            RedoData::insetRedo({.patyID = wholeId(UnitInfo::patyId),
                                 .unitID = UnitInfo::unitID,
                                 .questionID = id,
                                 .patyChildID = wholeId(vo_.id)});
        types.append(question->type);
        // Filled for every question, even one without a redo row, so that types, scores and badges
        // share one index.
        scores.push_back(UnitResultCommand::getScore(id));
    }
    const ExerciseResult result = exerciseResult(QString::number(vo_.type), types, scores);
    for (size_t i = 0; i < result.badges.size(); ++i) {
        auto* badge = addChild(std::make_unique<UnitResultChildItem>());
        // Five badges a row; the integer division picks the row. Badge 7 sits in column 2 of row
        // 1, at x 60 + 232 = 292 and y 90 + 66 = 156.
        badge->setPosition(60 + double(i % 5) * 116,
                           BAND + 10 + double(i / 5) * (UnitResultChildItem::SIZE + 10));
        badge->creat({.id = int(i),
                      .score = QString::number(result.badges[i]),
                      .type = types.value(qsizetype(i)),
                      .parentOder = vo_.order});
        badges_.push_back(badge);
    }
    vo_.score = result.score;
    const int exercise = wholeId(vo_.id);
    // One row per exercise: a repeated showing overwrites the score. The row's mere existence is
    // what nextPaty checks to decide on answer mode.
    if (PatyData::getPaty(exercise))
        PatyData::updatePaty({.id = exercise, .score = vo_.score});
    else
        PatyData::insetPaty({.id = exercise, .score = vo_.score});
    // Comes back through the listener above to showScore. A block without a command stores and
    // announces its score but draws none on the band.
    if (vo_.command)
        vo_.command->disPatyChildScore(vo_);
    UnitMessage::dispatch().dispatchEvent(PATY_SCORE, vo_);
}

void UnitResultItem::showScore(int score) {
    if (isUnscoredType(QString::number(vo_.type)))
        return;
    // A new score replaces the old field; otherwise both would be drawn over each other.
    if (scoreField_)
        scoreField_->removeFromParent();
    scoreField_ = make<display::Sprite>();
    const QColor colour = colourOf(bandOf(score));
    auto* unit = scoreField_->make<display::TextField>(
        QStringLiteral("分"), display::TextFormat{.size = 30, .color = colour, .bold = true});
    unit->setWordWrap(false);
    auto* digits = scoreField_->make<display::TextField>(
        QString::number(score),
        display::TextFormat{.font = UiManager::EN_FONT, .size = 50, .color = colour, .bold = true});
    digits->setWordWrap(false);
    // Laid out from the right edge leftwards, so more digits grow towards the name: a unit 30 wide
    // starts at WIDTH - 35 and the digits end 2 before it.
    unit->setPosition(UiManager::WIDTH - 5 - unit->textWidth(), (BAND - unit->textHeight()) / 2);
    digits->setPosition(unit->x() - 2 - digits->textWidth(), (BAND - digits->textHeight()) / 2);
}

QString UnitResultItem::scoreText() const {
    if (!scoreField_ || scoreField_->numChildren() < 2)
        return {};
    // Child 1 is the digits because showScore adds the unit first; changing that order there would
    // make this return "分".
    return static_cast<display::TextField*>(scoreField_->getChildAt(1))->text();
}

// Stops listening before the children go, then drops the pointers to them, so that a late score or
// scoreText cannot reach a removed field.
void UnitResultItem::destory() {
    listening_.cancelAll();
    removeChildren();
    badges_.clear();
    scoreField_ = nullptr;
}

UnitResultScreen::UnitResultScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {
    auto bar = std::make_unique<TabBar>();
    bar->setSize(UiManager::WIDTH, BAR_HEIGHT);
    std::vector<TabEntry> entries;
    entries.push_back({QStringLiteral("下一练习"), nullptr});
    bar->setButtonAry(std::move(entries));
    bar->addEventListener(TabBarBase::CHANGE, *this, [] { UnitResultCommand::nextPaty(); });
    bar_ = addChild(std::move(bar));
    container->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onTouch(touch); });
}

UnitResultScreen::~UnitResultScreen() = default;

void UnitResultScreen::update() {
    setScale(UiManager::scale);
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    setVisible(true);
    // Set before a badge can be tapped, so a question reopened from here is shown in answer mode.
    UnitInfo::isAnswer = true;
    UnitInfo::reDo[QString::number(UnitInfo::unitID)] = true;
    destory();
    title(UnitInfo::unitTitle, true);
    setBG();
    container->setY(CONTENT_Y);
    // The container ends exactly where the bar begins: CONTENT_Y plus this height equals the bar's
    // y below.
    container->setHeight(UiManager::HEIGHT - CONTENT_Y - BAR_HEIGHT + UiManager::offetHeight);
    bar_->setY(UiManager::HEIGHT - BAR_HEIGHT + UiManager::offetHeight);
    // The bar is raised above the scrolled blocks first and the header after it, which leaves the
    // header topmost.
    setChildIndex(bar_, numChildren() - 1);
    if (header)
        setChildIndex(header, numChildren() - 1);
    UiManager::hideMenu();

    const auto found = UnitInfo::resultPatyOBJ.find(UnitInfo::patyId);
    if (found == UnitInfo::resultPatyOBJ.end())
        return;
    // The scores and the redo rows of one showing belong together.
    DataManager::Transaction transaction;
    double y = 0;
    for (size_t i = 0; i < found->second.size(); ++i) {
        const PatyVO& exercise = *found->second[i];
        auto* block = container->addChild(std::make_unique<UnitResultItem>());
        block->setY(y);
        block->creat({.id = exercise.id,
                      .name = cutName(exercise.name),
                      .type = exercise.type.toInt(),
                      .order = int(i),
                      .command = &command_});
        // The height is read only after creat has added the badges, since their rows decide how
        // far down the next block starts.
        y += block->height() + 10;
        blocks_.push_back(block);
    }
    transaction.commit();
    container->refreshContentSize();
}

void UnitResultScreen::onTouch(const display::TouchEvent& touch) {
    // A touch that merely stopped a running scroll must not open the question that happens to lie
    // under the finger.
    if (!UiManager::isClick(*container, touch) || touch.stoppedScroll)
        return;
    const UnitResultChildItem* badge = itemOf<UnitResultChildItem>(touch.target);
    if (!badge)
        return;
    const auto& exercises = UnitInfo::unitPatyOBJ[UnitInfo::patyId];
    // The position was counted in resultPatyOBJ but indexes unitPatyOBJ here, so both have to list
    // the part's exercises in the same order.
    const int order = badge->vo().parentOder;
    if (order < 0 || order >= int(exercises.size()))
        return;
    UnitInfo::wherePaty = WhereState::RESULT;
    // The question's position in its exercise, set before the exercise opens so that it is known
    // by then.
    UnitInfo::backOrder = badge->vo().id;
    openExercise(exercises[size_t(order)]);
}

// Both returns to the part list are back steps: as forward ones, they would put the result after the part
// list in the history, and the back key would then go round between the two.
void UnitResultScreen::backed() {
    ScreenManager::isBack = true;
    ScreenManager::gotoScreen("PracticePartyScreen", KnownScreens::PracticePartyScreen);
}

void UnitResultScreen::destory() {
    for (UnitResultItem* block : blocks_) {
        block->destory();
        block->removeFromParent();
    }
    blocks_.clear();
    container->removeChildren();
}

// The blocks live only while the screen shows; update builds them anew from the stored scores.
void UnitResultScreen::leftStage() {
    destory();
}

} // namespace oralnest::workbook
