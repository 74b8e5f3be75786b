#include "wait.h"

#include <QProcess>
#include <QTest>

namespace qq::test {

bool wait_until(const std::function<bool()>& condition, int timeout_ms) {
  return QTest::qWaitFor(condition, timeout_ms);
}

ToolRun run_tool(const QString& program, const QStringList& arguments, const QByteArray& input) {
  QProcess process;
  ToolRun run;
  process.start(program, arguments);
  if (!process.waitForStarted()) return run;
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  // Drain stdout as it comes so a large output cannot stall the tool on a full pipe.
  run.finished = wait_until([&] {
    run.out += process.readAllStandardOutput();
    return process.state() == QProcess::NotRunning;
  });
  run.out += process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return run;
}

}  // namespace qq::test
