#include "garage/UpgradeButtonsuUI.h"

namespace zv {

void UpgradeButtonsuUI::SetProgres(float value) {
    const bool complete = value >= 1.0f;
    if (engine::SceneObject* g = gold.Get()) g->SetActive(complete);
    if (engine::SceneObject* s = silver.Get()) s->SetActive(!complete);
    if (!complete)
        if (engine::Image* fill = progress.Get()) fill->FillAmount(value);
}

} // namespace zv
