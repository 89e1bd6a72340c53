#pragma once

#include <memory>

#include "bots/AIController.h"
#include "bots/AIManager.h"
#include "bots/ExpertSystem.h"
#include "content/TestMapScene.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "platform/PathFinding.h"
#include "support/EngineTest.h"
#include "vehicles/VehicleController.h"

namespace zv::test {

// The offline test map with its own vehicle (team B, human) and its bot (team A), the bot layer's
// scene objects beside them.
class BotMapTest : public EngineTest {
protected:
    void Load(bool withRules = true) {
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(1);
        engine::SceneObject& manager = engine::SceneObject::Create("AIManager");
        manager.AddComponent<AIManager>().settings.push_back({std::make_shared<AISettings>(), "default"});
        if (withRules) engine::SceneObject::Create("ExpertSystem").AddComponent<ExpertSystem>();
        engine::SceneObject::Create("NavMesh").AddComponent<platform::NavMeshSurface>();
        RunFrames(3);
        own = engine::FindObject("010102_Spybuggy")->GetComponent<VehicleController>();
        botTank = engine::FindObject("010103_Kruger")->GetComponent<VehicleController>();
        bot = botTank->aiController();
        ASSERT_NE(bot, nullptr);
    }
    void Place(VehicleController* v, engine::Vector3 p) {
        v->GetTransform().SetPosition(p);
        RunFrames(1);
    }
    // The own vehicle, set as a bot, stands at this offset from the bot and fills its enemy-bot slot.
    void SeeOwnAsEnemyBot(engine::Vector3 offset) {
        own->IsAI(true);
        botTank->viewRange = 1000;
        Place(own, botTank->GetTransform().Position() + offset);
        bot->StartPlayer();
        RunFrames(7);
        ASSERT_EQ(bot->VisibleTank(), own);
    }
    float Distance() const {
        return engine::Vector3::Distance(own->TargetLockPoint->Position(), botTank->TargetLockPoint->Position());
    }
    VehicleController* own = nullptr;
    VehicleController* botTank = nullptr;
    AIController* bot = nullptr;
};

} // namespace zv::test
