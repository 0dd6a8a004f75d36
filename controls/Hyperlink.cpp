// Hyperlink.cpp: the link label's look, its click and the hand-over of its address.
#include "Hyperlink.h"

#include "Color.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

THyperlink::THyperlink(QWidget* parent)
    : QLabel(parent)
{
    // The text is shown as it stands: never interpreted as markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    SetPaletteColours(*this, {{QPalette::WindowText, clBlue}});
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
    m_click.Press(*event);
}

void THyperlink::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_click.Release(*event, *this) || !CallHandler(OnClick, this) || URL.isEmpty())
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
    m_click.DoublePress(); // the second press opens nothing
    CallHandler(OnDblClick, this);
}
