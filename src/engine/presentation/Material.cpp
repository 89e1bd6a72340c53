/*
 * Answers reads of a material's values and of scene-wide shader values, with a fallback wherever
 * nothing was set. Both go through Find, over maps held by the material or, for the globals, by
 * the file's one state object. Setters write straight into those maps without checking the
 * declared properties. The reset hook empties the globals and leaves materials as they are.
 */
#include "engine/presentation/Material.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv::engine {

namespace {
struct State {
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
};
State state;
// Runs during static initialization; the comma expression registers the hook and yields true for
// the constant.
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);

// Does not insert a missing key, as operator[] would. T comes from the fallback, so 0 in place of
// 0.0f would return an int and cut 0.5 to 0.
template <class M, class T>
T Find(const M& map, const std::string& key, T fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
} // namespace

Material::Material(std::string materialName, std::string shaderName)
    : Material(std::move(materialName), std::move(shaderName), {"_Color", "_MainTex"}) {}

Material::Material(std::string materialName, std::string shaderName, std::initializer_list<std::string> properties)
    : shader_(std::move(shaderName)), declared_(properties) {
    name = std::move(materialName);
}

// The value maps are copied, but textures are held by shared pointer, so both materials refer to
// the same Texture objects until one sets another.
std::shared_ptr<Material> Material::Clone(const std::string& newName) const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = newName;
    return copy;
}

std::shared_ptr<Material> Material::Load(const std::string& path) {
    auto m = Resources::LoadAsset<Material>(path);
    if (!m) Log::Warning("Material not found: " + path);
    return m;
}

Color Material::GetColor(const std::string& p) const { return Find(colors_, p, p == "_Color" ? Color::white() : Color::clear()); }
float Material::GetFloat(const std::string& p) const { return Find(floats_, p, 0.0f); }
Vector4 Material::GetVector(const std::string& p) const { return Find(vectors_, p, Vector4()); }
std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const { return Find(textures_, p, std::shared_ptr<Texture>()); }
// A property set to a null texture has an entry but counts as having none.
bool Material::HasTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it != textures_.end() && it->second;
}
Vector2 Material::GetTextureOffset(const std::string& p) const { return Find(offsets_, p, Vector2()); }
Vector2 Material::GetTextureScale(const std::string& p) const { return Find(scales_, p, Vector2::one()); }

void Shader::SetGlobalFloat(const std::string& p, float v) { state.floats[p] = v; }
float Shader::GetGlobalFloat(const std::string& p) { return Find(state.floats, p, 0.0f); }
void Shader::SetGlobalColor(const std::string& p, Color v) { state.colors[p] = v; }
Color Shader::GetGlobalColor(const std::string& p) { return Find(state.colors, p, Color::clear()); }
void Shader::SetGlobalVector(const std::string& p, Vector4 v) { state.vectors[p] = v; }
Vector4 Shader::GetGlobalVector(const std::string& p) { return Find(state.vectors, p, Vector4()); }
// True once a value is set, even zero, until the next reset.
bool Shader::HasGlobal(const std::string& p) {
    return state.floats.count(p) || state.colors.count(p) || state.vectors.count(p);
}

} // namespace zv::engine
