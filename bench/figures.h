// Timed pieces of work, and the table that sets each beside its reference.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

using Work = std::function<void()>;

/// The middle value, or 0 for none.
double Median(std::vector<double> values);

/// The processor time that `work` takes, so that neither a busy machine nor a slow disk counts.
double SecondsFor(const Work& work);

/// `measure` prepares, times and tidies up one run, and returns its seconds.
void AddFigure(const std::string& name, std::function<double()> measure);
/// Two figures whose runs take turns, the first of each round alternating, so that a busy moment of the machine falls
/// on both alike. Each is the median of its own runs, as a figure of AddFigure is; the table sets them side by side
/// with the median of the rounds' own ratios.
void AddFiguresInTurns(const std::string& name, std::function<double()> measure, const std::string& other,
                       std::function<double()> otherMeasure);
/// For what is measured once, such as memory.
void SetFigure(const std::string& name, double value);
/// A row of the table: `figure` may be at most `limit` times `reference`.
void Compare(const std::string& figure, const std::string& reference, double limit);
/// A row of the table that only shows `figure` beside `reference`, with no limit.
void Show(const std::string& figure, const std::string& reference);

void RunAndPrintTable();

} // namespace bench
