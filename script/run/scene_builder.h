// Building and taking down the layer tree of a run (state/scene_layers.h).
#pragma once
#include <cstdint>

#include "script/state/scene_layers.h"

class TransformContainer;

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
