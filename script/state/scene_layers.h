// The layer tree of one run: the base layer on the main window view, its 24
// picture layers, the scene picture with its own 800 x 600 image in layer 0,
// the off-screen compose surface and the message window in layer 23.
#pragma once
#include <cstdint>

class DibImage;
class ImageView;
class NodeView;
class TransformContainer;

inline constexpr int32_t kPictureLayerCount = 24;
inline constexpr int32_t kScreenWidth = 800;
inline constexpr int32_t kScreenHeight = 600;
inline constexpr uint32_t kOpaqueBlackPixel = 0xFF000000u;
inline constexpr uint32_t kOpaqueWhitePixel = 0xFFFFFFFFu;

extern NodeView* BaseLayer;
extern NodeView* PictureLayers[kPictureLayerCount];
extern ImageView* ScenePicture;
extern DibImage* ScenePictureImage;
extern DibImage* ComposeSurface;

// Where the views of the whole screen go (the main window view).
TransformContainer* ScreenView();

// Builds the tree, the surfaces and the message window (coloured from the
// settings); the scene is black and PICTURE_FADED_OUT is set.
void BuildSceneLayers();
// Deletes all of it; nothing when it is not built.
void TeardownSceneLayers();

// Fills the compose surface, copies it into the scene picture shown plainly,
// invalidates it and pumps a frame.
void ShowPlainScene(uint32_t pixel);
// Copies the compose surface into the scene picture and invalidates it.
void CopyComposeToScene();
