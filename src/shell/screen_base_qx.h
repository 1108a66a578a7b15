#pragma once

#include "base/reusable_pool.h"
#include "platform/display/header.h"
#include "platform/display/scroll_container.h"
#include "remote/data_event.h"
#include "shell/screen.h"
#include "shell/screen_base_name.h"

#include <any>

namespace oralnest {

class ProxyBase;
class CommandBase;
class SkinImage;
namespace display {
class Button;
} // namespace display

/// The base of the workbook side's screens and of the settings, login and registration screens: the green
/// header with its back area, a scroll container below it, a grey background, the wiring of a proxy's replies
/// to `callBack()`, and `update()` once each completed change of screen that ends here.
class ScreenBaseQX : public Screen {
public:
    static constexpr int TITLEHEIGHT = 90;
    static inline QString& ALLNAME = ScreenBaseName::ALLNAME;

    /// `name` is the navigator id; the proxy and the command stay owned by the subclass and must outlive
    /// this base's use of them, which ends with the screen.
    explicit ScreenBaseQX(ProxyBase* proxy = nullptr, CommandBase* command = nullptr,
                          std::optional<QString> name = std::nullopt);
    ~ScreenBaseQX() override;

    const std::optional<QString>& EVENT_NAME() const { return eventName_; }
    int number() const override { return id; }

    /// Stores the data and calls `upDate()`.
    void refresh(const QVariant& data) override;

    /// The exercise and result screens set this in their update (1 to 6).
    int id = 0;

protected:
    /// After a reply or configuration event of the proxy has set `data`.
    virtual void callBack() {}
    /// Builds the screen's content, once each completed change to the screen.
    virtual void update() {}
    /// The "下一题" button.
    virtual void nextPractice() {}
    /// The back step of the back area; the base applies the header's back rules.
    virtual void backed();
    virtual void upDate() {}

    /// Makes the header: the title (the whole header hidden when it is empty), the back area when `isback`,
    /// and the "下一题" button on the right when `isPractice`. The bottom tab bar is never asked for.
    void title(const std::optional<QString>& str = std::nullopt, bool isback = true,
               bool isBottomMenu = false, bool isPractice = false);
    void changeTitle(const QString& str, int size = 36);
    /// Stretches the background to the full height and puts it beneath everything else.
    void setBG();
    static void clearContainer(display::Sprite& container);

    /// Arms the back area again, as the leave-exercise question's "取消" does.
    void armBack() { backArmed_ = true; }

    void initialize() override;

    const int BOTTOMMENUHEIGHT;
    // The base places these three from the bottom up: background, container, header (once `title` made it).
    // Subclasses move and size them.
    SkinImage* bg;
    display::ScrollContainer* container;
    display::Header* header = nullptr;
    ReusablePool& reusablepool = ReusablePool::getInstance();
    ProxyBase* model;
    CommandBase* conmmand;
    /// The data of the last reply or configuration event of the proxy.
    std::any data;
    /// The data of the last `refresh`.
    QVariant calldata;
    display::Button* nextButton = nullptr;

private:
    /// A change of the navigator has completed on the screen `id`.
    void onTransitionComplete(const QString& id);
    void onBackTouch(const display::TouchEvent& touch);

    std::optional<QString> eventName_;
    display::Sprite* backArea_ = nullptr;
    bool backArmed_ = true;
    Owner screenUpdate_;
};

} // namespace oralnest
