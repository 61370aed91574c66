// Groups of hooks: aggregates whose members are hooks or groups, walked in
// declaration order to list the hooks a wiring left unfilled.
#pragma once
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

// A group names itself by a member `static constexpr const char* kGroup`;
// its hooks are listed as "kGroup.name". A group without one (a set of named
// groups) passes its own group name on.

namespace hook_group_detail {

// Converts to any member type, so that a brace initializer of n of them
// compiles exactly when the group has at least n members.
struct AnyMember {
  template <typename T>
  operator T() const;
};

template <typename Group, typename... Members>
constexpr std::size_t MemberCount() {
  if constexpr (requires { Group{Members{}..., AnyMember{}}; }) {
    return MemberCount<Group, Members..., AnyMember>();
  } else {
    return sizeof...(Members);
  }
}

// The members of group as a tuple of references, in declaration order.
template <typename Group>
auto MembersOf(const Group& group) {
  constexpr std::size_t count = MemberCount<Group>();
  static_assert(count >= 1 && count <= 10, "a group holds 1 to 10 members");
  // clang-format off
  if constexpr (count == 1) { const auto& [a] = group; return std::tie(a); }
  else if constexpr (count == 2) { const auto& [a, b] = group; return std::tie(a, b); }
  else if constexpr (count == 3) { const auto& [a, b, c] = group; return std::tie(a, b, c); }
  else if constexpr (count == 4) { const auto& [a, b, c, d] = group; return std::tie(a, b, c, d); }
  else if constexpr (count == 5) { const auto& [a, b, c, d, e] = group; return std::tie(a, b, c, d, e); }
  else if constexpr (count == 6) { const auto& [a, b, c, d, e, f] = group; return std::tie(a, b, c, d, e, f); }
  else if constexpr (count == 7) { const auto& [a, b, c, d, e, f, g] = group; return std::tie(a, b, c, d, e, f, g); }
  else if constexpr (count == 8) {
    const auto& [a, b, c, d, e, f, g, h] = group; return std::tie(a, b, c, d, e, f, g, h);
  } else if constexpr (count == 9) {
    const auto& [a, b, c, d, e, f, g, h, i] = group; return std::tie(a, b, c, d, e, f, g, h, i);
  } else {
    const auto& [a, b, c, d, e, f, g, h, i, j] = group; return std::tie(a, b, c, d, e, f, g, h, i, j);
  }
  // clang-format on
}

template <typename Member>
void AddUnfilled(const Member& member, const std::string& group, std::vector<std::string>& names) {
  if constexpr (requires { member.filled(); }) {
    if (!member.filled()) names.push_back(group.empty() ? member.name() : group + "." + member.name());
  } else {
    std::string inner_group = group;
    if constexpr (requires { Member::kGroup; }) inner_group = Member::kGroup;
    std::apply([&](const auto&... inner) { (AddUnfilled(inner, inner_group, names), ...); }, MembersOf(member));
  }
}

}  // namespace hook_group_detail

// The names ("group.Hook") of the hooks left unfilled in the groups given,
// in declaration order.
template <typename... Groups>
std::vector<std::string> UnfilledHooks(const Groups&... groups) {
  std::vector<std::string> names;
  (hook_group_detail::AddUnfilled(groups, "", names), ...);
  return names;
}
