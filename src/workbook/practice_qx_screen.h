#pragma once

#include "content/workbook_model.h"
#include "shell/item_base.h"
#include "shell/screen_base_qx.h"

#include <functional>
#include <memory>
#include <vector>

namespace oralnest::display {
class TextField;
}

namespace oralnest::workbook {

class PracticeQXProxy;
class PracticeQXCommand;
class LockItem;

/// One unit of the workbook unit list: a white bar with the unit's name and, over it while the unit is not
/// downloaded, its lock.
class PracticeItem : public ItemBase {
public:
    static constexpr double WIDTH = 610, HEIGHT = 80;

    PracticeItem();
    void creat(const PracticeQXVO& vo);
    PracticeQXVO& vo() { return vo_; }
    const PracticeQXVO& vo() const { return vo_; }
    LockItem& lock() const { return *lock_; }
    void destory() { removeChildren(); }

private:
    PracticeQXVO vo_;
    LockItem* lock_;
};

/// The lock of a unit that is not downloaded: it covers its whole row, so that any tap on the row is a tap
/// on the lock.
class LockItem : public ItemBase {
public:
    explicit LockItem(PracticeItem& row);
    PracticeItem& row() const { return row_; }

protected:
    bool hitsOwnArea() const override { return true; }

private:
    PracticeItem& row_;
};

/// The workbook unit list: the chosen book's workbook units, a lock over each unit that is not downloaded,
/// the download behind a lock, and the opening of a downloaded unit (after the redo question when it is
/// finished).
class PracticeQXScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("PracticeQXScreen");
    /// The list's last scroll position and the book it showed, kept across visits.
    static inline int verticalScrollPosition = 0;
    static inline QString schoolName;

    PracticeQXScreen();
    ~PracticeQXScreen() override;

    void refresh(const QVariant& data) override { calldata = data; }
    const std::vector<PracticeItem*>& rows() const { return rows_; }
    PracticeQXCommand& command() const { return *command_; }

protected:
    void update() override;
    void callBack() override;
    void leftStage() override;

private:
    PracticeQXScreen(std::unique_ptr<PracticeQXProxy> proxy, std::unique_ptr<PracticeQXCommand> command);
    void onTouch(const display::TouchEvent& touch);
    void openUnit(PracticeItem& row);
    void tapLock(LockItem& lock);
    void onFileComplete(int unitId);

    std::unique_ptr<PracticeQXProxy> proxy_;
    std::unique_ptr<PracticeQXCommand> command_;
    std::vector<PracticeItem*> rows_;
    display::TextField* bookTitle_ = nullptr;
    display::Sprite* bookBar_ = nullptr;
    Owner scrolls_;
};

/// Registered with the navigator and never asked for: no screen leads to it.
class PracticeLoginQXScreen : public ScreenBaseQX {
public:
    static inline const QString NAME = QStringLiteral("PracticeLoginQXScreen");
    PracticeLoginQXScreen() : ScreenBaseQX(nullptr, nullptr, NAME) {}
};

} // namespace oralnest::workbook
