// The backlog screen's views, drawing, scrolling, thumb dragging and voices.
#include "script/screens/backlog_view.h"

#include <algorithm>
#include <optional>

#include "app/frame_pump.h"
#include "base/exception_handle.h"
#include "dib/gdi_font.h"
#include "platform/text_encoding.h"
#include "script/media/sound_by_name.h"
#include "script/media/system_image.h"
#include "script/screens/backlog_layout.h"
#include "script/screens/view_holder.h"
#include "sound/stream_channel.h"
#include "text/typewriter.h"
#include "widget/canvas_view.h"
#include "widget/image_view.h"
#include "widget/main_window_view.h"
#include "widget/tree_hooks.h"

namespace {

// Shows the kept messages as a page of 25 lines in a loop of its own. BacklogView builds a
// BacklogScreen, which puts a dimmed canvas, a text panel, the scroll track and, if the lines do
// not fit, a thumb on the main window view. It then alternates PumpFrame and Frame until Frame
// returns false. The first line shown, top_, ties the parts together: keys, wheel, arrows and
// dragging change it and set redraw_, and the next Frame repaints text and icons from it.
constexpr Rect kTrackSource{0, 240, 32, 808};
constexpr Rect kThumbSource{32, 240, 56, 272};
constexpr Rect kVoiceIconSource{40, 376, 88, 424};
constexpr Rect kScrollUp{688, 16, 720, 36};
constexpr Rect kScrollDown{688, 564, 720, 584};
constexpr Point kPanelPos{124, 0};
constexpr int32_t kPanelWidth = 552;
constexpr int32_t kThumbX = 692;

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void SetFlags(ImageNode& node, DrawFlags flags, uint32_t opacity) {
  DrawParams params;
  params.flags = flags;
  params.opacity = opacity;
  node.SetDrawParams(&params, true);
}

class BacklogScreen {
 public:
  BacklogScreen() : layout_(BuildBacklogLayout(BacklogList)), font_("ＭＳ 明朝", -24) {
    MainWindowView* main = MainView();
    background_.Reset(new CanvasView(800, 600));
    background_->Canvas().Fill(nullptr, 0xFF000000);
    SetFlags(background_->GetCanvasNode(), DRAW_OPACITY, 192);
    main->AddChild(background_.Get());

    panel_.Reset(new CanvasView(kPanelWidth, 600));
    panel_->Canvas().SetFont(&font_);
    panel_->Canvas().SetAntiAlias(true);
    SetFlags(panel_->GetCanvasNode(), DRAW_SRCALPHA, 0);
    panel_->SetPosInt(kPanelPos);
    main->AddChild(panel_.Get());

    track_.Reset(new ImageView(SystemImage(), &kTrackSource));
    SetFlags(track_->GetImageNode(), DRAW_SRCALPHA, 0);
    track_->SetPosInt({688, 16});
    main->AddChild(track_.Get());

    // A long list opens at its newest end: 30 lines give a MaxTop of 5, so top_ is 5 and the thumb
    // is at the bottom. When everything fits there is no thumb and top_ stays 0, so no step is
    // taken and the thumb mapping never divides by a MaxTop of 0.
    if (layout_.MaxTop() > 0) {
      top_ = layout_.MaxTop();
      thumb_y_ = kBacklogThumbBottom;
      thumb_.Reset(new ImageView(SystemImage(), &kThumbSource));
      thumb_->SetPosInt({kThumbX, thumb_y_});
      main->AddChild(thumb_.Get());
    }
  }
  // This runs before the members are destroyed, so the canvas lets go of font_ while the font
  // still exists.
  ~BacklogScreen() { panel_->Canvas().SetFont(nullptr); }

  // One frame after the pump; false when the player leaves.
  bool Frame() {
    const int32_t x = MouseX, y = MouseY;
    if (redraw_) Redraw();
    // A drag takes the whole frame: clicks, scrolling and the leave buttons are not looked at
    // until it ends.
    if (dragging_) {
      Drag(y);
      return true;
    }
    if (thumb_ && (InputRepeat & kButtonMouseLeft) && Inside(ThumbHit(), x, y)) {
      dragging_ = true;
      // The grab offset keeps the thumb from jumping to the mouse: pressed at 540 with the thumb
      // at 532 it is 8, and a mouse at 300 then puts the thumb at 292.
      grab_ = y - thumb_y_;
      return true;
    }
    if (InputPressed & kButtonMouseLeft) ClickVoice(x, y);
    const bool left_repeat = (InputRepeat & kButtonMouseLeft) != 0;
    int32_t step = 0;
    if (top_ > 0 && ((InputRepeat & kButtonUp) || (left_repeat && Inside(kScrollUp, x, y)) || MouseWheel > 0)) {
      step = -1;
    } else if (top_ + kBacklogVisibleLines < layout_.LineCount() &&
               ((InputRepeat & kButtonDown) || (left_repeat && Inside(kScrollDown, x, y)) || MouseWheel < 0)) {
      step = 1;
    }
    if (step) {
      top_ += step;
      redraw_ = true;
      // With MaxTop 5, a step from 5 to 4 puts the thumb at 4 * 496 / 5 + 36 = 432.
      MoveThumb(BacklogThumbForTop(top_, layout_.MaxTop()));
    }
    return !(InputPressed & (kButtonMouseRight | kButtonCancel));
  }

