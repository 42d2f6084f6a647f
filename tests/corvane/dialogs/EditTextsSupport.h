#pragma once
// The texts a channel dialog's logic sizes its edits for, edit by edit, and
// the check that every edit shows one of those it is sized for.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dialogtest {

class SizedEdits {
public:
    // The texts the logic sizes each of its edits 0..edits-1 for, taken
    // now; `shown(edit)` is the text a edit shows at the time of a check.
    template <class Logic>
    SizedEdits(const Logic& logic, int edits, std::function<std::string(int edit)> shown) : shown_(std::move(shown))
    {
        for (int edit = 0; edit < edits; ++edit) {
            const std::vector<std::string> texts = logic.EditTexts(edit);
            sized_.emplace_back(texts.begin(), texts.end());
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
