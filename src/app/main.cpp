#include <cstdio>
#include <cstdlib>

#include "app/run.h"
#include "ui/worker_pool.h"

int main(int argc, char** argv) {
  const int status = qq::run(argc, argv);
  // A job left running at quit may still use what static destructors tear down (the crypto
  // library, the scan's helper thread), so the process ends here without them.
  if (qq::WorkerPool::abandonedJobs() > 0) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
