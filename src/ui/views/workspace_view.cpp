/*
 * Assembles the main view: a scrolling page with the top bar and three panes, a toast above it and
 * a painted backdrop behind. Each resize picks an arrangement from the width, regroups the panes
 * if it changed, sets the page height and moves the toast. Painting copies from a cached pixmap
 * that is redrawn when the view's size, the pixel ratio or a pane's position or size changes.
 * Language changes reach this class only as a new locale.
 */
#include "ui/views/workspace_view.h"

#include <algorithm>

#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/views/palette.h"
#include "ui/views/result_pane.h"
#include "ui/views/side_pane.h"
#include "ui/views/source_pane.h"
#include "ui/views/style_classes.h"
#include "ui/views/theme.h"
#include "ui/views/toast.h"
#include "ui/views/top_bar.h"
#include "ui/workspace.h"

namespace qq {

namespace {

constexpr int kSideWidth = 360;
constexpr int kPadding = 18;
constexpr int kTopBarGap = 14;

}  // namespace

WorkspaceView::WorkspaceView(ViewEnv env, QWidget* parent) : QWidget(parent), env_(env) {
  setObjectName(QStringLiteral("workspaceView"));
  setClasses(this, QStringLiteral("app-shell"));
  setFont(interfaceFont());
  // A style sheet set on this widget also applies to the widgets below it, so the panes and the
  // toast are styled from here.
  setStyleSheet(themeStyleSheet());

  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // A filled viewport would cover the backdrop that paintEvent() draws on this widget.
  scroll_->viewport()->setAutoFillBackground(false);
  page_ = new QWidget;
  page_->setObjectName(QStringLiteral("page"));
  page_->setAutoFillBackground(false);
  auto* pageLayout = new QVBoxLayout(page_);
  pageLayout->setSpacing(kTopBarGap);
  topBar_ = new TopBar(env.workspace, page_);
  pageLayout->addWidget(topBar_);
  grid_ = new QGridLayout;
  grid_->setSpacing(14);
  source_ = new SourcePane(env, page_);
  result_ = new ResultPane(env.workspace, page_);
  side_ = new SidePane(env, page_);
  pageLayout->addLayout(grid_, 1);
  scroll_->setWidget(page_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  // A child of the view and not of the page, so it stays in its corner while the page scrolls.
  toast_ = new Toast(env.workspace, this);

  connect(&env.workspace.window(), &WindowModel::languageChanged, this, [this] { showLanguage(); });
  // Puts the panes into the grid before any resize arrives; the first resizeEvent() may then
  // choose another arrangement.
  arrange(Arrangement::ThreeColumns);
  showLanguage();
}

void WorkspaceView::showLanguage() {
  const Language language = env_.workspace.window().language();
  // Child widgets without a locale of their own inherit this one, so the formatting of numbers and
  // dates follows the language.
  setLocale(QLocale(language == Language::Zh ? QLocale::Chinese : QLocale::English,
                    language == Language::Zh ? QLocale::China : QLocale::UnitedStates));
}

void WorkspaceView::arrange(Arrangement arrangement) {
  // Resizes arrive often, and most of this work is needed only on a change. arranged_ lets the
  // first call through whatever arrangement_ starts as.
  if (arranged_ && arrangement == arrangement_) return;
  arranged_ = true;
  arrangement_ = arrangement;
  for (QWidget* pane : {static_cast<QWidget*>(source_), static_cast<QWidget*>(result_),
                        static_cast<QWidget*>(side_)}) {
    grid_->removeWidget(pane);
  }
  // Stretches and minimum widths stay with the grid after its widgets leave. Three passes cover
  // every row and column that the cases below use.
  for (int i = 0; i < 3; ++i) {
    grid_->setColumnStretch(i, 0);
    grid_->setColumnMinimumWidth(i, 0);
    grid_->setRowStretch(i, 0);
  }
  // Undoes the fixed width of the three-column case, which set both the minimum and the maximum,
  // and the minimum heights of the other cases.
  side_->setMinimumSize(0, 0);
  side_->setMaximumWidth(QWIDGETSIZE_MAX);
  source_->setMinimumHeight(0);
  result_->setMinimumHeight(0);
  auto* pageLayout = static_cast<QVBoxLayout*>(page_->layout());
  switch (arrangement) {
    case Arrangement::ThreeColumns:
      pageLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
      grid_->addWidget(source_, 0, 0);
      grid_->addWidget(result_, 0, 1);
      grid_->addWidget(side_, 0, 2);
      // Source and result share the width left beside the side pane at 95 to 108: of 976 px they
      // get about 457 and 519.
      grid_->setColumnStretch(0, 95);
      grid_->setColumnStretch(1, 108);
      grid_->setColumnMinimumWidth(0, 330);
      grid_->setColumnMinimumWidth(1, 380);
      side_->setFixedWidth(kSideWidth);
      grid_->setRowStretch(0, 1);
      break;
    case Arrangement::SideBelow:
      pageLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
      grid_->addWidget(source_, 0, 0);
      grid_->addWidget(result_, 0, 1);
      // The side pane spans both columns on a row of its own.
      grid_->addWidget(side_, 1, 0, 1, 2);
      grid_->setColumnStretch(0, 1);
      grid_->setColumnStretch(1, 1);
      side_->setMinimumHeight(560);
      break;
    case Arrangement::OneColumn:
      pageLayout->setContentsMargins(10, 10, 10, 10);
      grid_->addWidget(source_, 0, 0);
      grid_->addWidget(result_, 1, 0);
      grid_->addWidget(side_, 2, 0);
      grid_->setColumnStretch(0, 1);
      // One above the other, the panes would be squeezed to fit; these minimums make the page
      // taller than most windows, and it scrolls instead.
      source_->setMinimumHeight(720);
      result_->setMinimumHeight(720);
      side_->setMinimumHeight(560);
      break;
  }
  topBar_->setStacked(arrangement != Arrangement::ThreeColumns);
}

void WorkspaceView::resizeEvent(QResizeEvent* event) {
  const int width = event->size().width();
  // Limits are tested from the narrowest up, and a width equal to a limit takes the narrower
  // arrangement. This runs before the height is set, since the page's minimum depends on where the
  // panes are.
  arrange(width <= kOneColumnWidth   ? Arrangement::OneColumn
          : width <= kSideBelowWidth ? Arrangement::SideBelow
                                     : Arrangement::ThreeColumns);
  // Three columns fill the window below the top bar, down to the height the panes' rows need
  // (about 700 px: the result pane's minimum rows add up to that); below it the page scrolls.
  // The other arrangements take the height their content asks for and scroll.
  if (arrangement_ == Arrangement::ThreeColumns) {
    // With a minimum of 700 px, a window 900 px high gives a 900 px page, and one 600 px high
    // gives a 700 px page that scrolls.
    page_->setFixedHeight(std::max(event->size().height(), page_->minimumSizeHint().height()));
  } else {
    // Lifts the fixed height that the three-column arrangement may have left behind.
    page_->setMinimumHeight(0);
    page_->setMaximumHeight(QWIDGETSIZE_MAX);
  }
  QWidget::resizeEvent(event);
  // No layout manages the toast, so it has to be moved after each resize.
  toast_->place();
}

void WorkspaceView::paintEvent(QPaintEvent* event) {
  const BackdropKey key = backdropKey();
  if (backdropKey_ != key) {
    backdrop_ = paintBackdrop(key);
    backdropKey_ = key;
  }
  QPainter painter(this);
  const qreal ratio = key.pixelRatio;
  // Copies just the parts that need repainting. The source rectangle is in the pixmap's own
  // pixels: at ratio 2, a 30 by 40 area at (10, 20) is read from (20, 40) at 60 by 80.
  for (const QRect& dirty : event->region()) {
    painter.drawPixmap(QRectF(dirty), backdrop_,
                       QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
  }
}

// Collects everything the backdrop depends on. Pane positions are mapped to this view, so they
// include the scroll offset, and scrolling yields a new key whose shadows move with the panes.
WorkspaceView::BackdropKey WorkspaceView::backdropKey() const {
  BackdropKey key{size(), devicePixelRatioF(), {}};
  const std::array<const QWidget*, 3> panes = {source_, result_, side_};
  for (std::size_t i = 0; i < panes.size(); ++i) {
    key.panes[i] = QRect(panes[i]->mapTo(this, QPoint(0, 0)), panes[i]->size());
  }
  return key;
}

QPixmap WorkspaceView::paintBackdrop(const BackdropKey& key) const {
  // Allocated in device pixels; with the ratio set on the pixmap, the painter below works in
  // logical coordinates and the result stays sharp.
  QPixmap backdrop(key.size * key.pixelRatio);
  backdrop.setDevicePixelRatio(key.pixelRatio);
  QPainter painter(&backdrop);
  const QRectF area(QPointF(0, 0), QSizeF(key.size));
  painter.fillRect(area, palette::color(palette::kBg));
  // Two soft diagonal washes: teal from the top left, red from the top right.
  QLinearGradient teal(area.topLeft(),
                       area.topLeft() + QPointF(area.width() * 0.87, area.height() * 0.5));
  // Both stops share one hue and differ in alpha, so the wash fades out without shifting colour.
  // Beyond the last stop the gradient stays fully transparent.
  teal.setColorAt(0.0, palette::color("#00796f14"));
  teal.setColorAt(0.36, palette::color("#00796f00"));
  painter.fillRect(area, teal);
  QLinearGradient red(area.topRight(),
                      area.topRight() + QPointF(-area.width() * 0.87, area.height() * 0.5));
  red.setColorAt(0.0, palette::color("#c4483414"));
  red.setColorAt(0.30, palette::color("#c4483400"));
  painter.fillRect(area, red);
  // A soft shadow 18 px below each pane: stacked rounded rectangles, widest and faintest
  // outside.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Each layer is nearly transparent, but they add up: where all ten overlap, the shadow reaches
  // about 15 % opacity.
  painter.setBrush(QColor(18, 31, 28, 4));
  constexpr int kLayers = 10;
  for (const QRect& pane : key.panes) {
    const QRectF box = QRectF(pane).translated(0, 18);
    for (int layer = kLayers; layer >= 1; --layer) {
      // Runs from 24 px outside the box for layer 10 to 3 px inside it for layer 1. The corner
      // radius follows, from 32 down to 5, so the outlines stay parallel.
      const qreal spread = 3.0 * layer - 6.0;
      painter.drawRoundedRect(box.adjusted(-spread, -spread, spread, spread), 8 + spread,
                              8 + spread);
    }
  }
  return backdrop;
}

}  // namespace qq
