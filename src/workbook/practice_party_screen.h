#pragma once

#include "content/unit_loader.h"
#include "content/workbook_model.h"
#include "shell/item_base.h"
#include "shell/screen_base_qx.h"

#include <optional>
#include <vector>

namespace oralnest::display {
class TextField;
}

namespace oralnest::workbook {

class ScoreItem;

/// One exercise of the part list: its name and its score badge.
class PracticePartyChildItem : public ItemBase {
public:
    static constexpr double WIDTH = 610, HEIGHT = 90;

    explicit PracticePartyChildItem(std::shared_ptr<const PatyVO> vo);
    const std::shared_ptr<const PatyVO>& vo() const { return vo_; }
    /// The badge, or null while the row shows none.
    const ScoreItem* badge() const;

private:
    std::shared_ptr<const PatyVO> vo_;
    ScoreItem* badge_;
};

/// One part of the part list: its heading and its exercise rows.
class PracticePartyItem : public ItemBase {
public:
    /// The heights of the blocks in build order; the screen empties it before each build.
    static inline std::vector<double> heights;

    explicit PracticePartyItem(const MapVO& part);
    const std::vector<PracticePartyChildItem*>& rows() const { return rows_; }
    double blockHeight() const { return height_; }

private:
    std::vector<PracticePartyChildItem*> rows_;
    double height_;
};

/// The part list of the open workbook unit: loads the unit, shows each part with its exercises and their
/// scores, counts the unit's parts once, and opens a tapped exercise on the screen of its type.
class PracticePartyScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("PracticePartyScreen");
    /// The open unit, set by the unit list.
    static inline std::optional<PracticeQXVO> vo;
    /// Shown when the unit's files cannot be read.
    static inline const QString UNREADABLE = QStringLiteral("这个单元打不开，请重新下载");

    PracticePartyScreen();
    ~PracticePartyScreen() override;

    void refresh(const QVariant& data) override { calldata = data; }
    const std::vector<PracticePartyItem*>& blocks() const { return blocks_; }

protected:
    void update() override;
    void backed() override;
    void leftStage() override;

private:
    void draw();
    void unreadable();
    void onTouch(const display::TouchEvent& touch);
    void clearBlocks();

    PracticePartyCommand command_;
    std::vector<PracticePartyItem*> blocks_;
};

} // namespace oralnest::workbook
