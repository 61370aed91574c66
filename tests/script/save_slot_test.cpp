// Saving the running game into a slot and loading it back: the exact bytes,
// what a load restores, malformed files that change nothing, the thumbnail
// picture, and the quick-save history.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "archive/archive.h"
#include "dib/dib_image.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_reset.h"
#include "script/run/game_services.h"
#include "script/save/quick_save.h"
#include "script/save/quick_save_rotation.h"
#include "script/save/save_file_format.h"
#include "script/save/save_slot.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "script/state/scene_layers.h"
#include "script/state/scene_record.h"
#include "tests/platform/file_size_limit.h"
#include "tests/script/save_folder_fixture.h"
#include "textscript/script_state.h"
#include "textscript/script_var.h"
#include "tools/fixtures/picwrite.h"

namespace {

// Replaces the clock in every test of the fixture, so the 16 time bytes of a saved file can be
// predicted.
constexpr SaveTime kFixedTime{2026, 12, 5, 18, 21, 7, 9, 123};

// Gives each test a reset game state and a set clock on top of the fresh folder. The state lives
// in globals, so whatever a test installs there has to be taken out again before the next one.
class GameSaveTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    SetSaveTimeSource([] { return kFixedTime; });
    ResetGameState();
  }
  void TearDown() override {
    // Test hooks capture locals of the test body by reference and must not stay installed after
    // it.
    Services() = GameServices{};
    SetSaveTimeSource(nullptr);
    // Some tests point this at a DibImage on their own stack, so the pointer must not reach the
    // next test.
    ScenePictureImage = nullptr;
    ScriptArchive = nullptr;
    SaveFolderTest::TearDown();
  }

  // A state to tell apart from anything a file could restore.
  static void SetSentinelState() {
    SetSceneRecord(SceneRecords[kRecordPicture], kPictureCharacter, "A000100");
    BacklogList.Clear();
    BacklogList.Append({"kept", "V009"});
    LiveVariables.Clear();
    LiveVariables.SetNumber("KEEP", 42);
    // Fills PageStartVariables from the live list, the copy that a save writes.
    SnapshotVariables();
    StartPage = 77;
  }
  static void ExpectSentinelState(const char* what) {
    EXPECT_EQ(SceneRecords[kRecordPicture].kind, kPictureCharacter) << what;
    EXPECT_STREQ(SceneRecords[kRecordPicture].name, "A000100") << what;
    ASSERT_EQ(BacklogList.Size(), 1u) << what;
    // Voices are not stored in save files and a loaded entry has an empty one, so V009 shows that
    // the list itself was left alone.
    EXPECT_EQ(BacklogList[0].Voice, "V009") << what;
    ASSERT_EQ(LiveVariables.Count(), 1u) << what;
    EXPECT_EQ(LiveVariables.At(0)->Number, 42) << what;
    EXPECT_EQ(StartPage, 77) << what;
  }
  // Gives -1 for a missing or malformed slot as well; the quick-save tests save pages from 1 up,
  // so the two cannot be confused.
  static int32_t PageOf(int32_t slot) {
    SaveFileContents c;
    return ReadSaveContents(SaveSlotPath(slot), c) == SaveFileRead::Good ? c.Page : -1;
  }
};

// Put16, Put32 and PutRecord build the expected bytes by hand, low byte first, without
// EncodeSaveFile, so an error in the encoder cannot cancel itself out.
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
// One kind byte and a name padded with zeros to 31 bytes give the 32 bytes of a record.
void PutRecord(std::string& s, uint8_t kind, const char* name) {
  s.push_back(static_cast<char>(kind));
  std::string field(name);
  field.resize(31, '\0');
  s += field;
}

