/*
 * Registers the "render" subcommand and, when it was given, renders the named XML file to HTML
 * through render::RenderToFile, then prints the path it wrote.
 */
#include "cli/render_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "editor/render/xslt_renderer.h"
#include "engine/core/data_directory.h"

namespace quor::cli {

RenderCommand::RenderCommand(CLI::App& app) {
  render_ = app.add_subcommand("render", "Render an XML document to HTML through the stylesheet it names");
  render_->add_option("file", file_, "Results, data summary, report or computation-arrays XML file")->required();
  render_->add_option("-o,--output", output_, "HTML file to write (default: FILE with the extension .html)");
}

bool RenderCommand::Chosen() const { return render_->parsed(); }

int RenderCommand::Run() const {
  // An empty --output falls back to the path that render::DefaultHtmlPath derives from the input
  // file.
  const std::filesystem::path html = output_.empty() ? render::DefaultHtmlPath(file_) : std::filesystem::path(output_);
  render::RenderToFile(file_, html, DataDirectory());
  std::cout << "Wrote " << html.string() << "\n";
  return 0;
}

}  // namespace quor::cli
