// GRP, CHR, CHL and FLS with their compositions and fades.
#include "script/run/picture_commands.h"

#include <algorithm>
#include <memory>

#include "app/frame_pump.h"
#include "archive/archive.h"
#include "base/exception_handle.h"
#include "dib/dib_image.h"
#include "platform/ascii_case.h"
#include "script/media/load_image.h"
#include "script/run/scene_builder.h"
#include "script/save/system_data.h"
#include "script/state/game_state.h"
#include "script/state/scene_record.h"
#include "textscript/opcode.h"
#include "widget/canvas_view.h"
#include "widget/image_view.h"
#include "widget/node_view.h"
#include "widget/transform_container.h"

namespace {

// Composes pictures from named layers and brings them onto the scene. GrpCommand (for a picture
// code) and CharacterCommand draw into ComposeSurface and set PICTURE_COMPOSED in PendingPicture;
// the screen changes later, when ShowPendingPicture fades the result in and clears the bits. The
// fades to black or white and the flash set PICTURE_FADED_OUT, which makes the next fade-in slow.
// Both commands also keep SceneRecords in step, from which the pictures of a scene can be named
// again. Fast display or skipping replaces the fades with direct cuts.
constexpr size_t kCodeLength = 7;
constexpr int32_t kSlowStep = 2;
constexpr int32_t kCrossFadeStep = 16;
constexpr uint32_t kFlashMs = 100;

// The code padded with '0' (or cut) to its 7 characters.
std::string FullCode(const char* code) {
  std::string text = code ? code : "";
  text.resize(kCodeLength, '0');
  return text;
}

bool Skipping() { return SkipMode != 0; }

void SetOpacity(ImageNode& node, int32_t opacity) {
  DrawParams params;
  params.flags = DRAW_OPACITY;
  params.opacity = static_cast<uint32_t>(std::clamp(opacity, 0, 255));
  node.SetDrawParams(&params, true);
}

// Opacity from `from` by step each frame up to 255 or down to 0, clamped at
// the end, one pumped frame per value.
void FadeOpacity(ImageNode& node, int32_t from, int32_t step) {
  // The last value may pass the end and is clamped by SetOpacity. From 0 by 16 the values run 0,
  // 16, up to 240 and 256 (set as 255), which is 17 frames; by 2 it takes 129. A step of 0 would
  // not end unless the start is 0 or less.
  for (int32_t opacity = from;; opacity += step) {
    SetOpacity(node, opacity);
    PumpFrame();
    if (step > 0 ? opacity >= 255 : opacity <= 0) break;
  }
}

void DrawLayer(const std::string& name, int32_t x) {
  std::unique_ptr<DibImage> image = LoadImage(ScriptArchive, name.c_str(), false, true);
  DrawParams params;
  params.flags = DRAW_SRCALPHA;
  // Blended by alpha, so the layers drawn before stay visible where this one is transparent.
  ComposeSurface->BltAt(x, 0, image.get(), nullptr, &params);
}

// A view of the compose surface above the scene picture.
std::unique_ptr<ImageView> ComposeOverlay() {
  // The caller owns the view, and destroying it ends the overlay. It starts at opacity 0 so that
  // no frame shows the composed picture before the fade begins.
  auto view = std::make_unique<ImageView>(ComposeSurface, nullptr);
  PictureLayers[0]->AddChild(view.get());
  SetOpacity(view->GetImageNode(), 0);
  return view;
}

}  // namespace

std::vector<std::string> BackgroundLayerNames(const char* code) {
  const std::string c = FullCode(code);
  const std::string base = c.substr(0, 3);
  std::vector<std::string> names = {base + "0000"};
  for (size_t j = 0; j < 4; ++j) {
    // A '0' means no overlay in that position. For "0120305" the names are "0120000", "0120300"
    // and "0120005", each overlay keeping its character in its own place.
    if (c[3 + j] == '0') continue;
    std::string overlay = base + "0000";
    overlay[3 + j] = c[3 + j];
    names.push_back(overlay);
  }
  return names;
}

