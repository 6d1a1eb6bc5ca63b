/*
 * Masks changing text in XML documents and compares two documents node by node, collecting
 * readable differences. MaskDocument rewrites time stamps, elapsed-time phrases and given folders
 * in every value and attribute. CompareDocuments walks both trees through Comparison, skips
 * whitespace-only text and pairs children by position. Two values count as equal when identical,
 * or when both parse as finite numbers within a relative tolerance. At most `limit` differences
 * are kept, each naming its node by a path built from Step.
 */
#include "tests/support/xml_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "tests/support/text_patterns.h"

namespace quor {

namespace {

std::string Masked(std::string text, const std::vector<std::string>& folders) {
  // A month/day/year stamp with hours and minutes, with optional seconds, becomes
  // kMaskedTimeStamp.
  text = ReplaceMatches(text, R"(\b\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}(:\d{2})?)", std::string(kMaskedTimeStamp));
  text = ReplaceMatches(text, R"(\bused \d+(\.\d*)? seconds)", std::string(kMaskedElapsed));
  for (const std::string& folder : folders) {
    // The search resumes after the inserted mask, so the mask itself is never searched again. The
    // loop condition skips an empty folder.
    for (std::size_t at = text.find(folder); !folder.empty() && at != std::string::npos;
         at = text.find(folder, at + kMaskedFolder.size())) {
      text.replace(at, folder.size(), kMaskedFolder);
    }
  }
  return text;
}

std::optional<double> NumberOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The whole text must parse, so "12 cfs" is not a number. Nor is "1e999", which parses to
  // infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool Compared(pugi::xml_node node) {
  // Whitespace-only text is ignored, so indentation differences do not count.
  return node.type() != pugi::node_pcdata ||
         std::string_view(node.value()).find_first_not_of(" \t\r\n") != std::string_view::npos;
}

std::vector<pugi::xml_node> ComparedChildren(pugi::xml_node node) {
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child : node.children()) {
    if (Compared(child)) children.push_back(child);
  }
  return children;
}

// "name[n]" with n counted among the siblings of the same type and name.
std::string Step(pugi::xml_node node) {
  // Earlier siblings of the same type and name are counted from 1. Text and comment nodes have
  // empty names, so all earlier nodes of their kind count.
  int position = 1;
  for (pugi::xml_node before = node.previous_sibling(); before; before = before.previous_sibling()) {
    if (before.type() == node.type() && std::string_view(before.name()) == node.name()) ++position;
  }
  switch (node.type()) {
    case pugi::node_element:
      return fmt::format("{}[{}]", node.name(), position);
    case pugi::node_pi:
      return fmt::format("processing-instruction({})[{}]", node.name(), position);
    case pugi::node_comment:
      return fmt::format("comment()[{}]", position);
    default:
      return fmt::format("text()[{}]", position);
  }
}

class Comparison {
 public:
  Comparison(double relative_tolerance, std::size_t limit) : tolerance_(relative_tolerance), limit_(limit) {}

  void Nodes(pugi::xml_node reference, pugi::xml_node actual, const std::string& path) {
    // A differing type or name is recorded once, with both steps, and the subtree is not entered.
    if (reference.type() != actual.type() || std::string_view(reference.name()) != actual.name()) {
      Differ(path, Step(reference), Step(actual));
      return;
    }
    Value(path, reference.value(), actual.value());
    Attributes(reference, actual, path);
    const std::vector<pugi::xml_node> expected = ComparedChildren(reference);
    const std::vector<pugi::xml_node> found = ComparedChildren(actual);
    const std::size_t common = std::min(expected.size(), found.size());
    // Recursion stops once the limit is reached. A difference in child count is reported after the
    // common children.
    for (std::size_t i = 0; i < common && differences_.size() < limit_; ++i) {
      Nodes(expected[i], found[i], path + "/" + Step(expected[i]));
    }
    if (expected.size() != found.size()) {
      Differ(path, fmt::format("{} nodes", expected.size()), fmt::format("{} nodes", found.size()));
    }
  }

  std::vector<std::string> Differences() && { return std::move(differences_); }

 private:
  void Attributes(pugi::xml_node reference, pugi::xml_node actual, const std::string& path) {
    for (pugi::xml_attribute attribute : reference.attributes()) {
      const pugi::xml_attribute twin = actual.attribute(attribute.name());
      if (!twin) {
        Differ(path + "@" + attribute.name(), attribute.value(), "(none)");
      } else {
        Value(path + "@" + attribute.name(), attribute.value(), twin.value());
      }
    }
    // A second pass catches attributes that only the actual node has.
    for (pugi::xml_attribute attribute : actual.attributes()) {
      if (!reference.attribute(attribute.name())) Differ(path + "@" + attribute.name(), "(none)", attribute.value());
    }
  }

  void Value(const std::string& path, std::string_view reference, std::string_view actual) {
    if (!SameValue(reference, actual, tolerance_)) Differ(path, reference, actual);
  }

  void Differ(const std::string& path, std::string_view reference, std::string_view actual) {
    // Differences past the limit are dropped.
    if (differences_.size() < limit_) {
      differences_.push_back(fmt::format("{}: reference \"{}\", written \"{}\"", path, reference, actual));
    }
  }

  double tolerance_;
  std::size_t limit_;
  std::vector<std::string> differences_;
};

void MaskNode(pugi::xml_node node, const std::vector<std::string>& folders) {
  // Nodes with an empty value, such as elements, are left alone; every attribute is masked.
  if (*node.value() != '\0') node.set_value(Masked(node.value(), folders).c_str());
  for (pugi::xml_attribute attribute : node.attributes())
    attribute.set_value(Masked(attribute.value(), folders).c_str());
  for (pugi::xml_node child : node.children()) MaskNode(child, folders);
}

}  // namespace

void MaskDocument(pugi::xml_node root, const std::vector<std::string>& folders) {
  // Longer folders go first, so a folder that contains a shorter one is replaced whole before the
  // shorter one can split it.
  std::vector<std::string> longest_first = folders;
  std::sort(longest_first.begin(), longest_first.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  MaskNode(root, longest_first);
}

bool SameValue(std::string_view reference, std::string_view actual, double relative_tolerance) {
  if (reference == actual) return true;
  const std::optional<double> expected = NumberOf(reference);
  const std::optional<double> found = NumberOf(actual);
  if (!expected || !found) return false;
  // Scaling by the larger magnitude makes the test symmetric. For example, 100 against 100.5 with
  // tolerance 0.01 gives a difference of 0.5, within 0.01 × 100.5 = 1.005, so the two are equal.
  return std::fabs(*expected - *found) <= relative_tolerance * std::max(std::fabs(*expected), std::fabs(*found));
}

std::vector<std::string> CompareDocuments(pugi::xml_node reference, pugi::xml_node actual, double relative_tolerance,
                                          std::size_t limit) {
  Comparison comparison(relative_tolerance, limit);
  comparison.Nodes(reference, actual, "");
  return std::move(comparison).Differences();
}

}  // namespace quor
