#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/presentation/Ray.h"

namespace zv::engine {

class Rigidbody;
class SceneObject;
class PhysicsWorld;
class TerrainData;
struct RaycastHit;
namespace physics_detail {
struct ColliderRec;
}

// One point where two colliders touch, seen from the receiving side: the normal points from the
// other collider towards this one.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0;
};

// What a collision callback receives: the other side of the contact. The pointers are valid for the
// duration of the callback only.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // its rigid body, if any
    Transform* transform = nullptr; // its rigid body's transform, else its own
    SceneObject* gameObject = nullptr;
    // Velocity of the other side minus velocity of this side at the first contact.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

// Base of every collider. A collider belongs to the nearest rigid body up its parents (a compound
// body) or, without one, is static. A disabled collider, or one on an inactive object, takes no part.
class Collider : public Component {
public:
    enum class ShapeKind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh, Heightfield };
    // The collider's shape in its own object's space, before scaling.
    struct Shape {
        ShapeKind kind = ShapeKind::Box;
        Vector3 center;
        Vector3 size{1, 1, 1};  // box
        float radius = 0.5f;    // sphere, capsule
        float height = 2.0f;    // capsule
        int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
        const std::vector<Vector3>* vertices = nullptr;  // meshes
        const std::vector<int>* triangles = nullptr;     // meshes, three indices a triangle
        const TerrainData* terrain = nullptr;            // heightfield
    };

    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // The rigid body this collider moves with, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // True for a hit along the ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    virtual Shape Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A shape value changed: the world rebuilds the shape before its next use.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Physics;
    friend struct physics_detail::ColliderRec;
    bool isTrigger_ = false;
    physics_detail::ColliderRec* record_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

// The box, the sphere and the capsule: a primitive placed at a centre in its object's space.
class CenteredCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 v) {
        center_ = v;
        ShapeChanged();
    }

protected:
    Shape CenteredShape(ShapeKind kind) const {
        Shape s;
        s.kind = kind;
        s.center = center_;
        return s;
    }

private:
    Vector3 center_;
};

} // namespace zv::engine
