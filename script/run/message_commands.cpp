// MESSAGE, the page wait, SED and TOF.
#include "script/run/message_commands.h"

#include <cstring>
#include <memory>
#include <optional>

#include "app/frame_pump.h"
#include "app/input.h"
#include "app/settings.h"
#include "base/exception_handle.h"
#include "dib/dib_image.h"
#include "platform/text_encoding.h"
#include "script/media/sound_by_name.h"
#include "script/media/system_image.h"
#include "script/run/game_interpreter.h"
#include "script/run/game_services.h"
#include "script/run/picture_commands.h"
#include "script/run/wait_menus.h"
#include "script/save/save_slot.h"
#include "script/save/system_data.h"
#include "script/screens/game_message_window.h"
#include "script/state/backlog_list.h"
#include "script/state/game_state.h"
#include "sound/stream_channel.h"
#include "text/text_layer.h"
#include "textscript/script_var.h"
#include "widget/hover_tracker.h"
#include "widget/image_view.h"

namespace {

// Types message text into GameWindow and holds the game at the end of a page. MessageCommand shows
// the pending picture, plays the neighbouring voice, records the text in BacklogList, types it and
// sets TextShown; PageWait later waits only if TextShown is set, then clears the text and the
// flag. MustClick decides from SkipMode and AutoMode whether the page can pass by itself, and
// ClickWait handles the player's input, where these modes can be switched on. A ScriptException
// can leave the typing or the wait, so both tidy up before passing it on.
constexpr uint32_t kShiftKeys = kButtonSkipLeft | kButtonSkipRight;
constexpr uint32_t kHideKeys = kButtonMouseRight | kButtonCancel;
constexpr uint32_t kEndWaitKeys = kButtonMouseLeft | kButtonDecide;
constexpr uint32_t kSkipPageMs = 100;
constexpr uint32_t kAutoMinimumMs = 100;
constexpr uint32_t kIconBlinkMs = 200;
constexpr int32_t kWaitClickKeys = 1;  // WaitInput: test the click keys
const Rect kWaitIconSource = {752, 408, 776, 432};
constexpr Point kWaitIconPos = {752, 160};

const char* const kVoiceNone = "00";

// Clearing the flag is part of the job: while it stays set, MessageCharCallback throws at a typed
// character, and MessageCommand's loop would start the text over again and again.
void SetFontFromSettings(TextLayer& layer) {
  FontSize size;
  layer.GetFontSize(size);
  layer.SetFont(size.cx, size.cy - size.cx, CurrentSettings.FontName);
  SettingsChanged &= ~kChangedFontName;
}

// Plays a VOI next to the message now: the message is marked for the moment
// so the VOI does not find its MESSAGE neighbour.
void PlayNeighbourVoice(GameStatement& message, ScriptState* neighbour) {
  if (!neighbour || neighbour->Opcode != kOpVoi) return;
  // The destructor puts the opcode back even when Execute throws; otherwise the statement would
  // stay 0xFF and no longer count as a MESSAGE when it is reached again.
  struct Restore {
    GameStatement& s;
    ~Restore() { s.Opcode = kOpMessage; }
  } restore{message};
  message.Opcode = 0xFF;
  neighbour->Execute();
}

const char* VoiceName(const ScriptState* s) {
  if (!s || s->Opcode != kOpVoi || !s->Arg(0) || std::string_view(s->Arg(0)) == kVoiceNone) return nullptr;
  return s->Arg(0);
}

// The skip button is offered when the next page has been read or skipping
// does not stop at unread pages.
bool SkipOffered(const GameStatement& s) { return TestReadFlag(static_cast<int32_t>(s.Page)) || !CurrentSettings.TextSkip1; }

void ShowView(ImageView* view, bool shown) { view->SetFlags(kNodeShown, shown ? 1 : 0); }

// Runs a side button; true when it ends the wait.
bool RunSideButton(int32_t button, bool skip_offered) {
  GameServices& services = Services();
  switch (button) {
    case SIDE_BACKLOG:
      GameWindow->Show(false);
      services.page.BacklogView();
      GameWindow->Show(true);
      return false;
    case SIDE_SKIP:
      // The hit rectangles in ClickWait cover hidden buttons too, so a click where the hidden skip
      // button lies arrives here and has to be dropped.
      if (!skip_offered) return false;
      SkipMode = 1;
      return true;
    case SIDE_AUTO:
      AutoMode = 1;
      return true;
    case SIDE_QUICKSAVE:
      if (!ReplayMode && services.page.QuickSave()) services.boxes.NoticeBox("セーブしました", 2000);
      return false;
    case SIDE_QUICKLOAD:
      if (services.boxes.YesNoBox("ロードしてもよろしいですか？")) {
        // With -1 (no quick save found) nothing is requested and the page wait simply goes on.
        const int32_t slot = services.page.FindQuickSaveSlot();
        // A load: the next frame throws it.
        if (slot >= 0 && PrepareSlotLoad(slot)) RequestWord = RequestWordOf(kRequestLoad);
      }
      return false;
    default:
      return false;
  }
}

// The player's click at the end of a page, with the blinking icon and the
// side buttons.
void ClickWait(const GameStatement& s) {
  GameMessageWindow& window = *GameWindow;
  auto icon = std::make_unique<ImageView>(SystemImage(), &kWaitIconSource);
  window.AddChild(icon.get());
  icon->SetPosInt(kWaitIconPos);
  DrawParams alpha;
  alpha.flags = DRAW_SRCALPHA;
  icon->GetImageNode().SetDrawParams(&alpha, true);
  bool skip_offered = SkipOffered(s);
  ShowView(window.SideButton(SIDE_SKIP), skip_offered);
  ShowView(window.SideButton(SIDE_QUICKSAVE), !ReplayMode);
  MsTimer blink;
  blink.Start();
  bool icon_shown = true;
  Rect hits[kSideButtonCount];
  // The rectangles are read once and used for the whole wait.
  for (int32_t i = 0; i < kSideButtonCount; ++i) hits[i] = window.SideHit(i);
  HoverTracker hover;

  // Shared by the normal end and the exception path, so the voice stops and the icon goes before
  // the window is used for anything else.
  auto cleanup = [&] {
    StopStream(kVoiceChannel);
    PumpFrame();
    icon.reset();
  };
  try {
    for (;;) {
      PumpFrame();
      if (blink.Elapsed(kIconBlinkMs)) {
        blink.Start();
        icon_shown = !icon_shown;
        ShowView(icon.get(), icon_shown);
      }
      // The setting can change during a pumped frame. Clearing the bit makes this run once per
      // change.
      if (SettingsChanged & kChangedTextSkip1) {
        skip_offered = SkipOffered(s);
        ShowView(window.SideButton(SIDE_SKIP), skip_offered);
        SettingsChanged &= ~kChangedTextSkip1;
      }
      hover.Update(hits, kSideButtonCount, MouseX, MouseY, nullptr);
      if (hover.changed) {
        if (hover.previous >= 0) window.SetSideOpacity(hover.previous, kSideIdleOpacity);
        if (hover.current >= 0) window.SetSideOpacity(hover.current, kSideLitOpacity);
      }
      // A press on a side button is used up here. Without the continue, the same left press would
      // also match kEndWaitKeys below and turn the page.
      if ((InputPressed & kButtonMouseLeft) && hover.current >= 0) {
        if (RunSideButton(hover.current, skip_offered)) break;
        continue;
      }
      if (InputPressed & kHideKeys) {
        window.Show(false);
        PumpFrame();
        WaitClickRelease();
        window.Show(true);
      } else if (InputHeld & kShiftKeys) {
        // Mode 2 is skipping by held key and ends in MustClick once the key is up; mode 1, from
        // the side button, lasts until a click key or an unread page stops it.
        SkipMode = 2;
        break;
      } else if (InputPressed & kEndWaitKeys) {
        break;
      }
      // The page is printed again at once, without typing delay, from the newest backlog entry,
      // which MessageCommand filled with this page's expanded text.
      if (SettingsChanged & kChangedFontName) {
        TextLayer& layer = window.Text();
        SetFontFromSettings(layer);
        layer.Clear(0);
        layer.SetCursor(0, 0);
        if (!BacklogList.Empty())
          layer.PrintString(nullptr, layer.GetTextColor(), 0, BacklogList.Newest().Text.c_str(), nullptr, 0);
      }
    }
  } catch (const ScriptException&) {
    cleanup();
    throw;
  }
  cleanup();
}

// Skip and auto: whether this page still needs the player's click.
bool MustClick(const GameStatement& s) {
  if (SkipMode != 0) {
    // With TextSkip1 on, an unread page ends skipping altogether: the mode is reset, so the
    // messages after it are typed normally too.
    if (CurrentSettings.TextSkip1 && !TestReadFlag(static_cast<int32_t>(s.Page))) {
      SkipMode = 0;
      return true;
    }
    if (SkipMode == 1) {
      if (WaitInput(kSkipPageMs, kWaitClickKeys) == 0) return false;
      SkipMode = 0;
      return true;
    }
    PumpFrame();
    if (!(InputHeld & kShiftKeys)) {
      SkipMode = 0;
      return true;
    }
    WaitInput(kSkipPageMs, 0);
    return false;
  }
  if (AutoMode) {
    // Auto mode lets the voice finish before its own pause starts. A left click in either stage
    // switches auto off, and the page then waits for a separate click.
    while (IsStreamPlaying(kVoiceChannel)) {
      PumpFrame();
      if (InputPressed & kButtonMouseLeft) {
        AutoMode = 0;
        return true;
      }
    }
    // The pause is twice MessageSkipMs: 150 gives 300 ms, while 0 or a negative value gives the
    // minimum of 100 ms.
    uint32_t ms = MessageSkipMs > 0 ? 2 * static_cast<uint32_t>(MessageSkipMs) : kAutoMinimumMs;
    if (WaitInput(ms, kWaitClickKeys) & kButtonMouseLeft) {
      AutoMode = 0;
      return true;
    }
    return false;
  }
  return true;
}

}  // namespace

