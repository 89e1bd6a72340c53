/*
 * Builds its own canvas, button and label in Awake, then places the button again each frame. A
 * click activates the lobby screen and switches this object off, which takes the button, its
 * descendant, off the screen too.
 */
#include "menu/MenuGui.h"

#include "engine/Application.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"

namespace zv {

void MenuGui::Awake() {
    engine::SceneObject& canvas = engine::SceneObject::Create("MenuGuiCanvas");
    canvas.GetTransform().SetParent(&GetTransform(), false);
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& button = engine::SceneObject::Create("BATTLE");
    button.GetTransform().SetParent(&canvas.GetTransform(), false);
    button.AddComponent<engine::Image>().raycastTarget = true;
    // The listener holds a Ref instead of a bare pointer and checks it at the click.
    button.AddComponent<engine::Button>().onClick.AddListener([self = engine::Ref<MenuGui>(this)] {
        if (MenuGui* gui = self.Get()) gui->OnClickBattle();
    });
    engine::SceneObject& label = engine::SceneObject::Create("Text");
    label.GetTransform().SetParent(&button.GetTransform(), false);
    label.AddComponent<engine::Text>().SetText("BATTLE");
    // The label lies over the button, so it is kept out of raycasts and the button's image
    // receives the press.
    label.GetComponent<engine::Text>()->raycastTarget = false;
    battleButton = &button;
    PlaceButton();
}

void MenuGui::Update() { PlaceButton(); }

void MenuGui::OnClickBattle() {
    if (engine::SceneObject* lobby = lobbyScreen.Get()) lobby->SetActive(true);
    GetGameObject().SetActive(false);
}

// Screen rectangles are counted from the bottom-left, the button's from the top-left.
void MenuGui::PlaceButton() {
    engine::SceneObject* button = battleButton.Get();
    if (!button) return;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    const int left = width / 2 - 100;
    const int top = height / 2 - 100;
    rect->AnchorMin({0, 0});
    rect->AnchorMax({0, 0});
    rect->Pivot({0, 1});
    rect->SizeDelta({static_cast<float>(ButtonWidth), static_cast<float>(ButtonHeight)});
    // On a 1280 by 720 screen left is 540 and top is 260, so the top-left pivot goes to (540, 460)
    // measured from the bottom-left anchor.
    rect->AnchoredPosition({static_cast<float>(left), static_cast<float>(height - top)});
}

} // namespace zv
