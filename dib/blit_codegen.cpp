// The generator of the blit loops: x86-64 SSE2 code written with xbyak, one
// loop per combination of flags, stretch and horizontal mirroring, with
// only the per-pixel templates the flags ask for.
#include <cstddef>
#include <cstring>

#include "dib/blend_tables.h"
#include "dib/blit_loop.h"
#include "dib/dib_image.h"

size_t EmitJcc(uint8_t* out, const uint8_t* address, const uint8_t* target, uint8_t short_opcode,
               uint8_t long_opcode) {
  const ptrdiff_t near = target - (address + 2);
  if (near >= -127 && near <= 127) {
    out[0] = short_opcode;
    out[1] = uint8_t(int8_t(near));
    return 2;
  }
  const int32_t far = int32_t(target - (address + 6));
  out[0] = 0x0F;
  out[1] = long_opcode;
  std::memcpy(out + 2, &far, 4);
  return 6;
}

#if defined(__x86_64__)
#include <xbyak/xbyak.h>

namespace {

using namespace Xbyak;
using namespace Xbyak::util;

// Constants of the loop on its stack, 16-byte aligned, each in every lane
// it is used in.
enum StackSlot : uint32_t {
  k255 = 0,         // 16-bit lanes
  k129 = 16,        // 16-bit lanes
  k128 = 32,        // 16-bit lanes
  kOne = 48,        // 16-bit lanes
  kColourLanes = 64,  // 0xFFFF in the colour lanes of each pixel, 0 in the alpha lane
  kGreyWeights = 80,  // 29, 150, 77, 0 per pixel
  kTint = 96,         // the tint colour's bytes in 16-bit lanes, per pixel
  kTintWeights = 112, // AlphaMulTable[tint alpha] per pixel
  kMask = 128,        // the channel mask per pixel
  kOpacity = 144,     // 16-bit lanes
  kWeights = 160,     // AlphaMulTable[opacity] per pixel
  kRowPosition = 176, // stretched: the 32.32 source row of the destination row
  kColumnStep = 184,
  kRowStep = 192,
  kColumnStart = 200,
  kStackSize = 216,   // with the 6 pushes and the return address: a multiple of 16
};

// One or two pixels in 16-bit lanes and the registers a template may use.
struct Lanes {
  Xmm s, d, m, t1, t2;
};

// General registers: rdi the arguments, r8 the destination pixel, esi the
// rows left, edx the pixels left in the row, ebx the level, r12 the opacity
// row, r13-r15 the AlphaMulTable, DibSourceWeightTable and
// DibAlphaUnionTable; rax and rcx scratch. Same size: r9 the source pixel,
// r10 and r11 the row skips. Stretched: r9 the first source pixel, r11 and
// r10 the two source rows sampled, rbp the 32.32 column position. xmm7 is
// zero and xmm15 0x00FF in every 16-bit lane.
class BlitLoopWriter : public CodeGenerator {
 public:
  BlitLoopWriter(uint8_t* buffer, size_t capacity, DrawFlags flags, bool mirrorX)
      : CodeGenerator(capacity, buffer),
        flags_(flags),
        mode_(GetBlendMode(flags)),
        mirror_(mirrorX),
        destAlpha_(mode_ == BlendMode::Normal && (flags & DRAW_DESTALPHA)),
        toward_(mode_ != BlendMode::Add && mode_ != BlendMode::Subtract) {}

  void SameSize() {
    Prologue();
    Label tail, rowEnd;
    const uint8_t* row = getCurr();
    mov(edx, dword[rdi + offsetof(BlitArgs, width)]);
    if (!destAlpha_) {
      // Four pixels per step while four are left, then one at a time.
      cmp(edx, 4);
      jb(tail, T_NEAR);
      const uint8_t* quad = getCurr();
      FourPixels();
      add(r8, 16);
      if (mirror_) {
        sub(r9, 16);
      } else {
        add(r9, 16);
      }
      sub(edx, 4);
      cmp(edx, 4);
      Branch(quad, 0x73, 0x83);  // jae
      test(edx, edx);
      jz(rowEnd, T_NEAR);
    }
    L(tail);
    const uint8_t* pixel = getCurr();
    movd(xmm0, ptr[r9]);
    punpcklbw(xmm0, xmm7);
    OnePixel();
    add(r8, 4);
    if (mirror_) {
      sub(r9, 4);
    } else {
      add(r9, 4);
    }
    dec(edx);
    Branch(pixel);
    L(rowEnd);
    add(r8, r10);
    add(r9, r11);
    dec(esi);
    Branch(row);
    Epilogue();
  }

