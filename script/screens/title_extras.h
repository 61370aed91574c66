// The title's extras: the picture gallery of the backgrounds seen, the replay
// of unlocked scenes and the music room. Each leaves on a right press or its
// back button, and removes its views however it ends.
#pragma once
#include <cstdint>

void CgGallery();
// Runs the running interpreter again from the scene's label with ReplayMode
// set; a load chosen during a replay leaves as ScriptException code 1.
void SceneReplay();
// Leaving stops the music and forgets its name, so the next request starts it.
void MusicRoom();

// Shows the gallery picture "<code><d1><d2><d3><d4>": the base "<code>0000"
// and each layer whose character is not '0', blended by alpha in that order.
// 1 when a left press asks for the next picture, 0 when a right press leaves.
int32_t ComposeGalleryPicture(const char* name);

inline constexpr const char* kReplayMenuText = "再生メニューに戻る(&X)";
