// XSettingsWatch.cpp: the manager found through its selection, its property read with XCB
// on Qt's connection, and the two events that say the settings changed.
#include "XSettingsWatch.h"

#include <QCoreApplication>

#if defined(PELVAR_HAVE_XCB)
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_connection_t* xcb(void* connection)
{
    return static_cast<xcb_connection_t*>(connection);
}

xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Adds `mask` to the events this connection takes from `window`, keeping those Qt asked for.
// False when the window is gone.
bool addEventMask(xcb_connection_t* connection, xcb_window_t window, std::uint32_t mask)
{
    const auto attributes =
        owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes)
        return false;
    const std::uint32_t events = attributes->your_event_mask | mask;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    return true;
}

// The whole property in 8-bit units of its own type; empty when it is missing, of
// another type, or larger than any real settings list.
QByteArray readProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    constexpr std::uint32_t ChunkWords = 16384; // 64 KiB a request
    constexpr int LargestBytes = 4 * 1024 * 1024;
    QByteArray bytes;
    for (;;) {
        const auto reply = owned(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, property, std::uint32_t(bytes.size() / 4), ChunkWords),
            nullptr));
        if (!reply || reply->type != property || reply->format != 8)
            return {};
        bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     xcb_get_property_value_length(reply.get()));
        if (reply->bytes_after == 0)
            return bytes;
        if (bytes.size() % 4 != 0 || bytes.size() > LargestBytes)
            return {};
    }
}

} // namespace

bool TXSettingsWatch::Start()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    m_connection = x11->connection();
    xcb_connection_t* connection = xcb(m_connection);
    const int screen = x11->display() ? DefaultScreen(x11->display()) : 0;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return false;
    m_root = screens.data->root;
    m_selection = internAtom(connection, "_XSETTINGS_S" + QByteArray::number(screen));
    m_property = internAtom(connection, "_XSETTINGS_SETTINGS");
    m_managerAtom = internAtom(connection, "MANAGER");
    if (m_selection == XCB_ATOM_NONE || m_property == XCB_ATOM_NONE || m_managerAtom == XCB_ATOM_NONE)
        return false;
    QCoreApplication::instance()->installNativeEventFilter(this);
    // A new manager's announcement goes to the root window's structure listeners.
    addEventMask(connection, m_root, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    findManager();
    return true;
}

void TXSettingsWatch::findManager()
{
    xcb_connection_t* connection = xcb(m_connection);
    const auto owner = owned(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, m_selection), nullptr));
    m_manager = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
    // Changes to the property, and the window's end when the manager quits.
    if (m_manager != XCB_WINDOW_NONE
        && !addEventMask(connection, m_manager, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY))
        m_manager = XCB_WINDOW_NONE; // gone already; its successor announces itself
    readSettings();
}

void TXSettingsWatch::readSettings()
{
    XSettingsData data;
    if (m_manager != XCB_WINDOW_NONE) {
        if (const std::optional<XSettingsData> read =
                ParseXSettings(readProperty(xcb(m_connection), m_manager, m_property)))
            data = *read;
    }
    if (data.serial == m_current.serial && data.settings == m_current.settings)
        return;
    m_current = data;
    emit Changed(m_current);
}

bool TXSettingsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!m_connection || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (m_manager != XCB_WINDOW_NONE && change->window == m_manager && change->atom == m_property)
            readSettings();
        break;
    }
    case XCB_CLIENT_MESSAGE: {
        const auto* announce = static_cast<const xcb_client_message_event_t*>(message);
        if (announce->window == m_root && announce->type == m_managerAtom && announce->format == 32
            && announce->data.data32[1] == m_selection)
            findManager();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* end = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (m_manager != XCB_WINDOW_NONE && end->window == m_manager)
            findManager(); // none, or a successor that took over at once
        break;
    }
    default: break;
    }
    return false; // Qt sees every event too
}

#else

bool TXSettingsWatch::Start()
{
    return false;
}

bool TXSettingsWatch::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

#endif

TXSettingsWatch::TXSettingsWatch(QObject* parent)
    : QObject(parent)
{
}

TXSettingsWatch::~TXSettingsWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}