  void Stretched() {
    const bool bilinear = flags_ & DRAW_BILINEAR;
    Prologue();
    mov(rax, qword[rdi + offsetof(BlitArgs, stretch)]);
    mov(rcx, qword[rax + offsetof(StretchState, x_step)]);
    mov(qword[rsp + kColumnStep], rcx);
    mov(rcx, qword[rax + offsetof(StretchState, y_step)]);
    mov(qword[rsp + kRowStep], rcx);
    mov(ecx, dword[rax + offsetof(StretchState, x_fraction)]);
    mov(qword[rsp + kColumnStart], rcx);
    mov(ecx, dword[rdi + offsetof(BlitArgs, y_fraction)]);
    mov(qword[rsp + kRowPosition], rcx);

    const uint8_t* row = getCurr();
    mov(rax, qword[rsp + kRowPosition]);
    shr(rax, 32);
    if (bilinear) {
      SecondTap(offsetof(BlitArgs, src_rows));
      imul(rcx, qword[rdi + offsetof(BlitArgs, src_row_step)]);
      lea(r10, ptr[r9 + rcx]);
    }
    imul(rax, qword[rdi + offsetof(BlitArgs, src_row_step)]);
    lea(r11, ptr[r9 + rax]);
    if (bilinear) {
      mov(rax, qword[rsp + kRowPosition]);
      FractionWeights(xmm9);
    }
    mov(rbp, qword[rsp + kColumnStart]);
    mov(edx, dword[rdi + offsetof(BlitArgs, width)]);

    const uint8_t* pixel = getCurr();
    mov(rax, rbp);
    shr(rax, 32);
    if (!bilinear) {
      if (mirror_) neg(rax);
      movd(xmm0, ptr[r11 + rax * 4]);
      punpcklbw(xmm0, xmm7);
    } else {
      SecondTap(offsetof(BlitArgs, src_columns));
      if (mirror_) {
        neg(rax);
        neg(rcx);
      }
      // The two rows side by side: xmm0 the first column's taps, xmm3 the second's.
      movd(xmm0, ptr[r11 + rax * 4]);
      movd(xmm2, ptr[r10 + rax * 4]);
      punpckldq(xmm0, xmm2);
      movd(xmm3, ptr[r11 + rcx * 4]);
      movd(xmm2, ptr[r10 + rcx * 4]);
      punpckldq(xmm3, xmm2);
      punpcklbw(xmm0, xmm7);
      punpcklbw(xmm3, xmm7);
      mov(rax, rbp);
      FractionWeights(xmm2);
      Lerp(xmm0, xmm3, xmm2);
      movdqa(xmm3, xmm0);
      punpckhqdq(xmm3, xmm3);
      Lerp(xmm0, xmm3, xmm9);
    }
    add(rbp, qword[rsp + kColumnStep]);
    OnePixel();
    add(r8, 4);
    dec(edx);
    Branch(pixel);
    add(r8, qword[rdi + offsetof(BlitArgs, dst_skip)]);
    mov(rax, qword[rsp + kRowStep]);
    add(qword[rsp + kRowPosition], rax);
    dec(esi);
    Branch(row);
    Epilogue();
  }

 private:
  Address Slot(uint32_t slot) const { return ptr[rsp + slot]; }

