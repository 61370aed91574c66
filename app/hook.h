// A hook: a function that a higher layer fills in, with a named default that
// runs while it is unfilled, and the names of the hooks left unfilled.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
 public:
  using Default = R (*)(Args...);

  explicit Hook(Default fallback) : fallback_(fallback) {}

  // Fills the hook; an empty function (nullptr) puts the default back.
  Hook& operator=(std::function<R(Args...)> filler) {
    filler_ = std::move(filler);
    return *this;
  }

  // The filler when there is one, else the default.
  R operator()(Args... args) const { return filler_ ? filler_(args...) : fallback_(args...); }

  bool filled() const { return static_cast<bool>(filler_); }

 private:
  std::function<R(Args...)> filler_;
  Default fallback_;
};

// Every hook has the same size whatever its signature: a group of hooks has
// sizeof(group) / kHookSize of them.
inline constexpr std::size_t kHookSize = sizeof(Hook<void()>);

// Named defaults. DoNothing ignores its arguments; Answer<value> gives value.
template <typename... Args>
void DoNothing(Args...) {}
template <auto value, typename... Args>
decltype(value) Answer(Args...) {
  return value;
}

// The names of the hooks whose flag is false (unfilled), in the order given.
std::vector<const char*> UnfilledNames(std::initializer_list<std::pair<const char*, bool>> hooks);
