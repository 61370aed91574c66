// The null generated blitter: draws nothing and reports it.
#include "dib/blit_compiler.h"

int NullBlitCompiler::Blit(DibImage&, const Rect&, const DibImage*, const Rect&,
                           const DrawParams*) {
  return 0;
}

std::unique_ptr<CodeBuffer> MakeBlitCompiler(int) { return std::make_unique<NullBlitCompiler>(); }
