#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class CommercialSettings;

// The results screen's cross-promotion: a free-coins click once, then a picture of one of the
// maker's products chosen by the game properties' weights.
class CommercialController : public engine::Component {
public:
    struct ProjectPercents {
        std::string Name;
        int Percents = 0;
    };

    // Scene data.
    engine::Ref<engine::SceneObject> FreeCoinsButton;
    std::vector<engine::Ref<engine::SceneObject>> ObjectsForHide;
    std::vector<engine::Ref<engine::SceneObject>> Panels;
    engine::Ref<engine::SceneObject> AdPicKM;
    engine::Ref<engine::SceneObject> AdPicZL;
    engine::Ref<engine::SceneObject> AdPicHV;
    bool InQuitProces = false;
    int MinPrice = 100;
    int MaxPrice = 2000;
    int StepPrice = 100;

    bool showed = false;
    bool clicked = false;
    int coinsFreeClick = 0;
    engine::Ref<engine::SceneObject> actual_panel;
    engine::Ref<CommercialSettings> actual_commercial;

    // Once per results screen: shown when the game property "frcoins" is 1, else hidden.
    void ShowFreecoinsBattle();
    void Show();
    void Hide();
    void GoToGooglePlay();
    void GoToAppStore();
    void DeactivateAll();

    // The product for a draw r in 1..100 under the game properties' weights; empty when the
    // weights sum short of r.
    static std::string ChooseProduct(int r);

private:
    void GoToStore(const std::string& analytics, bool google);
};

} // namespace zv
