// Building and taking down the layers of a run.
#include "script/run/scene_builder.h"

#include "app/frame_pump.h"
#include "app/settings.h"
#include "dib/dib_image.h"
#include "script/run/message_commands.h"
#include "script/screens/game_message_window.h"
#include "script/state/game_state.h"
#include "widget/image_view.h"
#include "widget/main_window_view.h"
#include "widget/node_view.h"
#include "widget/tree_hooks.h"

namespace {
// Builds the layer tree, images and message window that a run draws on, and takes them down again.
// The globals set here are used by the picture and message commands, so BuildSceneLayers must run
// before them. Pictures are composed off screen in ComposeSurface and copied into
// ScenePictureImage, which ScenePicture displays.
constexpr int32_t kMessageLayer = 23;
constexpr int32_t kMessageWindowTop = 400;
constexpr int32_t kMessageFontSize = 32;
constexpr int32_t kMessageFontSpacing = 3;

DibImage* NewScreenImage() {
  auto* image = new DibImage(32);
  image->Create(kScreenWidth, kScreenHeight);
  image->Fill(nullptr, kOpaqueBlackPixel);
  return image;
}
}  // namespace

TransformContainer* ScreenView() { return MainView(); }

void BuildSceneLayers() {
  // Makes a repeated build possible without leaking the previous tree; on the first call the
  // pointers are null and deleting them does nothing.
  TeardownSceneLayers();
  BaseLayer = new NodeView;
  if (TransformContainer* screen = ScreenView()) screen->AddChild(BaseLayer);
  for (NodeView*& layer : PictureLayers) {
    layer = new NodeView;
    BaseLayer->AddChild(layer);
  }
  ScenePictureImage = NewScreenImage();
  ScenePicture = new ImageView(ScenePictureImage, nullptr);
  PictureLayers[0]->AddChild(ScenePicture);
  ComposeSurface = NewScreenImage();
  // The scene starts black, so the first picture fades in slowly, as after a fade-out.
  PendingPicture = PICTURE_FADED_OUT;

  GameWindow = new GameMessageWindow(800, 200, 24, 40, 44, 16);
  GameWindow->SetPosInt({0, kMessageWindowTop});
  GameWindow->base_delay = kBaseCharDelayMs;
  GameWindow->SetTextFont(kMessageFontSize, kMessageFontSpacing, CurrentSettings.FontName);
  PictureLayers[kMessageLayer]->AddChild(GameWindow);
  ApplyMessageWindowColor(CurrentSettings);
}

void TeardownSceneLayers() {
  delete GameWindow;
  GameWindow = nullptr;
  delete ComposeSurface;
  ComposeSurface = nullptr;
  delete BaseLayer;  // the layers and the scene picture go with it
  BaseLayer = nullptr;
  ScenePicture = nullptr;
  for (NodeView*& layer : PictureLayers) layer = nullptr;
  // Deleted after the tree, because the ScenePicture view in it refers to this image.
  delete ScenePictureImage;
  ScenePictureImage = nullptr;
}

void CopyComposeToScene() {
  ScenePictureImage->BltAt(0, 0, ComposeSurface, nullptr, nullptr);
  // The copy changes the image behind the view's back, so the view has to be told to redraw.
  ScenePicture->GetImageNode().Invalidate(nullptr);
}

void ShowPlainScene(uint32_t pixel) {
  // The compose surface gets the colour too, so layers composed next lie on it and not on the old
  // picture.
  ComposeSurface->Fill(nullptr, pixel);
  ScenePicture->GetImageNode().SetDrawParams(nullptr, true);
  CopyComposeToScene();
  PumpFrame();
}