  // A backward conditional branch (jnz by default), short where it reaches.
  void Branch(const uint8_t* target, uint8_t shortOpcode = 0x75, uint8_t longOpcode = 0x85) {
    uint8_t bytes[6];
    const size_t n = EmitJcc(bytes, getCurr(), target, shortOpcode, longOpcode);
    for (size_t i = 0; i < n; ++i) db(bytes[i]);
  }

  void Fill16(uint32_t slot, uint16_t lane) {
    mov(eax, uint32_t(lane) * 0x10001u);
    movd(xmm0, eax);
    pshufd(xmm0, xmm0, 0);
    movdqa(Slot(slot), xmm0);
  }
  // The low quadword of xmm0 into both halves of a slot.
  void FillPairs(uint32_t slot) {
    punpcklqdq(xmm0, xmm0);
    movdqa(Slot(slot), xmm0);
  }
  void FillPairs(uint32_t slot, uint64_t value) {
    mov(rax, value);
    movq(xmm0, rax);
    FillPairs(slot);
  }

  void Prologue() {
    push(rbx);
    push(rbp);
    push(r12);
    push(r13);
    push(r14);
    push(r15);
    sub(rsp, kStackSize);
    const BlendTables& t = GetBlendTables();
    mov(r12, qword[rdi + offsetof(BlitArgs, opacity_row)]);
    mov(r13, size_t(t.AlphaMulTable));
    mov(r14, size_t(&t.DibSourceWeightTable[0][0]));
    mov(r15, size_t(&t.DibAlphaUnionTable[0][0]));
    mov(r8, qword[rdi + offsetof(BlitArgs, dst)]);
    mov(r9, qword[rdi + offsetof(BlitArgs, src)]);
    mov(r10, qword[rdi + offsetof(BlitArgs, dst_skip)]);
    mov(r11, qword[rdi + offsetof(BlitArgs, src_skip)]);
    mov(esi, dword[rdi + offsetof(BlitArgs, height)]);
    mov(ebx, dword[rdi + offsetof(BlitArgs, opacity)]);
    pxor(xmm7, xmm7);
    mov(eax, 0x00FF00FF);
    movd(xmm15, eax);
    pshufd(xmm15, xmm15, 0);
    Fill16(k255, 255);
    Fill16(k129, 129);
    Fill16(k128, 128);
    Fill16(kOne, 1);
    FillPairs(kColourLanes, 0x0000FFFFFFFFFFFFull);
    FillPairs(kGreyWeights, 0x0000004D0096001Dull);
    movd(xmm0, dword[rdi + offsetof(BlitArgs, tint)]);
    punpcklbw(xmm0, xmm7);
    FillPairs(kTint);
    movzx(eax, byte[rdi + offsetof(BlitArgs, tint) + 3]);
    movq(xmm0, qword[r13 + rax * 8]);
    FillPairs(kTintWeights);
    movd(xmm0, dword[rdi + offsetof(BlitArgs, channel_mask)]);
    pshufd(xmm0, xmm0, 0);
    movdqa(Slot(kMask), xmm0);
    movd(xmm0, ebx);
    pshuflw(xmm0, xmm0, 0);
    FillPairs(kOpacity);
    movq(xmm0, qword[r13 + rbx * 8]);
    FillPairs(kWeights);
  }

  void Epilogue() {
    add(rsp, kStackSize);
    pop(r15);
    pop(r14);
    pop(r13);
    pop(r12);
    pop(rbp);
    pop(rbx);
    ret();
  }

  // rcx = rax + 1, or rax where that reaches the limit of the argument.
  void SecondTap(size_t limit) {
    lea(rcx, ptr[rax + 1]);
    cmp(rcx, qword[rdi + limit]);
    cmovae(rcx, rax);
  }

  // Bits 24-31 of the 32.32 position in rax, in every 16-bit lane of x.
  void FractionWeights(const Xmm& x) {
    shr(rax, 24);
    movzx(eax, al);
    movd(x, eax);
    pshuflw(x, x, 0);
    punpcklqdq(x, x);
  }

