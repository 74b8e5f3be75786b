#pragma once

namespace qq::cli {

// Before reading standard input: when file descriptor `input` is a terminal, says on stderr
// that the text is read from it and how to end it, since the program would otherwise seem to
// hang. Silent for pipes and files.
void hintWhenInputIsTerminal(int input);

}  // namespace qq::cli
