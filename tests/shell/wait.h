#pragma once

#include <functional>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace qq::test {

// Polls the condition while serving Qt events, so this process keeps answering the X server
// (clipboard requests, focus) while it waits.
bool wait_until(const std::function<bool()>& condition, int timeout_ms = 20000);

struct ToolRun {
  bool finished = false;
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};

// Runs a command line tool to its end without blocking this process's event loop.
ToolRun run_tool(const QString& program, const QStringList& arguments,
                 const QByteArray& input = {});

}  // namespace qq::test
