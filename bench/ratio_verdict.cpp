// The verdict of bench/startup.sh, given by the rule the benchmark programs
// use (PairedVerdict.h): reads the times of pairs measured in turn and
// judges the median of their ratios against a goal.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/PairedVerdict.h"

namespace {

// Printed whole to standard output for --help and appended to every refusal of the command line on
// standard error.
const char* kUsage =
    "usage: ratio_verdict GOAL\n"
    "Reads pairs of times, \"A B\" on each line of standard input, measured in turn\n"
    "(A first in the first pair, B first in the second, and so on), and judges the\n"
    "median ratio A/B against the goal of a ratio under GOAL; each two pairs in a\n"
    "row make one figure, the geometric mean of their two ratios.\n"
    "Prints one line: the number of figures, the median of A, the median of B, the\n"
    "median of the figures, the bounds of its interval (each to six digits, or to\n"
    "as many more as keep it on its own side of the goal), the interval's chance of\n"
    "holding the true median (in percent), and the verdict: met, missed or noisy\n"
    "(the goal lies inside the interval).\n";

// Reports a bad argument with the usage and returns 2, the exit status kept for a wrong command
// line; bad lines on standard input end with 1 instead.
int Refuse(const char* what, const char* arg)
{
    std::fprintf(stderr, "ratio_verdict: %s %s\n%s", what, arg, kUsage);
    return 2;
}

// A whole word holding a finite number, or false.
bool ReadNumber(const char* text, double& value)
{
    // errno is cleared first because strtod sets it only on a range error, so a stale value could
    // reject a good number; "1e999" gives ERANGE and is refused, "3x" leaves end on 'x', and ""
    // leaves end at text.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Any other argument starting with '-' is taken as an option, so a negative goal such as -3 is
    // refused here rather than at the goal check.
    if (argc > 1 && argv[1][0] == '-')
        return Refuse("unknown option", argv[1]);
    if (argc != 2) {
        std::fprintf(stderr, "ratio_verdict: one goal, no more\n%s", kUsage);
        return 2;
    }
    double goal = 0.0;
    if (!ReadNumber(argv[1], goal) || goal <= 0.0)
        return Refuse("the goal must be a number above 0, not", argv[1]);

    std::vector<double> a, b;
    char line[256];
    int lineNumber = 0;
    // fgets reads at most 255 characters, so a longer line is split and its remainder is read as a
    // further line.
    while (std::fgets(line, sizeof line, stdin)) {
        ++lineNumber;
        char first[128], second[128], more[2];
        // The third conversion catches anything after two words: "1.2 3.4 x" gives 3 and is
        // refused, while a blank line gives 0 or EOF and is skipped.
        const int fields = std::sscanf(line, "%127s %127s %1s", first, second, more);
        if (fields <= 0)
            continue;  // an empty line
        double x = 0.0, y = 0.0;
        // A may be zero, but B must be above zero because each ratio divides by it.
        if (fields != 2 || !ReadNumber(first, x) || !ReadNumber(second, y) || x < 0.0 || y <= 0.0) {
            std::fprintf(stderr, "ratio_verdict: line %d is not two times (the second above 0): %s", lineNumber, line);
            return 1;
        }
        a.push_back(x);
        b.push_back(y);
    }
    if (a.empty()) {
        std::fprintf(stderr, "ratio_verdict: no pairs on standard input\n");
        return 1;
    }
    const benchverdict::MedianInterval ratio = benchverdict::MedianWithInterval(benchverdict::BalancedRatios(a, b));
    const benchverdict::Outcome outcome = benchverdict::Judge(ratio, goal);
    // The ratio and its bounds to six digits, or to as many more as keep
    // each on its own side of the goal.
    const auto shown = [goal](double figure) { return benchverdict::ShownBeside(figure, goal, 6, 'g'); };
    // The median of A and the median of B are taken apart from the median of the figures, so the
    // first two need not divide to the printed ratio.
    std::printf("%zu %.6g %.6g %s %s %s %.1f %s\n", ratio.count, benchverdict::MedianWithInterval(a).median,
                benchverdict::MedianWithInterval(b).median, shown(ratio.median).c_str(), shown(ratio.lower).c_str(),
                shown(ratio.upper).c_str(), 100.0 * ratio.coverage,
                outcome == benchverdict::Outcome::Met      ? "met"
                : outcome == benchverdict::Outcome::Missed ? "missed"
                                                           : "noisy");
    return 0;
}
