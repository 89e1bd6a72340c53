#pragma once

#include <string>

#include "engine/presentation/Selectable.h"

namespace zv::engine {

class Text;

// A text entry. The character limit counts UTF-16 code units (0: no limit): typed characters past it
// are refused, and text set by code is cut to it without splitting a character. In password mode the
// shown text is one asterisk per code unit, so the password never reaches a label. While focused it
// takes the frame's typed text from Input (Return submits, Backspace deletes one character).
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
                             Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9 };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    LineType lineType = LineType::SingleLine;
    char asteriskChar = '*';

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    int CharacterLimit() const { return limit_; }
    void CharacterLimit(int units);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    InputType GetInputType() const { return inputType_; }
    void SetInputType(InputType type);
    bool IsPassword() const { return inputType_ == InputType::Password || contentType_ == ContentType::Password ||
                                     contentType_ == ContentType::Pin; }
    // What the label shows.
    std::string DisplayText() const;

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Types text as the keyboard would: each character is refused once the limit is reached.
    // False when anything was refused or the field is not focused and usable.
    bool TypeText(const std::string& typed);
    void Backspace();
    // Ends editing as the keyboard's done key does.
    void Submit();

    void OnPointerClick(const PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);
    void UpdateLabel();
    bool Accepts(const std::string& character) const;
    std::string text_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    InputType inputType_ = InputType::Standard;
    bool focused_ = false;
};

} // namespace zv::engine
