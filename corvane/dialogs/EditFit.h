#pragma once
// Value edits whose longest texts are wider than the edit: the edit keeps
// its place and size, and its font is narrowed until every text it can hold
// shows whole, from the edit's left edge to where a control lying over its
// right end (a spin) begins.
//
// An edit is fitted to a few candidates rather than to every text it can
// hold: the texts at the ends of each run of values written alike (the
// logics' EditTexts with EditValues::Ends). Each candidate is measured with
// every digit replaced by the font's widest digit, so it is at least as wide
// as any text of its form with as many digits or fewer. The widest
// candidate and the narrowed font are kept for each font, so a dialog that
// opens again measures nothing.
//
// The candidates are handed over as a call that makes them, made only when
// the fitting runs: with the fitting switched off (EnableTextFitting) none
// of its work is done, the making of the candidates included.
#include <functional>
#include <string>
#include <vector>

#include <QString>

class QFont;
class QLineEdit;
class QWidget;

namespace corvane {

using MakeCandidates = std::function<std::vector<std::string>()>;

// Keeps the edit's text clear of `over` (a sibling lying over the edit's
// right end; none when null) and narrows the edit's font, if it must, until
// the widest of `candidates` fits (see above).
void FitEditToTexts(QLineEdit& edit, const QWidget* over, const MakeCandidates& candidates);

// Edits that hold the same values (one field in several bands) each fitted
// as above, all narrowed alike to the narrowest any of them needs: a value
// reads the same in every one of them, and the narrowed font is set up once.
struct EditToFit {
    QLineEdit* edit = nullptr;
    const QWidget* over = nullptr;
};
void FitEditsToTexts(const std::vector<EditToFit>& edits, const MakeCandidates& candidates);

// The widest of the candidates in the font, each with every digit written
// as the font's widest digit: as wide as every text of their forms.
QString WidestTextShape(const QFont& font, const std::vector<std::string>& candidates);

// The font's stretch (percent, at most 100 and at least 60) at which the
// widest of the candidates takes at most `room` pixels.
int FittingStretch(const QFont& font, const MakeCandidates& candidates, int room);

// For measuring what the fitting costs: forget every width and stretch kept
// (as at the program's start), and switch the fitting off (an edit then keeps
// its font and margins, FittingStretch answers 100, and no candidates are
// made) or on again.
void DropTextFitCaches();
void EnableTextFitting(bool on);

}  // namespace corvane
