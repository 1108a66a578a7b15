#pragma once

#include "platform/display/button.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"

#include <QString>

#include <functional>
#include <memory>

namespace oralnest::services {

/// The layer of the extension's views on the window's top layer, in design units; null without a window.
display::Sprite* servicesLayer();

/// Shows a short toast near the bottom of the window for `seconds`; a newer toast replaces it.
void showToast(const QString& text, double seconds);

/// A modal card in the app's style: a dimmed sheet over the whole window, a white rounded card with a
/// title, a message and a row of buttons.
class Dialog : public display::Sprite {
public:
    struct Action {
        QString label;
        bool primary = true;
        std::function<void(Dialog&)> run;
    };

    Dialog(const QString& title, const QString& message, std::vector<Action> actions);

    /// A one-line field under the message, for the feedback window.
    display::TextInput& addInput(const QString& prompt, int maxChars);
    display::TextInput* input() const { return input_; }
    void setMessage(const QString& message);
    /// Replaces the buttons.
    void setActions(std::vector<Action> actions);
    /// Closes the dialog; safe from inside a button's handler.
    void close() { dispose(); }

private:
    void layout();

    display::Sprite* card_;
    display::Sprite* cardSkin_;
    display::TextField* title_;
    display::TextField* message_;
    display::TextInput* input_ = nullptr;
    std::vector<display::Button*> buttons_;
};

/// Opens a dialog on the services layer and returns it; null without a window.
Dialog* openDialog(const QString& title, const QString& message, std::vector<Dialog::Action> actions);

} // namespace oralnest::services
