#include "app/run.h"

int main(int argc, char** argv) {
  return qq::run(argc, argv);
}
