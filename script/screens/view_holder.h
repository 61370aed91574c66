// A scoped owner of one view: the view is taken down through its Delete when
// the holder goes, so an exception passing a screen removes its views.
#pragma once
#include <utility>

template <class View>
class ViewHolder {
 public:
  explicit ViewHolder(View* view = nullptr) : view_(view) {}
  ~ViewHolder() { Reset(); }
  ViewHolder(const ViewHolder&) = delete;
  ViewHolder& operator=(const ViewHolder&) = delete;
  ViewHolder(ViewHolder&& other) noexcept : view_(std::exchange(other.view_, nullptr)) {}
  ViewHolder& operator=(ViewHolder&& other) noexcept {
    if (this != &other) {
      Reset();
      view_ = std::exchange(other.view_, nullptr);
    }
    return *this;
  }

  // Deletes the view held, then holds view.
  void Reset(View* view = nullptr) {
    if (view_) view_->Delete();
    view_ = view;
  }

  View* Get() const { return view_; }
  View* operator->() const { return view_; }
  View& operator*() const { return *view_; }
  explicit operator bool() const { return view_ != nullptr; }

 private:
  View* view_;
};
