#pragma once

namespace qq {

// Starts the desktop application and returns its exit status: 0 after Quit or when the main
// window is closed, 101 when start-up fails.
int run(int argc, char** argv);

}  // namespace qq
