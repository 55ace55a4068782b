#pragma once
// The page image of the preview window: a white page the render pass draws
// on, shown at its own pixel size inside the scroll box.

#include <QImage>
#include <QWidget>

namespace quillo {

class PageImage : public QWidget {
    Q_OBJECT
public:
    explicit PageImage(QWidget* parent = nullptr);
    // Makes the picture width x height, keeping its pixels when the size is
    // unchanged (the render pass clears what it draws over).
    QImage& picture(int width, int height);
    const QImage& picture() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace quillo
