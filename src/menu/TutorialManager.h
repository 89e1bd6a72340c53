#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The offline training mission on a map: drive to a marker, destroy a target, drive to a second
// marker, destroy a second target in the sniper view, drive to the last marker. Created by the
// match manager from "Tutorial/TutorialManager" when the match is a tutorial.
class TutorialManager : public engine::Component {
public:
    static constexpr const char* ObjectName = "TutorialManager(Clone)";
    // Found by its scene object; searched again on every use until found.
    static TutorialManager* Instance();

    void Start() override;
    void Update() override;
    void NextLevel();

    engine::Ref<engine::SceneObject> mainTank;
    engine::Ref<engine::SceneObject> tank;
    engine::Ref<engine::SceneObject> tank2;
    engine::Ref<engine::SceneObject> Arrow1;
    engine::Ref<engine::SceneObject> Arrow2;
    engine::Ref<engine::SceneObject> Arrow3;
    int bonus = 0;
    int level = 0;

private:
    static bool IsDestroyed(const engine::Ref<engine::SceneObject>& target);
};

} // namespace zv
