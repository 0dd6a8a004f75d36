// StretchedImage.cpp: the picture is scaled once per size change and only drawn when painting.
#include "StretchedImage.h"

#include <QPaintEvent>
#include <QPainter>

TStretchedImage::TStretchedImage(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStretchedImage::SetPicture(const QImage& picture)
{
    m_picture = picture;
    m_scaled = QPixmap();
    rescale();
    update();
}

void TStretchedImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rescale();
}

void TStretchedImage::rescale()
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0) {
        m_scaled = QPixmap();
        return;
    }
    if (m_scaled.size() == size() * devicePixelRatioF())
        return;
    QImage scaled = m_picture.scaled(size() * devicePixelRatioF(), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatioF());
    m_scaled = QPixmap::fromImage(std::move(scaled));
    ++m_scaleCount;
}

void TStretchedImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_scaled.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    painter.drawPixmap(0, 0, m_scaled);
}
