// Dialog controls drawn with Dear ImGui at their rectangles; CP932 texts
// become UTF-8 here.
#include "platform/sdl/sdl_dialog_ui.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/font.h"
#include "platform/sdl/sdl_font.h"
#include "platform/sdl/sdl_label.h"
#include "platform/text_encoding.h"

namespace plat::sdl {
namespace {
// Draws a dialog as an immediate-mode ImGui window: between Begin and End, a control call moves
// the cursor to its rectangle, draws, reports what the player did in this pass and records where
// it landed. The rectangles placed in one pass give End the client area, which sizes and centres
// the window in the next. List faces not loaded yet are queued by FontFor and added by
// AddWantedFonts between frames. Texts arrive as CP932 and are converted to UTF-8 for drawing.
constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);
// The dialogs' face: 9 points at 96 dpi.
constexpr float kDialogFontPixels = 12;
// Until a pass has measured its client area, a new dialog is drawn out of sight.
constexpr float kOutOfSight = -10000;

// ImGui hides what follows "##" but hashes it into the widget's id, so controls with equal or no
// labels stay apart.
std::string Hidden(int id) { return "##" + std::to_string(id); }
std::string Named(const ShownLabel& label, int id) { return label.text + Hidden(id); }

// Takes 0xRRGGBB and makes it opaque: 0xFF8000 becomes red 255, green 128, blue 0.
ImU32 FromRgb(uint32_t rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255); }

SDL_Rect ItemRect() {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  // Both corners are rounded and the size is their difference, so items that share an edge also
  // share it in pixels: 10.4 to 20.6 gives x 10 and width 11.
  const int x = static_cast<int>(std::lround(min.x)), y = static_cast<int>(std::lround(min.y));
  return {x, y, static_cast<int>(std::lround(max.x)) - x, static_cast<int>(std::lround(max.y)) - y};
}

// Passed to EditCallback through UserData; it lives on Edit's stack, which is long enough because
// ImGui calls back only inside InputText.
struct EditLimit {
  size_t max_bytes;
  EditFilter filter;
};

// Holds the edit to its CP932 byte limit and, for digits, to 0-9 only (the
// decimal flag of ImGui would also let "+-.*/" through).
int EditCallback(ImGuiInputTextCallbackData* data) {
  const auto* limit = static_cast<const EditLimit*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    // A non-zero return makes ImGui discard the character.
    return limit->filter == EditFilter::Digits && (data->EventChar < '0' || data->EventChar > '9');
  }
  if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
    // The limit counts CP932 bytes, so the UTF-8 length in the buffer cannot be compared with it:
    // a full-width kana takes two bytes in CP932 and three in UTF-8.
    std::string cp932 = Utf8ToCp932(std::string_view(data->Buf, static_cast<size_t>(data->BufTextLen)));
    if (cp932.size() > limit->max_bytes) {
      cp932.resize(Cp932CutLength(cp932, limit->max_bytes));
      const std::string utf8 = Cp932ToUtf8(cp932);
      // The edit goes through DeleteChars and InsertChars so that ImGui keeps its own length and
      // cursor in step with the buffer.
      data->DeleteChars(0, data->BufTextLen);
      data->InsertChars(0, utf8.c_str());
    }
  }
  return 0;
}

// Repeat is on, so a held key keeps stepping the slider.
bool KeyPressed(SDL_Scancode key) { return ImGui::IsKeyPressed(key, true); }
}  // namespace

// The pointer is good until the next Begin, which clears the map.
const SDL_Rect* SdlDialogUi::ControlRect(int id, int line) const {
  auto it = rects_.find({id, line});
  return it == rects_.end() ? nullptr : &it->second;
}

const SDL_Rect* SdlDialogUi::TextRect(std::string_view text) const {
  auto it = text_rects_.find(text);
  return it == text_rects_.end() ? nullptr : &it->second;
}

// Reads ImGui's last item, so it must run before another item is submitted.
void SdlDialogUi::Keep(int id, int line) { rects_[{id, line}] = ItemRect(); }

