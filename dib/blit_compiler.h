// The generated blitter every image owns: draws blits flagged DRAW_GENERATED.
// The null form, which draws nothing, serves every depth for now.
#pragma once
#include <memory>

#include "app/rect.h"
#include "dib/draw_params.h"

class DibImage;

class CodeBuffer {
 public:
  virtual ~CodeBuffer() = default;
  // The slot signature, with the rects resolved and mirrored by Blt.
  virtual int Blit(DibImage& dst, const Rect& dst_rect, const DibImage* src,
                   const Rect& src_rect, const DrawParams* params) = 0;
};

class NullBlitCompiler : public CodeBuffer {
 public:
  int Blit(DibImage& dst, const Rect& dst_rect, const DibImage* src, const Rect& src_rect,
           const DrawParams* params) override;
};

// The blitter of an image of that depth.
std::unique_ptr<CodeBuffer> MakeBlitCompiler(int depth);
