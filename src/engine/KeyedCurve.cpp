#include "engine/KeyedCurve.h"

#include <algorithm>
#include <cmath>

namespace zv::engine {

KeyedCurve::KeyedCurve(std::initializer_list<CurveKey> keys) {
    for (const CurveKey& key : keys) AddKey(key.time, key.value);
}

KeyedCurve KeyedCurve::Linear(float time0, float value0, float time1, float value1) {
    KeyedCurve curve;
    curve.AddKey(time0, value0);
    curve.AddKey(time1, value1);
    return curve;
}

int KeyedCurve::AddKey(float time, float value) {
    if (!std::isfinite(time) || !std::isfinite(value)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const CurveKey& key, float t) { return key.time < t; });
    if (at != keys_.end() && at->time == time) {
        at->value = value;
    } else {
        at = keys_.insert(at, CurveKey{time, value});
    }
    return static_cast<int>(at - keys_.begin());
}

void KeyedCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    keys_.erase(keys_.begin() + index);
}

float KeyedCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value;  // also a time that is not a number
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    // Keys are finite and strictly ordered, so the span is positive; the share is taken in double so
    // two keys a float's width apart cannot overflow the slope.
    const double share = (static_cast<double>(time) - a.time) / (static_cast<double>(b.time) - a.time);
    return static_cast<float>(a.value + (static_cast<double>(b.value) - a.value) * share);
}

} // namespace zv::engine
