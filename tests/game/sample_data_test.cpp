// The sample game's built archives: the scenario compiles with every jump
// landing on a page break, and every picture and sound the game asks for is
// packed, at the size the game layer cuts it at.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "base/rect.h"
#include "dib/dib_image.h"
#include "dib/png_decoder.h"
#include "textscript/script_state_group.h"

namespace {

// Checks the built archives as data, without running the game. The suite opens three archives and
// compiles the scenario once, and the tests share the results through static members. They pick
// statements by opcode, turn their arguments into member names by the naming rules of pictures and
// sounds, and look those names up. The last tests decode pictures and check sheet sizes and the
// pixels of the cut cells.
ArchivePtr Open(const char* name) { return OpenSafArchive((std::string(VESPRI_BINARY_DIR) + "/" + name).c_str()); }

class SampleGame : public ::testing::Test {
 protected:
  // release() takes the archives out of their owning pointers, so the raw statics own them until
  // TearDownTestSuite closes them.
  static void SetUpTestSuite() {
    script_ = Open("script.saf").release();
    sound_ = Open("sound.saf").release();
    system_ = Open("system.saf").release();
    group_ = new ScriptStateGroup;
    group_->Compile(LoadMemberText(script_, "_start.txt"), "_start.txt");
    group_->LoadBranchTable(LoadMemberText(script_, "iv.txt"), "iv.txt");
  }
  static void TearDownTestSuite() {
    delete group_;
    for (Archive* a : {script_, sound_, system_}) CloseArchive(a);
  }

  // The statements of one opcode.
  static std::vector<ScriptState*> Statements(uint8_t opcode) {
    // The pointers are borrowed from group_ and hold until the suite is torn down; they come in
    // the group's own order.
    std::vector<ScriptState*> out;
    for (ScriptState* s : *group_)
      if (s->Opcode == opcode) out.push_back(s);
    return out;
  }

  static bool HasPicture(const std::string& name) {
    // One of the three extensions is enough.
    for (const char* ext : {".gdt", ".tif", ".png"})
      if (MemberExists(script_, (name + ext).c_str())) return true;
    return false;
  }

