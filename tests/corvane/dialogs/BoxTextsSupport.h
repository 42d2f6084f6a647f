#pragma once
// The texts a channel dialog's logic sizes its edits for, box by box, and
// the check that every edit shows one of those its box is sized for.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dialogtest {

class SizedBoxes {
public:
    // The texts the logic sizes each of its boxes 0..boxes-1 for, taken
    // now; `shown(box)` is the text a box shows at the time of a check.
    template <class Logic>
    SizedBoxes(const Logic& logic, int boxes, std::function<std::string(int box)> shown) : shown_(std::move(shown))
    {
        for (int box = 0; box < boxes; ++box) {
            const std::vector<std::string> texts = logic.BoxTexts(box);
            sized_.emplace_back(texts.begin(), texts.end());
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