// ImGui sizes radio buttons and check boxes by their label; the dialog's width and height replace
// that size when both are given.
void SdlDialogUi::KeepPlaced(int id, const Placed& placed) {
  SDL_Rect rect = ItemRect();
  if (placed.w > 0 && placed.h > 0) {
    rect.w = static_cast<int>(placed.w);
    rect.h = static_cast<int>(placed.h);
  }
  rects_[{id, -1}] = rect;
}

void SdlDialogUi::DropTextures() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  textures_.clear();
}

// Expects the atlas to hold the UI font as its first entry already. Font pointers and requests
// from an earlier atlas are forgotten first.
void SdlDialogUi::AddFonts(const std::string& ui_font_path, float ui_font_size) {
  fonts_.clear();
  wanted_fonts_.clear();
  dialog_font_ = nullptr;
  ImGuiIO& io = ImGui::GetIO();
  // With no font file the dialog face stays null, and the dialogs then draw in ImGui's current
  // font.
  if (ui_font_path.empty() || io.Fonts->Fonts.empty()) return;
  // Registers the UI font under its file and size, so a list asking for the same face reuses it.
  fonts_[{ui_font_path, static_cast<int>(ui_font_size)}] = io.Fonts->Fonts[0];
  dialog_font_ = io.Fonts->AddFontFromFileTTF(ui_font_path.c_str(), kDialogFontPixels, nullptr,
                                              UiGlyphRanges());
}

bool SdlDialogUi::AddWantedFonts() {
  if (wanted_fonts_.empty()) return false;
  ImGuiIO& io = ImGui::GetIO();
  for (const auto& key : wanted_fonts_) {
    ImFont* font = io.Fonts->AddFontFromFileTTF(key.first.c_str(), static_cast<float>(key.second), nullptr,
                                                UiGlyphRanges());
    // A file that fails to load maps to the dialog face; FontFor then finds the key and does not
    // ask for it again on every pass.
    fonts_[key] = font ? font : dialog_font_;
  }
  wanted_fonts_.clear();
  return true;
}

// Never loads a font itself, since the atlas must not change while a frame is being built: it
// queues the request and returns the current font for this pass.
ImFont* SdlDialogUi::FontFor(const DialogFont* font) {
  if (!font || !dialog_font_) return ImGui::GetFont();
  std::pair<std::string, int> key{Fonts().FacePath(font->face), font->height};
  if (key.first.empty()) return ImGui::GetFont();
  auto it = fonts_.find(key);
  if (it != fonts_.end() && it->second) return it->second;
  // The same list asks again on each pass until the face is loaded, so a key is queued once.
  if (std::find(wanted_fonts_.begin(), wanted_fonts_.end(), key) == wanted_fonts_.end())
    wanted_fonts_.push_back(std::move(key));
  return ImGui::GetFont();
}

