// The lexer's tokens: the end, identifiers, texts, newlines, comments, the
// voice mark and one token per command keyword.
#pragma once

enum ScriptToken : int {
  kTokEnd = 0,
  kTokIdentifier = 257,
  kTokMessage = 258,
  kTokNl = 259,
  kTokLexError = 260,  // declared, never returned
  kTokSel = 261,
  kTokRms,
  kTokClm,
  kTokGrp,
  kTokChr,
  kTokChl,
  kTokLgr,
  kTokWav,
  kTokVoi,
  kTokJmp,
  kTokRjp,
  kTokPjp,
  kTokPst,
  kTokRsp,
  kTokRst,
  kTokRsx,
  kTokSfs,
  kTokDon,
  kTokDof,
  kTokTof,
  kTokIvg,
  kTokSsl,
  kTokEnd0,
  kTokEnd1,
  kTokEnd2,
  kTokSed,
  kTokDgr,
  kTokLab = 288,
  kTokCmt1 = 289,
  kTokCmt2 = 290,
  kTokVoi2 = 291,
  kTokFls = 292,
  kTokS1a,
  kTokS1b,
  kTokS1m,
  kTokS2a,
  kTokS2b,
  kTokS2m = 298,
};

// Keyword tokens lie between these two; CMT1, CMT2 and VOI2 sit among them.
constexpr int kTokFirstKeyword = kTokSel;
constexpr int kTokLastKeyword = kTokS2m;
