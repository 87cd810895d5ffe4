#pragma once

namespace salon::app {

/// Runs the game with the command-line arguments; returns the process exit code.
int Main(int argc, char** argv);

}  // namespace salon::app