std::string ExpandMessage(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p;) {
    const auto c = static_cast<unsigned char>(*p);
    // Both bytes are copied together because a trail byte can itself have a lead byte's value;
    // read alone, it would shift the pairing of the bytes after it.
    if (plat::IsCp932LeadByte(c)) {
      if (!p[1]) break;  // a lead byte without its trail
      out.append(p, 2);
      p += 2;
    } else if (c == '#' && (p[1] == '1' || p[1] == '2')) {
      const char* name = p[1] == '1' ? SystemData.surname : SystemData.givenName;
      // The length is bounded by the field size, so a name that fills its field without a
      // terminator is not read past its end.
      out.append(name, strnlen(name, kHeroNameSize));
      p += 2;
    } else {
      out.push_back(*p++);
    }
    if (out.size() > kMessageTextLimit) break;
  }
  // The loop may overshoot the limit slightly. With 1022 bytes held, a two-byte character makes
  // 1024, and the cut then drops that whole character, back to 1022.
  out.resize(plat::Cp932CutLength(out, kMessageTextLimit));
  return out;
}

std::string BacklogVoice(const GameStatement& message) {
  const ScriptState* prev = message.Prev();
  // A preceding VOI decides alone: if its name is "00" the entry gets no voice, even when a voiced
  // VOI follows.
  if (prev && prev->Opcode == kOpVoi) {
    const char* name = VoiceName(prev);
    return name ? name : "";
  }
  const char* name = VoiceName(message.Next());
  return name ? name : "";
}

