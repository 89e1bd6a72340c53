/*
 * Lights one dot out of a row to mark the current page: ToLeft and ToRight move ActualDot, then
 * SetDot empties the row and fills that one.
 */
#include "menu/IndicatorDotsuUI.h"

#include "garage/Dot.h"

namespace zv {

void IndicatorDotsuUI::Awake() {
    SetPosition();
    if (DotsCount > 0) SetAsFill();
}

void IndicatorDotsuUI::Fill(int index, bool filled) {
    // An index outside the list changes nothing, so an ActualDot past either end leaves the row
    // without a filled dot.
    if (index < 0 || index >= static_cast<int>(fullDots.size())) return;
    engine::SceneObject* object = fullDots[static_cast<std::size_t>(index)].Get();
    Dot* dot = object ? object->GetComponent<Dot>() : nullptr;
    if (!dot) return;
    if (filled)
        dot->SetAsFill();
    else
        dot->SetAsEmpty();
}

void IndicatorDotsuUI::ToLeft() {
    ++ActualDot;
    SetDot();
}

void IndicatorDotsuUI::ToRight() {
    --ActualDot;
    SetDot();
}

void IndicatorDotsuUI::SetDot() {
    ClearAllDot();
    SetAsFill();
}

void IndicatorDotsuUI::SetAsFill() { Fill(ActualDot, true); }

void IndicatorDotsuUI::SetAsEmpty() { Fill(ActualDot, false); }

void IndicatorDotsuUI::ClearAllDot() {
    for (int i = 0; i < DotsCount; ++i) Fill(i, false);
}

void IndicatorDotsuUI::SetPosition() {
    if (DotsCount < 1) return;
    // With a step of 20, five dots start at -(5 / 2) * 20 = -40 and end at 40; four start at -40 +
    // 10 = -30 and end at 30.
    int x0 = -(DotsCount / 2) * DotsOffset;
    if (DotsCount % 2 == 0) x0 += DotsOffset / 2;
    const int count = std::min(DotsCount, static_cast<int>(fullDots.size()));
    for (int i = 0; i < count; ++i)
        if (engine::SceneObject* dot = fullDots[static_cast<std::size_t>(i)].Get())
            dot->GetTransform().SetLocalPosition(
                {static_cast<float>(x0 + i * DotsOffset), StartYPosition, 0.0f});
}

} // namespace zv