// Opens the window with the client area measured by the previous End, and resets what is recorded
// per pass. Controls rely on the origin set here, so it has to run before them.
void SdlDialogUi::Begin(std::string_view title) {
  // A changed title counts as a new dialog even when Closed was not called in between.
  const bool fresh = fresh_ || title != title_;
  if (fresh) {
    key_slider_ = 0;
    // An empty area sends the window out of sight for this pass instead of showing it at the
    // previous dialog's size.
    client_ = {};
  }
  // The dialog keeps the keyboard, also after a message box of its own has
  // closed; an open drop-down list keeps it while it is open.
  const bool popup = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  if (fresh || (!focused_ && !popup)) ImGui::SetNextWindowFocus();
  fresh_ = false;
  title_ = title;
  rects_.clear();
  text_rects_.clear();
  placed_.clear();
  // Pushed before GetFrameHeight is read below, so the title bar's height is that of the dialog
  // face; End pops it under the same condition.
  if (dialog_font_) ImGui::PushFont(dialog_font_);

  const PixelRect client = DialogToPixels(client_);
  const ImVec2 size(static_cast<float>(client.w), static_cast<float>(client.h) + ImGui::GetFrameHeight());
  const ImGuiViewport* view = ImGui::GetMainViewport();
  // Centres the whole window, title bar included: in an 800 x 600 view at 0,0, a 300 x 220 window
  // goes to 250,190.
  const ImVec2 at = client_.w > 0 ? ImVec2(view->Pos.x + (view->Size.x - size.x) * 0.5f,
                                           view->Pos.y + (view->Size.y - size.y) * 0.5f)
                                  : ImVec2(kOutOfSight, kOutOfSight);
  ImGui::SetNextWindowPos(at, ImGuiCond_Always);
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  // Without padding the cursor starts at the client area's top-left corner, which makes it the
  // origin of the dialog's coordinates. It is popped right after Begin so that drop-down lists
  // keep the normal padding.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  bool open = true;
  // ImGui takes the id from "###" on, so the window stays the same one whatever its title is.
  ImGui::Begin((Cp932ToUtf8(title) + "###dialog").c_str(), &open,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar();
  close_clicked_ = !open;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  origin_x_ = origin.x;
  origin_y_ = origin.y;
  client_rect_ = {static_cast<int>(origin.x), static_cast<int>(origin.y), client.w, client.h};
  // The close box as the title bar lays it out: a font-sized glyph with frame
  // padding, at the right end.
  const ImVec2 pos = ImGui::GetWindowPos();
  window_rect_ = {static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(size.x),
                  static_cast<int>(size.y)};
  const ImVec2 pad = ImGui::GetStyle().FramePadding;
  const float box = ImGui::GetFontSize();
  close_box_ = {static_cast<int>(pos.x + size.x - pad.x - box), static_cast<int>(pos.y),
                static_cast<int>(box + pad.x * 2), static_cast<int>(box + pad.y * 2)};
}

bool SdlDialogUi::End() {
  // Must be read before ImGui::End, while the dialog is still the current window.
  focused_ = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
  // Escape cancels only while the dialog has the focus, so pressing it in an open drop-down list
  // does not cancel the dialog too. Repeat is off, so a held key counts once.
  const bool cancel = close_clicked_ || (focused_ && ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false));
  ImGui::End();
  if (dialog_font_) ImGui::PopFont();
  // Measured on every pass, so a dialog whose controls change is resized one pass later.
  client_ = DialogClientArea(placed_);
  return cancel;
}

// Marks the next Begin as a new dialog even if the title is the same; the pictures are kept by
// control id, which another dialog may use again.
void SdlDialogUi::Closed() {
  fresh_ = true;
  DropTextures();
}

SdlDialogUi::Placed SdlDialogUi::Place(const DialogRect& at) {
  // Recorded in dialog units, before the conversion to pixels, as End measures the client area in
  // those units.
  placed_.push_back(at);
  const PixelRect px = DialogToPixels(at);
  const Placed placed{origin_x_ + static_cast<float>(px.x), origin_y_ + static_cast<float>(px.y),
                      static_cast<float>(px.w), static_cast<float>(px.h)};
  ImGui::SetCursorScreenPos(ImVec2(placed.x, placed.y));
  return placed;
}

// Splits the height left over by the font: 20 pixels with a 12-pixel font give 4 above and below,
// and a control lower than its font gets 0.
float SdlDialogUi::PaddingFor(float h) { return std::max(0.0f, (h - ImGui::GetFontSize()) * 0.5f); }

void SdlDialogUi::Text(std::string_view text, const DialogRect& at, int id) {
  const Placed p = Place(at);
  const std::string utf8 = Cp932ToUtf8(text);
  // A rectangle without a size lets the text take its natural size, and ItemRect then reports
  // that.
  if (p.w > 0 && p.h > 0) {
    // A static clips its text to its rectangle.
    ImGui::Dummy(ImVec2(p.w, p.h));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(ImVec2(p.x, p.y), ImVec2(p.x + p.w, p.y + p.h), true);
    draw->AddText(ImVec2(p.x, p.y), ImGui::GetColorU32(ImGuiCol_Text), utf8.c_str());
    draw->PopClipRect();
  } else {
    ImGui::TextUnformatted(utf8.c_str());
  }
  if (id) {
    Keep(id);
  } else {
    // Statics without an id are kept by their CP932 text; of two with the same text, the later one
    // stays.
    text_rects_[std::string(text)] = ItemRect();
  }
}

