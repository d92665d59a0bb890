/*
 * Tells the desktop that a launch is over and asks the window manager to bring a window forward,
 * on an X connection that the caller owns. ActivateOnX11 finds libxcb at run time through Xcb and
 * addresses the root window of the first screen. With a startup id it sets the window's property,
 * then broadcasts the "remove" text in the pieces that StartupMessagePieces cuts. With or without
 * one it then maps the window and requests activation, stamped with the time StartupIdTime reads
 * from the id.
 */
#include "platform/linux/x11_startup_notification.h"

#include <xcb/xcb.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/linux/shared_library.h"

namespace host {
namespace {

// The types come from the header by decltype, so calls are checked as usual although the addresses
// are looked up at run time. The pointers may be called only after Load has answered true.
struct Xcb {
  decltype(&xcb_intern_atom) internAtom = nullptr;
  decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
  decltype(&xcb_get_setup) getSetup = nullptr;
  decltype(&xcb_setup_roots_iterator) rootsIterator = nullptr;
  decltype(&xcb_send_event) sendEvent = nullptr;
  decltype(&xcb_change_property) changeProperty = nullptr;
  decltype(&xcb_map_window) mapWindow = nullptr;
  decltype(&xcb_flush) flush = nullptr;

  bool Load() {
    // Static, so the library stays open for as long as the pointers are in use. The chain below
    // stops at the first name not found and leaves the later pointers null.
    static const SharedLibrary library("libxcb.so.1");
    return library.Find("xcb_intern_atom", internAtom) &&
           library.Find("xcb_intern_atom_reply", internAtomReply) &&
           library.Find("xcb_get_setup", getSetup) &&
           library.Find("xcb_setup_roots_iterator", rootsIterator) &&
           library.Find("xcb_send_event", sendEvent) &&
           library.Find("xcb_change_property", changeProperty) &&
           library.Find("xcb_map_window", mapWindow) && library.Find("xcb_flush", flush);
  }

  xcb_atom_t Atom(xcb_connection_t* connection, const char* name) const {
    // Waits for the server's answer. The 0 lets the server create a name it does not know yet, so
    // XCB_ATOM_NONE here means that no reply came. The reply is malloc'd by xcb and belongs to the
    // caller.
    xcb_intern_atom_reply_t* reply = internAtomReply(
        connection, internAtom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }
};

xcb_client_message_event_t ClientMessage(xcb_window_t window, xcb_atom_t type, uint8_t format) {
  xcb_client_message_event_t event;
  // Zeroed first, so that data words a caller does not set go out as 0.
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = format;
  event.window = window;
  event.type = type;
  return event;
}

}  // namespace

std::vector<std::array<char, 20>> StartupMessagePieces(std::string_view message) {
  std::vector<std::array<char, 20>> pieces;
  // Counting the NUL decides the number of pieces: 19 characters fit in one, while 20 need a
  // second piece of zeros to carry the terminator.
  const std::size_t length = message.size() + 1;  // with its NUL
  for (std::size_t at = 0; at < length; at += 20) {
    std::array<char, 20> piece{};
    for (std::size_t i = 0; i < 20 && at + i < message.size(); ++i) piece[i] = message[at + i];
    pieces.push_back(piece);
  }
  return pieces;
}

std::optional<uint32_t> StartupIdTime(std::string_view startupId) {
  // The last "_TIME" counts, as the text before it may contain the same letters. "app_TIME1234"
  // gives 1234; "app_TIME12x" gives none because parsing stops early, and 4294967296 gives none
  // because it overflows 32 bits.
  const std::size_t at = startupId.rfind("_TIME");
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view digits = startupId.substr(at + 5);
  uint32_t time = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
    return std::nullopt;
  return time;
}

bool ActivateOnX11(void* xcbConnection, uint32_t window, std::string_view startupId) {
  static Xcb xcb;
  // Tried once per process: a failed load is remembered and every later call answers false.
  static const bool loaded = xcb.Load();
  auto* connection = static_cast<xcb_connection_t*>(xcbConnection);
  if (!loaded || !connection) return false;
  // The setup data belongs to the connection and must not be freed.
  const xcb_screen_iterator_t screens = xcb.rootsIterator(xcb.getSetup(connection));
  if (!screens.data) return false;
  const xcb_window_t root = screens.data->root;

  if (!startupId.empty()) {
    // The window manager ties the window to the launch by this property.
    const xcb_atom_t startupIdAtom = xcb.Atom(connection, "_NET_STARTUP_ID");
    const xcb_atom_t utf8 = xcb.Atom(connection, "UTF8_STRING");
    if (startupIdAtom != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
      xcb.changeProperty(connection, XCB_PROP_MODE_REPLACE, window, startupIdAtom, utf8, 8,
                         uint32_t(startupId.size()), startupId.data());
    // The launcher's notification ends with "remove"; the message goes out
    // in pieces, the first with the BEGIN type.
    const xcb_atom_t begin = xcb.Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = xcb.Atom(connection, "_NET_STARTUP_INFO");
    if (begin != XCB_ATOM_NONE && more != XCB_ATOM_NONE) {
      const std::string message = "remove: ID=" + std::string(startupId);
      bool first = true;
      for (const std::array<char, 20>& piece : StartupMessagePieces(message)) {
        xcb_client_message_event_t event = ClientMessage(window, first ? begin : more, 8);
        // A piece is exactly as long as the 20 data bytes of an event in format 8.
        std::memcpy(event.data.data8, piece.data(), piece.size());
        xcb.sendEvent(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                      reinterpret_cast<const char*>(&event));
        first = false;
      }
    }
  }

  // A minimised window is unmapped: mapping it again is the request to
  // restore it.
  xcb.mapWindow(connection, window);
  // Activation as a request of the application's own, at the launch's time
  // (a window manager that prevents focus stealing compares it).
  const xcb_atom_t activeWindow = xcb.Atom(connection, "_NET_ACTIVE_WINDOW");
  if (activeWindow != XCB_ATOM_NONE) {
    xcb_client_message_event_t event = ClientMessage(window, activeWindow, 32);
    event.data.data32[0] = 1;  // from an application
    // Without a time in the id, or without an id, the request carries XCB_CURRENT_TIME.
    event.data.data32[1] = StartupIdTime(startupId).value_or(XCB_CURRENT_TIME);
    event.data.data32[2] = XCB_NONE;
    xcb.sendEvent(connection, 0, root,
                  XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                  reinterpret_cast<const char*>(&event));
  }
  // xcb buffers requests, so without this the last ones could stay unsent. True means that they
  // were issued, not that the window manager obeyed.
  xcb.flush(connection);
  return true;
}

}  // namespace host
