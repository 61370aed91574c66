// The changed runs of the client picture since it was last shown: blocks as
// the canvas received them, with neighbours that form one rectangle joined,
// so that only what changed is uploaded.
#pragma once
#include <cstddef>
#include <vector>

namespace plat {

struct ClientRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ClientRect&) const = default;
};

class DirtyRuns {
 public:
  // More runs than this become their bounding rectangle.
  static constexpr size_t kMaxRuns = 64;

  // Adds a block already clipped to the client area; an empty one is ignored.
  void Add(const ClientRect& block);
  void MarkAll();
  void Clear() { runs_.clear(); }
  bool Empty() const { return runs_.empty(); }
  const std::vector<ClientRect>& Runs() const { return runs_; }

 private:
  std::vector<ClientRect> runs_;
};

}  // namespace plat
