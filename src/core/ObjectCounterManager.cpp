/*
 * Counts the objects the engine lists by name and appends the totals to a text widget. Start
 * merges equal names into one entry each, sorts the entries through ObjectCountComparer and then
 * writes one line per entry.
 */
#include "core/ObjectCounterManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"

namespace zv {

namespace {
bool Marked(const std::string& name) { return name.size() >= 2 && name.compare(name.size() - 2, 2, "_c") == 0; }

int CompareIgnoreCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The cast matters: tolower is undefined for the negative values a plain char can hold.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // With equal beginnings the shorter name goes first, so "Box" precedes "Box1".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
} // namespace

int ObjectCountComparer::Compare(const ObjectCount& x, const ObjectCount& y) {
    bool mx = Marked(x.name), my = Marked(y.name);
    if (mx && !my) return -1;
    if (!mx && my) return 1;
    return CompareIgnoreCase(x.name, y.name);
}

void ObjectCounterManager::Start() {
    objectList.clear();
    for (auto* obj : engine::Engine::Current().Objects(false)) {
        auto it = std::find_if(objectList.begin(), objectList.end(),
                               [obj](const ObjectCount& c) { return c.name == obj->Name(); });
        if (it != objectList.end()) it->count++;
        else objectList.emplace_back(obj->Name(), 1);
    }
    // Merging respects case but sorting does not: "Box" and "box" stay two entries that compare as
    // 0, and the stable sort leaves them in the order found.
    std::stable_sort(objectList.begin(), objectList.end(),
                     [](const ObjectCount& a, const ObjectCount& b) { return ObjectCountComparer::Compare(a, b) < 0; });
    if (!textList) return;
    std::string text = textList->GetText();
    for (auto& c : objectList) text += "\n" + c.name + "    " + std::to_string(c.count);
    textList->SetText(text);
}

} // namespace zv
