// The render bitmaps' lookup tables and SIMD flags, filled once by
// InitBlitters at start-up and read-only afterwards.
#pragma once
#include <cstdint>

namespace scr {

// 1 when the processor has the SIMD unit the fast routines use.
extern int32_t MmxSupported;
// 1 while the render bitmaps use their SIMD tables and fills.
extern int32_t MmxInUse;

// 16-bit level tables: a level is 1024 entries indexed by s * 32 + d (5-bit
// source and destination channels), each a 5-bit result.
extern uint8_t BlendLevelTable16[33][1024];
extern uint8_t AddLevelTable16[65][1024];
extern uint8_t SubLevelTable16[33][1024];
// A 15-bit colour spread to blue bits 0-4, green 10-14, red 20-24.
extern uint32_t SpreadTable555[32768];

// 32-bit tables.
extern uint8_t Mul255Table[256][256];   // [a][x] = floor(a * x / 255)
extern uint8_t Mul256Table[257][256];   // [a][x] = floor(a * x / 256)
extern uint8_t AlphaUnionTable[256][256];  // [T_d][T_s] = max(T_d + T_s - 255, 0)
extern uint8_t AlphaEraseTable[256][256];  // [T_d][T_s] = 255 - max(T_s - T_d, 0)
extern uint16_t MmxAlphaWeightTable[256][4];     // 0 -> 0; i -> i + 1 (B, G, R; T word 0)
extern uint16_t MmxAlphaInvWeightTable[256][4];  // 0 -> 256; i -> 255 - i
extern uint16_t MmxLevelWeightTable[257][4];     // i
extern uint16_t MmxLevelInvWeightTable[257][4];  // 256 - i
// clamp(index, 0, 255) for index -256..511.
extern const uint8_t* const ClampTable;

// Detects the SIMD unit and fills every table.
void InitBlitters();
void InitMmxFlags();
void InitBlendTables16();
void InitBlendTables32();
// 1 when the processor reports the unit (CPUID leaf 1, EDX bit 23).
int32_t DetectMmx();
// Switches the SIMD routines on or off; on only where they are supported.
void SetMmxInUse(int32_t flag);

// Makes DetectMmx answer 0 (a processor without the unit) while set.
void ForceNoSimdForTesting(bool force);

}  // namespace scr
