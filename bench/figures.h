// Timed pieces of work, and the table that sets each beside its reference.
#pragma once

#include <functional>
#include <string>

namespace bench {

using Work = std::function<void()>;

/// The processor time that `work` takes, so that neither a busy machine nor a slow disk counts.
double SecondsFor(const Work& work);

/// `measure` prepares, times and tidies up one run, and returns its seconds.
void AddFigure(const std::string& name, std::function<double()> measure);
/// For what is measured once, such as memory.
void SetFigure(const std::string& name, double value);
/// A row of the table: `figure` may be at most `limit` times `reference`.
void Compare(const std::string& figure, const std::string& reference, double limit);
/// A row of the table that only shows `figure` beside `reference`, with no limit.
void Show(const std::string& figure, const std::string& reference);

void RunAndPrintTable();

} // namespace bench
