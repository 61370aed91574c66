// The backlog screen: the kept messages over the dimmed scene, oldest first,
// with a scroll bar and the voices replayed from their icons.
#pragma once

// Runs until the right button or the cancel key. A menu request that arrives
// meanwhile is thrown on once the screen is down and the voice stopped.
void BacklogView();