 private:
  Rect ThumbHit() const { return {kThumbX, thumb_y_, kThumbX + 24, thumb_y_ + 32}; }

  void MoveThumb(int32_t y) {
    thumb_y_ = y;
    if (thumb_) thumb_->SetPosInt({kThumbX, y});
  }

  void Drag(int32_t mouse_y) {
    const int32_t y = std::clamp(mouse_y - grab_, kBacklogThumbTop, kBacklogThumbBottom);
    const int32_t top = BacklogTopForThumb(y, layout_.MaxTop());
    if (top != top_) {
      top_ = top;
      redraw_ = true;
    }
    MoveThumb(y);
    // The release is tested last, so the mouse position of that frame still counts.
    if (!(InputHeld & kButtonMouseLeft)) dragging_ = false;
  }

  int32_t ScrollY() const { return kBacklogLineHeight * top_; }
  // Goes by the entry's first line: once that has scrolled off the top, the icon is gone even if
  // later lines of the entry still show. 576 is the offset of the 25th line, 24 * 24.
  bool SpotShown(const BacklogVoiceSpot& spot) const {
    return spot.rect.top >= ScrollY() && spot.rect.top <= ScrollY() + 576;
  }

  // Spots keep unscrolled positions, so the scroll is added to the mouse's y. Icons cannot
  // overlap, as an entry takes at least two lines, 48 pixels, which is an icon's height. A press
  // that hits no icon silences the voice.
  void ClickVoice(int32_t x, int32_t y) {
    for (const BacklogVoiceSpot& spot : layout_.spots) {
      if (SpotShown(spot) && Inside(spot.rect, x, y + ScrollY())) {
        PlaySound(kVoiceChannel, spot.voice.c_str(), false);
        return;
      }
    }
    StopStream(kVoiceChannel);
  }

  void Redraw() {
    redraw_ = false;
    DibImage& panel = panel_->Canvas();
    DibImage& background = background_->Canvas();
    panel.Fill(nullptr, 0);
    background.Fill(nullptr, 0xFF000000);
    TypewriterState state;
    state.area = {0, 0, kPanelWidth, 600};
    state.char_size = 24;
    state.line_pitch = 24;
    state.style = 0;
    state.text_color = 0xFFFFFFFF;
    Rect dirty{};
    const int32_t end = std::min(layout_.LineCount(), top_ + kBacklogVisibleLines);
    for (int32_t i = top_; i < end; ++i) {
      const std::string_view line = layout_.lines[i];
      for (size_t k = 0; k < line.size(); ++k) {
        uint32_t code = static_cast<uint8_t>(line[k]);
        // Joins a double-byte character into one code, so bytes 0x82 0xA0 become 0x82A0. A lead
        // byte that ends the line is passed on alone.
        if (plat::IsCp932LeadByte(static_cast<unsigned char>(code)) && k + 1 < line.size()) {
          code = code << 8 | static_cast<uint8_t>(line[++k]);
        }
        TypewriterPutChar(panel, state, code, dirty);
      }
      TypewriterPutChar(panel, state, '\n', dirty);
    }
    DrawParams alpha;
    alpha.flags = DRAW_SRCALPHA;
    for (const BacklogVoiceSpot& spot : layout_.spots) {
      if (SpotShown(spot)) background.BltAt(24, spot.rect.top - ScrollY(), SystemImage(), &kVoiceIconSource, &alpha);
    }
    panel_->GetCanvasNode().Invalidate(nullptr);
    background_->GetCanvasNode().Invalidate(nullptr);
  }

  // The lines are views into the texts of BacklogList, so that list must not change while the
  // screen exists.
  BacklogLayout layout_;
  GdiFont font_;
  ViewHolder<CanvasView> background_;
  ViewHolder<CanvasView> panel_;
  ViewHolder<ImageView> track_;
  ViewHolder<ImageView> thumb_;
  int32_t top_ = 0;
  int32_t thumb_y_ = kBacklogThumbBottom;
  bool redraw_ = true;
  bool dragging_ = false;
  int32_t grab_ = 0;
};

}  // namespace

void BacklogView() {
  std::optional<ScriptException> request;
  {
    BacklogScreen screen;
    try {
      do {
        PumpFrame();
      } while (screen.Frame());
    } catch (const ScriptException& e) {
      request = e;
    }
  }
  StopStream(kVoiceChannel);
  if (request) throw *request;
  // This frame is pumped outside the try, so a request that arrives in it goes straight to the
  // caller.
  PumpFrame();
}