TEST_F(GameSaveTest, WritesTheGameStateByteForByte) {
  DibImage scene(32);
  ASSERT_TRUE(scene.Create(800, 600));
  // One colour all over makes every thumbnail pixel equal, so the expected bytes do not depend on
  // how the picture is scaled.
  scene.Fill(nullptr, 0xFF336699);
  ScenePictureImage = &scene;
  // An earlier game's records, cleared as a game starts: none of their names is saved.
  SetSceneRecord(SceneRecords[kRecordCharacter], kPictureCharacter, "A000100");
  SetSceneRecord(SceneRecords[kRecordSe2], kEffectOnce, "SE09");
  // Has to wipe the names as well as the kinds: the character and second effect records are
  // expected below as 32 zero bytes, so a leftover A000100 or SE09 would fail the comparison.
  ClearSceneRecords();
  SetSceneRecord(SceneRecords[kRecordPicture], kPictureBackground, "B010000");
  SetSceneRecord(SceneRecords[kRecordMusic], 1, "BGM02");
  SetSceneRecord(SceneRecords[kRecordSe1], kEffectLooping, "SE01");
  CurrentPage = 5;
  LiveVariables.SetNumber("TURN", 2);
  LiveVariables.SetNumber("SCORE", -1);
  SnapshotVariables();
  LiveVariables.SetNumber("TURN", 3);  // changed on the page: the save keeps its start
  BacklogList.Append({"not written", "V001"});

  ASSERT_EQ(SaveToSlot(2, "セーブのコメント"), 1);

  std::string want;
  Put32(want, 0);
  std::string comment = "セーブのコメント";
  comment.resize(36, '\0');
  want += comment;
  for (uint16_t v : {2026, 12, 5, 18, 21, 7, 9, 123}) Put16(want, v);
  Put32(want, 5);
  // Picture header: its size of 40, then width and height. With one plane, 32 bits and six zero
  // fields this adds up to 12 + 4 + 24 = 40 bytes.
  for (uint32_t v : {40u, 140u, 105u}) Put32(want, v);
  Put16(want, 1);
  Put16(want, 32);
  for (int i = 0; i < 6; ++i) Put32(want, 0);
  for (int i = 0; i < 140 * 105; ++i) Put32(want, 0xFF336699);
  // Header and pixels take 40 + 140 * 105 * 4 = 58840 bytes of the 65576-byte area; the rest is
  // zero, up to the records at 65636.
  want.resize(60 + 65576, '\0');
  // The records follow in the order picture, character, music, first effect, second effect.
  PutRecord(want, kPictureBackground, "B010000");
  PutRecord(want, 0, "");
  PutRecord(want, 1, "BGM02");
  PutRecord(want, kEffectLooping, "SE01");
  PutRecord(want, 0, "");
  want.push_back('\0');  // no backlog
  want += std::string("TURN\0", 5);
  // TURN is 2, its value at the snapshot, although the live list already says 3.
  Put32(want, 2);
  want += std::string("SCORE\0", 6);
  Put32(want, uint32_t(-1));
  want.push_back('\0');
  const std::string got = ReadFile("save/save02.dat");
  ASSERT_EQ(got.size(), want.size());
  // Compared as a bool, so a mismatch does not print two binary strings of 65 KB each.
  EXPECT_TRUE(got == want);
  EXPECT_EQ(got.size(), 65798u + 9 + 10);
}

TEST_F(GameSaveTest, LoadRestoresPageRecordsBacklogAndVariables) {
  // Puts a different state in place first, so each value checked after the load must have come
  // from the file.
  SetSentinelState();
  SaveFileContents c;
  c.Page = 31;
  // This test opens no archive and sets no RunningInterpreter, and the load goes through although
  // there is no picture file B020000.
  c.Records[kRecordPicture] = {kPictureBackground, "B020000"};
  c.Records[kRecordSe2] = {kEffectOnce, "SE03"};
  c.Backlog = {"一つ目", "two\nlines", "三つ目"};
  c.Variables = {{"TURN", 4}, {"A010", 1}};
  ASSERT_EQ(WriteSaveContents(SaveSlotPath(4), c), 1);

  LoadSaveFile(4);
  EXPECT_EQ(StartPage, 31);
  EXPECT_EQ(SceneRecords[kRecordPicture].kind, kPictureBackground);
  EXPECT_STREQ(SceneRecords[kRecordPicture].name, "B020000");
  EXPECT_EQ(SceneRecords[kRecordSe2].kind, kEffectOnce);
  // The file's empty character record is copied too; a load replaces all records, not only those
  // that are filled.
  EXPECT_EQ(SceneRecords[kRecordCharacter].kind, 0);
  ASSERT_EQ(BacklogList.Size(), 3u);
  // Entries end at a zero byte, so a line break inside one does not split it.
  EXPECT_EQ(BacklogList[1].Text, "two\nlines");
  for (const BacklogEntry& e : BacklogList) EXPECT_TRUE(e.Voice.empty());
  // A count of 2 shows that the variables were replaced, not merged: KEEP is gone and the lookup
  // returns its default, -1.
  ASSERT_EQ(LiveVariables.Count(), 2u);
  EXPECT_EQ(GetScriptValue("TURN", 0), 4);
  EXPECT_EQ(GetScriptValue("KEEP", -1), -1);
  // The page-start copy is filled as well, since a save made on this page writes that copy. The
  // order of the file is kept, with A010 second.
  ASSERT_EQ(PageStartVariables.Count(), 2u);
  EXPECT_EQ(PageStartVariables.At(1)->Name, "A010");
}

