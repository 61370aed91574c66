// The dialog controls on Dear ImGui, drawn inside the SDL window's modal
// passes; pictures become SDL textures kept per control.
#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <utility>

#include "platform/dialog_ui.h"

namespace plat::sdl {

class SdlDialogUi : public DialogUi {
 public:
  // Textures are made on the renderer *renderer points to when a picture is drawn.
  explicit SdlDialogUi(SDL_Renderer* const* renderer) : renderer_(renderer) {}
  ~SdlDialogUi() override { DropTextures(); }
  // Before the renderer goes.
  void DropTextures();

  // For end-to-end tests: the dialog being shown (its CP932 title), and where
  // its controls were drawn in the last pass, in window coordinates (line:
  // a list's line, -1 for the control itself); null when not drawn.
  bool IsOpen() const { return !fresh_; }
  const std::string& Title() const { return title_; }
  const SDL_Rect* ControlRect(int id, int line = -1) const;

  void Begin(std::string_view title) override;
  bool End() override;
  void Closed() override;
  void Text(std::string_view text) override;
  void SameLine(float x) override;
  void Separator() override;
  bool Button(int id, std::string_view label, bool enabled) override;
  bool Radio(int id, std::string_view label, bool active) override;
  bool Check(int id, std::string_view label, bool checked) override;
  ListEvent List(int id, const std::vector<std::string>& lines, int selected, int& index, int rows, float width,
                 bool fixed_font) override;
  EditResult Edit(int id, std::string& text, size_t max_bytes, EditFilter filter, float width) override;
  SliderStep Slider(int id, int position, int min, int max, bool vertical, float length, int& thumb) override;
  bool Combo(int id, const std::vector<std::string>& items, int selected, float width, int& chosen) override;
  void Picture(int id, const std::vector<uint32_t>& rgb, int width, int height, float shown_width,
               float shown_height) override;
  void ColorBox(int id, uint32_t rgb, float width, float height) override;

 private:
  // Keeps the rectangle of the control just drawn.
  void Keep(int id, int line = -1);

  SDL_Renderer* const* renderer_;
  std::map<std::pair<int, int>, SDL_Rect> rects_;
  std::map<int, SDL_Texture*> textures_;
  std::string title_;
  bool fresh_ = true;      // the next Begin opens a new dialog
  bool focused_ = false;   // the dialog had the keyboard in the last pass
  int key_slider_ = 0;     // the slider that the keys move (the last one used)
};

}  // namespace plat::sdl
