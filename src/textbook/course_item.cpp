/*
 * Draws a lesson card the first time it reaches the display, with the name on the left and the
 * page label on the right, placed from the name's measured height.
 */
#include "textbook/course_item.h"

#include "shell/texture_manager.h"
#include "shell/ui_manager.h"
#include "textbook/unit_layout.h"

namespace oralnest {

void CourseItem::onStageChanged(bool onStage) {
    ItemBase::onStageChanged(onStage);
    // Later returns to the display keep the parts already made; without the flag each return would
    // add a second set.
    if (onStage && !built_)
        build();
}

void CourseItem::build() {
    built_ = true;
    auto* frame = addChild(TextureManager::getScale9Image(TextureManager::RECT_WHITE_BORDER, {5, 5, 40, 40}));
    frame->setSize(WIDTH, HEIGHT);
    auto page = UiManager::getTextField("P" + data_.page, 0, 0, 0, 0, Qt::black, UiManager::FONT_SIZE_SMALL);
    page->setWordWrap(false);
    auto name = UiManager::getTextField(textbook::cut(data_.name, NAME_LENGTH), 0, 0, 0, 0, Qt::black,
                                        UiManager::FONT_SIZE_NORMAL);
    name->setWordWrap(false);
    // A long name gets a smaller size rather than running under the page label.
    const double room = WIDTH - 10 - page->textWidth() - 20;
    // The loop ends at size 18 or below even if the name is still too wide. A page label 60 wide
    // leaves 580 - 10 - 60 - 20 = 490.
    for (display::TextFormat format = name->format(); name->textWidth() > room && format.size > 18;) {
        format.size -= 2;
        name->setFormat(format);
    }
    const double nameY = (HEIGHT - name->textHeight()) / 2;
    name->setPosition(10, nameY);
    page->setPosition(WIDTH - 10 - page->textWidth(), nameY + name->textHeight() - page->textHeight() - 4);
    addChild(std::move(name));
    addChild(std::move(page));
}

} // namespace oralnest
