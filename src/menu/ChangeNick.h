#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class AudioSource;
class InputField;
} // namespace zv::engine

namespace zv {

// The nick form inside the account panel: the first change is free, every later one costs
// `Price` coins, which the backend takes only once the server has accepted the new nick.
class ChangeNick : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    static constexpr int Price = 700000;

    // Scene data.
    engine::Ref<engine::InputField> inputNick;
    ObjectRef labelChangeNick, labelNickExist, imgCoin, labelPrice;
    engine::Ref<engine::AudioSource> aSource;

    void Awake() override;

    // Offers the change when it is free or the coins cover it; the price shows only when it is paid.
    void Setup();
    void OnClickOkButton();
    void SetLabelNickExist();
};

} // namespace zv
