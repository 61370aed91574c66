// Dialog controls drawn with Dear ImGui; CP932 texts become UTF-8 here.
#include "platform/sdl/sdl_dialog_ui.h"

#include <imgui.h>

#include <cstring>

#include "platform/text_encoding.h"

namespace plat::sdl {
namespace {
constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);

// A label without its mnemonic marks ("&&" stays one '&'; no CP932 trail
// byte is '&').
std::string Label(std::string_view cp932, int id) {
  std::string shown;
  for (size_t i = 0; i < cp932.size(); ++i) {
    if (cp932[i] != '&') {
      shown += cp932[i];
    } else if (i + 1 < cp932.size() && cp932[i + 1] == '&') {
      shown += cp932[++i];
    }
  }
  return Cp932ToUtf8(shown) + "##" + std::to_string(id);
}
std::string Hidden(int id) { return "##" + std::to_string(id); }

ImU32 FromRgb(uint32_t rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255); }

struct EditLimit {
  size_t max_bytes;
  EditFilter filter;
};

// Holds the edit to its CP932 byte limit and, for digits, to 0-9 only (the
// decimal flag of ImGui would also let "+-.*/" through).
int EditCallback(ImGuiInputTextCallbackData* data) {
  const auto* limit = static_cast<const EditLimit*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    return limit->filter == EditFilter::Digits && (data->EventChar < '0' || data->EventChar > '9');
  }
  if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
    std::string cp932 = Utf8ToCp932(std::string_view(data->Buf, static_cast<size_t>(data->BufTextLen)));
    if (cp932.size() > limit->max_bytes) {
      cp932.resize(Cp932CutLength(cp932, limit->max_bytes));
      const std::string utf8 = Cp932ToUtf8(cp932);
      data->DeleteChars(0, data->BufTextLen);
      data->InsertChars(0, utf8.c_str());
    }
  }
  return 0;
}

bool KeyPressed(SDL_Scancode key) { return ImGui::IsKeyPressed(key, true); }
}  // namespace

const SDL_Rect* SdlDialogUi::ControlRect(int id, int line) const {
  auto it = rects_.find({id, line});
  return it == rects_.end() ? nullptr : &it->second;
}

void SdlDialogUi::Keep(int id, int line) {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  rects_[{id, line}] = {static_cast<int>(min.x), static_cast<int>(min.y), static_cast<int>(max.x - min.x),
                        static_cast<int>(max.y - min.y)};
}

void SdlDialogUi::DropTextures() {
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  textures_.clear();
}

void SdlDialogUi::Begin(std::string_view title) {
  if (fresh_ || title != title_) key_slider_ = 0;
  // The dialog keeps the keyboard, also after a message box of its own has
  // closed; an open drop-down list keeps it while it is open.
  const bool popup = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  if (fresh_ || title != title_ || (!focused_ && !popup)) ImGui::SetNextWindowFocus();
  fresh_ = false;
  title_ = title;
  rects_.clear();
  ImGuiViewport* view = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(ImVec2(view->Pos.x + view->Size.x * 0.5f, view->Pos.y + view->Size.y * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::Begin((Cp932ToUtf8(title) + "###dialog").c_str(), nullptr,
               ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoMove);
}

bool SdlDialogUi::End() {
  focused_ = ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows);
  const bool cancel = focused_ && ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false);
  ImGui::End();
  return cancel;
}

void SdlDialogUi::Closed() {
  fresh_ = true;
  DropTextures();
}

void SdlDialogUi::Text(std::string_view text) { ImGui::TextUnformatted(Cp932ToUtf8(text).c_str()); }

void SdlDialogUi::SameLine(float x) { ImGui::SameLine(x); }

void SdlDialogUi::Separator() { ImGui::Separator(); }

bool SdlDialogUi::Button(int id, std::string_view label, bool enabled) {
  ImGui::BeginDisabled(!enabled);
  const bool clicked = ImGui::Button(Label(label, id).c_str());
  Keep(id);
  ImGui::EndDisabled();
  return clicked && enabled;
}

bool SdlDialogUi::Radio(int id, std::string_view label, bool active) {
  const bool clicked = ImGui::RadioButton(Label(label, id).c_str(), active);
  Keep(id);
  return clicked;
}

bool SdlDialogUi::Check(int id, std::string_view label, bool checked) {
  bool value = checked;
  const bool toggled = ImGui::Checkbox(Label(label, id).c_str(), &value);
  Keep(id);
  return toggled;
}

