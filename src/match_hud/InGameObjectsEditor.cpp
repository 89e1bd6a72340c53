/*
 * Keeps a handle to the scene's layout editor and switches its show flag; showing also runs the
 * setup of the linked switch editor.
 */
#include "match_hud/InGameObjectsEditor.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<InGameObjectsEditor> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

InGameObjectsEditor* InGameObjectsEditor::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* editor = engine::FindObject(ObjectName);
    InGameObjectsEditor* found = editor ? editor->GetComponent<InGameObjectsEditor>() : nullptr;
    // A failed lookup is not kept, so the next call searches again until an editor is there.
    if (found) state.instance = found;
    return found;
}

void InGameObjectsEditor::Show() {
    ShowNow = true;
    if (SwitchEditor* editorSwitch = EditorSwitch.Get()) editorSwitch->Setup();
}

void InGameObjectsEditor::Hide() { ShowNow = false; }

} // namespace zv
