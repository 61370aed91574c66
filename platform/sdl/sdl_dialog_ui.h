// The dialog controls on Dear ImGui, drawn inside the SDL window's modal
// passes at their rectangles; pictures become SDL textures kept per control.
#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_ui.h"

struct ImFont;

namespace plat::sdl {

class SdlDialogUi : public DialogUi {
 public:
  // Textures are made on the renderer *renderer points to when a picture is drawn.
  explicit SdlDialogUi(SDL_Renderer* const* renderer) : renderer_(renderer) {}
  ~SdlDialogUi() override { DropTextures(); }
  // Before the renderer goes.
  void DropTextures();

  // The window's fonts: the menu's UI face at its size (also the dialogs'
  // face at 9 points) and the file it came from, empty for ImGui's own font.
  void AddFonts(const std::string& ui_font_path, float ui_font_size);
  // Before a frame: adds the list faces asked for since; true when the font
  // atlas changed and its texture is to be made again.
  bool AddWantedFonts();

  // For end-to-end tests: the dialog being shown (its CP932 title), and where
  // it drew in the last pass, in window coordinates: a control by id (line:
  // a list's line, -1 for the control itself), a static or frame by its CP932
  // text, the window with its title bar, its client area and its close box.
  // Null when not drawn.
  bool IsOpen() const { return !fresh_; }
  const std::string& Title() const { return title_; }
  const SDL_Rect* ControlRect(int id, int line = -1) const;
  const SDL_Rect* TextRect(std::string_view text) const;
  SDL_Rect WindowRect() const { return window_rect_; }
  SDL_Rect ClientRect() const { return client_rect_; }
  SDL_Rect CloseBoxRect() const { return close_box_; }

  void Begin(std::string_view title) override;
  bool End() override;
  void Closed() override;
  void Text(std::string_view text, const DialogRect& at, int id) override;
  void Frame(std::string_view caption, const DialogRect& at) override;
  bool Button(int id, std::string_view label, const DialogRect& at, bool enabled) override;
  bool Radio(int id, std::string_view label, const DialogRect& at, bool active) override;
  bool Check(int id, std::string_view label, const DialogRect& at, bool checked) override;
  ListEvent List(int id, const std::vector<std::string>& lines, int selected, int& index, const DialogRect& at,
                 const DialogFont* font) override;
  EditResult Edit(int id, std::string& text, size_t max_bytes, EditFilter filter, const DialogRect& at) override;
  SliderStep Slider(int id, int position, int min, int max, bool vertical, const DialogRect& at, int& thumb) override;
  bool Combo(int id, const std::vector<std::string>& items, int selected, const DialogRect& at, int& chosen) override;
  void Picture(int id, const std::vector<uint32_t>& rgb, int width, int height, const DialogRect& at) override;
  void ColorBox(int id, uint32_t rgb, const DialogRect& at) override;

 private:
  // Puts the cursor at the control's place and counts it into the client
  // area; returns its size in pixels.
  struct Placed {
    float x, y, w, h;
  };
  Placed Place(const DialogRect& at);
  // Frame padding that makes a one-line control h pixels high.
  static float PaddingFor(float h);
  // Keeps the rectangle of the control just drawn; a self-sizing control
  // keeps the size its rectangle gives, when it gives one.
  void Keep(int id, int line = -1);
  void KeepPlaced(int id, const Placed& placed);
  // The face for a list, or the dialog face while the asked one is not loaded.
  ImFont* FontFor(const DialogFont* font);

  SDL_Renderer* const* renderer_;
  std::map<std::pair<int, int>, SDL_Rect> rects_;
  std::map<std::string, SDL_Rect, std::less<>> text_rects_;
  std::map<int, SDL_Texture*> textures_;
  std::map<std::pair<std::string, int>, ImFont*> fonts_;  // by file and pixel height
  std::vector<std::pair<std::string, int>> wanted_fonts_;
  ImFont* dialog_font_ = nullptr;
  std::vector<DialogRect> placed_;  // the controls of this pass
  DialogRect client_;               // the client area the last pass asked for
  SDL_Rect window_rect_{};
  SDL_Rect client_rect_{};
  SDL_Rect close_box_{};
  float origin_x_ = 0, origin_y_ = 0;
  std::string title_;
  bool fresh_ = true;      // the next Begin opens a new dialog
  bool focused_ = false;   // the dialog had the keyboard in the last pass
  bool close_clicked_ = false;  // the close box was clicked in this pass
  int key_slider_ = 0;     // the slider that the keys move (the last one used)
};

}  // namespace plat::sdl
