// Placeholders of the pixel operations still to be written: each returns 0
// (not drawn). An operation's real file replaces its line here.
#include "dib/dib_image.h"

// Defines slot functions that draw nothing and return 0, the slots' answer for an unsupported
// operation, so that tables holding their addresses can link.
#define DIB_PIXEL_OP_STUB(table, name)                                                   \
  int table::name(DibImage&, const Rect&, const DibImage*, const Rect*, const DrawParams*) { \
    return 0;                                                                             \
  }

// A function may have only one definition in the program, so a line here and a real implementation
// of the same name cannot be linked together. The signature must stay equal to PixelOp's.
DIB_PIXEL_OP_STUB(DibPixelOps8, Blur)
DIB_PIXEL_OP_STUB(DibPixelOps8, MaskedCopy)
DIB_PIXEL_OP_STUB(DibPixelOps8, Copy)
DIB_PIXEL_OP_STUB(DibPixelOps8, BlendOpacity)
DIB_PIXEL_OP_STUB(DibPixelOps8, Fill)
DIB_PIXEL_OP_STUB(DibPixelOps8, ColorFill)
DIB_PIXEL_OP_STUB(DibPixelOps32, Copy)
DIB_PIXEL_OP_STUB(DibPixelOps32, MaskedCopy)
DIB_PIXEL_OP_STUB(DibPixelOps32, BlendOpacity)
DIB_PIXEL_OP_STUB(DibPixelOps32, BlendAlpha)
DIB_PIXEL_OP_STUB(DibPixelOps32, ComposeOpacity)
DIB_PIXEL_OP_STUB(DibPixelOps32, ComposeAlpha)
DIB_PIXEL_OP_STUB(DibPixelOps32, MaskedFill)
DIB_PIXEL_OP_STUB(DibPixelOps32, Fill)
DIB_PIXEL_OP_STUB(DibPixelOps32, ColorFill)
DIB_PIXEL_OP_STUB(DibPixelOps32, MaskFill)
DIB_PIXEL_OP_STUB(DibPixelOps32, ComposeColorFill)
DIB_PIXEL_OP_STUB(DibPixelOps32, ComposeMaskFill)
