#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

struct ObjectCount {
    ObjectCount(std::string n, int c) : name(std::move(n)), count(c) {}
    std::string name;
    int count;
};

// Names ending in "_c" come first; each group in case-insensitive name order.
struct ObjectCountComparer {
    static int Compare(const ObjectCount& x, const ObjectCount& y);
};

// Diagnostic: lists how many active scene objects share each name, on its first frame.
class ObjectCounterManager : public engine::Component {
public:
    engine::Ref<engine::Text> textList;
    std::vector<ObjectCount> objectList;
    void Start() override;
};

} // namespace zv
