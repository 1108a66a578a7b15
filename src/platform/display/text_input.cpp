/*
 * Builds a one-line input from an optional skin, a prompt and Qt's TextInput item. The editor item
 * holds the text, length limit, echo mode and focus, and the accessors read and write its
 * properties directly, so there is no second copy to keep in step. Its signals drive the prompt's
 * visibility and the CHANGE and ENTER events.
 */
#include "platform/display/text_input.h"

#include "platform/display/qml_items.h"
#include "platform/display/qml_signal.h"

#include <QFont>
#include <QQuickItem>

namespace oralnest::display {

namespace {

// Values of TextInput.echoMode.
constexpr int NORMAL = 0, PASSWORD = 2;
const QColor PROMPT_COLOUR(0xCC, 0xCC, 0xCC);

} // namespace

/// Qt's own editor, which brings the cursor, selection and input methods.
class TextInput::Field : public Sprite {
public:
    Field()
        : Sprite(createQuickItem(
              "import QtQuick\nTextInput { clip: true; verticalAlignment: TextInput.AlignVCenter }")) {}
    QQuickItem* editor() const { return item(); }

protected:
    bool hitsOwnArea() const override { return true; }
};

// Options are taken by value because the skin is moved out of them into the child list.
TextInput::TextInput(TextInputOptions options) {
    if (options.skin) {
        skin_ = addChild(std::move(options.skin));
        skin_->setSize(options.width, options.height);
    }
    // The prompt copies the whole format and changes only the colour, so its font, size and
    // boldness match the typed text.
    TextFormat promptFormat = options.format;
    promptFormat.color = PROMPT_COLOUR;
    prompt_ = make<TextField>(options.prompt, promptFormat);
    prompt_->setTouchable(false);
    field_ = make<Field>();
    // The editor is never lower than 1.4 times the font size, even if that eats into the padding.
    // The default options give max(68 - 30, 33.6) = 38 at y = 15; a height of 50 gives max(20,
    // 33.6) = 33.6 at y = 8.2.
    const double fieldHeight = std::max(options.height - 2 * options.paddingTop, options.format.size * 1.4);
    field_->setPosition(options.paddingLeft, (options.height - fieldHeight) / 2);
    field_->setSize(std::max(0.0, options.width - options.paddingLeft * 2), fieldHeight);
    // Centred by its measured height, so this has to follow the creation of the prompt with its
    // text and format.
    prompt_->setPosition(options.paddingLeft, (options.height - prompt_->height()) / 2);

    QQuickItem* editor = field_->editor();
    QFont font(options.format.font.isEmpty() ? TextField::DEFAULT_FONT : options.format.font);
    font.setPixelSize(std::max(1, int(std::lround(options.format.size))));
    font.setBold(options.format.bold);
    editor->setProperty("font", font);
    editor->setProperty("color", options.format.color);
    setMaxChars(options.maxChars);
    setPassword(options.password);
    // The signal also fires when setText() changes the text, so changes from code send CHANGE too.
    // The prompt is updated first, so handlers see it in its new state.
    QmlSignal::connect(editor, SIGNAL(textChanged()), *this, [this] {
        prompt_->setVisible(text().isEmpty());
        dispatchEvent(CHANGE);
    });
    QmlSignal::connect(editor, SIGNAL(accepted()), *this, [this] { dispatchEvent(ENTER); });
    setSize(options.width, options.height);
}

TextInput::~TextInput() = default;

QString TextInput::text() const {
    return field_->editor()->property("text").toString();
}

void TextInput::setText(const QString& text) {
    field_->editor()->setProperty("text", text);
}

void TextInput::setPrompt(const QString& prompt) {
    prompt_->setText(prompt);
}

int TextInput::maxChars() const {
    return field_->editor()->property("maximumLength").toInt();
}

void TextInput::setMaxChars(int maxChars) {
    field_->editor()->setProperty("maximumLength", maxChars);
}

bool TextInput::isPassword() const {
    return field_->editor()->property("echoMode").toInt() == PASSWORD;
}

void TextInput::setPassword(bool password) {
    field_->editor()->setProperty("echoMode", password ? PASSWORD : NORMAL);
}

bool TextInput::hasFocus() const {
    return field_->editor()->hasActiveFocus();
}

void TextInput::setFocus() {
    // Unlike a plain setFocus(true), this also gives focus to the enclosing focus scopes, without
    // which the editor might not receive keys.
    field_->editor()->forceActiveFocus();
}

void TextInput::clearFocus() {
    field_->editor()->setFocus(false);
}

QString TextInput::shownText() const {
    // This is the text as displayed, so a password comes back masked; text() returns what was
    // really typed.
    return field_->editor()->property("displayText").toString();
}

} // namespace oralnest::display
