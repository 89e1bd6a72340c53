#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The ping dot: coloured by the ping time to the room service, read once a second while in a
// room. After three very bad readings it may move the player to the lobby's bad-ping server, once.
class PingController : public engine::Component {
public:
    static constexpr const char* PingStopKey = "pingstop";
    static constexpr int PingStopDefault = 0;

    int PingDelayInSec = 1;
    engine::Ref<engine::Image> imageDot;
    engine::Ref<engine::SceneObject> textBadPing;
    engine::Color colorGoodPing = engine::Color::green();
    engine::Color colorNormalPing = engine::Color::yellow();
    engine::Color colorBadPing = engine::Color::red();
    int goodPinkTo = 150;   // milliseconds
    int badPingFrom = 300;  // milliseconds
    int stopPing = 500;     // milliseconds
    float time = 0;         // seconds, last reading
    int countBadPing = 0;

    // One reading of the room service's ping.
    void ReadPing();
    void SetLabelBadPing();

    void Start() override;
    void Update() override;
};

} // namespace zv
