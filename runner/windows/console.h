#pragma once

// Console output for a GUI program on Windows. Plain C++ on purpose: it must
// type-check with a cross compiler that has no Qt.
namespace host {

// Writes to the console of the process that started the program (a command
// prompt). Without one, opens a console of its own only while a debugger is
// attached; otherwise output is discarded. Does nothing outside Windows.
void attachConsole();

} // namespace host
