// The verdict the benchmarks give: the median of paired figures with the
// sign test's interval around it, and a goal decided only when the whole
// interval lies on one side of it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/PairedVerdict.h"

using namespace benchverdict;

namespace {

// 1, 2, ..., n in a scrambled order: the k-th smallest figure is k.
std::vector<double> Scrambled(int n)
{
    std::vector<double> figures;
    for (int i = 0; i < n; ++i)
        figures.push_back(static_cast<double>((i * 7) % n + 1));
    return figures;
}

}  // namespace

// The ranks of the published tables of the sign test's 95% interval for the
// median; below six figures no pair of order statistics reaches 95%.
TEST(PairedVerdict, IntervalIsTheSignTestsOrderStatistics)
{
    struct Case {
        int n;
        int rank;  // 0: unbounded
        double coverage;
    };
    for (const Case c : {Case{5, 0, 1.0}, Case{6, 1, 0.96875}, Case{10, 2, 0.978516}, Case{15, 4, 0.964844},
                         Case{20, 6, 0.958611}, Case{30, 10, 0.957226}, Case{41, 14, 0.972467}}) {
        SCOPED_TRACE(c.n);
        const MedianInterval m = MedianWithInterval(Scrambled(c.n));
        EXPECT_EQ(m.count, static_cast<std::size_t>(c.n));
        EXPECT_DOUBLE_EQ(m.median, (c.n + 1) / 2.0);
        if (c.rank == 0) {
            EXPECT_TRUE(std::isinf(m.lower) && m.lower < 0);
            EXPECT_TRUE(std::isinf(m.upper) && m.upper > 0);
        } else {
            EXPECT_DOUBLE_EQ(m.lower, c.rank);
            EXPECT_DOUBLE_EQ(m.upper, c.n + 1 - c.rank);
        }
        EXPECT_NEAR(m.coverage, c.coverage, 1e-6);
    }
}

// Met below the goal, missed at or above it, too noisy to tell when the goal
// lies inside the interval or there are too few pairs for one; pairs far off
// on one side (a busy spell over one side of a pair) do not turn a verdict.
TEST(PairedVerdict, DecidesOnlyWhenTheIntervalClearsTheGoal)
{
    struct Case {
        const char* what;
        std::vector<double> figures;
        Outcome outcome;
    };
    const auto around = [](double centre, double spread, int n) {
        std::vector<double> figures;
        for (int i = 0; i < n; ++i)
            figures.push_back(centre + spread * (static_cast<double>((i * 13) % n) / (n - 1) - 0.5));
        return figures;
    };
    std::vector<double> spells = around(2.4, 0.4, 41);
    for (int i = 0; i < 41; i += 5)
        spells[i] = i % 2 ? 9.0 : 0.5;
    std::vector<double> oneSided = around(2.4, 0.4, 41);
    for (int i = 0; i < 41; i += 6)
        oneSided[i] = 9.0;
    const Case cases[] = {
        {"tight below", around(2.4, 0.4, 41), Outcome::Met},
        {"tight above", around(3.6, 0.4, 41), Outcome::Missed},
        {"wholly at the goal", std::vector<double>(41, 3.0), Outcome::Missed},
        {"wide across", around(3.0, 4.0, 41), Outcome::TooNoisy},
        {"median below, interval across", around(2.8, 1.6, 41), Outcome::TooNoisy},
        {"too few pairs", {1.0, 1.1, 1.2, 1.0, 1.1}, Outcome::TooNoisy},
        {"spells both ways", spells, Outcome::Met},
        {"spells one way", oneSided, Outcome::Met},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Judge(MedianWithInterval(c.figures), 3.0), c.outcome);
    }
    EXPECT_STREQ(Said(Outcome::Met), "met");
    EXPECT_STREQ(Said(Outcome::Missed), "MISSED");
    EXPECT_STREQ(Said(Outcome::TooNoisy), "too noisy to tell");
}

// Pairs are measured in turn: the side taken first changes with each pair,
// and each side's times stay in their pairs. Two pairs of opposite order
// make one figure, in which what the second of a pair gains cancels.
TEST(PairedVerdict, MeasuresInTurn)
{
    std::vector<char> order;
    std::vector<double> a, b;
    double clock = 0.0;
    MeasureInTurn(
        4, [&] { order.push_back('a'); return clock += 1.0; }, [&] { order.push_back('b'); return clock += 10.0; },
        a, b);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'b', 'a', 'a', 'b', 'b', 'a'}));
    EXPECT_EQ(a, (std::vector<double>{1, 22, 23, 44}));
    EXPECT_EQ(b, (std::vector<double>{11, 21, 33, 43}));
    // A side 1.25 times as slow when it comes first: the figure is the
    // ratio without it.
    const std::vector<double> figures = BalancedRatios({2.5, 2, 9, 0, 7}, {1, 1.25, 1, 1, 1});
    ASSERT_EQ(figures.size(), 2u);  // the fifth pair has no partner
    EXPECT_DOUBLE_EQ(figures[0], 2.0);
    EXPECT_DOUBLE_EQ(figures[1], 0.0);
    EXPECT_TRUE(BalancedRatios({1, 1}, {1, 0}).empty());
}

// What one side adds: a cost that is the same in every pair reads as itself,
// however much the other side's times vary by their own work, whatever the
// side measured second gains, and under a load that drifts.
TEST(PairedVerdict, DifferencesReadAConstantCostAsItself)
{
    std::vector<double> with, without;
    // Opens without it from 10 to 40 ms, scrambled, each pair 5 ms apart;
    // what comes second in a pair gains 1 ms, and every open takes 0.25 ms
    // longer than the one before.
    double drift = 0.0;
    for (int i = 0; i < 40; ++i) {
        const double open = 10.0 + static_cast<double>((i * 17) % 40) * 0.75;
        const bool withFirst = i % 2 == 0;
        const double first = drift, second = drift + 0.25 - 1.0;
        drift += 0.5;
        with.push_back(open + 5.0 + (withFirst ? first : second));
        without.push_back(open + (withFirst ? second : first));
    }
    const std::vector<double> figures = BalancedDifferences(with, without);
    ASSERT_EQ(figures.size(), 20u);
    const MedianInterval added = MedianWithInterval(figures);
    EXPECT_NEAR(added.median, 5.0, 1e-9);
    EXPECT_NEAR(added.lower, 5.0, 1e-9);
    EXPECT_NEAR(added.upper, 5.0, 1e-9);
    EXPECT_EQ(Judge(added, 2.0), Outcome::Missed);
    EXPECT_EQ(BalancedDifferences({1, 2, 3}, {1, 1, 1}).size(), 1u);  // the third pair has no partner
}

// A figure beside a verdict keeps the digits that put it on its own side of
// the goal.
TEST(PairedVerdict, ShownBesideTheGoal)
{
    EXPECT_EQ(ShownBeside(1.4996, 1.5), "1.4996");
    EXPECT_EQ(ShownBeside(1.4949, 1.5), "1.49");
    EXPECT_EQ(ShownBeside(1.5, 1.5), "1.50");
    EXPECT_EQ(ShownBeside(1.50004, 1.5), "1.50");
    EXPECT_EQ(ShownBeside(1.9999, 2.0), "1.9999");
    EXPECT_EQ(ShownBeside(1.4999996, 1.5, 6, 'g'), "1.4999996");
    EXPECT_EQ(ShownBeside(1.2, 1.5, 6, 'g'), "1.2");
}
