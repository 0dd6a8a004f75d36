// StretchedImage.cpp: the picture is scaled once per size, where the size changes. Qt holds
// back the resize events of a hidden widget until it is shown or grabbed, so a window
// resized before it is first shown, as the main window is, scales nothing until then, and
// then scales before its own window buffer exists. Painting only draws.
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
    m_source = nullptr;
    m_picture = picture;
    m_scaled = QPixmap();
    if (isVisible())
        rescale();
    update();
}

void TStretchedImage::SetPictureSource(std::function<QImage()> source)
{
    m_source = std::move(source);
    m_picture = QImage();
    m_scaled = QPixmap();
    if (isVisible())
        rescale();
    update();
}

void TStretchedImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rescale();
}

void TStretchedImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rescale(); // a picture set while hidden, at a size already announced
}

void TStretchedImage::rescale()
{
    const QSize target = size() * devicePixelRatioF();
    if (target.isEmpty() || m_scaled.size() == target)
        return;
    m_scaled = QPixmap(); // the old copy goes before the new one is made
    if (m_picture.isNull() && m_source)
        m_picture = m_source();
    if (m_picture.isNull())
        return;
    QImage scaled = m_picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_source)
        m_picture = QImage();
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