void MessageCharCallback(intptr_t) {
  if (SettingsChanged & kChangedFontName) throw ScriptException{kRequestRedrawPage};
}

ScriptState* MessageCommand(GameStatement& statement) {
  ShowPendingPicture();
  if (!GameWindow->Shown()) GameWindow->OpenAndWait();
  PlayNeighbourVoice(statement, statement.Prev());
  PlayNeighbourVoice(statement, statement.Next());

  TextLayer& layer = GameWindow->Text();
  layer.Clear(0);
  PumpFrame();
  layer.SetCursor(0, 0);
  layer.skip_wait = static_cast<uint32_t>(MessageSkipMs);
  const uint32_t color = layer.GetTextColor();
  const std::string text = ExpandMessage(statement.Arg(0));
  // Appended before typing, so the entry exists even if the typing is broken off, and ClickWait
  // can reprint from it.
  BacklogList.Append({text, BacklogVoice(statement)});
  if (SettingsChanged & kChangedFontName) SetFontFromSettings(layer);

  std::optional<ScriptException> remembered;
  for (;;) {
    try {
      if (SkipMode != 0) {
        layer.PrintString(nullptr, color, 0, text.c_str(), nullptr, 0);
      } else {
        // Integer arithmetic: a base delay of 10 ms at 50 percent gives 5 ms for a character, and
        // below 10 percent it becomes 0.
        uint32_t delay = GameWindow->base_delay * static_cast<uint32_t>(MessageWaitPercent) / 100;
        layer.PrintString(nullptr, color, delay, text.c_str(), MessageCharCallback, 0);
      }
      break;
    } catch (const ScriptException& e) {
      // A redraw request restarts the text in the new font. Any other request is held back until
      // TextShown is set, so the state matches the window when it is thrown again.
      if (e.Code != kRequestRedrawPage) {
        remembered = e;
        break;
      }
      layer.Clear(0);
      layer.SetCursor(0, 0);
      SetFontFromSettings(layer);
    }
  }
  TextShown = 1;
  if (remembered) throw *remembered;
  return statement.Next();
}

ScriptState* PageWait(GameStatement& statement, bool page_break) {
  // CurrentPage is still the page being left here; it moves on to this statement's page only after
  // the wait. SED marks nothing as read.
  if (page_break) SetReadFlag(CurrentPage);
  if (TextShown) {
    const WaitMenus menus;
    const bool must_click = MustClick(statement);
    // Set after MustClick, which may just have switched a mode off, so the lit buttons show the
    // modes as they are now.
    GameWindow->SetSideOpacity(SIDE_SKIP, SkipMode ? kSideLitOpacity : kSideIdleOpacity);
    GameWindow->SetSideOpacity(SIDE_AUTO, AutoMode ? kSideLitOpacity : kSideIdleOpacity);
    if (must_click) ClickWait(statement);
    GameWindow->Text().Clear(0);
    PumpFrame();
    TextShown = 0;
  }
  SnapshotVariables();
  if (page_break) CurrentPage = static_cast<int32_t>(statement.Page);
  else return nullptr;  // SED ends the replayed scene
  // A pending debug jump takes precedence over the next statement.
  if (ScriptState* jump = statement.Game().TakeDebugJump()) return jump;
  return statement.Next();
}

ScriptState* TofCommand(GameStatement& statement) {
  if (GameWindow->Shown()) GameWindow->CloseAndWait();
  // With the flag cleared, a page wait that follows without new text passes without asking for a
  // click.
  TextShown = 0;
  return statement.Next();
}
