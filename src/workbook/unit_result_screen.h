#pragma once

#include "base/event_dispatcher.h"
#include "content/workbook_model.h"
#include "shell/item_base.h"
#include "shell/screen_base_qx.h"
#include "workbook/unit_result_records.h"

#include <memory>
#include <vector>

namespace oralnest {
class TabBar;
}
namespace oralnest::display {
class TextField;
}

namespace oralnest::workbook {

/// What the unit result asks and announces: a question's stored score, an exercise's score, and the step
/// to the unit's next part.
class UnitResultCommand : public EventDispatcher {
public:
    static inline const EventType<UnitResultVO> PATY_CHILD_SCORE{"PATY_CHILD_SCORE"};

    /// The stored score of a question, 0 without a row.
    static int getScore(int questionId);
    void disPatyChildScore(const UnitResultVO& vo) { dispatchEvent(PATY_CHILD_SCORE, vo); }
    /// "下一练习": the first exercise of the next part that has exercises, or, after the last part, the
    /// completion popup. Ignored while an earlier step is still under way.
    static void nextPaty();
};

/// One question's badge: its score (or "-" for the unscored types) on a band-coloured square.
class UnitResultChildItem : public ItemBase {
public:
    static constexpr double SIZE = 56;
    UnitResultChildItem() : ItemBase(QStringLiteral("UnitResultChildItem")) {}
    void creat(const UnitResultChildVO& vo);
    void updateScore(const QString& text);
    const UnitResultChildVO& vo() const { return vo_; }
    QString label() const;

private:
    UnitResultChildVO vo_;
    display::TextField* label_ = nullptr;
};

/// One exercise's block: its name and score on a band, and a badge per question. Building it stores the
/// exercise's score and the part's redo rows.
class UnitResultItem : public ItemBase {
public:
    UnitResultItem() : ItemBase(QStringLiteral("UnitResultItem")) {}
    void creat(const UnitResultVO& vo);
    const UnitResultVO& vo() const { return vo_; }
    const std::vector<UnitResultChildItem*>& badges() const { return badges_; }
    /// The score text shown on the band, "" while none shows.
    QString scoreText() const;
    void destory();

private:
    void showScore(int score);

    UnitResultVO vo_;
    std::vector<UnitResultChildItem*> badges_;
    display::Sprite* scoreField_ = nullptr;
    Owner listening_;
};

/// The unit result of the open part: one block per exercise with the scores the pupil reached, which it
/// stores; a badge reopens its question, "下一练习" goes on to the next part, and back leads to the part
/// list.
class UnitResultScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("UnitResultScreen");
    UnitResultScreen();
    ~UnitResultScreen() override;

    void refresh(const QVariant& data) override { Q_UNUSED(data) }
    const std::vector<UnitResultItem*>& blocks() const { return blocks_; }

protected:
    void update() override;
    void backed() override;
    void leftStage() override;

private:
    void onTouch(const display::TouchEvent& touch);
    void destory();

    UnitResultCommand command_;
    std::vector<UnitResultItem*> blocks_;
    TabBar* bar_ = nullptr;
};

} // namespace oralnest::workbook
