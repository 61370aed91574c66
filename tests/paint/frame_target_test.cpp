// The window root's runs give, over random trees, backgrounds, fades and
// changes, the frame and the blits of the plain tree walk: drawn straight into
// the canvas's frame, drawn into the strip and copied, and each run drawn
// again by PaintNode::DrawInto into a strip of its own.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "paint/image_node.h"
#include "paint/window_root.h"
#include "paint_fixture.h"
#include "platform/headless/captured_canvas.h"

namespace {

// A canvas that offers no frame of its own: every run comes from the strip.
class StripCanvas : public plat::CapturedCanvas {
 public:
  uint8_t* DrawableFrame() override { return nullptr; }
};

// Presents each run as the tree walk draws it, whatever the root drew: the
// old path of the repaint, with a strip kept from run to run as the root's.
// The gates count only in the walk.
class WalkedCanvas : public StripCanvas {
 public:
  WalkedCanvas() { strip_.Create(640, -8); }
  void Blit(int x, int y, int w, int h, const uint8_t*, ptrdiff_t) override {
    const Rect run{x, y, x + w, y + h};
    *gates_count = true;
    root->DrawInto(strip_, 0, 0, &run);
    *gates_count = false;
    CapturedCanvas::Blit(x, y, w, h, strip_.PixelAt(0, 0), strip_.row_step);
  }
  PaintNode* root = nullptr;
  bool* gates_count = nullptr;

 private:
  DibImage strip_{32};
};

// A node that may hide its children, and reads back what was drawn under and
// over it: a sum of the pixels of each clip after its children.
class GateNode : public PaintNode {
 public:
  // Reads only while counts is set.
  GateNode(PaintNode* parent, Rect rect, bool open, const bool& counts)
      : PaintNode(parent), open_(open), counts_(counts) {
    SetRect(&rect);
  }
  int DrawSelf(DibImage&, const Rect&) override { return open_; }
  void DrawAfterChildren(DibImage& image, const Rect&) override {
    if (!counts_) return;
    const Rect& c = image.Clip();
    for (int32_t y = c.top; y < c.bottom; ++y)
      for (int32_t x = c.left; x < c.right; ++x) seen = seen * 31 + PixelOf(image, x, y);
  }
  uint64_t seen = 0;