ListEvent SdlDialogUi::List(int id, const std::vector<std::string>& lines, int selected, int& index, int rows,
                            float width, bool) {
  // The UI face is the fixed-pitch Japanese face at 16 pixels, which the
  // list's columns need.
  ListEvent event = ListEvent::None;
  const float height = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(rows) + 4;
  if (!ImGui::BeginListBox(Hidden(id).c_str(), ImVec2(width, height))) return event;
  for (size_t i = 0; i < lines.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const bool is_selected = static_cast<int>(i) == selected;
    if (ImGui::Selectable(Cp932ToUtf8(lines[i]).c_str(), is_selected, ImGuiSelectableFlags_AllowDoubleClick)) {
      index = static_cast<int>(i);
      event = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) ? ListEvent::DoubleClick : ListEvent::Select;
    }
    Keep(id, static_cast<int>(i));
    if (is_selected && ImGui::IsWindowAppearing()) ImGui::SetScrollHereY();
    ImGui::PopID();
  }
  ImGui::EndListBox();
  Keep(id);
  return event;
}

EditResult SdlDialogUi::Edit(int id, std::string& text, size_t max_bytes, EditFilter filter, float width) {
  char buffer[512] = {};
  const std::string utf8 = Cp932ToUtf8(text);
  std::memcpy(buffer, utf8.data(), std::min(utf8.size(), sizeof buffer - 1));
  EditLimit limit{max_bytes, filter};
  ImGui::SetNextItemWidth(width);
  EditResult result;
  result.entered = ImGui::InputText(
      Hidden(id).c_str(), buffer, sizeof buffer,
      ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackEdit | ImGuiInputTextFlags_CallbackCharFilter,
      EditCallback, &limit);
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

SliderStep SdlDialogUi::Slider(int id, int position, int min, int max, bool vertical, float length, int& thumb) {
  // ImGui's vertical slider has its maximum at the top, a trackbar its minimum.
  int shown = vertical ? max - position + min : position;
  bool dragged = false;
  if (vertical) {
    dragged = ImGui::VSliderInt(Hidden(id).c_str(), ImVec2(22, length), &shown, min, max, "");
  } else {
    ImGui::SetNextItemWidth(length);
    dragged = ImGui::SliderInt(Hidden(id).c_str(), &shown, min, max, "");
  }
  Keep(id);
  if (ImGui::IsItemActivated() || ImGui::IsItemHovered()) key_slider_ = id;
  if (dragged) {
    thumb = vertical ? max - shown + min : shown;
    return SliderStep::Thumb;
  }
  if (key_slider_ != id || ImGui::GetIO().WantTextInput) return SliderStep::None;
  if (KeyPressed(SDL_SCANCODE_UP) || KeyPressed(SDL_SCANCODE_LEFT)) return SliderStep::LineUp;
  if (KeyPressed(SDL_SCANCODE_DOWN) || KeyPressed(SDL_SCANCODE_RIGHT)) return SliderStep::LineDown;
  if (KeyPressed(SDL_SCANCODE_PAGEUP)) return SliderStep::PageUp;
  if (KeyPressed(SDL_SCANCODE_PAGEDOWN)) return SliderStep::PageDown;
  if (KeyPressed(SDL_SCANCODE_HOME)) return SliderStep::Top;
  if (KeyPressed(SDL_SCANCODE_END)) return SliderStep::Bottom;
  return SliderStep::None;
}

bool SdlDialogUi::Combo(int id, const std::vector<std::string>& items, int selected, float width, int& chosen) {
  const bool valid = selected >= 0 && selected < static_cast<int>(items.size());
  const std::string preview = valid ? Cp932ToUtf8(items[static_cast<size_t>(selected)]) : std::string();
  ImGui::SetNextItemWidth(width);
  bool picked = false;
  if (ImGui::BeginCombo(Hidden(id).c_str(), preview.c_str())) {
    for (size_t i = 0; i < items.size(); ++i) {
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Selectable(Cp932ToUtf8(items[i]).c_str(), static_cast<int>(i) == selected)) {
        chosen = static_cast<int>(i);
        picked = true;
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  return picked;
}

void SdlDialogUi::Picture(int id, const std::vector<uint32_t>& rgb, int width, int height, float shown_width,
                          float shown_height) {
  SDL_Texture*& texture = textures_[id];
  if (!texture && *renderer_) {
    texture = SDL_CreateTexture(*renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size(shown_width, shown_height);
  if (texture && rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height)) {
    SDL_UpdateTexture(texture, nullptr, rgb.data(), width * 4);
    ImGui::Image(reinterpret_cast<ImTextureID>(texture), size);
  } else {
    ImGui::Dummy(size);
  }
  ImGui::GetWindowDrawList()->AddRect(at, ImVec2(at.x + size.x, at.y + size.y), kBlack);
}

void SdlDialogUi::ColorBox(int, uint32_t rgb, float width, float height) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 end(at.x + width, at.y + height);
  ImGui::GetWindowDrawList()->AddRectFilled(at, end, FromRgb(rgb));
  ImGui::GetWindowDrawList()->AddRect(at, end, kBlack);
  ImGui::Dummy(ImVec2(width, height));
}

}  // namespace plat::sdl
