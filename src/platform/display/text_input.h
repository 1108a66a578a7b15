#pragma once

#include "platform/display/sprite.h"
#include "platform/display/text_field.h"

#include <memory>

namespace oralnest::display {

struct TextInputOptions {
    /// Drawn behind the text and stretched to the input's size; may be null.
    std::unique_ptr<Sprite> skin;
    double width = 460;
    double height = 68;
    /// Font, size and colour of what is typed; the prompt takes the size in grey.
    TextFormat format;
    QString prompt;
    int maxChars = 15;
    bool password = false;
    double paddingLeft = 25;
    double paddingTop = 15;
};

/// A one-line text input: typing, the platform's input methods (Chinese included), a grey prompt while it is
/// empty, masking for passwords and a length limit. The return key sends ENTER.
class TextInput : public Sprite {
public:
    static inline const EventType<> CHANGE{"change"};
    static inline const EventType<> ENTER{"enter"};

    explicit TextInput(TextInputOptions options);
    ~TextInput() override;

    QString text() const;
    void setText(const QString& text);
    const QString& prompt() const { return prompt_->text(); }
    void setPrompt(const QString& prompt);
    int maxChars() const;
    void setMaxChars(int maxChars);
    bool isPassword() const;
    void setPassword(bool password);
    bool hasFocus() const;
    void setFocus();
    void clearFocus();

    QString shownText() const override;

protected:
    bool hitsOwnArea() const override { return true; }

private:
    class Field;
    Sprite* skin_ = nullptr;
    Field* field_ = nullptr;
    TextField* prompt_ = nullptr;
};

} // namespace oralnest::display