 private:
  int open_;
  const bool& counts_;
};

// Random pictures, some of them covering the screen, with clear, opaque and
// half-transparent pixels.
std::vector<std::unique_ptr<DibImage>> RandomPictures(std::mt19937& rng) {
  std::vector<std::unique_ptr<DibImage>> pictures;
  for (int i = 0; i < 6; ++i) {
    auto picture = std::make_unique<DibImage>(32);
    const bool screen_sized = rng() % 3 == 0;
    const int w = screen_sized ? 800 + int(rng() % 100) : 1 + int(rng() % 300);
    const int h = screen_sized ? 600 + int(rng() % 100) : 1 + int(rng() % 200);
    picture->Create(w, rng() % 2 ? h : -h);
    for (int y = 0; y < picture->Height(); ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(picture->Row(y));
      for (int x = 0; x < picture->Width(); ++x) {
        const uint32_t v = uint32_t(rng());
        row[x] = v % 3 ? v | 0xFF000000u : v;
      }
    }
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

// A root on its canvas with a random tree over the pictures: blended and
// copied pictures (some parts reaching past their picture), groups that clip
// or not, hidden nodes, nodes that fill by hand, and gates.
struct Screen {
  // Without odd nodes, every node draws pixel by pixel: the frame canvas then
  // draws rectangles of runs as one.
  Screen(plat::CapturedCanvas& c, const std::vector<std::unique_ptr<DibImage>>& p, uint32_t seed, bool odd_nodes)
      : canvas(c), rng(seed), pictures(p), odd(odd_nodes) {
    root.Attach(&canvas);
    // A root wider or taller than the client area draws the runs outside it in the strip.
    if (seed % 4 == 2) root.OnWindowResized(800 + int(rng() % 120), 600 + int(rng() % 40));
    root.SetBackgroundColor(rng() % 3 ? uint32_t(rng()) : uint32_t(rng()) & 0x00FFFFFF);
    if (rng() % 8 == 0) root.SetVisible(0);
    for (int i = 0; i < 12; ++i) AddNode();
    const int fades[] = {255, 0, 100, 300};
    root.SetFadeLevel(fades[rng() % 4]);
  }
  // Under the root or a node made before.
  PaintNode* RandomParent() { return rng() % 2 || nodes.empty() ? &root : nodes[rng() % nodes.size()].get(); }
  void AddNode() {
    PaintNode* parent = RandomParent();
    const uint32_t kind = odd ? rng() % 7 : rng() % 2 * 3;
    std::unique_ptr<PaintNode> node;
    if (kind == 0) {
      node = std::make_unique<PaintNode>(parent);
      const Rect rect{0, 0, int(rng() % 500), int(rng() % 400)};
      node->SetRect(&rect);
      node->SetClipChildren(int(rng() % 2));
    } else if (kind == 1) {
      node = std::make_unique<SolidNode>(parent, Rect{0, 0, int(rng() % 300), int(rng() % 200)}, uint32_t(rng()));
    } else if (kind == 2) {
      auto gate = std::make_unique<GateNode>(parent, Rect{0, 0, int(rng() % 900), int(rng() % 700)}, rng() % 2,
                                             gates_count);
      gates.push_back(gate.get());
      node = std::move(gate);
    } else {
      auto image = std::make_unique<ImageNode>(parent, nullptr, nullptr);
      SetPicture(*image, uint32_t(rng()));
      images.push_back(image.get());
      node = std::move(image);
    }
    node->SetOwnedByParent(false);
    node->SetPos(int(rng() % 900) - 100, int(rng() % 700) - 100);
    if (rng() % 4 == 0) node->SetOrigin(int(rng() % 40) - 20, int(rng() % 40) - 20);
    if (rng() % 6 == 0) node->SetVisible(0);
    nodes.push_back(std::move(node));
  }
  // A picture with random draw parameters, whole or a part that may reach past it.
  void SetPicture(ImageNode& node, uint32_t choice) {
    std::mt19937 pick(choice);
    const DibImage* picture = pictures[pick() % pictures.size()].get();
    DrawParams params;
    const std::vector<DrawFlags> flags{0,         0, DRAW_SRCALPHA, DRAW_OPACITY, DRAW_SRCALPHA | DRAW_OPACITY,
                                       DRAW_SRCALPHA | 3, DRAW_OPACITY | 5, DRAW_MIRRORX | DRAW_SRCALPHA};
    params.flags = flags[pick() % (odd ? 8 : 7)];
    params.opacity = pick() % 256;
    node.SetDrawParams(&params, false);
    if (pick() % 3 == 0) {
      const Rect part{int(pick() % 40) - 10, int(pick() % 40) - 10, int(pick() % 900), int(pick() % 700)};
      node.SetImage(picture, &part);
    } else {
      node.SetImage(picture, nullptr);
    }
  }
  // A step of the same random changes on every screen: a move, a change of
  // part of a node, a show or hide, another picture, or a full repaint.
  void Step(uint32_t choice) {
    PaintNode& node = *nodes[choice % nodes.size()];
    switch (choice / 16 % 5) {
      case 0:
        node.SetPos(int(choice % 900) - 100, int(choice / 7 % 700) - 100);
        break;
      case 1: {
        const Rect part{int(choice % 50), int(choice / 11 % 50), int(choice % 50) + 40, int(choice / 11 % 50) + 20};
        node.Invalidate(&part);
        break;
      }
      case 2:
        node.SetVisible(!node.Visible());
        break;
      case 3:
        if (images.empty()) break;
        SetPicture(*images[choice % images.size()], choice / 80);
        images[choice % images.size()]->Invalidate(nullptr);
        break;
      default:
        node.SetClipChildren(!node.ClipChildren());
        break;
    }
    canvas.ClearBlits();
    root.Paint(nullptr, choice % 5 == 0);
  }
  plat::CapturedCanvas& canvas;
  std::mt19937 rng;
  WindowRoot root;
  const std::vector<std::unique_ptr<DibImage>>& pictures;
  std::vector<std::unique_ptr<PaintNode>> nodes;
  std::vector<ImageNode*> images;
  std::vector<GateNode*> gates;
  bool gates_count = true;
  bool odd;
};

// What the gates of two screens read back is the same.
void ExpectTheGatesSawTheSame(const Screen& a, const Screen& b) {
  for (size_t i = 0; i < a.gates.size(); ++i) ASSERT_EQ(a.gates[i]->seen, b.gates[i]->seen) << "gate " << i;
}

std::vector<std::array<int, 4>> BlitsOf(const plat::CapturedCanvas& canvas) {
  std::vector<std::array<int, 4>> blits;
  for (const plat::BlitRecord& b : canvas.Blits()) blits.push_back({b.x, b.y, b.w, b.h});
  return blits;
}

TEST(FrameTarget, GivesTheTreeWalksFrameAndBlits) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    plat::CapturedCanvas direct;
    StripCanvas strip;
    WalkedCanvas walked;
    std::mt19937 picture_rng(seed);
    const auto pictures = RandomPictures(picture_rng);
    const bool odd = seed % 2;
    Screen a(direct, pictures, seed, odd), b(strip, pictures, seed, odd), c(walked, pictures, seed, odd);
    walked.root = &c.root;
    walked.gates_count = &c.gates_count;
    c.gates_count = false;
    a.root.Paint(nullptr, true);
    b.root.Paint(nullptr, true);
    c.root.Paint(nullptr, true);
    std::mt19937 steps(seed);
    for (int step = 0; step < 10; ++step) {
      ASSERT_EQ(direct.Frame(), walked.Frame()) << "seed " << seed << " step " << step;
      ASSERT_EQ(strip.Frame(), walked.Frame()) << "seed " << seed << " step " << step;
      ASSERT_EQ(BlitsOf(direct), BlitsOf(walked));
      ASSERT_EQ(BlitsOf(strip), BlitsOf(walked));
      ExpectTheGatesSawTheSame(a, c);
      ExpectTheGatesSawTheSame(b, c);
      const uint32_t choice = uint32_t(steps());
      // A picture changed without telling its nodes shows where its tiles are repainted only.
      if (choice % 7 == 0) pictures[choice % pictures.size()]->Fill(nullptr, choice);
      a.Step(choice);
      b.Step(choice);
      c.Step(choice);
    }
    ASSERT_EQ(direct.Frame(), walked.Frame()) << "seed " << seed;
    ASSERT_EQ(strip.Frame(), walked.Frame()) << "seed " << seed;
  }
}

std::unique_ptr<DibImage> OneColour(int w, int h, uint32_t colour) {
  auto picture = std::make_unique<DibImage>(32);
  picture->Create(w, h);
  picture->Fill(nullptr, colour);
  return picture;
}

// A whole-screen copy leaves out no draw that a gate reads or that a closed
// gate keeps from being drawn.
TEST(FrameTarget, ACoverLeavesOutNothingThatAnotherNodeReadsOrHides) {
  const auto page = OneColour(800, 600, 0xFF336699), sprite = OneColour(64, 64, 0x80FF0000);
  DrawParams blend;
  blend.flags = DRAW_SRCALPHA;
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "a gate that reads under a later cover" : "a closed gate over the cover");
    plat::CapturedCanvas direct;
    WalkedCanvas walked;
    struct Tree {
      WindowRoot root;
      bool counts = true;
      std::unique_ptr<GateNode> gate;
      std::unique_ptr<ImageNode> inside, cover;
    } a, b;
    for (Tree* t : {&a, &b}) {
      t->root.Attach(t == &a ? static_cast<plat::WindowCanvas*>(&direct) : &walked);
      t->root.SetBackgroundColor(0xFF000000);
      t->gate = std::make_unique<GateNode>(&t->root, Rect{0, 0, 800, 600}, open, t->counts);
      t->inside = std::make_unique<ImageNode>(open ? static_cast<PaintNode*>(t->gate.get()) : &t->root, sprite.get());
      t->inside->SetDrawParams(&blend, false);
      t->inside->SetPos(100, 100);
      t->cover = std::make_unique<ImageNode>(open ? &t->root : static_cast<PaintNode*>(t->gate.get()), page.get());
    }
    walked.root = &b.root;
    walked.gates_count = &b.counts;
    b.counts = false;
    a.root.Paint(nullptr, true);
    b.root.Paint(nullptr, true);
    EXPECT_EQ(direct.Frame(), walked.Frame());
    EXPECT_EQ(a.gate->seen, b.gate->seen);
    EXPECT_EQ(direct.Pixel(400, 300), open ? 0xFF336699u : 0xFF000000u);
  }
}

