// The manual's pages and its opening from inside the frame pump, the ending
// roll's and the logo's fades, and a missing picture of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_resource.h"
#include "base/exception_handle.h"
#include "script/run/title_services.h"
#include "script/screens/picture_sequences.h"
#include "tests/script/title_screens_fixture.h"

namespace {

class PictureSequences : public ScreenTest {
 protected:
  // Which page the screen shows (0 for none of them).
  int PageShown() {
    for (int i = 0; i < 4; ++i) {
      if ((ScreenPixel(100, 100) & 0xFFFFFF) == (kPageColours[i] & 0xFFFFFF)) return i + 1;
    }
    return 0;
  }
  void SeePageAt(int frame, std::vector<int>& pages) {
    window.At(frame, [this, &pages](plat::HeadlessWindow&) { pages.push_back(PageShown()); });
  }
  // The runs of one picture each, in order.
  std::vector<std::vector<int>> Runs() const {
    std::vector<std::vector<int>> runs;
    const DibImage* last = nullptr;
    for (const Shown& s : shown) {
      if (!s.image) continue;
      if (s.image != last || runs.empty()) runs.emplace_back();
      runs.back().push_back(s.opacity);
      last = s.image;
    }
    return runs;
  }
};

std::vector<int> Steps(int from, int to, int step) {
  std::vector<int> out;
  for (int o = from; step > 0 ? o < to : o > to; o += step) out.push_back(o);
  out.push_back(to);
  return out;
}

// A run is the fade in, the hold at 255, the fade out; the hold's length.
int HoldOf(const std::vector<int>& run, const std::vector<int>& in, const std::vector<int>& out) {
  if (run.size() < in.size() + out.size()) return -1;
  if (!std::equal(in.begin(), in.end(), run.begin())) return -1;
  if (!std::equal(out.begin(), out.end(), run.end() - static_cast<long>(out.size()))) return -1;
  for (size_t i = in.size(); i < run.size() - out.size(); ++i) {
    if (run[i] != 255) return -1;
  }
  return static_cast<int>(run.size() - in.size() - out.size());
}

TEST_F(PictureSequences, ManualPagesWrapBothWaysAndARightClickCloses) {
  WriteManual();
  const int base = ViewCount();
  std::vector<int> pages;
  SeePageAt(3, pages);
  ClickAt(5, 585, 557);  // previous on page 1
  SeePageAt(10, pages);
  ClickAt(12, 660, 560);  // next on page 4
  SeePageAt(17, pages);
  ClickAt(19, 660, 560);
  SeePageAt(24, pages);
  ClickAt(26, 610, 557);  // between the buttons: nothing
  SeePageAt(31, pages);
  RightClickAt(33, 100, 100);
  ManualViewer();
  EXPECT_EQ(pages, (std::vector<int>{1, 4, 1, 2, 2}));
  EXPECT_EQ(window.Frame(), 34);
  EXPECT_EQ(ViewCount(), base);
}

TEST_F(PictureSequences, ManualClosesAtItsCloseButtonAndAlwaysOpensOnPageOne) {
  WriteManual();
  ClickAt(3, 660, 560);
  ClickAt(8, 730, 560);
  ManualViewer();
  std::vector<int> pages;
  SeePageAt(window.Frame() + 3, pages);
  ClickAt(window.Frame() + 5, 730, 560);
  ManualViewer();
  EXPECT_EQ(pages, std::vector<int>{1});
}

// The menu's "マニュアル" runs inside the PumpFrame that dispatched it: the
// manual pumps its own frames there, a second request while it shows is passed
// over, and the outer pump finishes its frame when it closes.
TEST_F(PictureSequences, ManualOpensFromTheMenuInsideTheFramePump) {
  WriteManual();
  InstallTitleServices(Services(), Hooks());
  const int base = ViewCount();
  int during = 0, again = 0;
  CommandAt(5, kCmdManual);
  window.At(8, [&](plat::HeadlessWindow&) { during = ViewCount() - base; });
  CommandAt(10, kCmdManual);
  window.At(14, [&](plat::HeadlessWindow&) { again = ViewCount() - base; });
  RightClickAt(20, 100, 100);
  int outer_frames = 0;
  while (window.Frame() < 40) {
    PumpFrame();
    ++outer_frames;
  }
  EXPECT_EQ(during, 4);
  EXPECT_EQ(again, 4);
  EXPECT_EQ(ViewCount(), base);
  // The frames from 5 to 21 were the manual's.
  EXPECT_EQ(outer_frames, 40 - 16);
}

TEST_F(PictureSequences, ARequestWhileTheManualShowsFromTheMenuLeavesThroughTheOuterPump) {
  WriteManual();
  InstallTitleServices(Services(), Hooks());
  const int base = ViewCount();
  CommandAt(3, kCmdManual);
  CommandAt(8, kCmdTitle);
  try {
    for (int i = 0; i < 30; ++i) PumpFrame();
    ADD_FAILURE() << "no request";
  } catch (const ScriptException& e) {
    EXPECT_EQ(e.Code, kRequestTitle);
  }
  EXPECT_EQ(ViewCount(), base);
  // It opens again afterwards.
  int during = 0;
  window.At(window.Frame() + 3, [&](plat::HeadlessWindow&) { during = ViewCount() - base; });
  RightClickAt(window.Frame() + 5, 100, 100);
  ManualViewer();
  EXPECT_EQ(during, 4);
}

TEST_F(PictureSequences, EndingRollFadesEachPictureOver17FramesAndHoldsFiveSeconds) {
  for (int i = 1; i <= 8; ++i) WritePicture("ed0" + std::to_string(i), 0xFF000000u + static_cast<uint32_t>(i));
  const std::vector<int> in = Steps(0, 255, 16), out = Steps(255, 0, -16);
  ASSERT_EQ(in.size(), 17u);
  ASSERT_EQ(out.size(), 17u);
  // Clicks during the first fade-in, during the first hold and during the
  // second fade-out: only the hold is cut short.
  ClickAt(5, 400, 300);
  ClickAt(100, 400, 300);
  ClickAt(100 + 17 + 17 + 313 + 5, 400, 300);
  const int base = ViewCount();
  SampleTopView();
  EndingRoll();
  each_frame = nullptr;
  const std::vector<std::vector<int>> runs = Runs();
  ASSERT_EQ(runs.size(), 8u);
  EXPECT_EQ(HoldOf(runs[0], in, out), 100 - 16);  // frames 17..100
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(HoldOf(runs[i], in, out), 313) << i;  // 5000 ms of 16 ms frames
  EXPECT_EQ(ViewCount(), base);
}

TEST_F(PictureSequences, LogoFadesByFourAndALeftPressEndsAFadeAtOnce) {
  WritePicture("brand", 0xFFFFFFFF);
  const std::vector<int> in = Steps(0, 255, 4), out = Steps(255, 0, -4);
  ASSERT_EQ(in.size(), 65u);
  struct Case {
    std::vector<int> clicks;
    std::vector<int> expected_in;  // what the fade-in shows
    int hold;
    size_t out_steps;  // how much of the fade-out shows
  } cases[] = {
      {{}, in, 313, out.size()},
      // Pressed at frame 10 of the fade-in: 255 at once, the hold runs whole.
      {{10}, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 255}, 313, out.size()},
      // Pressed on the fade-in's last two frames (252, then 255): the same.
      {{63}, Steps(0, 255, 4), 313, out.size()},
      {{64}, Steps(0, 255, 4), 314, out.size()},
      // A decide press ends the hold; one during the fade-out ends it at 0.
      {{100, 130}, in, 100 - 64, 31},
  };
  for (const Case& c : cases) {
    const int start = window.Frame();  // the logo's first frame
    for (int click : c.clicks) ClickAt(start + click, 400, 300);
    shown.clear();
    SampleTopView();
    const int base = ViewCount();
    BrandLogo();
    each_frame = nullptr;
    EXPECT_EQ(ViewCount(), base);
    std::vector<int> expected = c.expected_in;
    expected.insert(expected.end(), static_cast<size_t>(c.hold), 255);
    expected.insert(expected.end(), out.begin(), out.begin() + static_cast<long>(c.out_steps - 1));
    expected.push_back(0);
    std::vector<int> seen;
    for (const Shown& s : shown) seen.push_back(s.opacity);
    EXPECT_EQ(seen, expected) << ::testing::PrintToString(c.clicks);
    window.SetMouseButton(0, false);
    Pump(3);
  }
}

