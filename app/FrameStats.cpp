/*
 * Collects frame times in memory and turns them into percentiles and a text report. Write lists
 * the frames in the order they were added and ends with the line from SummaryLine, which gets its
 * figures from Summarize.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {
std::string Fixed(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

// Nearest rank: the smallest value with at least q of the frames at or below it.
double Rank(const std::vector<double>& sorted, double q) {
    // For 10 frames, q = 0.95 gives 9.5, rounded up to rank 10 and so index 9; the median is rank
    // 5, index 4. The list must be sorted and not empty, which Summarize ensures.
    size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(k, 1, sorted.size()) - 1];
}
}  // namespace

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    if (frames_.empty()) return s;
    // Sorting works on a copy, so frames_ keeps its run order for Write.
    std::vector<double> totals;
    totals.reserve(frames_.size());
    for (auto& f : frames_) totals.push_back(f.total);
    std::sort(totals.begin(), totals.end());
    s.median = Rank(totals, 0.5);
    s.p95 = Rank(totals, 0.95);
    s.p99 = Rank(totals, 0.99);
    s.max = totals.back();
    s.frames = static_cast<int>(totals.size());
    return s;
}

std::string FrameStats::SummaryLine() const {
    Summary s = Summarize();
    return "summary median " + Fixed(s.median) + " p95 " + Fixed(s.p95) + " p99 " + Fixed(s.p99) + " max " +
           Fixed(s.max) + " frames " + std::to_string(s.frames);
}

bool FrameStats::Write(const std::string& file) const {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        out << "frame " << i + 1 << " total " << Fixed(f.total) << " update " << Fixed(f.update) << " physics "
            << Fixed(f.physics) << " draw " << Fixed(f.draw) << "\n";
    }
    out << SummaryLine() << "\n";
    // Flushing first brings out errors that buffering would hide, such as a full disk.
    return static_cast<bool>(out.flush());
}
