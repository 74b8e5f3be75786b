#pragma once

#include <QLabel>

namespace qq {

// A one-line plain-text label that cuts its text with an ellipsis to the width it gets;
// text() keeps the whole text, which also shows as the tooltip once it is cut.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(const QString& classes = {}, QWidget* parent = nullptr);
  // Use this rather than setText so that the tooltip follows.
  void setFullText(const QString& text);
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateToolTip();
};

}  // namespace qq
