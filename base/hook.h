// A hook: a function that a higher layer fills in, with a named default that
// runs while it is unfilled, and the name it is listed by while unfilled.
#pragma once
#include <functional>
#include <utility>

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> {
 public:
  using Default = R (*)(Args...);

  // name: the hook's own name, as its group declares it.
  explicit Hook(const char* name, Default fallback) : name_(name), fallback_(fallback) {}

  // Fills the hook; an empty function (nullptr) puts the default back.
  Hook& operator=(std::function<R(Args...)> filler) {
    filler_ = std::move(filler);
    return *this;
  }

  // The filler when there is one, else the default.
  R operator()(Args... args) const { return filler_ ? filler_(args...) : fallback_(args...); }

  bool filled() const { return static_cast<bool>(filler_); }
  const char* name() const { return name_; }

 private:
  const char* name_;
  std::function<R(Args...)> filler_;
  Default fallback_;
};

// Named defaults. DoNothing ignores its arguments; Answer<value> gives value.
template <typename... Args>
void DoNothing(Args...) {}
template <auto value, typename... Args>
decltype(value) Answer(Args...) {
  return value;
}
