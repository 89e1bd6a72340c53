#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Mesh.h"
#include "engine/presentation/Renderer.h"

namespace zv {

class TrackTrail;

// The match scene's single drawer of track marks. Its child objects with mesh renderers are the
// drawable slots; each vehicle that emits gets one slot and one dynamic mesh, a fixed ring of
// patches shared out among that vehicle's emitters, optionally fading the oldest patches before
// they are overwritten.
class TrackTrailRenderer : public engine::Component {
public:
    // One vehicle's mesh.
    class TrackTrailMesh {
    public:
        // One emitter's share of the ring. Indices are kept relative to the share.
        struct CallerInfo {
            engine::Ref<TrackTrail> _caller;
            int _startPatchIndex = 0;
            int _maxNumPatches = 0;
            int _patchIndex = 0;
            int _fadeIndex = 0;
            engine::Vector3 _endVertex1;
            engine::Vector3 _endVertex2;
            engine::Vector2 _endUV1;
            engine::Vector2 _endUV2;

            int PatchIndex() const { return _startPatchIndex + _patchIndex; }
            void PatchIndex(int absolute) { _patchIndex = Wrap(absolute - _startPatchIndex); }
            int FadeIndex() const { return _startPatchIndex + _fadeIndex; }
            void FadeIndex(int absolute) { _fadeIndex = Wrap(absolute - _startPatchIndex); }
            int FadeEndIndex(int fadeOutAheadOffset) const {
                return _startPatchIndex + (_patchIndex + fadeOutAheadOffset + 1) % _maxNumPatches;
            }
            // The absolute slot after `absolute`, within the share.
            int Next(int absolute) const { return _startPatchIndex + Wrap(absolute + 1 - _startPatchIndex); }

        private:
            int Wrap(int relative) const { return relative >= _maxNumPatches ? relative - _maxNumPatches : relative; }
        };

        engine::Ref<engine::SceneObject> _owner;
        engine::Ref<engine::MeshRenderer> _meshRenderer;
        std::shared_ptr<engine::Mesh> _mesh;
        std::vector<engine::Vector3> _meshVertices;
        std::vector<engine::Vector3> _meshNormals;
        std::vector<engine::Vector2> _meshUVs;
        std::vector<engine::Color32> _meshColors;
        std::vector<int> _meshIndices;
        std::vector<std::uint16_t> _meshAlphas;
        bool _meshUpdate = false;
        std::vector<CallerInfo> _callerInfo;

        // Allocates every array once, for the renderer's patch count, and uploads them all once.
        TrackTrailMesh(const TrackTrailRenderer& renderer, engine::SceneObject& owner, engine::MeshRenderer& slot);

        void AddPatch(TrackTrail* caller, engine::Vector3 p1, engine::Vector3 n1, engine::Vector3 p2,
                      engine::Vector3 n2, float distance, float defaultDistance, float width, float groundOffset,
                      bool append);
        void FadeOut(float deltaTime);
        // Sends the changed arrays; the indices never change after creation.
        void Upload();

    private:
        const TrackTrailRenderer* renderer_;
        int numPatches_ = 0;
        bool fading_ = false;
        bool roomLogged_ = false;
        CallerInfo* FindOrAddCaller(TrackTrail* caller, bool& append);
        void SetEdgeAlpha(int slot, bool startEdge, float alpha01);
    };

    // Scene-tunable settings.
    int _maxNumPatches = 1000;
    engine::Color32 _color{0, 0, 0, 255};
    bool _enableFadeOut = false;
    int _fadeOutAheadOffset = 10;
    float _fadeOutTime = 0.15f;
    float _initColorAlphaPct = 0.1f;
    std::vector<std::unique_ptr<TrackTrailMesh>> _trackTrailMeshes;

    // The registered renderer; none after a warning when the scene has none.
    static TrackTrailRenderer* Instance();
    // A renderer is registered and its object is active.
    static bool IsActive();
    static int MaxNumPatches();
    static engine::Color32 Color();
    static bool EnableFadeOut();
    static int FadeOutAheadOffset();
    static float FadeOutTime();
    static float InitColorAlphaPct();

    void AddTrackTrail(engine::SceneObject* owner);
    void RemoveTrackTrail(engine::SceneObject* owner);
    void AddPatch(engine::SceneObject* owner, TrackTrail* caller, engine::Vector3 p1, engine::Vector3 n1,
                  engine::Vector3 p2, engine::Vector3 n2, float distance, float defaultDistance, float width,
                  float groundOffset, bool append);
    void EnableTrackRendering(engine::SceneObject* owner, bool enable);
    TrackTrailMesh* FindMesh(const engine::SceneObject* owner) const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

} // namespace zv
