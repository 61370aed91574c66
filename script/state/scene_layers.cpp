// The layer tree of a run, empty until it is built.
#include "script/state/scene_layers.h"

NodeView* BaseLayer = nullptr;
NodeView* PictureLayers[kPictureLayerCount] = {};
ImageView* ScenePicture = nullptr;
DibImage* ScenePictureImage = nullptr;
DibImage* ComposeSurface = nullptr;
