#pragma once

#include <string>
#include <vector>

#include "core/ObjectFactory.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// A pool of copies of one template, handing out the component T of a free (inactive) copy.
// Users activate what they take and deactivate it when done; the pool never reclaims entries.
template <class T>
class ObjectPoolScript {
public:
    ObjectPoolScript(int startAmount, int maxAmout, const std::string& objectResourcePath)
        : pooledAmount(startAmount), pooledMaxAmount(maxAmout), resourcePath(objectResourcePath) {
        Grow(startAmount);
    }

    // Adds `count` fresh inactive copies, whatever the maximum.
    void Grow(int count) {
        for (int i = 0; i < count; ++i) {
            T* entry = CreateEntry();
            if (!entry) continue;
            entry->GetGameObject().SetActive(false);
            pooledObjects.emplace_back(entry);
        }
    }

    T* GetPooledObject() {
        int count = static_cast<int>(pooledObjects.size());
        if (count > 0) {
            int i = lastUsedIndex % count;
            ++lastUsedIndex;
            if (IsFree(pooledObjects[static_cast<size_t>(i)])) return pooledObjects[static_cast<size_t>(i)].Get();
            for (auto& entry : pooledObjects)
                if (IsFree(entry)) return entry.Get();
        }
        if (willGrow && count < pooledMaxAmount) {
            T* entry = CreateEntry();
            if (!entry) return nullptr;
            pooledObjects.emplace_back(entry);
            return entry;
        }
        return nullptr;
    }

    int pooledAmount = 2;
    int pooledMaxAmount = 0;
    bool willGrow = true;
    std::string resourcePath;
    std::vector<engine::Ref<T>> pooledObjects;
    int lastUsedIndex = 0;

private:
    static bool IsFree(const engine::Ref<T>& entry) {
        T* c = entry.Get();
        return c && !c->GetGameObject().ActiveSelf();
    }
    // A template that does not load was logged by the factory; no empty entry is stored.
    T* CreateEntry() {
        engine::SceneObject* obj = ObjectFactory::Instance().CreateGameObjectByPath(resourcePath);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
};

} // namespace zv
