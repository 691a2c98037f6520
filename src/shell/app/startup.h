// From nothing to a frame that is ready for the user, and back.
#pragma once

#include "shell/app/command_line.h"

namespace luma {

/// Registers the window classes and measures the screen.
[[nodiscard]] bool InitApplication();
/// Reads the settings, makes the frame and starts the engines. `showCommand` is SW_HIDE when a container started us.
[[nodiscard]] bool InitInstance(int showCommand);
/// Opens the file that was named, or else greets the user with the gallery.
void OpenFirstDocument(const CommandLine& line);
/// Frees what the functions above made.
void ExitInstance();

/// At start, and whenever the settings that all programs share have changed.
void ReadSharedSettings();
void RenewPrinterIC();

} // namespace luma