void SdlDialogUi::Frame(std::string_view caption, const DialogRect& at) {
  const Placed p = Place(at);
  // Draw-list shapes are not items, so the dummy supplies the rectangle that ItemRect reads.
  ImGui::Dummy(ImVec2(p.w, p.h));
  text_rects_[std::string(caption)] = ItemRect();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const float font = ImGui::GetFontSize();
  // The top edge runs through the middle of the caption: with a 12-pixel font and the frame at y
  // 100, it is drawn at 106.
  draw->AddRect(ImVec2(p.x, p.y + font * 0.5f), ImVec2(p.x + p.w, p.y + p.h), ImGui::GetColorU32(ImGuiCol_Border));
  const std::string utf8 = Cp932ToUtf8(caption);
  const ImVec2 text_at(p.x + font * 0.5f, p.y);
  const ImVec2 text_size = ImGui::CalcTextSize(utf8.c_str());
  // Painted after the border and before the caption, this opens a gap in the line with 2 pixels to
  // spare on each side.
  draw->AddRectFilled(ImVec2(text_at.x - 2, text_at.y), ImVec2(text_at.x + text_size.x + 2, text_at.y + text_size.y),
                      ImGui::GetColorU32(ImGuiCol_WindowBg));
  draw->AddText(text_at, ImGui::GetColorU32(ImGuiCol_Text), utf8.c_str());
}

bool SdlDialogUi::Button(int id, std::string_view label, const DialogRect& at, bool enabled) {
  const Placed p = Place(at);
  const ShownLabel shown = ShowLabel(label);
  ImGui::BeginDisabled(!enabled);
  // A narrow button keeps what it can of its text.
  const ImVec2 pad(1, PaddingFor(p.h));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, pad);
  const bool clicked = ImGui::Button(Named(shown, id).c_str(), ImVec2(p.w, p.h));
  ImGui::PopStyleVar();
  Keep(id);
  // Where the button centres its text.
  const ImVec2 text = ImGui::CalcTextSize(shown.text.c_str());
  // Repeats ImGui's centring to find the text: a 40-pixel label on a 60-pixel button starts 10 in,
  // while a label wider than the button starts at the padding.
  Underline(shown, ImVec2(p.x + std::max(pad.x, (p.w - text.x) * 0.5f), p.y + std::max(pad.y, (p.h - text.y) * 0.5f)));
  ImGui::EndDisabled();
  // The mnemonic is read from the keyboard, which BeginDisabled does not block, hence the test of
  // enabled. The focus is the one End saw in the last pass.
  return enabled && (clicked || (focused_ && MnemonicPressed(shown)));
}

bool SdlDialogUi::Radio(int id, std::string_view label, const DialogRect& at, bool active) {
  const Placed p = Place(at);
  // Only reports the click; the caller moves the selection and passes the new active state in the
  // next pass.
  const bool clicked = ImGui::RadioButton(Named(ShowLabel(label), id).c_str(), active);
  KeepPlaced(id, p);
  return clicked;
}

bool SdlDialogUi::Check(int id, std::string_view label, const DialogRect& at, bool checked) {
  const Placed p = Place(at);
  // ImGui toggles this copy; the caller's state changes only if it acts on the returned true.
  bool value = checked;
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, PaddingFor(p.h)));
  const bool toggled = ImGui::Checkbox(Named(ShowLabel(label), id).c_str(), &value);
  ImGui::PopStyleVar();
  KeepPlaced(id, p);
  return toggled;
}

