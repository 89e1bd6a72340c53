#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The coins announcement panel of the main menu; registers itself when created.
class PanelCoinsPurchasedDynauUI : public engine::Component {
public:
    static PanelCoinsPurchasedDynauUI* Instance();

    // Scene data.
    engine::Ref<engine::Text> HeadlineLabel;
    engine::Ref<engine::Text> LineLabel;
    engine::Ref<engine::Text> BalanceLineLabel;
    engine::Ref<engine::Text> CoinsLabel;
    float animationDelay = 1.0f;

    void Awake() override;
    void OnDestroy() override;

    // Shows an achievement's reward. The claim has credited the coins already: the panel only
    // shows them, so a scene left before it closes loses nothing and nothing is paid twice.
    void SetAchievement(int Coins);
    void Show();

private:
    engine::Routine CloseAfter(float seconds);
};

} // namespace zv