int32_t CharacterX(char letter, int32_t opcode) {
  struct Column {
    char letter;
    int32_t chr, chl;
  };
  static constexpr Column kColumns[] = {{'A', 414, 17}, {'B', 0, 13},   {'C', 420, 16}, {'D', 462, 63},
                                        {'E', 432, 33}, {'J', 414, 0},  {'K', 417, 29}, {'L', 401, 11}};
  // Letters match in either case, and an unlisted letter gives 0. For 'c' the result is 16 with
  // opcode 4 and 420 with any other opcode.
  char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
  for (const Column& column : kColumns)
    if (column.letter == upper) return opcode == 4 ? column.chl : column.chr;
  return 0;
}

std::vector<CharacterLayer> CharacterLayerNames(const char* code, int32_t opcode) {
  const std::string c = FullCode(code);
  const std::string letter = c.substr(0, 1), b = c.substr(1, 2), f = c.substr(3, 2), x = c.substr(5, 2);
  const int32_t at = CharacterX(c[0], opcode);
  std::vector<CharacterLayer> layers;
  // The order is the drawing order, later layers on top. "A120304" with opcode 3 gives "H120000"
  // at 0, then "A000300" and "A000004" at 414. The "H" layer ignores the letter's column, and a
  // "00" pair adds no layer.
  if (b != "00") layers.push_back({"H" + b + "0000", 0});
  if (f != "00") layers.push_back({letter + "00" + f + "00", at});
  if (x != "00") layers.push_back({letter + "0000" + x, at});
  return layers;
}

std::vector<std::string> RecordPictureNames(const SceneRecord& picture, const SceneRecord& character) {
  std::vector<std::string> names;
  // Black and white pictures add no names, since they are plain fills with nothing to load.
  if (picture.kind == kPictureBackground) names = BackgroundLayerNames(picture.name);
  const auto add_layers = [&](const char* code, int32_t opcode) {
    for (const CharacterLayer& layer : CharacterLayerNames(code, opcode)) names.push_back(layer.name);
  };
  if (picture.kind == kPictureCharacter) add_layers(picture.name, kOpChr);
  if (character.kind != 0) add_layers(character.name, kOpChl);
  return names;
}

void ComposeBackground(const char* code) {
  for (const std::string& name : BackgroundLayerNames(code)) DrawLayer(name, 0);
}

void ComposeCharacter(const char* code, int32_t opcode) {
  for (const CharacterLayer& layer : CharacterLayerNames(code, opcode)) DrawLayer(layer.name, layer.x);
}

void FadeOutBlack() {
  // Set before the fade, so the bit holds even if a request thrown from a frame breaks the fade
  // off.
  PendingPicture |= PICTURE_FADED_OUT;
  FadeOpacity(ScenePicture->GetImageNode(), 255, -kSlowStep);
  // Also removes the opacity left at 0 by the fade; without this the scene picture would stay
  // invisible for later pictures.
  ShowPlainScene(kOpaqueBlackPixel);
}

void FadeOutWhite() {
  PendingPicture |= PICTURE_FADED_OUT;
  ComposeSurface->Fill(nullptr, kOpaqueWhitePixel);
  {
    // The block ends the overlay before the scene turns white. No frame is pumped until the copy
    // is done, so the old picture does not flash up in between.
    std::unique_ptr<ImageView> overlay = ComposeOverlay();
    FadeOpacity(overlay->GetImageNode(), 0, kSlowStep);
  }
  ScenePicture->GetImageNode().SetDrawParams(nullptr, true);
  CopyComposeToScene();
  PumpFrame();
}

