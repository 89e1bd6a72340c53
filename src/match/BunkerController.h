#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Animation;
class AudioClip;
class SceneObject;
class Transform;
}

namespace zv {

// A map's bunker gun: fires a harmless shell on its own every `fireDelay` seconds from the start.
class BunkerController : public engine::Component {
public:
    engine::Ref<engine::Transform> jointGunBarrel;
    float fireDelay = 30;
    engine::Ref<engine::Animation> gunRecoilAnim;
    std::shared_ptr<engine::AudioClip> gunShotAudioClip;
    // Template path; its local z gives the muzzle offset of the shell.
    std::string shellTemplate;
    float shellSpeed = 1000;
    float timeToLastFire = 0;

    void Fire();
    void CreateGunShotFlash();
    void Start() override;
    void Update() override;
};

} // namespace zv
