// Placeholder until the converters land.
#include "dib/convert_dib.h"

int ConvertDib(DibBits&, int32_t, int32_t, const DibBits&, const Rect*) { return 0; }
