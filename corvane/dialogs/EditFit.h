#pragma once
// Value edits whose longest texts are wider than the edit: the edit keeps
// its place and size, and its font is narrowed until every text it can hold
// shows whole, from the edit's left edge to where a control lying over its
// right end (a spin) begins.
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace corvane {

// Keeps the edit's text clear of `over` (a sibling lying over the edit's
// right end; none when null) and narrows the edit's font, if it must, until
// the widest of `texts` fits: every text the edit can come to hold, in each
// form it is written in.
void FitEditToTexts(QLineEdit& edit, const QWidget* over, const std::vector<std::string>& texts);

}  // namespace corvane
