// Runs one QtTest class of the plotter's tests, named by the first argument, in one QApplication.
#include <QApplication>
#include <QTest>
#include <iostream>

#include "tests/plotter/test_registry.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2 || TestRegistry().count(argv[1]) == 0) {
    std::cerr << "usage: plotter_tests CLASS [QtTest options]\n";
    return 2;
  }
  const auto test = TestRegistry().at(argv[1])();
  // QtTest reads its own options after the class name.
  argv[1] = argv[0];
  return QTest::qExec(test.get(), argc - 1, argv + 1);
}
