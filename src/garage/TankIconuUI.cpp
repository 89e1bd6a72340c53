/*
 * Shows a vehicle's model at the anchor of the info panel and takes it away again. Activate sets
 * up the panel's camera, checks path, anchor and layer, and only then replaces the model; tankIcon
 * remembers it for DeActivate.
 */
#include "garage/TankIconuUI.h"

#include <string>

#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Camera.h"
#include "menu/MenuManager.h"
#include "menu/VehicleInfoDynauUI.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// The layer is set object by object, so the whole tree is walked; a child left out would stay on
// its own layer.
void SetLayerOfAll(engine::Transform& root, int layer) {
    root.GetGameObject().SetLayer(layer);
    for (engine::Transform* child : root.Children()) SetLayerOfAll(*child, layer);
}
} // namespace

engine::Transform* TankIconuUI::Anchor() {
    if (engine::Transform* anchor = _tankIconPosition.Get()) return anchor;
    VehicleInfoDynauUI* panel = VehicleInfoDynauUI::Instance();
    engine::Transform* anchor = panel ? panel->tankIconPosition.Get() : nullptr;
    if (!anchor) {
        engine::Log::Error("Missing tankIconPosition in PanelVehicleInfo");
        return nullptr;
    }
    // Kept for later calls, so the panel is asked again only once this reference is empty.
    _tankIconPosition = anchor;
    return anchor;
}

void TankIconuUI::Activate() {
    MenuManager* menu = MenuManager::Instance();
    VehicleInfoDynauUI* panel = menu ? menu->vehicle_info_panel_uUI.Get() : nullptr;
    if (panel) {
        if (engine::Camera* camera = panel->tankIconCamera.Get()) camera->fieldOfView = cameraFieldOfView;
        panel->PlayEmitter();
    }
    const std::string path = TankManager::Instance().ResolveTankIconResourcePathById(TankId);
    if (path.empty()) return;
    // Without the anchor the model would stand wherever its template puts it, in sight of the menu
    // camera: no model then.
    engine::Transform* anchor = Anchor();
    if (!anchor) {
        engine::Log::Error("Vehicle icon " + std::to_string(TankId) + " not shown: no place for its model");
        return;
    }
    const int layer = engine::LayerMask::NameToLayer(RenderLayer);
    if (layer < 0) {
        engine::Log::Error(std::string("Vehicle icon not shown: no render layer ") + RenderLayer);
        return;
    }
    // Clears this icon's earlier model, so repeated activation does not pile up models. It comes
    // after the checks: a missing path, anchor or layer leaves the earlier model standing, while a
    // failed creation below leaves none.
    DeActivate();
    engine::SceneObject* model = ObjectFactory::Instance().CreateGameObjectByPath(path);
    if (!model) {
        engine::Log::Error("Vehicle icon " + std::to_string(TankId) + " not shown: its model " + path + " failed");
        return;
    }
    tankIcon = model;
    engine::Transform& t = model->GetTransform();
    // The offset is added along the world axes, so turning the anchor does not swing it around.
    t.SetPosition(anchor->Position() + position);
    t.SetRotation(anchor->Rotation() * engine::Quaternion::Euler({0, rotationY, 0}));
    SetLayerOfAll(t, layer);
}

void TankIconuUI::DeActivate() {
    if (engine::SceneObject* model = tankIcon.Get()) engine::Destroy(model);
    tankIcon = {};
}

} // namespace zv
