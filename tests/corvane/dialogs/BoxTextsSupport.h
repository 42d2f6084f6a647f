#pragma once
// The texts a channel dialog's logic sizes its edits for, box by box, and
// the check that every edit shows one of those its box is sized for.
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

class SizedBoxes {
public:
    // The texts the logic sizes each of its boxes 0..boxes-1 for, taken
    // now; `shown(box)` is the text a box shows at the time of a check.
    // Expects each of them to be written like one of the few candidates its
    // box is fitted to (BoxValues::Ends), with digits left out at most.
    template <class Logic>
    SizedBoxes(const Logic& logic, int boxes, std::function<std::string(int box)> shown) : shown_(std::move(shown))
    {
        for (int box = 0; box < boxes; ++box) {
            const std::vector<std::string> texts = logic.BoxTexts(box, corvane::BoxValues::Every);
            const std::vector<std::string> candidates = logic.BoxTexts(box, corvane::BoxValues::Ends);
            sized_.emplace_back(texts.begin(), texts.end());
            for (const std::string& text : sized_.back()) {
                const bool covered = std::any_of(candidates.begin(), candidates.end(),
                                                 [&text](const std::string& c) { return WithinShape(text, c); });
                EXPECT_TRUE(covered) << text << " in box " << box << " is written like none of its candidates";
            }
        }
    }

    // Expects every box to show one of the texts it is sized for.
    void Expect(const char* when) const
    {
        for (std::size_t box = 0; box < sized_.size(); ++box)
            Expect(static_cast<int>(box), when);
    }
    void Expect(int box, const char* when) const
    {
        const std::string text = shown_(box);
        EXPECT_EQ(sized_[static_cast<std::size_t>(box)].count(text), 1u) << text << " in box " << box << " " << when;
    }

private:
    std::function<std::string(int)> shown_;
    std::vector<std::set<std::string>> sized_;
};

}  // namespace dialogtest