void ShowPendingPicture() {
  // Without the composed bit there is nothing new to show; a faded-out bit alone stays for the
  // next picture.
  if (!(PendingPicture & PICTURE_COMPOSED)) return;
  if (FastDisplay() || Skipping()) {
    CopyComposeToScene();
    PumpFrame();
    PendingPicture = 0;
    return;
  }
  std::unique_ptr<ImageView> overlay = ComposeOverlay();
  try {
    // After a fade-out the picture comes in slowly by 2 a frame; over another picture it
    // cross-fades by 16.
    FadeOpacity(overlay->GetImageNode(), 0, (PendingPicture & PICTURE_FADED_OUT) ? kSlowStep : kCrossFadeStep);
  } catch (const ScriptException&) {
    CopyComposeToScene();  // the picture completes at once; the bits stay
    throw;
  }
  CopyComposeToScene();
  // The scene already holds the same pixels, so dropping the overlay before the next frame changes
  // nothing on the screen.
  overlay.reset();
  PumpFrame();
  PendingPicture = 0;
}

void GrpCommand(const char* name) {
  const bool cut = FastDisplay() || Skipping();
  if (plat::EqualsIgnoringAsciiCase(name, "BLACK") || plat::EqualsIgnoringAsciiCase(name, "WHITE")) {
    const bool black = plat::EqualsIgnoringAsciiCase(name, "BLACK");
    if (!cut) {
      black ? FadeOutBlack() : FadeOutWhite();
    } else {
      ShowPlainScene(black ? kOpaqueBlackPixel : kOpaqueWhitePixel);
      // Set by the cut as well, so a picture shown after skipping has ended still fades in slowly
      // from the plain colour.
      PendingPicture |= PICTURE_FADED_OUT;
    }
    SceneRecords[kRecordPicture].kind = black ? kPictureBlack : kPictureWhite;
    SceneRecords[kRecordCharacter].kind = 0;
    return;
  }
  SetSceneRecord(SceneRecords[kRecordPicture], kPictureBackground, name);
  SceneRecords[kRecordCharacter].kind = 0;
  // A CG counts by the first three characters of its code, so "0120000" and "0120305" share the
  // single entry "012".
  std::string code = std::string(name).substr(0, 3);
  if (!IsCgSeen(code)) SeenCgList.push_back(code);
  ComposeBackground(name);
  PendingPicture |= PICTURE_COMPOSED;
}

void CharacterCommand(const char* code, int32_t opcode) {
  // CHR takes the place of the picture and drops the character record; CHL keeps the picture
  // record and adds a character over it.
  if (opcode == 3) {
    SetSceneRecord(SceneRecords[kRecordPicture], kPictureCharacter, code);
    SceneRecords[kRecordCharacter].kind = 0;
  } else {
    SetSceneRecord(SceneRecords[kRecordCharacter], 1, code);
  }
  ComposeCharacter(code, opcode);
  PendingPicture |= PICTURE_COMPOSED;
}

void FlashCommand(int32_t count) {
  auto flash = std::make_unique<CanvasView>(kScreenWidth, kScreenHeight);
  flash->Canvas().Fill(nullptr, kOpaqueWhitePixel);
  flash->SetFlags(kNodeShown, 0);
  if (TransformContainer* screen = ScreenView()) screen->AddChild(flash.get());
  for (int32_t i = 0; i < count; ++i) {
    flash->SetFlags(kNodeShown, 1);
    WaitInput(kFlashMs, 0);
    // The last flash stays up while the scene beneath turns white. A count of 2 shows white, the
    // scene, then white, 100 ms each; a count of 0 skips the flashes but still leaves the scene
    // white.
    if (i + 1 == count) break;
    flash->SetFlags(kNodeShown, 0);
    WaitInput(kFlashMs, 0);
  }
  PendingPicture |= PICTURE_FADED_OUT;
  ComposeSurface->Fill(nullptr, kOpaqueWhitePixel);
  CopyComposeToScene();
  ScenePicture->GetImageNode().SetDrawParams(nullptr, true);
  flash.reset();
  PumpFrame();
}
