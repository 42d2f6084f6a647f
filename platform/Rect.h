#pragma once
// Integer points and rectangles with the Windows rules the drawing code of
// both programs was laid out with: a rectangle holds x in [left, right) and
// y in [top, bottom); its right and bottom edges are outside.

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Whole-number centre, rounded toward zero like the framework's.
    Point Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // The right and bottom edges are not part of the rectangle.
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void Offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Moved in by the given amounts on each side (negative moves out).
    Rect Deflated(int l, int t, int r, int b) const { return {left + l, top + t, right - r, bottom - b}; }

    bool operator==(const Rect&) const = default;
};

}  // namespace platform