// Rows copied from pictures (64-byte aligned) into the frame keep their alignment.
TEST(FrameTarget, TheCanvasFrameStartsOnACacheLine) {
  plat::CapturedCanvas canvas;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(canvas.DrawableFrame()) % 64, 0u);
  EXPECT_EQ(canvas.Frame().size(), size_t{800} * 600 * 4);
}

// Pixels between two dirty runs of a row keep what was drawn there, even
// where the tree would now draw something else.
TEST(FrameTarget, RunsApartInARowAreDrawnApart) {
  const auto page = OneColour(800, 600, 0xFF336699), dot = OneColour(8, 8, 0xFFFFFFFF);
  plat::CapturedCanvas canvas;
  WindowRoot root;
  root.Attach(&canvas);
  ImageNode back(&root, page.get()), left(&root, dot.get()), right(&root, dot.get());
  right.SetPos(600, 0);
  root.Paint(nullptr, true);
  page->Fill(nullptr, 0xFF000000);  // not invalidated
  left.Invalidate(nullptr);
  right.Invalidate(nullptr);
  canvas.ClearBlits();
  root.Paint(nullptr, false);
  EXPECT_EQ(BlitsOf(canvas), (std::vector<std::array<int, 4>>{{0, 0, 32, 8}, {576, 0, 32, 8}}));
  EXPECT_EQ(canvas.Pixel(20, 4), 0xFF000000u);
  EXPECT_EQ(canvas.Pixel(300, 4), 0xFF336699u);
}

}  // namespace
