/*
 * Holds the 4x4 float matrix with which points and directions are transformed, inverted and
 * projected. Vectors stand on the right of a product, so in A * B the matrix B acts first, and a
 * translation sits in column 3. The static builders make translation, rotation, scale and
 * projection matrices, to be chained with operator*. determinant and inverse share the private
 * Invert, which reports singular input by its return value. Products, transposes and inverses come
 * back as new matrices and leave their operands unchanged.
 */
#pragma once

#include "engine/Math.h"

namespace zv::engine {

// A 4x4 matrix acting on column vectors (m(row, col)), as the engine's transforms and cameras use it.
struct Matrix4x4 {
    // Starts as all zeros, not as identity; zero, Scale and Perspective rely on this and fill in
    // just the elements they need. Rows are contiguous, so m[1][1] is flat element 5, which Invert
    // counts on.
    float m[4][4] = {};

    static Matrix4x4 identity() {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
        return r;
    }
    static Matrix4x4 zero() { return {}; }

    // Neither overload checks its indices; row and col must be 0 to 3.
    float operator()(int row, int col) const { return m[row][col]; }
    float& operator()(int row, int col) { return m[row][col]; }

    Vector4 GetColumn(int c) const { return {m[0][c], m[1][c], m[2][c], m[3][c]}; }
    Vector4 GetRow(int r) const { return {m[r][0], m[r][1], m[r][2], m[r][3]}; }
    void SetColumn(int c, Vector4 v) {
        m[0][c] = v.x; m[1][c] = v.y; m[2][c] = v.z; m[3][c] = v.w;
    }
    void SetRow(int r, Vector4 v) {
        m[r][0] = v.x; m[r][1] = v.y; m[r][2] = v.z; m[r][3] = v.w;
    }

    // Sums into a separate result, so a = a * b reads intact operands throughout.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
                r.m[i][j] = s;
            }
        return r;
    }
    Vector4 operator*(Vector4 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
                m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
    }
    // Full projective transform; a point on the w = 0 plane comes back unscaled rather than divided by zero.
    Vector3 MultiplyPoint(Vector3 p) const {
        // The w of 1 lets column 3 add its translation. A product of (2, 4, 6, 2) comes back as
        // (1, 2, 3).
        Vector4 r = *this * Vector4(p, 1.0f);
        if (r.w == 0.0f) return {r.x, r.y, r.z};
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    }
    // Skips the bottom row and the divide, so it matches MultiplyPoint when that row is (0, 0, 0,
    // 1), as in a TRS matrix. A perspective matrix needs MultiplyPoint.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Leaves out column 3, so a direction or offset is rotated and scaled but not moved.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
        return r;
    }

    // Invert writes det before testing it, so a singular matrix gives 0 here even though the call
    // returns false.
    float determinant() const {
        Matrix4x4 inv;
        float det = 0;
        Invert(inv, det);
        return det;
    }
    // The zero matrix when singular, as the engine gives it.
    Matrix4x4 inverse() const {
        Matrix4x4 inv;
        float det = 0;
        if (!Invert(inv, det)) return zero();
        return inv;
    }

    static Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r = identity();
        r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
        return r;
    }
    static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z; r.m[3][3] = 1;
        return r;
    }
    // The columns of a rotation matrix are the images of the axes, so rotating three unit axes
    // gives the whole matrix. Their w of 0 keeps the bottom row at (0, 0, 0, 1).
    static Matrix4x4 Rotate(Quaternion q) {
        Matrix4x4 r = identity();
        Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
        r.SetColumn(0, Vector4(x, 0));
        r.SetColumn(1, Vector4(y, 0));
        r.SetColumn(2, Vector4(z, 0));
        return r;
    }
    // Scales first, then rotates, then translates. With t = (10, 0, 0), no rotation and s = (2, 2,
    // 2), the point (1, 0, 0) becomes (2, 0, 0) and then (12, 0, 0).
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

    // Right-handed clip space looking down -z, depth mapped to [-1, 1].
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar) {
        Matrix4x4 r;
        // fovDeg is the full vertical angle: 90 degrees halves to 45, whose tangent is 1, so f is
        // 1.
        float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
        // Negative when zNear < zFar. Planes 1 and 3 give -2, hence m[2][2] = -2 and m[2][3] = -3:
        // z = -1 maps to -1 / 1 = -1, and z = -3 to 3 / 3 = 1.
        float depth = zNear - zFar;
        r.m[0][0] = aspect != 0.0f ? f / aspect : f;
        r.m[1][1] = f;
        r.m[2][2] = depth != 0.0f ? (zFar + zNear) / depth : -1.0f;
        r.m[2][3] = depth != 0.0f ? 2.0f * zFar * zNear / depth : 0.0f;
        // Puts -z into w for the later divide. m[3][3] has to stay 0 for that, which is why r
        // starts from zeros and not from identity.
        r.m[3][2] = -1.0f;
        return r;
    }
    // Maps the box linearly onto [-1, 1] per axis, looking down -z. With left 0 and right 10, x is
    // scaled by 0.2 and shifted by -1, so 0 gives -1 and 10 gives 1. An axis of zero extent
    // collapses to 0 instead of dividing by zero.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r = identity();
        float w = right - left, h = top - bottom, d = zFar - zNear;
        r.m[0][0] = w != 0.0f ? 2.0f / w : 0.0f;
        r.m[1][1] = h != 0.0f ? 2.0f / h : 0.0f;
        r.m[2][2] = d != 0.0f ? -2.0f / d : 0.0f;
        r.m[0][3] = w != 0.0f ? -(right + left) / w : 0.0f;
        r.m[1][3] = h != 0.0f ? -(top + bottom) / h : 0.0f;
        r.m[2][3] = d != 0.0f ? -(zFar + zNear) / d : 0.0f;
        return r;
    }

private:
    // Inverts by cofactors: inv receives the transposed cofactor matrix, which is then divided by
    // the determinant. On failure out is left untouched, but det is set either way.
    bool Invert(Matrix4x4& out, float& det) const {
        const float* a = &m[0][0];
        float inv[16];
        inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
                 a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
        inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
                 a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
        inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
                 a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
        inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
                  a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
        inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
                 a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
        inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
                 a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
        inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
                 a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
        inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
                  a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
        inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
                 a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
        inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
                 a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
        inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
                  a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
        inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
                  a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
        inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
                 a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
        inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
                 a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
        inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
                  a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
        inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
                  a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
        // Expands along the first row, reusing the cofactors in the first column of inv. For
        // diag(2, 4, 5, 1), inv[0] is 20 and det is 40, so the first element of the inverse is 20
        // / 40 = 0.5.
        det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
        if (det == 0.0f || !std::isfinite(det)) return false;
        float invDet = 1.0f / det;
        float* o = &out.m[0][0];
        for (int i = 0; i < 16; ++i) o[i] = inv[i] * invDet;
        return true;
    }
};

// Treats the vector as a position, with translation and w divide; directions go through
// MultiplyVector.
inline Vector3 operator*(const Matrix4x4& mat, Vector3 p) { return mat.MultiplyPoint(p); }

} // namespace zv::engine
