// Hyperlink.cpp: the link label's look, its click and the hand-over of its address.
#include "Hyperlink.h"

#include "Color.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

THyperlink::THyperlink(QWidget* parent)
    : QLabel(parent)
{
    // The text is shown as it stands: never interpreted as markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::WindowText, ToQColor(clBlue));
    setPalette(linkPalette);
    QFont linkFont = font();
    linkFont.setBold(false);
    linkFont.setItalic(false);
    linkFont.setStrikeOut(false);
    linkFont.setUnderline(true);
    setFont(linkFont);
}

void THyperlink::SetCaption(const QString& value)
{
    setText(value);
}

void THyperlink::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
}

void THyperlink::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_clickArmed)
        return;
    m_clickArmed = false;
    if (!rect().contains(event->position().toPoint()))
        return;
    const QPointer<THyperlink> alive(this);
    if (OnClick) {
        const TNotifyEvent handler = OnClick;
        handler(this);
        if (!alive)
            return;
    }
    if (URL.isEmpty())
        return;
    // Handed over as one address; an address that cannot be made sense of opens nothing.
    const QUrl address = QUrl::fromUserInput(URL);
    if (address.isValid())
        QDesktopServices::openUrl(address);
}

void THyperlink::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_clickArmed = false; // the second press opens nothing
    if (OnDblClick) {
        const TNotifyEvent handler = OnDblClick;
        handler(this);
    }
}
