#pragma once
// Brevik's rows of the gallery: its numeric edits and spins, colour edits,
// level lamps, group boxes and curve buttons in their states.
namespace gallery {

class Gallery;

// Fills rows `row` and `row + 1`.
void BrevikRows(Gallery& g, int row);
inline constexpr int kBrevikRowCount = 2;

}  // namespace gallery