TEST_F(GameSaveTest, ALoadedBacklogKeepsTheNewestSixty) {
  SaveFileContents c;
  // Ten more than the list holds: texts 0 to 9 are dropped and 10 to 69 stay, oldest first.
  for (int i = 0; i < 70; ++i) c.Backlog.push_back("text " + std::to_string(i));
  ASSERT_EQ(WriteSaveContents(SaveSlotPath(1), c), 1);
  LoadSaveFile(1);
  ASSERT_EQ(BacklogList.Size(), 60u);
  EXPECT_EQ(BacklogList[0].Text, "text 10");
  EXPECT_EQ(BacklogList.Newest().Text, "text 69");
}

TEST_F(GameSaveTest, MalformedOrMissingFilesChangeNothing) {
  SaveFileContents c;
  c.Page = 3;
  c.Backlog = {"line"};
  c.Variables = {{"TURN", 2}};
  const std::string good = EncodeSaveFile(c);
  // Steps back over the closing zero byte and over TURN with its terminator and value, 5 + 4
  // bytes. Six bytes further on lies one byte into the value, two bytes further on the middle of
  // the name.
  const size_t variables = good.size() - (5 + 4) - 1;  // start of the variable section
  struct Case {
    const char* what;
    // Empty stands for the oversized file, which the loop makes from the good bytes by growing it
    // on disk.
    std::string bytes;
  } cases[] = {
      {"cut at 10", good.substr(0, 10)},
      {"cut at 60", good.substr(0, 60)},
      {"cut at 65700", good.substr(0, 65700)},
      {"cut inside a variable's value", good.substr(0, variables + 6)},
      {"cut inside a variable's name", good.substr(0, variables + 2)},
      {"variable section without its end", good.substr(0, good.size() - 1)},
      {"backlog without terminator", good.substr(0, kSaveRecordsOffset + 5 * 32) + std::string(40, 'b')},
      {"300-byte name running to the end", good.substr(0, variables) + std::string(300, 'N')},
      {"a well-formed file grown past the largest read", ""},
  };
  std::vector<std::string> notices;
  Services().boxes.NoticeBox = [&](const char* text, uint32_t) { notices.push_back(text); };
  // Set once for all cases: no refused load may touch it, so it must still be whole after the last
  // one.
  SetSentinelState();
  for (const Case& k : cases) {
    WriteFile("save/save05.dat", k.bytes.empty() ? good : k.bytes);
    // Sparse: no disk is spent, but a whole read would take over 4 MiB.
    if (k.bytes.empty()) std::filesystem::resize_file("save/save05.dat", kSaveMaximumSize + 1);
    notices.clear();
    EXPECT_FALSE(LoadSaveFile(5)) << k.what;
    ExpectSentinelState(k.what);
    EXPECT_EQ(notices, std::vector<std::string>{"ロードできませんでした"}) << k.what;
    SaveHeader header;
    // The header is read without looking at the rest, so a file cut at 60 bytes still gives its
    // comment and time, while one cut at 10 does not. The oversized file counts here with its
    // empty bytes, so 0 is expected: the header reader refuses it too.
    EXPECT_EQ(ReadSaveHeader(5, header), k.bytes.size() >= kSaveHeaderSize ? 1 : 0) << k.what;
  }
  notices.clear();
  // A missing file is no failure: the load returns true without a notice and leaves the state as
  // it was.
  EXPECT_TRUE(LoadSaveFile(6));
  ExpectSentinelState("missing");
  EXPECT_TRUE(notices.empty());
}

