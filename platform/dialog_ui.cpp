// Dispatch of dialog controls to the installed backend.
#include "platform/dialog_ui.h"

namespace plat {
namespace {
// Routes dialog controls to one installed backend, or to a stand-by that draws nothing and reports
// no input. Callers reach either through Ui(), so they need no null check of their own.
class NoDialogUi : public DialogUi {
 public:
  void Begin(std::string_view) override {}
  bool End() override { return true; }
  void Text(std::string_view, const DialogRect&, int) override {}
  void Frame(std::string_view, const DialogRect&) override {}
  bool Button(int, std::string_view, const DialogRect&, bool) override { return false; }
  bool Radio(int, std::string_view, const DialogRect&, bool) override { return false; }
  bool Check(int, std::string_view, const DialogRect&, bool) override { return false; }
  ListEvent List(int, const std::vector<std::string>&, int, int&, const DialogRect&, const DialogFont*) override {
    return ListEvent::None;
  }
  // The text is left as the caller passed it, and so are the values that List, Slider and Combo
  // take by reference.
  EditResult Edit(int, std::string&, size_t, EditFilter, const DialogRect&) override { return {}; }
  SliderStep Slider(int, int, int, int, bool, const DialogRect&, int&) override { return SliderStep::None; }
  bool Combo(int, const std::vector<std::string>&, int, const DialogRect&, int&) override { return false; }
  void Picture(int, const std::vector<uint32_t>&, int, int, const DialogRect&) override {}
  void ColorBox(int, uint32_t, const DialogRect&) override {}
};

NoDialogUi g_none;
DialogUi* g_ui = nullptr;
}  // namespace

DialogUi& Ui() { return g_ui ? *g_ui : g_none; }
// The pointer is not owned: the backend must outlive its use here, and null brings back the
// stand-by.
void SetDialogUi(DialogUi* ui) { g_ui = ui; }

}  // namespace plat
