// A small scenario with every kind of jump, and the branch table it uses.
#pragma once

inline constexpr char kSampleScenario[] = R"(// sample
.LAB START
.PST SCORE = 0
.GRP BLACK
　テストです。#1さん、ようこそ。
　二行目です。

.SEL YES 「はい」
.SEL NO 「いいえ」

.LAB YES
.PST SCORE + 3
「正解です」
.JMP CHECK

.LAB NO
.PST SCORE - 1
「不正解です」

.LAB CHECK
.PJP SCORE < 0 LOW
.IVG 0

.LAB MID
「まあまあ」
.JMP RAND

.LAB LOW
「残念」

.LAB RAND
.RJP R1
.RJP R1
.RJP FIN

.LAB R1
「当たり」

.LAB FIN
.END1
)";

inline constexpr char kSampleBranchTable[] = R"(LOW fallback of branch 0



















#0
MID
SCORE >= 1
SCORE <= 5
)";
