/*
 * Keeps the text of an entry field, its label and its placeholder in step while code or the
 * keyboard changes it. Text changes go through Set, which applies the limit, refreshes the label
 * and raises onValueChanged. Update feeds the frame's input to TypeText, Backspace and Submit,
 * which act only on the focused field. Activating one field takes the focus from the others.
 */
#include "engine/presentation/InputField.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/TextUtf16.h"
#include "engine/presentation/Graphic.h"

namespace zv::engine {

void InputField::Set(std::string value, bool notify) {
    if (limit_ > 0) value = TextUtf16::Truncate(value, limit_);
    // An unchanged value raises no event, but the label is still refreshed.
    if (value == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Set(value, true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Set(value, false); }

void InputField::CharacterLimit(int units) {
    limit_ = units < 0 ? 0 : units;
    // Running the present text through Set cuts it to the new limit; listeners hear of it only
    // when something was cut.
    Set(text_, true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // The two types must agree, because IsPassword looks at both: leaving a password type here has
    // to clear the input type too, or the text would stay masked.
    if (type == ContentType::Password || type == ContentType::Pin) inputType_ = InputType::Password;
    else if (inputType_ == InputType::Password) inputType_ = InputType::Standard;
    UpdateLabel();
}

void InputField::SetInputType(InputType type) {
    inputType_ = type;
    if (type == InputType::Password) contentType_ = ContentType::Password;
    else if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) contentType_ = ContentType::Custom;
    UpdateLabel();
}

std::string InputField::DisplayText() const {
    if (!IsPassword()) return text_;
    return std::string(static_cast<size_t>(TextUtf16::Length(text_)), asteriskChar);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) t->SetText(DisplayText());
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // The keyboard types into one field: the one tapped last.
    for (InputField* other : FindObjectsOfType<InputField>())
        if (other != this) other->focused_ = false;
    focused_ = true;
}

void InputField::DeactivateInputField() { focused_ = false; }

bool InputField::Accepts(const std::string& c) const {
    if (c.empty()) return false;
    auto ch = static_cast<unsigned char>(c[0]);
    bool digit = c.size() == 1 && ch >= '0' && ch <= '9';
    switch (contentType_) {
        case ContentType::IntegerNumber: return digit || (c == "-" && text_.empty());
        case ContentType::DecimalNumber: return digit || c == "." || (c == "-" && text_.empty());
        case ContentType::Pin: return digit;
        case ContentType::Alphanumeric:
            return c.size() == 1 && (digit || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'));
        default: break;
    }
    if (c == "\n" || c == "\r") return lineType == LineType::MultiLineNewline;
    return true;
}

bool InputField::TypeText(const std::string& typed) {
    if (!focused_ || !IsInteractable()) return false;
    std::string value = text_;
    int units = TextUtf16::Length(value);
    bool all = true;
    for (size_t i = 0; i < typed.size();) {
        int bytes = 1;
        int u = TextUtf16::CharacterAt(typed, i, bytes);
        std::string c = typed.substr(i, static_cast<size_t>(bytes));
        i += static_cast<size_t>(bytes);
        // Typing stops at the first character that does not fit, while one of the wrong kind is
        // merely skipped. With limit 5 and "abc" in the field, typing "d", a two-unit emoji and
        // "e" leaves "abcd": the emoji would make 6, and "e" is never tried.
        if (limit_ > 0 && units + u > limit_) {
            all = false;
            break;
        }
        if (!Accepts(c)) {
            all = false;
            continue;
        }
        value += c;
        units += u;
    }
    // One Set for the whole batch, so listeners get at most one change event.
    Set(value, true);
    return all;
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Step back over one whole UTF-8 character.
    size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    // For "aé" (three bytes) end moves from 2 to 1, past the continuation byte, and "a" remains.
    Set(text_.substr(0, end), true);
}

void InputField::Submit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that activates the field again keeps its focus.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    const std::string& typed = Input::InputString();
    // Typed text goes in first, so that a Return in the same frame submits it as well.
    if (!typed.empty()) TypeText(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return) && lineType != LineType::MultiLineNewline) Submit();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Focus is dropped without onEndEdit; only Submit raises that.
    focused_ = false;
}

} // namespace zv::engine
