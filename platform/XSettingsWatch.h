// XSettingsWatch.h: the XSETTINGS of the X screen the game runs on, read at start and
// followed while it runs, without Qt's platform theme.
#pragma once

#include "XSettingsData.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>

// The settings manager owns the selection _XSETTINGS_S<screen> and keeps the settings in the
// property _XSETTINGS_SETTINGS on the selection's owner window. It changes that property
// when a setting changes; a manager that starts later announces itself with a MANAGER client
// message on the root window. Both arrive on Qt's own connection, seen through a native
// event filter.
class TXSettingsWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TXSettingsWatch(QObject* parent = nullptr);
    ~TXSettingsWatch() override;

    // Reads the settings once and follows them. False off X11 (or without XCB at build time).
    bool Start();
    // The settings as last read; empty while no manager runs or its property is unreadable.
    const XSettingsData& Current() const { return m_current; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void Changed(const XSettingsData& settings);

private:
    void findManager();
    void readSettings();

    void* m_connection = nullptr; // xcb_connection_t, Qt's
    std::uint32_t m_root = 0;
    std::uint32_t m_selection = 0; // _XSETTINGS_S<screen>
    std::uint32_t m_property = 0; // _XSETTINGS_SETTINGS
    std::uint32_t m_managerAtom = 0; // MANAGER
    std::uint32_t m_manager = 0; // the owner window, 0 without one
    XSettingsData m_current;
};
