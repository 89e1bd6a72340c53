#pragma once

#include <string>
#include <vector>

#include "community/BrigadLeaderBoardItem.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The brigade leaderboard list of the brigade statistics panel: the top brigades, the own
// brigade, then the lower ones, rebuilt from one backend reply.
class BrigadeleaderBoard : public engine::Component {
public:
    // Scene data: the content area and the row template.
    engine::Ref<engine::SceneObject> Parent;
    engine::Ref<engine::SceneObject> Item;
    float Offset = 5;
    std::vector<engine::Ref<BrigadLeaderBoardItem>> items;

    // A list from outside holds at most this many rows; the rest is dropped with a log line.
    static constexpr std::size_t MaxRowsPerList = 100;

    void Setup();
    // Position and points, the top list and the lower list, joined by "<%*%>". Anything but three
    // sections leaves the old rows.
    void PasteLeaderboard(const std::string& reply);
    void SetRectSize(int topCount, int lowerCount);
    void AddMeToList(const std::string& points, const std::string& star);
    // The given rows, in order, as the next rows of the list.
    void Resort(const std::vector<BrigadLeaderBoardItem*>& rows);

private:
    BrigadLeaderBoardItem* NewRow();
    void Place(BrigadLeaderBoardItem& row);
    std::vector<BrigadLeaderBoardItem*> ReadList(const std::string& section, const char* which);
};

} // namespace zv
