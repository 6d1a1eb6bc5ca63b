// The plotter's QtTest classes by name, so that each runs as its own test with one program.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <string>

using TestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::map<std::string, TestFactory>& TestRegistry() {
  static std::map<std::string, TestFactory> registry;
  return registry;
}

template <typename Test>
struct RegisterTest {
  explicit RegisterTest(const char* name) {
    TestRegistry()[name] = [] { return std::unique_ptr<QObject>(new Test); };
  }
};
