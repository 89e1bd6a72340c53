/*
 * Fills one leaderboard row from raw text fields and colours it by comparing its points with the
 * statistics panel's own.
 */
#include "community/BrigadLeaderBoardItem.h"

#include "community/BrigadeStatistics.h"
#include "community/ClanManager.h"
#include "core/ConvertUtils.h"
#include "core/StringUtils.h"

namespace zv {

void BrigadLeaderBoardItem::Setup(const std::string& tag, const std::string& points, const std::string& star) {
    if (engine::SceneObject* s = ClanStar.Get()) s->SetActive(StringUtils::Trim(star) == "1");
    const std::string trimmedTag = StringUtils::Trim(tag);
    if (engine::Text* label = ClanTag.Get()) label->SetText("[" + StringUtils::NeutralizeMarkup(trimmedTag) + "]");
    const std::string trimmed = StringUtils::Trim(points);
    // "1500*#%#*7" gives 1500; text that is not a number gives 0.
    const std::optional<int> value = ConvertUtils::TryParseInt(StringUtils::Split(trimmed, "*#%#*")[0]);
    Points = value.value_or(0);
    if (engine::Text* label = ClanPoints.Get()) label->SetText(StringUtils::GroupedNumber(Points));

    BrigadeStatistics* panel = BrigadeStatistics::Instatce();
    const int mine = panel ? panel->MyPoints : 0;
    engine::Color background = GetComponent<engine::Image>() ? GetComponent<engine::Image>()->color : MyColor;
    // The order decides, as later assignments win. With 100 own points, a row of 120 gets
    // TopColor, while rows of 100 and 80 get DownColor. The own brigade's tag is tested last and
    // overrides both.
    if (Points >= mine) background = TopColor;
    if (mine >= Points) background = DownColor;
    ClanManager* clan = ClanManager::Instance();
    if (clan && trimmedTag == StringUtils::Trim(clan->ClanShortcutString)) background = MyColor;
    if (engine::Image* image = GetComponent<engine::Image>()) image->color = background;
}

} // namespace zv