  // a += floor((b - a) × f / 256) in the 16-bit lanes (b is spent); exact
  // modulo 256, which holds every result.
  void Lerp(const Xmm& a, const Xmm& b, const Xmm& f) {
    psubw(b, a);
    pmullw(b, f);
    psrlw(b, 8);
    paddw(a, b);
    pand(a, xmm15);
  }

  // ((((x × y) >> 8) × 129) >> 7) AND 255 into x.
  void Product(const Xmm& x, const Xmm& y) {
    pmullw(x, y);
    psrlw(x, 8);
    pmullw(x, Slot(k129));
    psrlw(x, 7);
    pand(x, xmm15);
  }

  // The source templates on l.s: grey, then tint.
  void SourceTemplates(const Lanes& l) {
    if (flags_ & DRAW_GRAYSRC) {
      movdqa(l.t1, l.s);
      pmaddwd(l.t1, Slot(kGreyWeights));  // 29 B + 150 G, 77 R per pixel
      pshufd(l.t2, l.t1, 0xB1);
      paddd(l.t1, l.t2);
      psrld(l.t1, 8);
      pshuflw(l.t1, l.t1, 0);
      pshufhw(l.t1, l.t1, 0);
      pand(l.t1, Slot(kColourLanes));
      movdqa(l.t2, Slot(kColourLanes));
      pandn(l.t2, l.s);
      por(l.t1, l.t2);
      movdqa(l.s, l.t1);
    }
    if (flags_ & DRAW_TINT) {
      movdqa(l.t1, Slot(kTint));
      psubw(l.t1, l.s);
      pmullw(l.t1, Slot(kTintWeights));
      psrlw(l.t1, 8);
      paddw(l.s, l.t1);
      pand(l.s, xmm15);
    }
  }

  // The blend mode on l.s with weights l.m. Leaves in l.s the step toward
  // the mode's target, floor((u - d) × m / 256), to be added to the
  // destination bytes (toward_), or the result itself (Add, Subtract).
  void ModeTemplate(const Lanes& l) {
    switch (mode_) {
      case BlendMode::Add:
        pmullw(l.s, l.m);
        psrlw(l.s, 8);
        paddw(l.s, l.d);
        return;
      case BlendMode::Subtract:
        pmullw(l.s, l.m);
        psrlw(l.s, 8);
        movdqa(l.t1, l.d);
        psubw(l.t1, l.s);
        movdqa(l.s, l.t1);
        return;
      case BlendMode::Normal:
        break;
      case BlendMode::Multiply:
        Product(l.s, l.d);
        break;
      case BlendMode::Screen:
        movdqa(l.t1, Slot(k255));
        psubw(l.t1, l.s);
        movdqa(l.t2, Slot(k255));
        psubw(l.t2, l.d);
        Product(l.t1, l.t2);
        movdqa(l.s, Slot(k255));
        psubw(l.s, l.t1);
        break;
      case BlendMode::Lighten:
        pmaxsw(l.s, l.d);
        break;
      case BlendMode::Darken:
        pminsw(l.s, l.d);
        break;
    }
    psubw(l.s, l.d);
    pmullw(l.s, l.m);
    psrlw(l.s, 8);
  }

  // The packed result in out with the destination bytes d: the step added
  // (toward_), then the channel mask.
  void Finish(const Xmm& out, const Xmm& d, const Xmm& scratch) {
    if (toward_) paddb(out, d);
    if (destAlpha_) {
      // The alpha byte from the compose table (ecx).
      movd(eax, out);
      and_(eax, 0x00FFFFFF);
      shl(ecx, 24);
      or_(eax, ecx);
      movd(out, eax);
    }
    if (flags_ & DRAW_CHANNELMASK) {
      movdqa(scratch, Slot(kMask));
      pandn(scratch, d);
      pand(out, Slot(kMask));
      por(out, scratch);
    }
  }

