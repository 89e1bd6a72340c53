#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// One row of the brigade leaderboard: tag, points and star, coloured against the own brigade's
// points. The background is the row's own image.
class BrigadLeaderBoardItem : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> ClanStar;
    engine::Color TopColor = engine::Color::white();
    engine::Color DownColor = engine::Color::white();
    engine::Color MyColor = engine::Color::white();
    engine::Ref<engine::Text> ClanTag;
    engine::Ref<engine::Text> ClanPoints;

    int Points = 0;

    // The points text is read up to its first field separator; a flag of "1" (blanks allowed)
    // shows the star.
    void Setup(const std::string& tag, const std::string& points, const std::string& star);
};

// Most points first.
class BrigadLeaderBoardItemComare {
public:
    int Compare(const BrigadLeaderBoardItem& x, const BrigadLeaderBoardItem& y) const {
        return x.Points > y.Points ? -1 : x.Points < y.Points ? 1 : 0;
    }
};

} // namespace zv
