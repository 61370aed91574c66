// The runs of a repaint joined, in the order they come, into rectangles made
// of whole runs: a run that continues the open row of runs on its right, and
// rows of the same span one below the other, up to a height. Each rectangle
// is handed on with its runs once no later run can join it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/rect.h"

class RunBatch {
 public:
  explicit RunBatch(int32_t max_height) : max_height_(max_height) {}

  // done(area, runs, count) takes each finished rectangle and its runs.
  template <class Done>
  void Add(const Rect& run, Done&& done) {
    if (row_.right > row_.left && run.top == row_.top && run.bottom == row_.bottom && run.left == row_.right) {
      row_.right = run.right;
    } else {
      CloseRow(done);
      row_ = run;
    }
    runs_.push_back(run);
  }
  template <class Done>
  void Finish(Done&& done) {
    CloseRow(done);
    Hand(done);
  }

 private:
  template <class Done>
  void CloseRow(Done&& done) {
    if (row_.right <= row_.left) return;
    if (area_.right > area_.left && row_.left == area_.left && row_.right == area_.right &&
        row_.top == area_.bottom && row_.bottom - area_.top <= max_height_) {
      area_.bottom = row_.bottom;
    } else {
      Hand(done);
      area_ = row_;
    }
    area_runs_ = runs_.size();
    row_ = Rect{};
  }
  template <class Done>
  void Hand(Done&& done) {
    if (area_.right <= area_.left) return;
    done(area_, runs_.data(), area_runs_);
    runs_.erase(runs_.begin(), runs_.begin() + static_cast<ptrdiff_t>(area_runs_));
    area_ = Rect{};
    area_runs_ = 0;
  }

  int32_t max_height_;
  std::vector<Rect> runs_;  // the runs of the area, then those of the open row
  size_t area_runs_ = 0;
  Rect area_{};  // closed rows
  Rect row_{};   // the open row
};
