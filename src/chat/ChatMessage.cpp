/*
 * Turns chat text into trimmed login and content pairs, renders them as coloured rich text and
 * adds them as rows to the ban list. The one-argument constructor splits raw text, the
 * two-argument one takes the parts as given, and a line left without a login later renders as
 * nothing. GetMessage colours the login through GetColorByLogin, which maps three of its
 * characters to hexadecimal pairs. ShownConversation joins the rendered lines into one text.
 */
#include "chat/ChatMessage.h"

#include <algorithm>
#include <vector>

#include "chat/BanItemCollection.h"
#include "chat/BanMessageCollectionController.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserRelations.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "engine/TextUtf16.h"
#include "engine/Transform.h"
#include "engine/presentation/Graphic.h"

namespace zv {

namespace {
// Letters from 80 upwards in steps of about 3.5, digits above them; 9 jumps to ff.
constexpr const char* kLetterValues[26] = {"80", "83", "87", "8a", "8e", "91", "95", "98", "9b",
                                           "9f", "a3", "a7", "aa", "ad", "b1", "b4", "b7", "bb",
                                           "be", "c2", "c5", "c8", "cc", "cf", "d2", "d6"};
constexpr const char* kDigitValues[10] = {"d9", "dc", "e0", "e3", "e6", "ea", "ed", "f0", "f4", "ff"};
constexpr float kMaxListHeight = 13300.0f;

// The login as the phone counts it, one entry per UTF-16 code unit: Latin letters lower-cased,
// every character outside ASCII a placeholder that colours like any other non-letter.
std::vector<char32_t> ColourUnits(const std::string& login) {
    std::vector<char32_t> units;
    std::size_t at = 0;
    while (at < login.size()) {
        int bytes = 1;
        int count = engine::TextUtf16::CharacterAt(login, at, bytes);
        unsigned char c = static_cast<unsigned char>(login[at]);
        if (bytes == 1 && c < 0x80) {
            units.push_back(static_cast<char32_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        } else {
            // At least one unit is pushed even for a count of 0, so a login that is not empty
            // gives GetColorByLogin something to index.
            for (int i = 0; i < std::max(count, 1); ++i) units.push_back(U'\uFFFD');
        }
        // Advancing by at least one byte keeps the loop moving even if no length is reported.
        at += static_cast<std::size_t>(std::max(bytes, 1));
    }
    return units;
}
} // namespace

ChatMessage::ChatMessage(const std::string& AllText) {
    std::vector<std::string> pieces = StringUtils::Split(AllText, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
    if (pieces.size() != 2) return;
    login = StringUtils::Trim(pieces[0]);
    content = StringUtils::Trim(pieces[1]);
}

ChatMessage::ChatMessage(const std::string& username, const std::string& txt)
    : login(StringUtils::Trim(username)), content(StringUtils::Trim(txt)) {}

ChatMessage ChatMessage::SystemLine(const std::string& txt) {
    // The two-argument constructor does not split, so a diagnostic text may itself contain the
    // separator.
    ChatMessage line(SystemLogin, txt);
    line.is_system_message = true;
    return line;
}

std::string ChatMessage::GetMessage() const {
    if (login.empty()) return "";
    // Neutralising comes before the tags are added, because the tags built here must keep working.
    // The colour is taken from the raw login, so it does not depend on how markup gets rewritten.
    const std::string shownLogin = StringUtils::NeutralizeMarkup(login);
    const std::string shownContent = StringUtils::NeutralizeMarkup(content);
    if (is_system_message) return "<color=yellow>" + shownLogin + " : " + shownContent + "</color>\n";
    return "<color=" + GetColorByLogin(login) + ">" + shownLogin + "</color> : " + shownContent + "\n";
}

std::string ChatMessage::GetColorByLogin(const std::string& login) {
    std::vector<char32_t> units = ColourUnits(login);
    if (units.empty()) return "#808080ff";
    // "Bob7" gives the units b, o, b, 7, so n is 4 and the picks are indexes 0, 2 and 3:
    // "#8383f0ff". A login of one unit uses it for all three channels.
    const std::size_t n = units.size();
    return "#" + GetColorByAlpha(units[0]) + GetColorByAlpha(units[n / 2]) + GetColorByAlpha(units[n - 1]) + "ff";
}

std::string ChatMessage::GetColorByAlpha(char32_t character) {
    if (character >= U'a' && character <= U'z') return kLetterValues[character - U'a'];
    if (character >= U'0' && character <= U'9') return kDigitValues[character - U'0'];
    return "80";
}

void ChatMessage::GetMessageForBanScene(int index) const {
    BanMessageCollectionController* controller = BanMessageCollectionController::Instance();
    if (!controller) return;
    engine::RectTransform* container = controller->BanParent.Get();
    engine::SceneObject* rowTemplate = controller->BanMessageTemplate.Get();
    BanItemCollection* collection = BanItemCollection::Instance();
    if (!container || !rowTemplate || !collection) return;

    engine::SceneObject& holder = container->GetGameObject();
    if (auto* text = holder.GetComponent<engine::Text>()) text->SetEnabled(false);
    // Setting the offsets and the size can move the container, so its y is remembered here and put
    // back at the end.
    const engine::Vector3 kept = container->GetTransform().LocalPosition();

    container->OffsetMin({controller->MinX, controller->MinY});
    container->OffsetMax({controller->MaxX, controller->MaxY});

    // k counts the rows before this one is added, so the first row lands at y 0 and, with rows 100
    // high, the fourth at 300.
    const float k = static_cast<float>(collection->BanItems.size());
    auto* templateRect = rowTemplate->GetComponent<engine::RectTransform>();
    const float templateHeight = templateRect ? templateRect->SizeDelta().y : 0.0f;
    const float height = std::clamp(templateHeight * k, 0.0f, kMaxListHeight);

    engine::SceneObject* row = ObjectFactory::Instance().CreateGameObjectUnderParent(container->GetTransform(), *rowTemplate);
    if (!row) return;
    BanItem* item = row->GetComponent<BanItem>();
    if (item) item->PasteMessage(login, content, index);
    auto* rowRect = row->GetComponent<engine::RectTransform>();
    const float rowHeight = rowRect ? rowRect->SizeDelta().y : templateHeight;
    row->GetTransform().SetLocalPosition({0.0f, k * rowHeight, container->GetTransform().LocalPosition().z});
    if (item) collection->BanItems.push_back(item);

    container->SizeDelta({container->SizeDelta().x, height});
    const engine::Vector3 now = container->GetTransform().LocalPosition();
    container->GetTransform().SetLocalPosition({now.x, kept.y, now.z});
}

std::string ShownConversation(const std::vector<ChatMessage>& oldestFirst) {
    // Putting each rendered line in front reverses the order: A then B gives B's text first. A
    // line is kept when CheckBlacklist returns true for its login.
    std::string text;
    for (const ChatMessage& line : oldestFirst)
        if (UserRelations::CheckBlacklist(line.Login())) text = line.GetMessage() + text;
    return text;
}

} // namespace zv