  static Archive* script_;
  static Archive* sound_;
  static Archive* system_;
  static ScriptStateGroup* group_;
};

Archive* SampleGame::script_;
Archive* SampleGame::sound_;
Archive* SampleGame::system_;
ScriptStateGroup* SampleGame::group_;

TEST_F(SampleGame, UsesEveryGameCommand) {
  // A failure prints the opcode through int, since a uint8_t would come out as a character.
  for (uint8_t op : {kOpMessage, kOpGrp, kOpChr, kOpChl, kOpFls, kOpWav, kOpVoi, kOpS1a, kOpS1b, kOpS1m, kOpS2a, kOpS2b,
                     kOpS2m, kOpSel, kOpSsl, kOpIvg, kOpPst, kOpPjp, kOpJmp, kOpRjp, kOpSfs, kOpSed, kOpTof, kOpEnd,
                     kOpEnd1, kOpEnd2, kOpRsp, kOpRst, kOpRsx})
    EXPECT_FALSE(Statements(op).empty()) << "opcode " << int(op);
  std::set<std::string> grp;
  for (ScriptState* s : Statements(kOpGrp)) grp.insert(s->Arg(0));
  // These two codes name plain fills, not packed pictures; the picture test skips them.
  EXPECT_TRUE(grp.count("BLACK") && grp.count("WHITE"));
  std::set<char> operators;
  for (ScriptState* s : Statements(kOpPjp)) operators.insert(s->Operator);
  for (ScriptState* s : Statements(kOpPst)) operators.insert(s->Operator);
  // An exact match over both commands together: an operator not listed here fails as well as a
  // missing one.
  EXPECT_EQ(operators, (std::set<char>{'=', '<', '>', '+', '-'}));
  bool expands_names = false;
  for (ScriptState* s : Statements(kOpMessage)) {
    const std::string text = s->Arg(0);
    expands_names |= text.find("#1") != std::string::npos || text.find("#2") != std::string::npos;
  }
  EXPECT_TRUE(expands_names);
}

TEST_F(SampleGame, EveryLabelLandsOnAPageBreak) {
  // Labels that must exist whether or not a statement below names them. A label that turns up
  // twice is just looked up twice.
  std::vector<std::string> labels = {"PRSK", "B010", "B040", "B02S", "B03S", "B050", "B060", "B070"};
  for (uint8_t op : {kOpJmp, kOpRjp, kOpSel}) {
    for (ScriptState* s : Statements(op)) labels.push_back(s->Arg(0));
  }
  // The conditional jump has its label as the last argument, so with three arguments it is Arg(2);
  // the commands above have it first.
  for (ScriptState* s : Statements(kOpPjp)) labels.push_back(s->Arg(s->ArgCount() - 1));
  for (const std::string& label : labels) {
    ScriptState* target = group_->FindLabel(label);
    // Must stop the test, as the next line reads through the pointer.
    ASSERT_NE(target, nullptr) << label;
    EXPECT_EQ(target->Opcode, kOpPageBreak) << label;
  }
  for (int32_t id = 0; id <= 6; ++id) EXPECT_NE(group_->BranchByTable(id), nullptr) << id;
  // Each replay scene unlocks itself and ends with the scene-end command.
  std::set<std::string> unlocked;
  for (ScriptState* s : Statements(kOpSfs)) unlocked.insert(s->Arg(0));
  // The set folds repeated unlocks of a scene into one, while the count of scene-end statements on
  // the next line does not.
  EXPECT_EQ(unlocked, (std::set<std::string>{"B010", "B040", "B02S", "B03S", "B050", "B060", "B070"}));
  EXPECT_EQ(Statements(kOpSed).size(), 7u);
}

TEST_F(SampleGame, EveryPictureTheScenarioNamesIsPacked) {
  for (ScriptState* s : Statements(kOpGrp)) {
    const std::string code = s->Arg(0);
    if (code == "BLACK" || code == "WHITE") continue;
    // A code is a three-character base and four layer digits. The base picture has four zeros, and
    // each nonzero digit adds a picture with that digit alone in its place: B011003 needs B010000,
    // B011000 and B010003.
    EXPECT_TRUE(HasPicture(code.substr(0, 3) + "0000")) << code;
    for (int i = 0; i < 4; ++i) {
      if (code[3 + i] == '0') continue;
      std::string layer = code.substr(0, 3) + "0000";
      layer[3 + i] = code[3 + i];
      EXPECT_TRUE(HasPicture(layer)) << layer;
    }
  }
  for (uint8_t op : {kOpChr, kOpChl}) {
    for (ScriptState* s : Statements(op)) {
      const std::string code = s->Arg(0);
      // One letter and three pairs of digits, where 00 means no part. The first pair is looked up
      // under H whatever the letter is, the other two under the letter: A010203 would need
      // H010000, A000200 and A000003.
      const std::string l = code.substr(0, 1), b = code.substr(1, 2), f = code.substr(3, 2), x = code.substr(5, 2);
      if (b != "00") {
        EXPECT_TRUE(HasPicture("H" + b + "0000")) << code;
      }
      if (f != "00") {
        EXPECT_TRUE(HasPicture(l + "00" + f + "00")) << code;
      }
      if (x != "00") {
        EXPECT_TRUE(HasPicture(l + "0000" + x)) << code;
      }
    }
  }
}

TEST_F(SampleGame, EverySoundIsPacked) {
  // These are checked even if no statement names them.
  std::vector<std::string> names = {"bgm/BGM01", "bgm/BGM02", "bgm/BGM03", "bgm/BGM04", "voice/V_TEST", "se/INS02"};
  const std::pair<uint8_t, const char*> folders[] = {{kOpWav, "bgm/"}, {kOpVoi, "voice/"}, {kOpS1a, "se/"},
                                                     {kOpS1b, "se/"},  {kOpS2a, "se/"},    {kOpS2b, "se/"}};
  for (const auto& [op, folder] : folders) {
    // An argument of 00 names no sound, so there is nothing to look up.
    for (ScriptState* s : Statements(op))
      if (std::string(s->Arg(0)) != "00") names.push_back(folder + std::string(s->Arg(0)));
  }
  for (const std::string& name : names) EXPECT_TRUE(MemberExists(sound_, (name + ".ogg").c_str())) << name;
  EXPECT_TRUE(MemberExists(system_, "SUBMIT.WAV"));
  EXPECT_TRUE(MemberExists(system_, "CANCEL.WAV"));
}

TEST_F(SampleGame, EveryGallerySeriesIsWhole) {
  // Names are seven characters long with one space between them. Where a list runs over two
  // literals, the first must end in a space, or the walk below loses its step.
  const char* const series[] = {
      "B010001 B010002 B011003 B011004",
      "B070011 B070012 B070021 B070022",
      "B020012 B020021 B020022 B020024 B020025 B021016 B022012 B022013 B022015 B022021 B022022 B022024 B022025",
      "B030011 B030014 B030015 B030021 B030022 B030023 B030024 B030025",
      "B040001 B040002",
      "B090001 B090002 B090003 B090004",
      "B080041 B080043 B081041 B081042 B081043 B081051 B081052 B081053 B081063",
      "B050011 B050012 B050021 B050022",
      "B060011 B060021 B060022 B060023 B060031 B060032 B060033 B060041 B060042 B060043",
      "B101001 B101002 B102001 B102002",
      "B150012 B150013 B150014 B150021 B150022 B150023 B150024 B150031 B150033 B150034",
      "B160021 B161012 B161014 B161021 B161023 B161024 B161031 B161034 B162014 B162021 B162022 B162024 B163012 "
      "B163014 B163021 B163022 B163024",
      "B120012 B120013 B120021 B120022 B120023",
      "B111011 B111021 B111122 B111124 B111314 B111322 B111712 B111722 B111723 B112012 B112014 B112421 B112612 "
      "B112621 B112623 B112624 B112814 B112823",
      "B140000",
      "B130012 B130021",
  };
  std::set<std::string> layers;
  for (const char* list : series) {
    // Eight characters take the walk over a name and its space. After the last name it takes seven
    // and lands on the terminator, which eight would jump over.
    for (const char* p = list; *p; p += (p[7] ? 8 : 7)) {
      const std::string name(p, 7);
      layers.insert(name.substr(0, 3) + "0000");
      for (int i = 0; i < 4; ++i) {
        // The same split into layers as for scenario pictures: B021016 gives B020000, B021000,
        // B020010 and B020006, while B140000 gives its base alone.
        if (name[3 + i] == '0') continue;
        std::string layer = name.substr(0, 3) + "0000";
        layer[3 + i] = name[3 + i];
        layers.insert(layer);
      }
    }
  }
  // Layers shared between pictures count once. A change to the lists above can change this number.
  EXPECT_EQ(layers.size(), 110u);
  for (const std::string& layer : layers) {
    // Stricter than HasPicture: the layer must be a PNG and must decode.
    const PackedDib dib = DecodePngMember(script_, (layer + ".png").c_str());
    ASSERT_TRUE(dib) << layer;
    EXPECT_EQ(dib.header()->width, 800) << layer;
    EXPECT_EQ(dib.header()->height, 600) << layer;
  }
}

TEST_F(SampleGame, SheetsHaveTheirSizes) {
  struct Sheet {
    Archive** archive;
    const char* name;
    int32_t width, height;
  };
  // Several sizes are the far edges of the cells cut in the next test. The title sheet ends at 904
  // + 6 * 48 = 1192, the gallery thumbnails at 1792 + 105 = 1897, and bgm_mode at 668 + 3 * 64 =
  // 860. Moving cells means changing both tests.
  const Sheet sheets[] = {
      {&system_, "SYSTEM.png", 800, 808},           {&script_, "title/title.png", 800, 1192},
      {&script_, "title/cg_p1.png", 800, 656},      {&script_, "title/s_p1.png", 800, 656},
      {&script_, "title/cg_thumb1.png", 284, 1897}, {&script_, "title/s_thumb1.png", 284, 1337},
      {&script_, "title/bgm_mode.png", 800, 860},   {&script_, "title/rm_parts.png", 106, 162},
      {&script_, "title/rm_base1.png", 800, 600},   {&script_, "title/rm_base4.png", 800, 600},
      {&script_, "select/selbg.png", 800, 600},     {&script_, "turnbg.png", 800, 600},
      {&script_, "select/SEL_A_0.png", 170, 300},   {&script_, "select/SEL_D_1.png", 170, 300},
      {&script_, "select/SEL_AB_0.png", 356, 300},  {&script_, "select/SEL_CD_1.png", 356, 300},
      {&script_, "ed01.png", 800, 600},             {&script_, "ed08.png", 800, 600},
      {&script_, "brand.png", 800, 600},
  };
  for (const Sheet& sheet : sheets) {
    const PackedDib dib = DecodePngMember(*sheet.archive, sheet.name);
    ASSERT_TRUE(dib) << sheet.name;
    EXPECT_EQ(dib.header()->width, sheet.width) << sheet.name;
    EXPECT_EQ(dib.header()->height, sheet.height) << sheet.name;
  }
  // Looked up by name, not decoded, so their sizes are not checked.
  for (const char* code : {"B01", "B16"}) EXPECT_TRUE(MemberExists(script_, (std::string("thumb/G") + code + "_1.tif").c_str()));
}

// The cut cells of the title and extras sheets: each look holds a drawn
// button (mostly opaque), and a button's highlight differs from its normal look.
TEST_F(SampleGame, ButtonCellsHoldTheirLooks) {
  // When both looks are given they must be the same size, because they are compared pixel by pixel
  // at equal offsets.
  struct Look {
    const char* sheet;
    Rect normal;
    Rect highlight;  // empty: one look only
  };
  std::vector<Look> looks;
  // Rows are 48 high and start at 608; the lit rows repeat them 296 lower. Row 5 is 848 to 896 in
  // its normal look and 1144 to 1192 when lit.
  auto row = [](int32_t x0, int32_t r) { return Rect{x0, 608 + 48 * r, x0 + 248, 656 + 48 * r}; };
  auto lit_row = [](int32_t x0, int32_t r) { return Rect{x0, 904 + 48 * r, x0 + 248, 952 + 48 * r}; };
  for (int32_t r = 0; r < 6; ++r) looks.push_back({"title/title.png", row(0, r), lit_row(0, r)});
  for (int32_t x0 : {256, 512}) {
    // Rows 3 and 4 are not checked in these two columns.
    for (int32_t r : {0, 1, 2, 5}) looks.push_back({"title/title.png", row(x0, r), lit_row(x0, r)});
  }
  for (int32_t r = 0; r < 3; ++r)
    looks.push_back({"title/rm_parts.png", {0, 56 * r, 50, 56 * r + 50}, {56, 56 * r, 106, 56 * r + 50}});
  // The two looks touch at x 744 but share no pixel, since the right edge is exclusive.
  for (const char* page : {"title/cg_p1.png", "title/s_p1.png"})
    looks.push_back({page, {696, 608, 744, 656}, {744, 608, 792, 656}});
  // Cells are 140 by 105 in steps of 112, with the highlight 144 to the right.
  for (int32_t r = 0; r < 16; ++r)
    looks.push_back({"title/cg_thumb1.png", {0, 112 * r, 140, 112 * r + 105}, {144, 112 * r, 284, 112 * r + 105}});
  for (int32_t r = 0; r < 7; ++r)
    looks.push_back({"title/s_thumb1.png", {0, 112 * r, 140, 112 * r + 105}, {144, 112 * r, 284, 112 * r + 105}});
  // One more cell under the last row of pairs, at 16 * 112 here and 7 * 112 on the scene sheet,
  // with no highlight.
  looks.push_back({"title/cg_thumb1.png", {0, 1792, 140, 1897}, {}});
  looks.push_back({"title/s_thumb1.png", {0, 1232, 140, 1337}, {}});
  for (int32_t i = 0; i < 4; ++i) looks.push_back({"title/bgm_mode.png", {0, 608 + 64 * i, 600, 668 + 64 * i}, {}});
  looks.push_back({"title/bgm_mode.png", {608, 608, 656, 656}, {}});

  std::map<std::string, std::unique_ptr<DibImage>> sheets;
  auto sheet = [&](const char* name) -> const DibImage* {
    // Each sheet is decoded at its first use and then kept. The entry is filled even when decoding
    // fails, but the null result stops the test at the caller's ASSERT_NE, so it is not asked for
    // again.
    std::unique_ptr<DibImage>& image = sheets[name];
    if (!image) {
      const PackedDib dib = DecodePngMember(script_, name);
      image = std::make_unique<DibImage>(32);
      if (!dib || !image->CreateFromDib(dib.data(), dib.size())) return nullptr;
    }
    return image.get();
  };
  auto pixel = [](const DibImage& image, int32_t x, int32_t y) {
    // Reads four bytes as one pixel, which needs the 32-bit images made above.
    return *reinterpret_cast<const uint32_t*>(image.PixelAt(x, y));
  };
  // The share of a cell's pixels that are mostly opaque, in percent.
  auto opaque = [&](const DibImage& image, const Rect& r) {
    int n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x) n += (pixel(image, x, y) >> 24) >= 0x80;
    // Whole-number division rounds down, so 50 is reached only when at least half of the pixels
    // count. The area must not be zero; the loop below leaves empty highlights out before they get
    // here.
    return 100 * n / (r.Width() * r.Height());
  };
  for (const Look& look : looks) {
    const DibImage* image = sheet(look.sheet);
    ASSERT_NE(image, nullptr) << look.sheet;
    const std::string where = std::string(look.sheet) + " at " + std::to_string(look.normal.left) + "," +
                              std::to_string(look.normal.top);
    EXPECT_GE(opaque(*image, look.normal), 50) << where;
    // An empty highlight has a right edge of 0, which no real cell has.
    if (look.highlight.right == 0) continue;
    EXPECT_GE(opaque(*image, look.highlight), 50) << where;
    int differ = 0;
    for (int32_t y = 0; y < look.normal.Height(); ++y) {
      for (int32_t x = 0; x < look.normal.Width(); ++x) {
        // Compares the whole 32-bit value, so a change in opacity alone counts as a difference.
        differ += pixel(*image, look.normal.left + x, look.normal.top + y) !=
                  pixel(*image, look.highlight.left + x, look.highlight.top + y);
      }
    }
    // More than a twentieth of the cell must differ: for a title button of 248 by 48 that is over
    // 595 of 11904 pixels, so a few stray pixels do not pass for a highlight.
    EXPECT_GT(differ, look.normal.Width() * look.normal.Height() / 20) << where;
  }
}

}  // namespace
