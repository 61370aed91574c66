// The layer tree of one run: the base layer on the main window view, its 24
// picture layers, the scene picture with its own 800 x 600 image in layer 0,
// the off-screen compose surface and the message window in layer 23. Built
// and taken down by run/scene_builder.h.
#pragma once
#include <cstdint>

class DibImage;
class ImageView;
class NodeView;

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