// Writes index only together with a Select or DoubleClick event; otherwise it keeps the caller's
// value.
ListEvent SdlDialogUi::List(int id, const std::vector<std::string>& lines, int selected, int& index,
                            const DialogRect& at, const DialogFont* font) {
  const Placed p = Place(at);
  ListEvent event = ListEvent::None;
  ImFont* face = FontFor(font);
  // EndListBox may be called only when BeginListBox returned true, so this path leaves before the
  // font is pushed.
  if (!ImGui::BeginListBox(Hidden(id).c_str(), ImVec2(p.w, p.h))) return event;
  ImGui::PushFont(face);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The line number keeps equal lines apart, as ImGui would otherwise give them the same id.
    ImGui::PushID(static_cast<int>(i));
    const bool is_selected = static_cast<int>(i) == selected;
    if (ImGui::Selectable(Cp932ToUtf8(lines[i]).c_str(), is_selected, ImGuiSelectableFlags_AllowDoubleClick)) {
      index = static_cast<int>(i);
      event = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) ? ListEvent::DoubleClick : ListEvent::Select;
    }
    Keep(id, static_cast<int>(i));
    // Scrolls to the selection only when the list appears; on every pass it would undo the
    // player's own scrolling.
    if (is_selected && ImGui::IsWindowAppearing()) ImGui::SetScrollHereY();
    ImGui::PopID();
  }
  ImGui::PopFont();
  ImGui::EndListBox();
  // EndListBox makes the whole box the last item, so this keeps the list itself, not its last
  // line.
  Keep(id);
  return event;
}

EditResult SdlDialogUi::Edit(int id, std::string& text, size_t max_bytes, EditFilter filter, const DialogRect& at) {
  const Placed p = Place(at);
  char buffer[512] = {};
  const std::string utf8 = Cp932ToUtf8(text);
  // Copies at most 511 bytes, so the zero-filled buffer always ends in a terminator.
  std::memcpy(buffer, utf8.data(), std::min(utf8.size(), sizeof buffer - 1));
  EditLimit limit{max_bytes, filter};
  ImGui::SetNextItemWidth(p.w);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, PaddingFor(p.h)));
  EditResult result;
  // With EnterReturnsTrue the result means Enter was pressed, not that the text changed; changes
  // are picked up by IsItemEdited below.
  result.entered = ImGui::InputText(
      Hidden(id).c_str(), buffer, sizeof buffer,
      ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackEdit | ImGuiInputTextFlags_CallbackCharFilter,
      EditCallback, &limit);
  ImGui::PopStyleVar();
  // Enter deactivates the field, so the pass that reports it still counts as focused.
  result.focused = ImGui::IsItemActive() || result.entered;
  // The limit holds what the player types: a longer text given to the edit
  // stays whole until it is edited.
  if (ImGui::IsItemEdited()) {
    std::string typed = Utf8ToCp932(buffer);
    typed.resize(Cp932CutLength(typed, max_bytes));
    text = typed;
  }
  Keep(id);
  return result;
}

// Returns a drag as Thumb with the new position in thumb, or a key as a step that the caller
// applies; thumb is untouched for anything but a drag.
SliderStep SdlDialogUi::Slider(int id, int position, int min, int max, bool vertical, const DialogRect& at,
                               int& thumb) {
  const Placed p = Place(at);
  // ImGui's vertical slider has its maximum at the top, a trackbar its minimum.
  int shown = vertical ? max - position + min : position;
  bool dragged = false;
  if (vertical) {
    dragged = ImGui::VSliderInt(Hidden(id).c_str(), ImVec2(p.w, p.h), &shown, min, max, "");
  } else {
    ImGui::SetNextItemWidth(p.w);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, PaddingFor(p.h)));
    dragged = ImGui::SliderInt(Hidden(id).c_str(), &shown, min, max, "");
    ImGui::PopStyleVar();
  }
  Keep(id);
  // Hovering is enough to hand the keys to a slider, and it keeps them until another slider takes
  // over or a new dialog begins.
  if (ImGui::IsItemActivated() || ImGui::IsItemHovered()) key_slider_ = id;
  if (dragged) {
    // Undoes the mirroring: with a range of 0 to 100, position 30 is shown as 70, and a drag to 80
    // gives thumb 20.
    thumb = vertical ? max - shown + min : shown;
    return SliderStep::Thumb;
  }
  // While an edit takes text, the arrows, Home and End belong to its cursor.
  if (key_slider_ != id || ImGui::GetIO().WantTextInput) return SliderStep::None;
  if (KeyPressed(SDL_SCANCODE_UP) || KeyPressed(SDL_SCANCODE_LEFT)) return SliderStep::LineUp;
  if (KeyPressed(SDL_SCANCODE_DOWN) || KeyPressed(SDL_SCANCODE_RIGHT)) return SliderStep::LineDown;
  if (KeyPressed(SDL_SCANCODE_PAGEUP)) return SliderStep::PageUp;
  if (KeyPressed(SDL_SCANCODE_PAGEDOWN)) return SliderStep::PageDown;
  if (KeyPressed(SDL_SCANCODE_HOME)) return SliderStep::Top;
  if (KeyPressed(SDL_SCANCODE_END)) return SliderStep::Bottom;
  return SliderStep::None;
}

