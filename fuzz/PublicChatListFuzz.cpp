// The public chat list the backend answers a fetch with: any text gives records that each have a
// login and a text, an id that is the record's own whole number or 0, a buffer of exactly those
// records, a highest id no record exceeds, and a rendering of at most fifty ordinary lines with
// only their own colour tags, whatever logins, markup and separators the text holds.
#include "FuzzHarness.h"

#include <algorithm>

#include "chat/PublicMessages.h"
#include "engine/SceneObject.h"

using namespace zv;

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(text);
    const std::vector<PublicMessages::Record> records = PublicMessages::ReadRecords(text);
    std::int32_t highest = 0;
    for (const PublicMessages::Record& r : records) {
        fuzz::Check(!r.login.empty() && !r.text.empty(), "a record has its login and its text", shown);
        highest = std::max(highest, r.id);
    }

    engine::SceneObject& object = engine::SceneObject::Create("CommCenter");
    auto& buffer = object.AddComponent<PublicMessages>();
    buffer.PasteMessagesFromBackend(text);
    fuzz::Check(buffer.messages.size() == records.size(), "the buffer holds exactly the records read", shown);
    fuzz::Check(buffer.lastMessageId == highest, "the highest id is the highest id read", shown);
    buffer.PasteNewMessagesFromBackend(text);
    fuzz::Check(buffer.messages.size() <= 50, "new lines keep the buffer at fifty", shown);

    const std::string rendered = buffer.GetMessages();
    fuzz::Check(buffer.messages.size() <= 50, "a rendering keeps fifty lines", shown);
    fuzz::Check(rendered.find("<color=yellow>") == std::string::npos, "no outside line shows as a system line", shown);
    const auto lines = std::count(rendered.begin(), rendered.end(), '\n');
    fuzz::Check(lines == static_cast<long>(buffer.messages.size()), "one rendered line per buffered line", shown);
    fuzz::Check(std::count(rendered.begin(), rendered.end(), '<') == 2 * lines, "only the lines' own colour tags", shown);
    engine::Engine::Current().DestroyImmediate(object);
    engineForRun->EndInput();
    return 0;
}
