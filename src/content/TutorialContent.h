#pragma once

namespace zv::content {

inline constexpr const char* TutorialManagerPath = "Tutorial/TutorialManager";
inline constexpr const char* SceneLoadingTutorialName = "SceneLoadingTutorial";
// The sound of each mission step done.
inline constexpr const char* TutorialStepClipPath = "Audio/Tutorial/StepDone";

// Where the training mission's objects stand on its map, and its bonus.
struct TutorialLayout {
    static constexpr int bonus = 300;
    static constexpr float arrowMinY = 2.0f;
    static constexpr float arrowMaxY = 3.0f;
    static constexpr float arrowSpeed = 0.02f;
};

// The training mission's loading scene and its template of mission objects.
void RegisterTutorialContent();

} // namespace zv::content
