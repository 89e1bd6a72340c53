#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The row of page dots under the news pages; one dot is filled, the page on show.
class IndicatorDotsuUI : public engine::Component {
public:
    // Scene data; the template gives one dot per page.
    float StartYPosition = 80;
    int DotsCount = 0;
    int DotsOffset = 0;
    std::vector<engine::Ref<engine::SceneObject>> fullDots;
    int ActualDot = 0;

    void Awake() override;

    void ToLeft();
    void ToRight();
    void SetDot();
    void SetAsFill();
    void SetAsEmpty();
    void ClearAllDot();
    // Centres the row: an even count sits half a step off the middle.
    void SetPosition();

private:
    void Fill(int index, bool filled);
};

} // namespace zv
