#pragma once
// The picture output: `trace --png OUT [--sheet BMP]` and the `gif` command. Only they need Qt
// Gui, which takes about half of the tool's start to load, so they are built into a second
// program, zuvex-cli-png, installed beside zuvex-cli: zuvex-cli itself links no Qt Gui and hands
// a picture run over to zuvex-cli-png (exec, same arguments, same output and exit status). Each
// program links one of the two definitions below: PictureHandoff.cpp (zuvex-cli) or
// PngPicture.cpp (zuvex-cli-png); GifCommand.cpp is built into zuvex-cli-png only.
#include "cli/Commands.h"
#include "cli/TraceDrawing.h"

#include <memory>
#include <optional>
#include <string>

namespace zuvex::cli {

// Called with a command ("trace", "gif") and its arguments when they ask for a picture.
// zuvex-cli runs zuvex-cli-png with them and does not return unless that fails (then it reports
// why and returns 1); zuvex-cli-png returns nullopt and draws the picture itself.
std::optional<int> handOffPictureRun(const char* command, const Args& args);

// The drawing that writes the table after the run as a PNG file at png, with the tile sheet at
// sheet (default: the built one). nullptr with status set (and the error reported) when the
// sheet cannot be loaded.
std::unique_ptr<TraceDrawing> pngDrawing(const std::string& png,
                                         const std::optional<std::string>& sheet,
                                         const TraceSetup& setup, CliOutput& out, int& status);

} // namespace zuvex::cli
