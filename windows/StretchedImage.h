// StretchedImage.h: a picture stretched over the whole widget, proportions ignored.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

class TStretchedImage : public QWidget {
    Q_OBJECT
public:
    explicit TStretchedImage(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }

    // How many times the picture has been scaled; painting never scales.
    int ScaleCount() const { return m_scaleCount; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();

    QImage m_picture;
    QPixmap m_scaled;
    int m_scaleCount = 0;
};
