// The two shared pixel-operation tables, one per image depth.
#include "dib/dib_image.h"

// Binds each operation slot of the two image depths to its function, with this one standing in
// wherever a depth has no operation, so that callers can call through a slot without a null test.
int DibPixelOps::Unsupported(DibImage&, const Rect&, const DibImage*, const Rect*,
                             const DrawParams*) {
  return 0;
}

namespace {
constexpr PixelOp kNone = &DibPixelOps::Unsupported;
}

// Entries go by position and must follow PixelOpSlot: here 0, 1, 2, 4, 10 and 11 are real. An
// entry left out would shift the later ones and leave a null pointer at the end.
const DibPixelOps DibPixelOps8::kTable = {{
    &DibPixelOps8::Blur, &DibPixelOps8::MaskedCopy, &DibPixelOps8::Copy, kNone,
    &DibPixelOps8::BlendOpacity, kNone, kNone, kNone, kNone, kNone, &DibPixelOps8::Fill,
    &DibPixelOps8::ColorFill, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
}};

const DibPixelOps DibPixelOps32::kTable = {{
    &DibPixelOps32::Blur,               // 0
    &DibPixelOps32::MaskedCopy,         // 1
    &DibPixelOps32::Copy,               // 2
    &DibPixelOps32::RuleTransition,     // 3
    &DibPixelOps32::BlendOpacity,       // 4
    &DibPixelOps32::BlendAlpha,         // 5
    &DibPixelOps32::ComposeOpacity,     // 6
    &DibPixelOps32::ComposeAlpha,       // 7
    &DibPixelOps32::BlurMaskFill,       // 8
    &DibPixelOps32::MaskedFill,         // 9
    &DibPixelOps32::Fill,               // 10
    &DibPixelOps32::ColorFill,          // 11
    &DibPixelOps32::MaskFill,           // 12
    &DibPixelOps32::ComposeColorFill,   // 13
    &DibPixelOps32::ComposeMaskFill,    // 14
    &DibPixelOps32::Grayscale,          // 15
    &DibPixelOps32::ColorBalance,       // 16
    &DibPixelOps32::HlsShift,           // 17
    &DibPixelOps32::Negative,           // 18
}};
