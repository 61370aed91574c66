// The command line: option words, the program-path word and response files
// ("@name"), split by ArgReader with the double-quote and backslash rules.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Longest word kept, in bytes; a longer word is cut at a character boundary
// and the rest of it dropped.
constexpr size_t kMaxWordBytes = 255;

// Next word of a response file's text from pos: blanks, tabs and line ends
// separate words, and a quoted part also ends at a line end. Nothing at the end.
std::optional<std::string> ReadToken(std::string_view text, size_t& pos);

class ArgReader {
 public:
  // Words from a text, split by the quote and backslash rules.
  void Reset(std::string_view text);
  // Words already split (argv), taken as they are.
  void Reset(std::vector<std::string> words);

  // Next word of the text or list, without response files.
  std::optional<std::string> NextToken();

  // Next word; a word beginning with "@" names a response file whose words
  // come next (response files do not nest). A response file that cannot be
  // read shows "File not found '%s'" and sets failed().
  std::optional<std::string> Next();

  bool failed() const { return failed_; }

 private:
  enum State { kFinished = 0, kText = 1, kResponseFile = 2 };
  State state_ = kFinished;
  std::string text_;
  size_t pos_ = 0;
  std::vector<std::string> words_;
  bool from_words_ = false;
  std::string file_;  // the open response file's bytes
  size_t file_pos_ = 0;
  bool failed_ = false;
};

// The argv words followed by the words of the ini value "Options".
std::vector<std::string> AppendOptions(std::vector<std::string> words, std::string_view options);

// Applies every option word (see settings.h) and takes the first word that
// does not begin with "-" as the program path. Returns false when a response
// file was missing: the box has been shown and the caller ends with exit code 1.
bool ParseOptions(const std::vector<std::string>& words);

// The same walk, applying only the program-path rule; also sets BaseFolder
// from the running executable.
bool ReadProgramPath(const std::vector<std::string>& words);

// Folder of the running executable (/proc/self/exe), ending in "/".
std::string ExecutableFolder();