// A load asked for in a running game checks the slot first: a malformed one
// is told and refused, so the game stays where it was; a missing one goes
// ahead and starts from the top.
TEST_F(GameSaveTest, ALoadRequestRefusesAMalformedSlotWithANotice) {
  SaveFileContents c;
  c.Page = 9;
  const std::string good = EncodeSaveFile(c);
  WriteFile(SaveSlotPath(3), good);
  WriteFile(SaveSlotPath(4), good.substr(0, good.size() - 1));
  std::vector<std::string> notices;
  Services().boxes.NoticeBox = [&](const char* text, uint32_t) { notices.push_back(text); };
  struct Case {
    // Counts from 0, one below the slot number: index 2 is the good slot 3, index 3 the cut slot
    // 4, and index 7 the missing slot 8.
    int32_t index;
    bool allowed;
    int32_t pending_after;
  } cases[] = {{2, true, 2}, {3, false, 2}, {7, true, 7}};
  // Set only once, outside the loop, because the refused case must still find the 2 that the case
  // before it left pending.
  SetPendingLoadSlot(0);
  for (const Case& k : cases) {
    notices.clear();
    EXPECT_EQ(PrepareSlotLoad(k.index), k.allowed) << k.index;
    EXPECT_EQ(GetPendingLoadSlot(), k.pending_after) << k.index;
    EXPECT_EQ(notices.size(), k.allowed ? 0u : 1u) << k.index;
  }
}

// A well-formed slot that the scenario can no longer show (its page, or a
// picture of its scene, is gone) is refused before the load, as a malformed
// slot is, so the game or the title stays.
TEST_F(GameSaveTest, ASlotTheScenarioCannotShowIsRefusedBeforeTheLoad) {
  GameInterpreter game;
  // Blank lines divide the three texts into pages. The first text lies before any break, as page
  // 0, which a slot cannot resume; -1 stands for starting at the top.
  game.Compile("テキスト\n\nテキスト\n\nテキスト\n", "test.txt");  // pages 1 and 2
  RunningInterpreter = &game;
  std::filesystem::create_directories("data");
  for (const char* name : {"B010000.png", "B010200.gdt", "H010000.tif", "A000100.png"})
    WriteFile("data/" + std::string(name), "x");  // only their presence is checked before a load
  ScriptArchive = OpenArchiveFolder("data");
  ASSERT_NE(ScriptArchive, nullptr);
  struct Case {
    const char* what;
    int32_t page;
    uint8_t picture_kind;
    // The name is not looked up as it stands. A010100 passes although no file is called that, and
    // B010300 is refused although its background B010000 is there, because the overlay is missing.
    const char* picture;
    uint8_t character_kind;
    const char* character;
    bool loads;
  } cases[] = {
      {"background and its overlay there", 2, kPictureBackground, "B010200", 0, "", true},
      {"from the top", -1, kPictureBackground, "B010000", 0, "", true},
      {"a character as the picture", 1, kPictureCharacter, "A010100", 0, "", true},
      {"black names no picture", 2, kPictureBlack, "ZZZ9999", 0, "", true},
      {"a page the scenario lacks", 3, kPictureBackground, "B010000", 0, "", false},
      {"page 0, before any page break", 0, kPictureBlack, "", 0, "", false},
      {"a background the archive lacks", 2, kPictureBackground, "B020000", 0, "", false},
      {"an overlay the archive lacks", 2, kPictureBackground, "B010300", 0, "", false},
      {"a character layer the archive lacks", 2, kPictureBlack, "", kPictureCharacter, "A010200", false},
  };
  std::vector<std::string> notices;
  Services().boxes.NoticeBox = [&](const char* text, uint32_t) { notices.push_back(text); };
  for (const Case& k : cases) {
    SaveFileContents c;
    c.Page = k.page;
    c.Records[kRecordPicture].Kind = k.picture_kind;
    std::strcpy(c.Records[kRecordPicture].Name, k.picture);
    c.Records[kRecordCharacter].Kind = k.character_kind;
    std::strcpy(c.Records[kRecordCharacter].Name, k.character);
    ASSERT_EQ(WriteSaveContents(SaveSlotPath(4), c), 1);
    const std::vector<std::string> told =
        k.loads ? std::vector<std::string>{} : std::vector<std::string>{"ロードできませんでした"};

    // Cleared for each case, so a refusal shows as 0 and cannot be mistaken for an index left by
    // an earlier case.
    SetPendingLoadSlot(0);
    notices.clear();
    // Index 3 is slot 4, the one just written; LoadSaveFile below takes the slot number itself.
    EXPECT_EQ(PrepareSlotLoad(3), k.loads) << k.what;
    EXPECT_EQ(GetPendingLoadSlot(), k.loads ? 3 : 0) << k.what;
    EXPECT_EQ(notices, told) << k.what;

    // Needed again in every round, because the cases that load overwrite the state.
    SetSentinelState();
    notices.clear();
    // Called without regard to PrepareSlotLoad's answer: the load repeats the check itself, with
    // its own notice, so a caller that skips the first check is refused as well.
    EXPECT_EQ(LoadSaveFile(4), k.loads) << k.what;
    EXPECT_EQ(notices, told) << k.what;
    if (k.loads) EXPECT_EQ(StartPage, k.page) << k.what;
    else ExpectSentinelState(k.what);
  }
  // The interpreter is a local of this test and TearDown does not clear this pointer, so it must
  // be reset here before the object goes away.
  RunningInterpreter = nullptr;
  // TearDown only sets ScriptArchive to null, so a test that opens an archive closes it itself,
  // while its folder still exists.
  CloseArchive(ScriptArchive);
}

