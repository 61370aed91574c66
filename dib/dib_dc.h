// The drawing context a locked DibImage hands out (text and strip copies
// draw through it).
#pragma once

class DibImage;

struct DibDc {
  DibImage* image;
};
