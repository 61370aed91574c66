// The MMX form (as SSE2) of the blend loops.
#include "dib/blend_rows.h"

const BlendLoops kBlendLoopsMmx = blend::MakeBlendLoops<true>();