TEST_F(GameSaveTest, ThumbnailComesFromTheBackgroundsThumbPicture) {
  std::filesystem::create_directories("data/thumb");
  picwrite::TiffSpec spec;
  // Twice the thumbnail's 140 by 105 in both directions.
  spec.width = 280;
  spec.height = 210;
  std::vector<uint8_t> rows(280 * 210 * 3);
  // Three bytes a pixel with red first, so setting every third byte makes the whole picture red.
  for (size_t i = 0; i < rows.size(); i += 3) rows[i] = 0xFF;  // red
  const std::vector<uint8_t> tiff = picwrite::WriteTiff(spec, rows);
  WriteFile("data/thumb/GB01_1.tif", std::string(tiff.begin(), tiff.end()));
  ScriptArchive = OpenArchiveFolder("data");
  ASSERT_NE(ScriptArchive, nullptr);
  DibImage scene(32);
  ASSERT_TRUE(scene.Create(800, 600));
  // Blue against the red file: a single pixel tells which source a thumbnail came from.
  scene.Fill(nullptr, 0xFF0000FF);  // blue
  ScenePictureImage = &scene;

  // Reads the pixel behind the 40-byte header, low byte first, as 0xAARRGGBB: red gives 0xFFFF0000
  // and blue 0xFF0000FF.
  auto first_pixel = [](int32_t slot) {
    std::vector<uint8_t> thumb(kSaveThumbnailSize);
    EXPECT_EQ(ReadSaveThumbnail(slot, thumb), 1);
    return uint32_t{thumb[40]} | uint32_t{thumb[41]} << 8 | uint32_t{thumb[42]} << 16 | uint32_t{thumb[43]} << 24;
  };
  SetSceneRecord(SceneRecords[kRecordPicture], kPictureBackground, "B010203");
  ASSERT_EQ(SaveToSlot(1, ""), 1);
  EXPECT_EQ(first_pixel(1), 0xFFFF0000u);
  SetSceneRecord(SceneRecords[kRecordPicture], kPictureBackground, "B020000");  // no thumb picture
  ASSERT_EQ(SaveToSlot(2, ""), 1);
  EXPECT_EQ(first_pixel(2), 0xFF0000FFu);
  // The kind decides, not the name: a black picture takes its thumbnail from the scene even with a
  // background's name in the record.
  SetSceneRecord(SceneRecords[kRecordPicture], kPictureBlack, "B010000");  // black: the screen
  ASSERT_EQ(SaveToSlot(3, ""), 1);
  EXPECT_EQ(first_pixel(3), 0xFF0000FFu);
  CloseArchive(ScriptArchive);
}

