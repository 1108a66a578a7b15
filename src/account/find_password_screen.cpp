/*
 * Builds a single centred line with the service number from the settings.
 */
#include "account/find_password_screen.h"

#include "platform/system/settings.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest {

void FindPasswordScreen::update() {
    if (VistorQX::loadingWindow)
        VistorQX::loadingWindow->close();
    setScale(UiManager::scale);
    setBG();
    // Emptied first, so that a repeated update does not stack a second line on the old one.
    clearContainer(*container);
    title(QStringLiteral("找回密码"), true);
    // The number is escaped because the line is markup: a "<" in it would otherwise start a tag.
    const QString line =
        QStringLiteral("<font color=\"#000000\">请致电 :</font> <font color=\"#1ABB9B\">%1</font>")
            .arg(UiManager::escape(Settings::current().servicePhone));
    auto text = UiManager::getTextField(line, 0, 0, 0, 0, Qt::black, 40, false, true);
    text->setWordWrap(false);
    text->setPosition((UiManager::WIDTH - text->textWidth()) / 2, 130);
    container->setY(0);
    container->addChild(std::move(text));
}

} // namespace oralnest
