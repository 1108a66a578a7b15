/*
 * Builds a small login screen from the display classes and drives it through simulated taps and
 * typing. The constructor stacks background, header, name field, button and message line in design
 * units, and the button's listener reads the field and writes the message. The test follows both
 * paths of that listener, first with an empty name and then with a typed one, finding sprites by
 * the text they show.
 */
#include "platform/display/button.h"
#include "platform/display/header.h"
#include "platform/display/image.h"
#include "platform/display/list.h"
#include "platform/display/shapes.h"
#include "platform/display/stage.h"
#include "platform/display/text_input.h"
#include "support/ui/ui.h"

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

namespace {

const QColor GREEN("#1ABB9B");

/// A screen as the app writes one: laid out on the 640-wide design canvas and scaled to the stage.
class LoginScreen : public Sprite {
public:
    explicit LoginScreen(const Canvas& canvas) {
        setScale(canvas.scale);
        // The extra height is in design units like the sizes below, since the scale set above
        // applies to the children.
        const double fullHeight = Canvas::HEIGHT + canvas.offetHeight;
        make<Quad>(Canvas::WIDTH, fullHeight, QColor(0xF4, 0xF4, 0xF4));
        auto* header =
            make<Header>(Canvas::WIDTH, 90, std::make_unique<Quad>(1, 1, QColor(0x11, 0x88, 0x70)));
        header->setTitle(
            std::make_unique<TextField>("登录", TextFormat{.size = 36, .color = Qt::white, .bold = true}));
        name_ = make<TextInput>(TextInputOptions{.skin = std::make_unique<Quad>(1, 1, Qt::white),
                                                 .format = {.size = 30, .color = QColor(0x33, 0x33, 0x33)},
                                                 .prompt = "用户名"});
        name_->setPosition(90, 160);
        auto* login =
            make<Button>(ButtonOptions{.label = "登录",
                                       .format = {.size = 30, .color = Qt::white},
                                       .defaultSkin = std::make_unique<Quad>(1, 1, GREEN),
                                       .downSkin = std::make_unique<Quad>(1, 1, QColor(0x11, 0x88, 0x70)),
                                       .width = 460,
                                       .height = 80});
        login->setPosition(90, 260);
        message_ = make<TextField>("", TextFormat{.size = 24, .color = Qt::red, .align = Align::Center});
        message_->setWidth(Canvas::WIDTH);
        message_->setY(360);
        login->addEventListener(Button::TRIGGERED, *this, [this] {
            message_->setText(name_->text().isEmpty() ? "请输入用户名" : "欢迎，" + name_->text());
        });
    }

private:
    TextInput* name_;
    TextField* message_;
};

} // namespace

TEST(Screen, IsLaidOutInDesignUnitsAndDrivenThroughRealInput) {
    test::Ui ui({768, 1024});
    ui.gpu().make<LoginScreen>(ui.stage().canvas());
    // The header shows the same text as the button, so findAll matches there too; the button was
    // added later and comes last.
    const auto loginButton = [&] {
        return ui.findAll([](const Sprite& s) { return s.shownText() == "登录"; }).back();
    };
    ui.tap(*loginButton());
    ASSERT_NE(ui.find("请输入用户名"), nullptr);
    ui.tap("用户名");
    ui.type("小明");
    ui.tap(*loginButton());
    EXPECT_NE(ui.find("欢迎，小明"), nullptr);
    // The texts come in tree order: title, name field, button, message. The typed name stands
    // where the prompt was.
    EXPECT_EQ(ui.texts(), QStringList({"登录", "小明", "登录", "欢迎，小明"}));
    ui.screenshot("login-768x1024");
}