TEST_F(PictureSequences, ARequestWhileTheLogoShowsIsDropped) {
  WritePicture("brand", 0xFFFFFFFF);
  const int base = ViewCount();
  CommandAt(20, kCmdTitle);
  BrandLogo();
  EXPECT_EQ(window.Frame(), 20);  // the frame that took the request ended the logo
  EXPECT_EQ(ViewCount(), base);
  EXPECT_EQ(RequestWord, 0);
  Pump(2);  // nothing is left to throw
}

TEST_F(PictureSequences, AMissingPictureIsTheFileNotFoundRecord) {
  WriteManual();
  for (int i = 1; i <= 8; ++i) WritePicture("ed0" + std::to_string(i), 0xFF000000);
  std::filesystem::remove(folder.File("data/title/rm_base2.png"));
  std::filesystem::remove(folder.File("data/ed03.png"));
  struct Case {
    void (*run)();
    const char* name;
  } cases[] = {{ManualViewer, "title/rm_base2"}, {EndingRoll, "ed03"}, {BrandLogo, "brand"}};
  const int base = ViewCount();
  for (const Case& c : cases) {
    ClickAt(window.Frame() + 3, 660, 560);  // the manual's next button
    for (int k = 0; k < 3; ++k) ClickAt(window.Frame() + 40 + 60 * k, 400, 300);
    try {
      c.run();
      ADD_FAILURE() << c.name;
    } catch (const ExceptionHandle& e) {
      EXPECT_EQ(std::string(e.Message), std::string("Script Error: file not found '") + c.name + "'.");
    }
    EXPECT_EQ(ViewCount(), base) << c.name;
    window.SetMouseButton(0, false);
    Pump(3);
  }
}

}  // namespace
