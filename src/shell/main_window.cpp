/*
 * Sets up the main window around a placeholder label, which goes in through the same set_content
 * call as any later content.
 */
#include "shell/main_window.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

namespace qq {

namespace {

QWidget* placeholder(const QString& product_name) {
  auto* label = new QLabel(product_name);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 2.5);
  label->setFont(font);
  return label;
}

}  // namespace

MainWindow::MainWindow(const AppContext& context) {
  setObjectName(QStringLiteral("main"));
  setWindowTitle(context.product_name);
  setWindowIcon(QIcon(QPixmap::fromImage(context.icon)));
  // Narrow enough to share a screen half with a browser.
  setMinimumSize(720, 700);
  set_content(placeholder(context.product_name));
  const QSize size(1280, 820);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    // The available geometry leaves out areas such as the taskbar or Dock, so the window is
    // centred in the space that remains.
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen->availableGeometry()));
  } else {
    resize(size);
  }
}

void MainWindow::set_content(QWidget* content) {
  // The window takes ownership of the widget and deletes the one it replaces, so pointers to the
  // old content must not be used afterwards.
  setCentralWidget(content);
}

}  // namespace qq
