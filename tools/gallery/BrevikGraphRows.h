#pragma once
// Brevik's response graph in the gallery: the overview and the editing
// modes with a band or a crossover point under the mouse.
namespace gallery {

class Gallery;

// Fills rows `row` and `row + 1`.
void BrevikGraphRows(Gallery& g, int row);
inline constexpr int kBrevikGraphRowCount = 2;

}  // namespace gallery
