/*
 * Lists the parts of a unit with their exercises and opens the exercise that is tapped. update
 * asks the command for the unit's map, and the answer arrives as an event: draw on success,
 * unreadable on failure. While draw builds the blocks, each part also writes its exercises into
 * the maps of UnitInfo, which the pager later uses to find the next and previous exercise. Scores
 * come from the stored records at build time and from PATY_SCORE messages after that.
 */
#include "workbook/practice_party_screen.h"

#include "base/unit_message.h"
#include "content/question_store.h"
#include "content/startup_assets.h"
#include "content/unit_info.h"
#include "platform/display/scroll_container.h"
#include "platform/display/text_field.h"
#include "records/edition_data.h"
#include "shell/item_base.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"
#include "workbook/exercise_page.h"
#include "workbook/grading.h"
#include "workbook/pager.h"
#include "workbook/practice_qx_command.h"
#include "workbook/practice_qx_screen.h"
#include "workbook/score_item.h"
#include "workbook/unit_result_records.h"

namespace oralnest::workbook {
namespace {

constexpr QRectF GRID{5, 5, 40, 40};
/// Between the badge and the row's right edge: clear of the drawn border, as far in as above and below.
constexpr double BADGE_INSET = 10;

std::optional<int> rowScore(const PatyVO& exercise) {
    const std::optional<PatyInfo> stored = PatyData::getPaty(exercise.exerciseId());
    std::vector<std::optional<int>> questions;
    // A question without a stored row still adds an empty entry, so the list keeps one entry for
    // each question, in order.
    for (const QuestionPtr& question : exercise.childs) {
        const std::optional<QuestionInfo> row = QuestionStore::load(*question);
        questions.push_back(row ? std::optional(row->score) : std::nullopt);
    }
    return partListScore(exercise.type, stored ? std::optional(stored->score) : std::nullopt, questions);
}

} // namespace

const ScoreItem* PracticePartyChildItem::badge() const {
    // A hidden badge is reported as none, so callers need not ask about visibility themselves.
    return badge_->visible() ? badge_ : nullptr;
}

PracticePartyChildItem::PracticePartyChildItem(std::shared_ptr<const PatyVO> vo)
    : ItemBase(QStringLiteral("PracticePartyChildItem")), vo_(std::move(vo)) {
    addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, GRID))->setSize(WIDTH, HEIGHT);
    auto* icon = addChild(TextureManager::getImage(TextureManager::PRACTICE__ICON));
    icon->setPosition(10, (HEIGHT - icon->height()) / 2);
    const double left = icon->x() + icon->width() + 15;
    auto* name = make<display::TextField>(
        cutName(vo_->name), display::TextFormat{.size = 30, .color = QColor(0x333333), .bold = true});
    name->setWordWrap(false);
    // A long name is drawn smaller rather than under the badge.
    const double room = WIDTH - left - 10 - ScoreItem::SIDE - BADGE_INSET;
    if (name->textWidth() > room)
        name->setScale(room / name->textWidth());
    // Centres by the scaled height, so the scale has to be settled first.
    name->setPosition(left, (HEIGHT - name->textHeight() * name->scaleY()) / 2);
    name->setTouchable(false);
    badge_ = make<ScoreItem>();
    badge_->setPosition(WIDTH - BADGE_INSET - ScoreItem::SIDE, (HEIGHT - ScoreItem::SIDE) / 2);
    badge_->setTouchable(false);
    const std::optional<int> score = rowScore(*vo_);
    badge_->setVisible(score.has_value());
    if (score)
        badge_->updateScore(*score);
    UnitMessage::dispatch().addEventListener(PATY_SCORE, *this, [this](const UnitResultVO& result) {
        // Only a badge that already shows is updated; a row built without a score gets its badge
        // when the list is next drawn.
        if (result.id == vo_->id && badge_->visible())
            badge_->updateScore(result.score);
    });
}

PracticePartyItem::PracticePartyItem(const MapVO& part) : ItemBase(QStringLiteral("PracticePartyItem")) {
    auto* band = addChild(TextureManager::getScale9Image(TextureManager::ITEM_GRAY_DARK, GRID));
    band->setSize(UiManager::WIDTH, 60);
    auto* name = make<display::TextField>(part.name,
                                          display::TextFormat{.size = 25, .color = Qt::black, .bold = true});
    name->setWordWrap(false);
    name->setPosition(15, (60 - name->textHeight()) / 2);
    std::vector<std::shared_ptr<const PatyVO>> exercises;
    std::vector<Weak<display::Sprite>> shown;
    for (size_t j = 0; j < part.childs.size(); ++j) {
        // openExercise copies this id into UnitInfo::patyId, the key under which the pager looks
        // up the list stored below. The two must be the same part id.
        part.childs[j]->parentId = part.id;
        auto* row = addChild(std::make_unique<PracticePartyChildItem>(part.childs[j]));
        // Rows start below the 60 high band and a gap of 10, one every 100: the first at 70, the
        // second at 170.
        row->setPosition((UiManager::WIDTH - PracticePartyChildItem::WIDTH) / 2, 70 + 100 * double(j));
        rows_.push_back(row);
        exercises.push_back(part.childs[j]);
        shown.emplace_back(row);
    }
    const double n = double(part.childs.size());
    // Rows count as 90 high with gaps of 10 between them: three rows give 60 + 10 + 270 + 20 =
    // 360. A part without exercises is the band alone.
    height_ = n > 0 ? 60 + 10 + n * 90 + (n - 1) * 10 : 60;
    UnitInfo::unitPatyOBJ[part.id] = exercises;
    // Held weakly, because clearBlocks can take the rows away while the map entry stays.
    UnitInfo::unitPatyItemOBJ[part.id] = shown;
    heights.push_back(height_);
}

