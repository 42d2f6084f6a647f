#pragma once
// Value boxes whose longest texts are wider than the box: the box keeps its
// place and size, and its font is narrowed until every text it can hold
// shows whole, from the box's left edge to where a control lying over its
// right end (a spin) begins.
#include <functional>
#include <string>

class QLineEdit;
class QWidget;

namespace corvane {

// The text values first..last are shown as.
using ValueText = std::function<std::string(int value)>;

// Keeps the edit's text clear of `over` (a sibling lying over the edit's
// right end; none when null) and narrows the edit's font, if it must, until
// the widest text of the values first..last fits.
void FitEditToValues(QLineEdit& edit, const QWidget* over, const ValueText& text, int first, int last);

}  // namespace corvane
