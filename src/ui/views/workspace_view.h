#pragma once

#include <array>
#include <optional>

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QWidget>

#include "ui/views/file_chooser.h"

namespace qq {

class TopBar;
class SourcePane;
class ResultPane;
class SidePane;
class Toast;

// The whole workspace: top bar, the three panes and the toast, in the theme. Each part redraws
// on the changes of what it shows; this view rearranges the panes for the window's width.
class WorkspaceView : public QWidget {
 public:
  enum class Arrangement { ThreeColumns, SideBelow, OneColumn };

  WorkspaceView(ViewEnv env, QWidget* parent = nullptr);
  Arrangement arrangement() const { return arrangement_; }
  SidePane* sidePane() const { return side_; }

  // Widths at or below these rearrange the panes.
  static constexpr int kSideBelowWidth = 1180;
  static constexpr int kOneColumnWidth = 820;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void arrange(Arrangement arrangement);
  void showLanguage();
  // The background washes and the panes' shadows, drawn again only when the window or a pane
  // moves: a key press repaints the window without redrawing them.
  struct BackdropKey {
    QSize size;
    qreal pixelRatio = 1;
    std::array<QRect, 3> panes;
    bool operator==(const BackdropKey&) const = default;
  };
  BackdropKey backdropKey() const;
  QPixmap paintBackdrop(const BackdropKey& key) const;

  ViewEnv env_;
  QScrollArea* scroll_;
  QWidget* page_;
  QGridLayout* grid_;
  TopBar* topBar_;
  SourcePane* source_;
  ResultPane* result_;
  SidePane* side_;
  Toast* toast_;
  Arrangement arrangement_ = Arrangement::ThreeColumns;
  bool arranged_ = false;
  std::optional<BackdropKey> backdropKey_;
  QPixmap backdrop_;
};

}  // namespace qq