PracticePartyScreen::PracticePartyScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {
    // The command reports back through these two events, so they are connected before update first
    // calls maps.
    command_.addEventListener(PracticePartyCommand::EVENT_READY, *this, [this] { draw(); });
    command_.addEventListener(PracticePartyCommand::EVENT_FAIL, *this, [this] { unreadable(); });
    // The pager announces a move to another exercise this way, and the list is then read again.
    UnitMessage::dispatch().addEventListener(UnitMessage::CHANGE_PATY_CHILD_EVENT, *this,
                                             [this] { update(); });
    container->addEventListener(display::Sprite::TOUCH, *this,
                                [this](const display::TouchEvent& touch) { onTouch(touch); });
}

PracticePartyScreen::~PracticePartyScreen() = default;

void PracticePartyScreen::update() {
    if (!vo)
        return unreadable();
    const QString folder = PracticeQXCommand::unitUrl(*vo);
    // The folder is handed over before the map is requested from it.
    command_.setPubUrl(folder);
    setScale(UiManager::scale);
    // The header always shows, so that its back area leads out even of a unit that cannot be read.
    title(UnitInfo::unitTitle.isEmpty() ? vo->allName.value_or(QStringLiteral(" ")) : UnitInfo::unitTitle,
          true);
    setBG();
    UiManager::hideMenu();
    // The unit id passed here is the same text that draw uses to find the parts in the cache.
    command_.maps(folder + "map.xml", QString::number(vo->id));
}

void PracticePartyScreen::draw() {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    setVisible(true);
    container->setY(TITLEHEIGHT);
    container->setHeight(830 + UiManager::offetHeight);
    // The header is raised above the container so that scrolled rows pass beneath it.
    if (header)
        setChildIndex(header, numChildren() - 1);
    clearBlocks();
    // These lists are shared and grow as the blocks are made, so they are emptied before the first
    // block; otherwise a redraw would append the same parts again.
    UnitInfo::patyIds.clear();
    PracticePartyItem::heights.clear();
    const auto cached = UnitImg::instance().resourcesOBJ.find(QString::number(vo->id));
    // Without cached parts the list stays empty, as the old blocks have already gone.
    if (cached == UnitImg::instance().resourcesOBJ.end())
        return;
    double y = 10;
    for (const MapPtr& part : cached->second) {
        part->unitID = vo->id;
        UnitInfo::patyIds.append(part->id);
        auto* block = container->addChild(std::make_unique<PracticePartyItem>(*part));
        block->setY(y);
        // Each block starts 10 below the one before: blocks of 360 and 60 stand at 10 and 380, and
        // y ends at 450.
        y += block->blockHeight() + 10;
        blocks_.push_back(block);
    }
    // An empty strip right below the last block adds a margin of 10 to the scrollable height. In
    // the example above it covers 440 to 450.
    auto end = std::make_unique<display::Sprite>();
    end->setSize(UiManager::WIDTH, 10);
    end->setY(y - 10);
    container->addChild(std::move(end));
    // Measured once everything is in the container, the strip included.
    container->refreshContentSize();
    // The unit's record, with its number of parts, is added only when there is none yet, so a
    // redraw leaves an existing one as it is.
    if (!UnitPatyData::getUnitPatyList(UnitInfo::unitID))
        UnitPatyData::insetUnitPaty({.unitID = UnitInfo::unitID, .patyNum = int(cached->second.size())});
}

void PracticePartyScreen::unreadable() {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    clearBlocks();
    showToast(UNREADABLE);
}

void PracticePartyScreen::onTouch(const display::TouchEvent& touch) {
    // A touch that merely stopped the list from gliding is not taken as a tap on the row under it.
    if (!UiManager::isClick(*container, touch) || touch.stoppedScroll)
        return;
    PracticePartyChildItem* row = itemOf<PracticePartyChildItem>(touch.target);
    // Touches on a band or between the rows belong to no exercise.
    if (!row)
        return;
    UnitInfo::wherePaty = WhereState::GO;
    // An exercise with a stored record opens in answer mode. Both this and wherePaty must be set
    // before openExercise, since the exercise screen reads them while it builds.
    UnitInfo::isAnswer = PatyData::getPaty(row->vo()->exerciseId()).has_value();
    openExercise(row->vo());
}

void PracticePartyScreen::backed() {
    ScreenManager::gotoScreen(PracticeQXScreen::NAME, &screenClassOf<PracticeQXScreen>());
}

void PracticePartyScreen::clearBlocks() {
    for (PracticePartyItem* block : blocks_)
        block->removeFromParent();
    // The list holds bare pointers to the blocks just removed, so it is emptied with them.
    // removeChildren then takes what was never in the list, such as the end strip.
    blocks_.clear();
    container->removeChildren();
}

void PracticePartyScreen::leftStage() {
    // The rows go when the screen is left; draw makes them anew and shows the screen again.
    clearBlocks();
    setVisible(false);
}

} // namespace oralnest::workbook
