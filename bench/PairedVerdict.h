#pragma once
// The verdict of every benchmark that has a goal: bench_panel, bench_dialogs
// and, through the ratio_verdict tool, bench/startup.sh.
//
// The two sides of a comparison are measured in pairs, one right after the
// other, the side measured first turning from pair to pair, so that a spell
// in which the machine's other work takes the processor away falls on both
// sides of a pair alike. Each two pairs in a row, one of each order, give
// one figure: the ratio of their times (BalancedRatios) where the goal is a
// ratio, what one side adds to the other (BalancedDifferences) where it is
// a time. A busy machine stretches both times of a pair, which leaves their
// ratio as it is; a difference keeps still under a load that drifts, and
// a cost that is the same in every pair reads as itself in it.
//
// The verdict is about the median of those figures (or of a figure that
// grows with it). How sure a run is of that median is said by an interval
// that holds the true median with a known chance, whatever the shape of the
// noise: the interval between two order statistics of the figures, as the
// sign test gives it. A run decides only when the whole interval lies on
// one side of the goal:
//   - met: the interval lies below the goal;
//   - missed: it lies at or above the goal;
//   - too noisy to tell: the goal lies inside it. More pairs, or a quieter
//     machine, narrow it.
// A few figures far off (a spell over one side of a pair only) move the
// median and the interval little, so a busy machine widens the interval
// rather than turning a verdict.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace benchverdict {

// The clock the benchmark programs measure their pairs with: the calling
// (user-interface) thread's CPU time, in milliseconds.
inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The chance that the interval holds the true median: at least this.
inline constexpr double kConfidence = 0.95;

enum class Outcome { Met, TooNoisy, Missed };

// The words the benchmarks print for an outcome.
inline const char* Said(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Met:
        return "met";
    case Outcome::Missed:
        return "MISSED";
    case Outcome::TooNoisy:
        break;
    }
    return "too noisy to tell";
}

// The median of some figures and the interval around it.
struct MedianInterval {
    std::size_t count = 0;
    double median = 0.0;
    // Without enough figures for the confidence asked the interval is
    // unbounded, and no goal can be decided.
    double lower = -std::numeric_limits<double>::infinity();
    double upper = std::numeric_limits<double>::infinity();
    double coverage = 1.0;  // the interval's own chance of holding the median
};

// The chance that n fair coins show fewer than k heads.
inline double FewerHeads(std::size_t n, std::size_t k)
{
    const double logHalfToN = static_cast<double>(n) * std::log(0.5);
    double chance = 0.0;
    for (std::size_t heads = 0; heads < k && heads <= n; ++heads)
        chance += std::exp(std::lgamma(static_cast<double>(n) + 1.0) - std::lgamma(static_cast<double>(heads) + 1.0) -
                           std::lgamma(static_cast<double>(n - heads) + 1.0) + logHalfToN);
    return chance;
}

// Of n figures sorted, the k-th smallest and the k-th largest bound an
// interval that misses the true median with the chance that n fair coins
// show fewer than k heads, or fewer than k tails. The largest k (the
// narrowest interval) whose chance of a miss stays within 1 - confidence is
// taken; 0 when even the smallest and the largest figure are not enough.
inline std::size_t SignTestRank(std::size_t n, double confidence)
{
    const double allowedMissOnEachSide = (1.0 - confidence) / 2.0;
    std::size_t k = 0;
    while (2 * (k + 1) <= n + 1 && FewerHeads(n, k + 1) <= allowedMissOnEachSide)
        ++k;
    return k;
}

inline MedianInterval MedianWithInterval(std::vector<double> figures, double confidence = kConfidence)
{
    MedianInterval result;
    result.count = figures.size();
    if (figures.empty())
        return result;
    std::sort(figures.begin(), figures.end());
    const std::size_t n = figures.size();
    result.median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2.0;
    const std::size_t k = SignTestRank(n, confidence);
    if (k == 0)
        return result;
    result.lower = figures[k - 1];
    result.upper = figures[n - k];
    result.coverage = 1.0 - 2.0 * FewerHeads(n, k);
    return result;
}