bool SdlDialogUi::Combo(int id, const std::vector<std::string>& items, int selected, const DialogRect& at,
                        int& chosen) {
  const Placed p = Place(at);
  // A selection outside the items, such as -1, leaves the box blank.
  const bool valid = selected >= 0 && selected < static_cast<int>(items.size());
  const std::string preview = valid ? Cp932ToUtf8(items[static_cast<size_t>(selected)]) : std::string();
  ImGui::SetNextItemWidth(p.w);
  // The rectangle holds the box and its dropped list.
  ImGui::SetNextWindowSizeConstraints(ImVec2(p.w, 0), ImVec2(FLT_MAX, std::max(p.h - ImGui::GetFrameHeight(), 1.0f)));
  bool picked = false;
  const bool open = ImGui::BeginCombo(Hidden(id).c_str(), preview.c_str());
  // Must come before the list, whose entries would become the last item and replace the box's
  // rectangle.
  Keep(id);
  if (open) {
    for (size_t i = 0; i < items.size(); ++i) {
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Selectable(Cp932ToUtf8(items[i]).c_str(), static_cast<int>(i) == selected)) {
        // Set only on a pick, which includes picking the entry already selected.
        chosen = static_cast<int>(i);
        picked = true;
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  return picked;
}

void SdlDialogUi::Picture(int id, const std::vector<uint32_t>& rgb, int width, int height, const DialogRect& at) {
  const Placed p = Place(at);
  ImGui::Dummy(ImVec2(p.w, p.h));
  Keep(id);
  // A reference into the map, so a texture made below is kept for later passes; if creation fails
  // it stays null and is tried again in the next pass.
  SDL_Texture*& texture = textures_[id];
  if (!texture && *renderer_) {
    texture = SDL_CreateTexture(*renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    // Without blending, a zero top byte in the pixels does not make them transparent.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 min(p.x, p.y), max(p.x + p.w, p.y + p.h);
  // SDL reads width x height pixels from the vector, so one of another size is not uploaded and
  // only the frame is drawn.
  if (texture && rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height)) {
    SDL_UpdateTexture(texture, nullptr, rgb.data(), width * 4);
    // Inside the black frame.
    draw->AddImage(reinterpret_cast<ImTextureID>(texture), ImVec2(min.x + 1, min.y + 1), ImVec2(max.x - 1, max.y - 1));
  }
  draw->AddRect(min, max, kBlack);
}

void SdlDialogUi::ColorBox(int id, uint32_t rgb, const DialogRect& at) {
  const Placed p = Place(at);
  ImGui::Dummy(ImVec2(p.w, p.h));
  Keep(id);
  const ImVec2 min(p.x, p.y), max(p.x + p.w, p.y + p.h);
  ImGui::GetWindowDrawList()->AddRectFilled(min, max, FromRgb(rgb));
  // Drawn after the fill, which covers the same rectangle and would hide the border.
  ImGui::GetWindowDrawList()->AddRect(min, max, kBlack);
}

}  // namespace plat::sdl
