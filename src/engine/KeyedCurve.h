#pragma once

#include <initializer_list>
#include <vector>

namespace zv::engine {

// One key of a curve: the value the curve passes through at a time.
struct CurveKey {
    float time = 0;
    float value = 0;
};

// A value curve over time, given by keys in time order. Between two keys the value runs on the
// straight line that joins them; before the first key and after the last it holds that key's value.
// The curve never yields a value that is not finite: keys that are not finite are refused, a curve
// without keys gives 0, and a time that is not a number gives the first key's value.
class KeyedCurve {
public:
    KeyedCurve() = default;
    KeyedCurve(std::initializer_list<CurveKey> keys);
    // The straight line from (time0, value0) to (time1, value1).
    static KeyedCurve Linear(float time0, float value0, float time1, float value1);

    // Inserts the key in time order and gives its index; a key at a time that already has one replaces
    // it. A key that is not finite is refused: -1, and the curve stays as it was.
    int AddKey(float time, float value);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }
    const std::vector<CurveKey>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    float Evaluate(float time) const;

private:
    std::vector<CurveKey> keys_;
};

} // namespace zv::engine
