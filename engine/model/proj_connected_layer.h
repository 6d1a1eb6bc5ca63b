// A relationship's map combined with a combo relationship's primary layer, and how.
#pragma once

#include <string>

namespace quor {

class ProjConnectedLayer {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The editor offers "intersect" and "clip".
  const std::string& Action() const { return action_; }
  void SetAction(std::string action) { action_ = std::move(action); }

 private:
  std::string name_;
  std::string action_;
};

}  // namespace quor