// The goal is a figure under `goal`.
inline Outcome Judge(const MedianInterval& figures, double goal)
{
    if (figures.upper < goal)
        return Outcome::Met;
    if (figures.lower >= goal)
        return Outcome::Missed;
    return Outcome::TooNoisy;
}

// A figure as printed beside a verdict against `goal`: in printf's
// `conversion` ('f' or 'g') with `precision` digits, or with as many more as
// it takes to stay on its own side of the goal, so that the verdict can be
// read from the numbers shown (an upper bound of 1.4996 beside "met" for a
// goal under 1.5 is shown so, not as 1.50).
inline std::string ShownBeside(double figure, double goal, int precision = 2, char conversion = 'f')
{
    const char format[] = {'%', '.', '*', conversion, '\0'};
    char text[64];
    for (int digits = precision;; ++digits) {
        std::snprintf(text, sizeof text, format, digits, figure);
        if (digits >= 17 || (std::strtod(text, nullptr) < goal) == (figure < goal))
            return text;
    }
}

// The figures of pairs measured in turn, as MeasureInTurn measures them:
// each two pairs in a row, the first measured a first and the second b
// first, give one figure, the geometric mean of their two ratios a / b.
// What a side gains by coming second in a pair (what the first left warm)
// falls once on each side of a figure and cancels. A last pair without its
// partner is left out, and so are two pairs with a time of b not above 0.
inline std::vector<double> BalancedRatios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> figures;
    const std::size_t pairs = std::min(a.size(), b.size());
    for (std::size_t i = 0; i + 1 < pairs; i += 2)
        if (b[i] > 0.0 && b[i + 1] > 0.0)
            figures.push_back(std::sqrt(a[i] / b[i] * (a[i + 1] / b[i + 1])));
    return figures;
}

// What side a adds to side b, from pairs measured in turn as for
// BalancedRatios: each two pairs in a row give one figure, the mean of their
// two differences a - b. A difference, not a ratio: a cost a adds that is
// the same whatever b takes reads as itself, also where b's times vary by
// their own work (a fresh process's first opens) and not by the machine's
// load only. In the mean, what a side gains by coming second in a pair
// cancels, and so does a load that grows or falls steadily over the two
// pairs: it adds as much to b, second in the first pair, as to a, second in
// the other. A spell that stretches both sides of a pair
// stretches its difference, but only its own figure, which the median
// hardly moves; a machine that is slower all the run through reads higher
// by as much. A last pair without its partner is left out.
inline std::vector<double> BalancedDifferences(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> figures;
    const std::size_t pairs = std::min(a.size(), b.size());
    for (std::size_t i = 0; i + 1 < pairs; i += 2)
        figures.push_back((a[i] - b[i] + a[i + 1] - b[i + 1]) / 2.0);
    return figures;
}

// The wall-clock time a run's pairs may take, so that a busy machine, which
// makes every pair slower, ends the run in time with fewer pairs (and a
// wider interval) rather than late. It is looked at only before a pair that
// starts a figure, so that no figure is left half made; whether it is spent
// does not depend on the times measured, so stopping by it does not bend
// the verdict.
class PairBudget {
public:
    PairBudget() = default;
    explicit PairBudget(double seconds) : seconds_(seconds) {}

    // True when the pair after `pairsDone` pairs is not to be measured.
    bool Spent(std::size_t pairsDone) const
    {
        return pairsDone % 2 == 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() > seconds_;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double seconds_ = std::numeric_limits<double>::infinity();
};

// Measures `pairs` pairs, or as many as the budget leaves time for, the
// side measured first turning from one pair to the next (a first in the
// first pair); each call of a measure gives its time.
template <class MeasureA, class MeasureB>
void MeasureInTurn(int pairs, MeasureA measureA, MeasureB measureB, std::vector<double>& a, std::vector<double>& b,
                   const PairBudget& budget = PairBudget())
{
    for (int i = 0; i < pairs && !budget.Spent(static_cast<std::size_t>(i)); ++i) {
        if (i % 2 == 0) {
            a.push_back(measureA());
            b.push_back(measureB());
        } else {
            b.push_back(measureB());
            a.push_back(measureA());
        }
    }
}

}  // namespace benchverdict
