#pragma once
#include <string>
#include <vector>

/// The frame times of a run (--stats): each frame's total and its update, physics and draw parts
/// in milliseconds, written to a file with a summary line, so that a player, a test and a benchmark
/// read the same figures.
class FrameStats {
public:
    struct Frame {
        double total = 0, update = 0, physics = 0, draw = 0;
    };
    struct Summary {
        double median = 0, p95 = 0, p99 = 0, max = 0;
        int frames = 0;
    };

    void Add(const Frame& f) { frames_.push_back(f); }
    const std::vector<Frame>& frames() const { return frames_; }
    /// Of the frames' totals; all zero without frames.
    Summary Summarize() const;
    /// "summary median 4.12 p95 5.01 p99 6.30 max 9.84 frames 600" (milliseconds).
    std::string SummaryLine() const;
    /// One line a frame ("frame N total T update U physics P draw D"), then the summary line.
    /// False when the file cannot be written.
    bool Write(const std::string& file) const;

private:
    std::vector<Frame> frames_;
};
