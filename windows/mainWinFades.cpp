// mainWinFades.cpp: the main window's fade-in when first shown and its fade-out on "Avsluta".
#include "mainWin.h"

#include "WindowOpacity.h"

#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int FadeStep = 10;
} // namespace

void TmainFrm::startFadeOut()
{
    for (QWidget* control : controlsShownFadedIn())
        control->hide();
    setOpacity(255);
    CloseTimer->start();
    m_closing = true;
    reportInput();
    emit FadeOutStarted();
}

void TmainFrm::CloseTimerTimer()
{
    setOpacity(m_opacity - FadeStep);
    if (m_opacity < 15) {
        CloseTimer->stop();
        close();
    }
}

void TmainFrm::OpenTimerTimer()
{
    setOpacity(m_opacity + FadeStep);
    if (m_opacity > 240) {
        OpenTimer->stop();
        m_fadedIn = true;
        setOpacity(255);
        for (QWidget* control : controlsShownFadedIn())
            control->show();
        startPlaying();
        reportInput(); // the computer may have the first move
    }
}

void TmainFrm::FormShow()
{
    // The fade-in runs once; its timer never ticks again.
    if (!m_fadedIn)
        OpenTimer->start();
}

bool TmainFrm::FadingOut() const
{
    return CloseTimer && CloseTimer->isActive();
}

void TmainFrm::setOpacity(int alpha)
{
    // Kept as an integer: the window stores opacity in 8 bits, and adding fractions to
    // what it reads back would drift.
    m_opacity = std::clamp(alpha, 0, 255);
    SetWindowAlpha(*this, m_opacity);
}

void TmainFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}
