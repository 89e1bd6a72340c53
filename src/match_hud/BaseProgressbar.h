#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The capture bars of one base in the capture-the-base mode: own side and enemy side, with a
// percentage text and a warning image, each optional but the bars.
class BaseProgressbar : public engine::Component {
public:
    bool ShowNow = false;
    engine::Ref<engine::Image> MyProgress;
    engine::Ref<engine::Image> EnemyProgress;
    engine::Ref<engine::Text> Percents;
    engine::Ref<engine::SceneObject> WarrningImage;
    bool MyBaseCaptured = false;
    bool EnemyBaseCaptured = false;
    engine::Color BasicColor = engine::Color::white();
    // Given on the 0..255 scale; the UI's 0..1 scale saturates it to opaque red.
    engine::Color WarrningColor{255, 0, 0, 255};

    void SetMyProgressbar(float fill);
    void SetEnemyProgressbar(float fill);
    void ActivateProgressbar();
    void DeactivateProgressbar();
    void SetWarrningAsMyBaseCaptured();
    void DeactivateWarrningMyBaseCaptured();
    void SetWarrningAsEnemyBaseCaptured();
    void DeactivateWarrningEnemyBaseCapture();
    // The capture share of the leading side: "60 %".
    std::string CreatePersentsString() const;

    void Awake() override;

private:
    engine::Image* Warning() const;
    void RefreshPercents();
};

} // namespace zv
