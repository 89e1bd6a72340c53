#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Color.h"
#include "engine/Resources.h"
#include "engine/presentation/Texture.h"

namespace zv::engine {

// A material asset: its shader's declared properties and the values set on them. Values set on a
// property the shader does not declare are kept (as the engine keeps them) but HasProperty stays false.
class Material : public Asset {
public:
    // Declares "_Color" and "_MainTex" unless a list is given.
    explicit Material(std::string materialName = "New Material", std::string shaderName = "Standard");
    Material(std::string materialName, std::string shaderName, std::initializer_list<std::string> properties);
    // A copy with its own values, as a renderer makes when its material is written.
    std::shared_ptr<Material> Clone(const std::string& newName) const;

    // Loads by resource path; logs a warning and gives none when nothing is registered there.
    static std::shared_ptr<Material> Load(const std::string& path);

    const std::string& ShaderName() const { return shader_; }
    bool HasProperty(const std::string& property) const { return declared_.count(property) > 0; }
    void DeclareProperty(const std::string& property) { declared_.insert(property); }

    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color value) { SetColor("_Color", value); }
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    int GetInt(const std::string& property) const { return Mathf::RoundToInt(GetFloat(property)); }
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    Vector4 GetVector(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 value) { vectors_[property] = value; }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    // The same answer as a non-empty GetTexture, without sharing the texture for a per-frame check.
    bool HasTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) { textures_[property] = std::move(texture); }
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset) { offsets_[property] = offset; }
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale) { scales_[property] = scale; }
    Vector2 MainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void MainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

    int renderQueue = 2000;

private:
    std::string shader_;
    std::set<std::string> declared_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, Vector2> scales_;
};

// Values every shader can read, set by name for the whole scene (wind, translucency, shadow strength).
class Shader {
public:
    static void SetGlobalFloat(const std::string& property, float value);
    static float GetGlobalFloat(const std::string& property);
    static void SetGlobalColor(const std::string& property, Color value);
    static Color GetGlobalColor(const std::string& property);
    static void SetGlobalVector(const std::string& property, Vector4 value);
    static Vector4 GetGlobalVector(const std::string& property);
    static bool HasGlobal(const std::string& property);
};

} // namespace zv::engine
