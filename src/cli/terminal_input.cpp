/*
 * Tells someone at a keyboard that the program is waiting for text, naming the end-of-input keys
 * of the platform it is built for.
 */
#include "cli/terminal_input.h"

#include <iostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace qq::cli {

void hintWhenInputIsTerminal(int input) {
#ifdef _WIN32
  if (::_isatty(input))
    std::cerr << "quietquill-cli: reading the text from the terminal; end with Ctrl+Z, Enter\n";
#else
  if (::isatty(input))
    std::cerr << "quietquill-cli: reading the text from the terminal; end with Ctrl+D\n";
#endif
}

}  // namespace qq::cli
