// How views keep the paint tree in step with the widget tree: a view that is
// attached hands its paint node to the parent view, which adopts it and
// numbers the z of its children's paint nodes in child order.
#pragma once
#include <cstdint>

#include "widget/container.h"

class PaintNode;

// Sends the parent view the view's paint node to adopt.
void LinkPaintNodeToParent(Node& view, PaintNode& paint);
// Gives each child view the z of its index, the first child 0.
void RenumberChildViews(Container& view);
// Destroys the children still attached to a view: a view owns its children.
void DeleteChildViews(Container& view);
// The adopt, set-z and renumber messages of a container view whose paint node
// is own; false for any other message.
bool HandleContainerViewMessage(Container& view, PaintNode& own, int32_t message, intptr_t a, int32_t& result);
