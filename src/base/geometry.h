/*
 * Small float structs passed and returned by value, so an operation leaves its operands as they
 * were. Equality compares floats exactly, member by member, so two results reached by different
 * arithmetic can differ by rounding.
 */
#pragma once
// Small value types shared by every layer: points, sizes and rectangles.
#include <cmath>

namespace tessera {

struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec2 xy() const { return {x, y}; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Component-wise product, used for scales.
    friend constexpr Vec3 scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

// t is not clamped: values outside 0..1 run past a or b on the same straight line.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Axis-aligned rectangle: x, y is the lower-left corner (y grows upward).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Half-open: the left and bottom edges belong to the rectangle, the right and top ones do not.
    // With x = 0 and w = 2, 0 is inside and 2 is outside. A zero or negative width or height
    // contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    friend constexpr bool operator==(Rect, Rect) = default;
};

} // namespace tessera
