#pragma once
// The pictures of the front panels' strip buttons and faders, drawn by the
// program itself and looked up by the bitmap number the panels name:
//   134 fader channel (outputs), 171 fader channel (inputs), 135 fader thumb;
//   222 + channel (0..11) curve shown, in the channel's curve colour;
//   234 / 235 curve hidden, normal / under the mouse;
//   262 / 264 EQ closed, under the mouse / normal; 266 EQ dialog open;
//   263 / 265 signal closed, under the mouse / normal; 267 signal dialog open;
//   273 / 274 mute, one state / the other;
//   282 / 283 polarity, one state / the other.
// Hover pictures key out RGB(0,255,0) unless the panel says otherwise.
#include <QImage>

namespace corvane {

// The picture of bitmap `id`, or a null image for a number not listed.
QImage PanelBitmap(unsigned id);

}  // namespace corvane
