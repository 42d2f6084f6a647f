#pragma once
// The texts a channel dialog's logic sizes its edits for, edit by edit, and
// the check that every edit shows one of those it is sized for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "corvane/model/ChannelScales.h"

namespace dialogtest {

// Whether `text` is written like `candidate` with some of its digits left
// out: then, each digit of the candidate taken at its widest, the candidate
// is at least as wide as the text in any font.
inline bool WithinShape(const std::string& text, const std::string& candidate)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t t = 0;
    for (const char c : candidate) {
        if (t < text.size() && (text[t] == c || (digit(text[t]) && digit(c))))
            ++t;
        else if (!digit(c))
            return false;
    }
    return t == text.size();
}

class SizedEdits {
public:
    // The texts the logic sizes each of its edits 0..edits-1 for, taken
    // now; `shown(edit)` is the text an edit shows at the time of a check.
    // Expects each of them to be written like one of the few candidates its
    // edit is fitted to (EditValues::Ends), with digits left out at most.
    template <class Logic>
    SizedEdits(const Logic& logic, int edits, std::function<std::string(int edit)> shown) : shown_(std::move(shown))
    {
        for (int edit = 0; edit < edits; ++edit) {
            const std::vector<std::string> texts = logic.EditTexts(edit, corvane::EditValues::Every);
            const std::vector<std::string> candidates = logic.EditTexts(edit, corvane::EditValues::Ends);
            sized_.emplace_back(texts.begin(), texts.end());
            for (const std::string& text : sized_.back()) {
                const bool covered = std::any_of(candidates.begin(), candidates.end(),
                                                 [&text](const std::string& c) { return WithinShape(text, c); });
                EXPECT_TRUE(covered) << text << " in edit " << edit << " is written like none of its candidates";
            }
        }
    }

    // Expects every edit to show one of the texts it is sized for.
    void Expect(const char* when) const
    {
        for (std::size_t edit = 0; edit < sized_.size(); ++edit)
            Expect(static_cast<int>(edit), when);
    }
    void Expect(int edit, const char* when) const
    {
        const std::string text = shown_(edit);
        EXPECT_EQ(sized_[static_cast<std::size_t>(edit)].count(text), 1u) << text << " in edit " << edit << " " << when;
    }

private:
    std::function<std::string(int)> shown_;
    std::vector<std::set<std::string>> sized_;
};

}  // namespace dialogtest
