// Message boxes for dialog models: answers given in order (yes when none is
// left) and a record of every box as "caption: text".
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "script/dialogs/dialog_boxes.h"

struct FakeBoxes {
  std::deque<bool> answers;
  std::vector<std::string> asked, told;

  DialogBoxes Make() {
    DialogBoxes boxes;
    boxes.ask = [this](const std::string& text, const std::string& caption) {
      asked.push_back(caption + ": " + text);
      if (answers.empty()) return true;
      const bool answer = answers.front();
      answers.pop_front();
      return answer;
    };
    boxes.tell = [this](const std::string& text, const std::string& caption) { told.push_back(caption + ": " + text); };
    return boxes;
  }
};