TEST_F(GameSaveTest, TenQuickSavesKeepTheNineNewest) {
  // Returns an index one below the slot number, so 90 means slot 91, and -1 means that there is no
  // quick save.
  EXPECT_EQ(FindQuickSaveSlot(), -1);
  CurrentPage = 1;
  ASSERT_EQ(QuickSave(), 1);
  EXPECT_TRUE(Exists(SaveSlotPath(91)));
  EXPECT_FALSE(Exists(SaveSlotPath(92)));
  EXPECT_EQ(FindQuickSaveSlot(), 90);
  for (int32_t page = 2; page <= 10; ++page) {
    CurrentPage = page;
    ASSERT_EQ(QuickSave(), 1);
  }
  // Slot 91 is the newest: after ten saves it holds page 10 and slot 99 page 2, and page 1 has
  // been pushed out.
  for (int32_t slot = 91; slot <= 99; ++slot) EXPECT_EQ(PageOf(slot), 10 - (slot - 91)) << slot;
  EXPECT_FALSE(Exists("save/quick.dat"));
  EXPECT_EQ(FindQuickSaveSlot(), 90);
  DeleteSaveSlot(91);
  // With slot 91 gone the search moves on to the next file, slot 92, index 91.
  EXPECT_EQ(FindQuickSaveSlot(), 91);
}

TEST_F(GameSaveTest, AFailedQuickSaveLeavesTheHistoryAlone) {
  for (int32_t page = 1; page <= 3; ++page) {
    CurrentPage = page;
    ASSERT_EQ(QuickSave(), 1);
  }
  const std::string newest = ReadFile(SaveSlotPath(91));
  CurrentPage = 4;
  {
    // Makes the write of the new save fail. The history must not have been shifted by then: page 1
    // stays in slot 93, where three saves put it, and slot 94 stays empty.
    ScopedFileSizeLimit limit(4096);
    EXPECT_EQ(QuickSave(), 0);
  }
  EXPECT_EQ(ReadFile(SaveSlotPath(91)), newest);
  EXPECT_EQ(PageOf(93), 1);
  EXPECT_FALSE(Exists(SaveSlotPath(94)));
  EXPECT_FALSE(Exists("save/quick.dat"));
}