  // One pixel: xmm0 holds the source in 16-bit lanes; stores the result.
  void OnePixel() {
    if (flags_ & DRAW_SRCALPHA) {
      pextrw(eax, xmm0, 3);
      movzx(ebx, byte[r12 + rax]);
    }
    const Lanes l{xmm0, xmm8, xmm2, xmm3, xmm4};
    SourceTemplates(l);
    movd(xmm1, ptr[r8]);
    movdqa(xmm8, xmm1);
    punpcklbw(xmm8, xmm7);
    if (destAlpha_) {
      // rax = destination alpha × 256 + level: the colour weight and (in
      // ecx) the alpha come from the compose tables.
      movzx(eax, byte[r8 + 3]);
      shl(eax, 8);
      add(eax, ebx);
      movzx(ecx, byte[r14 + rax]);
      movq(xmm2, qword[r13 + rcx * 8]);
      movzx(ecx, byte[r15 + rax]);
    } else {
      movq(xmm2, qword[r13 + rbx * 8]);
    }
    ModeTemplate(l);
    packuswb(xmm0, xmm0);
    Finish(xmm0, xmm1, xmm3);
    movd(ptr[r8], xmm0);
  }

  // Four same-size pixels at r8 and r9 (none with DRAW_DESTALPHA): their
  // weights computed together, the templates on two pairs.
  void FourPixels() {
    if (mirror_) {
      movdqu(xmm0, ptr[r9 - 12]);
      pshufd(xmm0, xmm0, 0x1B);
    } else {
      movdqu(xmm0, ptr[r9]);
    }
    movdqu(xmm1, ptr[r8]);
    if (flags_ & DRAW_SRCALPHA) {
      movdqa(xmm2, xmm0);
      psrld(xmm2, 24);
      packssdw(xmm2, xmm2);
      if (flags_ & DRAW_OPACITY) {
        // (o × alpha + 127) / 255 as MulDiv255Table holds it.
        pmullw(xmm2, Slot(kOpacity));
        paddw(xmm2, Slot(k128));
        movdqa(xmm3, xmm2);
        psrlw(xmm3, 8);
        paddw(xmm2, xmm3);
        psrlw(xmm2, 8);
      }
      // w = level + 1, 0 for level 0, spread over each pixel's colour lanes.
      movdqa(xmm3, xmm2);
      pcmpeqw(xmm3, xmm7);
      paddw(xmm2, Slot(kOne));
      paddw(xmm2, xmm3);
      punpcklwd(xmm2, xmm2);
      movdqa(xmm3, xmm2);
      punpckldq(xmm2, xmm2);
      punpckhdq(xmm3, xmm3);
      pand(xmm2, Slot(kColourLanes));
      pand(xmm3, Slot(kColourLanes));
    } else {
      movdqa(xmm2, Slot(kWeights));
      movdqa(xmm3, xmm2);
    }
    const Lanes lo{xmm4, xmm5, xmm2, xmm8, xmm9}, hi{xmm6, xmm10, xmm3, xmm11, xmm12};
    movdqa(xmm4, xmm0);
    punpcklbw(xmm4, xmm7);
    movdqa(xmm5, xmm1);
    punpcklbw(xmm5, xmm7);
    movdqa(xmm6, xmm0);
    punpckhbw(xmm6, xmm7);
    movdqa(xmm10, xmm1);
    punpckhbw(xmm10, xmm7);
    SourceTemplates(lo);
    SourceTemplates(hi);
    ModeTemplate(lo);
    ModeTemplate(hi);
    packuswb(xmm4, xmm6);
    Finish(xmm4, xmm1, xmm8);
    movdqu(ptr[r8], xmm4);
  }

  DrawFlags flags_;
  BlendMode mode_;
  bool mirror_, destAlpha_, toward_;
};

}  // namespace

size_t GenerateBlitLoop(uint8_t* buffer, size_t capacity, DrawFlags flags, bool stretch, bool mirrorX) {
  try {
    BlitLoopWriter writer(buffer, capacity, flags, mirrorX);
    if (stretch) {
      writer.Stretched();
    } else {
      writer.SameSize();
    }
    return writer.getSize();
  } catch (const Xbyak::Error&) {
    return 0;
  }
}

#else

size_t GenerateBlitLoop(uint8_t*, size_t, DrawFlags, bool, bool) { return 0; }

#endif
