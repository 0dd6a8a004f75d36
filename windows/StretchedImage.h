// StretchedImage.h: a picture stretched over the whole widget, proportions ignored.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

class TStretchedImage : public QWidget {
    Q_OBJECT
public:
    explicit TStretchedImage(QWidget* parent = nullptr);

    // The picture, kept whole for as long as the widget lives.
    void SetPicture(const QImage& picture);
    // Where to get the picture whenever it must be scaled; it is asked no sooner than the
    // widget is first shown or painted, and the whole picture is let go after each scaling,
    // so that only the scaled copy stays in memory.
    void SetPictureSource(std::function<QImage()> source);
    // The whole picture while it is kept (null between scalings with a source).
    const QImage& Picture() const { return m_picture; }

    // How many times the picture has been scaled: once per size it is shown or painted at.
    int ScaleCount() const { return m_scaleCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rescale();

    QImage m_picture;
    std::function<QImage()> m_source;
    QPixmap m_scaled;
    int m_scaleCount = 0;
};
