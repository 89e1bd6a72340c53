/*
 * Registers, under the news window's resource path, a builder that fills a root object with the
 * whole window. The panel component goes on the root early, because the pages, arrows, OK button
 * and dot row made after it are stored in its fields. Control runs the other way at run time: a
 * tapped button resolves its reference to the panel and calls one of the panel's methods.
 */
#include "content/NewsWindowContent.h"

#include <memory>
#include <string>

#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "garage/Dot.h"
#include "garage/SubPaneluUI.h"
#include "menu/IndicatorDotsuUI.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/WindowManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// The page loop, the dot loop and DotsCount all take this number, so pages and dots stay equal in
// count.
constexpr int kPages = 3;
constexpr int kDotsOffset = 30;

SceneObject& Placed(SceneObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchoredPosition(at);
    rect.SizeDelta(size);
    return object;
}

// The action is a plain function pointer, so a lambda passed here can capture nothing and gets the
// panel as its argument. The button starts inactive and stays so until something activates it.
SceneObject& NewsButton(SceneObject& root, const std::string& name, Vector2 at, PanelNewsDynauUI& panel,
                        void (*action)(PanelNewsDynauUI&)) {
    SceneObject& object = Placed(root, name, at, {120, 120});
    object.AddComponent<Image>().raycastTarget = true;
    // The listener keeps its own Ref and resolves it at each click, so a click that finds no panel
    // does nothing.
    Ref<PanelNewsDynauUI> target(&panel);
    object.AddComponent<Button>().onClick.AddListener([target, action] {
        if (PanelNewsDynauUI* p = target.Get()) action(*p);
    });
    object.SetActive(false);
    return object;
}

void BuildNewsWindow(SceneObject& root) {
    // Anchors at opposite corners with a zero size delta make the window as large as its parent.
    auto& area = root.AddComponent<RectTransform>();
    area.AnchorMin({0, 0});
    area.AnchorMax({1, 1});
    area.SizeDelta({0, 0});
    // Only the window's own controls take taps: the start-up's voice window can come up beside it.
    auto& panel = root.AddComponent<PanelNewsDynauUI>();

    for (int i = 0; i < kPages; ++i) {
        SceneObject& page = Placed(root, "SubPanel" + std::to_string(i + 1), {0, 40}, {900, 500});
        // Each page owns its controller, so setting the parameter on one page leaves the others
        // alone.
        auto states = std::make_shared<AnimatorController>();
        states->AddParameter(SubPaneluUI::STATE_NAME, AnimatorControllerParameterType::Int);
        states->AddLayer("Base Layer");
        states->AddState(0, "Idle");
        auto& animator = page.AddComponent<Animator>();
        animator.Controller(states);
        auto& sub = page.AddComponent<SubPaneluUI>();
        sub.anim = &animator;
        panel.subPanels.emplace_back(&sub);
    }

    panel.buttonRigth = &NewsButton(root, "ButtonRight", {520, 40}, panel, [](PanelNewsDynauUI& p) { p.RotateLeft(false); });
    panel.buttonLeft = &NewsButton(root, "ButtonLeft", {-520, 40}, panel, [](PanelNewsDynauUI& p) { p.RotateRight(false); });
    panel.buttonOK = &NewsButton(root, "ButtonOk", {0, -280}, panel, [](PanelNewsDynauUI& p) { p.OnClickOkButton(); });

    SceneObject& row = Placed(root, "IndicatorDots", {0, -300}, {400, 40});
    auto& dots = row.AddComponent<IndicatorDotsuUI>();
    dots.DotsCount = kPages;
    dots.DotsOffset = kDotsOffset;
    for (int i = 0; i < kPages; ++i) {
        SceneObject& dotObject = Child(row, "Dot" + std::to_string(i + 1));
        auto& dot = dotObject.AddComponent<Dot>();
        SceneObject& fill = Child(dotObject, "Fill");
        fill.AddComponent<Image>();
        SceneObject& empty = Child(dotObject, "Empty");
        empty.AddComponent<Image>();
        dot.FillImage = &fill;
        dot.EmptyObject = &empty;
        // Both images are assigned before this call, so the dot already has them when it is set
        // empty.
        dot.SetAsEmpty();
        dots.fullDots.emplace_back(&dotObject);
    }
    panel.indicatorDots = &dots;
}
} // namespace

void RegisterNewsWindow() { Resources::Register(WindowManager::WindowNewsPath, &BuildNewsWindow); }

} // namespace zv::content