// A kill may stop the rotation after any of its steps. Whatever step it
// stops at, each slot holds its old file or its new one (a gapless history),
// and the next quick save needs and leaves no temporary.
TEST_F(GameSaveTest, AQuickSaveStoppedAtAnyStepLeavesAGaplessHistory) {
  struct History {
    const char* what;
    std::vector<int32_t> slots;
  } histories[] = {
      {"full", {91, 92, 93, 94, 95, 96, 97, 98, 99}},
      {"three", {91, 92, 93}},
      {"with gaps", {91, 93, 94, 98}},
      {"empty", {}},
  };
  // Each file's content names the slot it started in, so its way through the rotation can be read
  // off afterwards. The rotation moves whole files, so they need not be valid saves.
  const auto old_file = [](int32_t slot) { return "old " + std::to_string(slot); };
  for (const History& h : histories) {
    const auto old_of = [&](int32_t slot) {
      return std::find(h.slots.begin(), h.slots.end(), slot) != h.slots.end() ? old_file(slot) : "<none>";
    };
    // After a full shift slot 91 holds the new save and any other slot what the one below it held:
    // with three saves, slot 94 is expected to hold old 93.
    const auto new_of = [&](int32_t slot) { return slot == 91 ? std::string("new") : old_of(slot - 1); };
    // Deletes all nine slots first, because the round before has moved files about. The stale
    // temporary is put there on purpose: the rotation has to cope with one.
    const auto set_up = [&] {
      for (int32_t slot = 91; slot <= 99; ++slot) DeleteSaveSlot(slot);
      for (int32_t slot : h.slots) WriteFile(SaveSlotPath(slot), old_file(slot));
      WriteFile(kQuickSaveFile, "new");
      WriteFile(kRotationTemporary, "stale, from an earlier kill");
    };
    set_up();
    // The plan depends on the files present, so set_up must run before each planning; the count
    // must then come out the same in every round.
    const size_t step_count = PlanQuickSaveRotation().size();
    // Runs from 0, where nothing has been applied, up to and including step_count, the finished
    // rotation.
    for (size_t stop = 0; stop <= step_count; ++stop) {
      set_up();
      const std::vector<RotationStep> steps = PlanQuickSaveRotation();
      ASSERT_EQ(steps.size(), step_count);
      for (size_t i = 0; i < stop; ++i) ASSERT_TRUE(ApplyRotationStep(steps[i])) << h.what << " step " << i;
      // The slots below the step reached keep their old files, those above hold their new ones.
      int32_t first_new = 100;
      // Goes down from 99 because the rotation works from the top: an upper slot must have its new
      // file before a lower one may change.
      for (int32_t slot = 99; slot >= 91; --slot) {
        const std::string now = Exists(SaveSlotPath(slot)) ? ReadFile(SaveSlotPath(slot)) : "<none>";
        // Both can be true at once, as for an empty slot above an empty one. Such a slot proves
        // nothing about progress, so it does not move first_new.
        const bool is_old = now == old_of(slot), is_new = now == new_of(slot);
        ASSERT_TRUE(is_old || is_new) << h.what << " stopped after " << stop << ", slot " << slot << ": " << now;
        if (is_new && !is_old && first_new == slot + 1) first_new = slot;
        if (!is_new) {
          EXPECT_LT(slot, first_new) << h.what << " stopped after " << stop << ", slot " << slot;
        }
      }
      if (stop == step_count) {
        EXPECT_FALSE(Exists(kQuickSaveFile)) << h.what;
        EXPECT_FALSE(Exists(kRotationTemporary)) << h.what;
      }
      // The next quick save starts from whatever the stop left.
      CurrentPage = 5;
      // A real save on top of the interrupted state: it must succeed, put page 5 into slot 91 and
      // clear away both the pending quick-save file and the temporary.
      ASSERT_EQ(QuickSave(), 1) << h.what << " stopped after " << stop;
      EXPECT_EQ(PageOf(91), 5);
      EXPECT_FALSE(Exists(kQuickSaveFile));
      EXPECT_FALSE(Exists(kRotationTemporary));
      for (const auto& entry : std::filesystem::directory_iterator("save"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
  }
}

// A move that fails stops the rotation where it stands: still gapless, no
// temporary left, and the quick save reported as not made.
TEST_F(GameSaveTest, AQuickSaveWhoseMoveFailsStopsGapless) {
  for (int32_t slot = 91; slot <= 94; ++slot) WriteFile(SaveSlotPath(slot), "old " + std::to_string(slot));
  // A folder with something in it at the path of slot 96 cannot be replaced by moving a file
  // there, which makes the move from 95 fail.
  std::filesystem::create_directories(SaveSlotPath(96) + "/blocked");  // slot 95 cannot move over it
  WriteFile(SaveSlotPath(95), "old 95");
  CurrentPage = 5;
  EXPECT_EQ(QuickSave(), 0);
  // The failing move comes before those of the lower slots, so 91 to 95 all keep their own files
  // and the new save is discarded.
  for (int32_t slot = 91; slot <= 95; ++slot) EXPECT_EQ(ReadFile(SaveSlotPath(slot)), "old " + std::to_string(slot));
  EXPECT_FALSE(Exists(kQuickSaveFile));
  EXPECT_FALSE(Exists(kRotationTemporary));
}

}  // namespace
