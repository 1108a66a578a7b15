#pragma once

#include "base/clock.h"
#include "platform/display/button.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "platform/display/text_input.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace oralnest {

class ProgressBar;

/// The panel that the popup layer shows: a white rounded card with a message and the buttons its caller made
/// (already placed, each with its own handler), in one of four kinds.
class Popup : public display::Sprite {
public:
    enum Kind { MESSAGE = 0, PROGRESS = 1, PASSWORD = 2, SPINNER = 3 };

    static constexpr double WIDTH = 560;
    static constexpr double HEIGHT = 244;
    static constexpr double TALL_HEIGHT = 400;
    static constexpr double PASSWORD_HEIGHT = 530;
    static constexpr double MESSAGE_SIZE = 30;
    /// Degrees the spinner turns, anticlockwise, at each tick.
    static constexpr double SPIN_STEP = 3;
    static constexpr Millis SPIN_INTERVAL = 10ms;

    /// `more` is the tall message panel with left-aligned text (the recording tips).
    Popup(const QString& message, std::vector<std::unique_ptr<display::Button>> buttons, Kind type = MESSAGE,
          bool more = false);
    ~Popup() override;

    Kind kind() const { return kind_; }
    const QString& message() const { return message_->text(); }
    /// The buttons, in the order given.
    const std::vector<display::Button*>& buttons() const { return buttons_; }
    display::Button* button(const QString& label) const;

    // The password form.
    QString oldPassword() const;
    QString newPassword() const;
    /// The repeated new password.
    QString repeatedPassword() const;
    /// The old password and the new one are given, and the repetition matches the new one exactly.
    bool isPasswordValid() const;
    /// Puts a text into the form's red line, replacing what stood there.
    void shoValidateMsg(const QString& text);
    QString validateMsg() const;
    display::TextInput* input(int index) const;

    // The progress panel.
    /// A percent; the fraction is dropped.
    void updateProgress(double value);
    ProgressBar* progressBar() const { return bar_; }

    // The spinner.
    display::Sprite* spinner() const { return spinHolder_; }
    bool spinning() const { return spinTimer_.running(); }

private:
    void buildPassword();
    void buildSpinner();
    /// Makes room below a message that runs into the buttons: the buttons move down and the card grows.
    void fitMessage();
    void fitLines();

    Kind kind_;
    display::Sprite* background_;
    display::TextField* message_;
    std::vector<display::Button*> buttons_;
    std::array<display::TextInput*, 3> inputs_{};
    display::TextField* validateLine_ = nullptr;
    ProgressBar* bar_ = nullptr;
    display::Sprite* spinHolder_ = nullptr;
    Timer spinTimer_;
};

} // namespace oralnest
