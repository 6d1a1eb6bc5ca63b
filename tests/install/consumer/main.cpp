// Prints the engine's version, a date in the engine's form, the data folder the installed engine finds,
// the title of a project document and whether the store library opens a handle.
#include <iostream>

#include "engine/core/data_directory.h"
#include "engine/core/dates.h"
#include "engine/core/version.h"
#include "engine/model/model_data.h"
#include "tolvlib.h"

int main() {
  quor::ModelData project;
  project.SetInfo(0, "Bear Creek");
  tolv_handle* handle = nullptr;
  const bool store_opens = tolv_handle_new(&handle) == TOLV_OK && tolv_handle_free(handle) == TOLV_OK;
  std::cout << quor::QuorVersion() << '\n'
            << quor::FormatShortDate(quor::DayNumber(2015, 9, 30)) << '\n'
            << quor::DataDirectory().string() << '\n'
            << project.Info(0) << '\n'
            << (store_opens ? "store handle" : "no store handle") << '\n';
  return 0;
}
